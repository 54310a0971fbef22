#pragma once

#include "editor/analysis/BoundedHistory.h"
#include "editor/analysis/RowRecord.h"
#include "editor/frame/DisplayGeometry.h"
#include "editor/rendering/CellGridGeometry.h"

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

// The maths of the note labels beside the grid: which rows form a label's
// group, the numeric pitch of a row, the bounded histories that steady the
// labels, where a label sits, and the two fades.
namespace draxlin::notelabels
{
constexpr int groupCount = geometry::noteLabelGroups;
constexpr float fadeStep = 0.05f;       // per label step: 20 steps for a full fade

// Group g covers rows [g * s, g * s + s), s the display geometry's group size;
// the last group runs to the last row.
int groupFirstRow (int group, int gridRows) noexcept;
int groupEndRow (int group, int gridRows) noexcept;

// The group's row with the loudest peak record; of equal levels the upper row.
// -1 when no row of the group has a peak.
int loudestRowOfGroup (int group, int gridRows, const std::vector<int>& peakRecord, const RowRecord* records,
                       std::size_t recordCount) noexcept;

// Octave number plus the position within the octave, against a reference a
// 27th of the tuning A (16.296 Hz at 440): 440 Hz gives 4 + 11/16. A frequency
// that is 0, negative or not a number has no pitch.
std::optional<float> numericPitch (float frequencyHz, int tuningHz) noexcept;

// A restarted pitch history: `length` zeros, so an average starts near 0.
// The labels' histories restart with every new buffer speed, so none holds
// more entries than its length.
void restartPitchHistories (std::vector<std::deque<float>>& histories, int rows, int length);

using draxlin::meanOf;

// The numeric label text as stored: six decimals.
std::string sixDecimalText (float value);

// The stored text read back as a number, without exceptions: empty when the
// text does not start with one (a note name left from the other mode).
std::optional<float> parseLabelNumber (const std::string& text) noexcept;

// The text drawn for a stored label: note names as they stand; numbers with
// three decimals below 10 and two from 10 on; anything unreadable as it stands.
std::string drawnLabelText (const std::string& stored, bool numericPitchMode);

// The top of group g's label, centred on its middle row's cell (odd group
// size) or on the gap between its two middle rows (even); nothing when those
// rows have no peak cell this paint, and the label keeps its last top.
std::optional<float> labelTop (int group, int gridRows, const std::vector<grid::HighlightedRectangle>& cells,
                               float labelHeight) noexcept;

// The mode switch's fade, one label step: out while fadeOut is set, until 0
// raises the flip request; otherwise back in.
struct ModeSwitchFade
{
    float alpha = 1.0f;
    bool fadeOut = false;
    bool toggleRequest = false;
};
ModeSwitchFade stepModeSwitchFade (ModeSwitchFade) noexcept;

// The show/hide fade, one paint: toward 1 or 0, ending exactly there.
struct ShowHideFade
{
    float alpha = 1.0f;
    bool fading = false;
};
ShowHideFade stepShowHideFade (ShowHideFade, bool fadeIn) noexcept;
} // namespace draxlin::notelabels
