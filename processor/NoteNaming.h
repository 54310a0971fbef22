#pragma once

#include <deque>
#include <string>
#include <utility>

namespace draxlin
{
// The 12-tone equal-tempered note nearest to `frequencyHz` against A4 =
// `tuningHz`: the note text (name then octave, sharps only: "A4", "C#3", "B-1")
// and the deviation in cents (-50 to 50). The octave is floor(note index / 12),
// counted in semitones from C0, for every note, so 8372 Hz is "C9" and 16744 Hz
// "C10" at A4 = 440 Hz. A frequency that is not a positive finite number, or a
// tuning that is not positive, gives an empty text and 0 cents.
std::pair<std::string, int> noteAndCentsForFrequency (float frequencyHz, int tuningHz);

// The text that occurs most often in `history`; among equally frequent texts the
// one that sorts first byte by byte ("A#4" before "A4"); empty for an empty history.
std::string mostFrequentNote (const std::deque<std::string>& history);
} // namespace draxlin
