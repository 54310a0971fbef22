#pragma once

#include <string>

// Turning the text of a numeric field into the value to apply. A field's
// entry is either accepted (the value is already clamped into the field's
// limits) or rejected with the line to print; a rejected entry is replaced by
// the field's default by the caller.
namespace draxlin::fields
{
// A field that takes only the digits 0 to 9.
struct DigitFieldLimits
{
    int minimum;
    int maximum;
    int defaultValue;
};

// The bar-length scale stops one short of the parameter's 6000.
inline constexpr DigitFieldLimits maxWidthPixelLimits { 1, 5999, 8 };
inline constexpr DigitFieldLimits latencyLimits { 0, 16384, 16384 };
inline constexpr DigitFieldLimits bufferSpeedLimits { 1, 100, 50 };
inline constexpr DigitFieldLimits masterTuningLimits { 400, 500, 440 };

// The displayed frequency range, in Hz, and the least distance between its ends.
inline constexpr float lowestFrequencyHz = 20.0f;
inline constexpr float highestFrequencyHz = 20480.0f;
inline constexpr float minimumFrequencyGapHz = 30.0f;

struct DigitEntry
{
    bool accepted = false;
    int value = 0;          // clamped, when accepted
    std::string message;    // the line to print, when rejected
};

struct FrequencyEntry
{
    bool accepted = false;
    float value = 0.0f;     // clamped and unrounded, when accepted
    std::string message;
};

// Any byte other than an ASCII digit rejects the text; a number that does not
// fit an int is rejected; anything else is clamped without a message.
DigitEntry parseDigitEntry (const std::string& text, const DigitFieldLimits& limits);

// The leading decimal number of each text (the rest is ignored); the edited
// field keeps the gap to the other field's number and stays inside the
// displayed range's limits.
FrequencyEntry parseMinimumFrequencyEntry (const std::string& editedText, const std::string& maximumText);
FrequencyEntry parseMaximumFrequencyEntry (const std::string& editedText, const std::string& minimumText);

// A frequency as the field shows it: fixed notation, no decimals.
std::string wholeHertzText (float frequencyHz);

// A frequency as "minFreq" and "maxFreq" keep it: whole hertz, truncated,
// except that a value only a rounding error away from a whole number is that
// number, the one its field shows. An end held as log10 of Hz in a float comes
// back from 10^v a hair beside the number it stands for, and truncation would
// turn 49.99999 into 49 under a field showing 50. Takes finite values.
int wholeHertzFor (double frequencyHz) noexcept;
} // namespace draxlin::fields
