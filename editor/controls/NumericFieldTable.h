#pragma once

#include "editor/controls/NumericFieldParsing.h"
#include "editor/controls/PointerMath.h"

#include <array>
#include <string>

class DRAXLINAudioProcessorEditor;

namespace juce
{
class Component;
}

// The six numeric fields of the top bar, listed once: the window's
// construction fills them, the top bar and the settings button place and show
// them, the wheel and Return apply them, and a state restore, a preset load
// and the reset button copy their parameters into the settings they show.
// Two ends of the displayed range sit in the bar while the settings panel is
// closed; four settings take their place while it is open.
namespace draxlin
{
class NumericTextField;

// An end of the displayed frequency range, held by the editor as log10 of Hz.
struct RangeEndField
{
    NumericTextField DRAXLINAudioProcessorEditor::*partner; // the other end's field
    float DRAXLINAudioProcessorEditor::*logFrequency;
    float defaultHz;                                         // replaces a rejected entry
    fields::FrequencyEntry (*parse) (const std::string& edited, const std::string& partner);
    pointer::RangeStep (*stepByWheel) (pointer::LogRange current, float delta, bool shift);
    float pointer::LogRange::*end;                           // the end a wheel step moves
    int (*parameterFor) (float logFrequency);                // what the parameter keeps of it
};

// A whole-number setting of the settings panel, mirrored by the editor or
// the processor.
struct SettingField
{
    const fields::DigitFieldLimits& limits;
    int (*value) (const DRAXLINAudioProcessorEditor&);
    void (*take) (DRAXLINAudioProcessorEditor&, int); // into the mirror only, no parameter written
    int (*stepByWheel) (int value, float delta, bool shift);
    // A change makes the readout averages start again, so they never mix lengths.
    bool restartsReadoutAverages;
    // Its take is a request that the host hears of (the latency), not a plain
    // copy: the window's opening makes it once.
    bool reportedToHost;
};

struct NumericField
{
    NumericTextField DRAXLINAudioProcessorEditor::*field;
    const char* parameterId;
    int topBarColumn;        // its place in the wide top bar
    int topBarY;
    const RangeEndField* rangeEnd; // exactly one of these two
    const SettingField* setting;
};

// In the order the wheel looks for the field under the pointer: the low end,
// the high end, buffer speed, master tuning, maximum bar width, latency.
const std::array<NumericField, 6>& numericFields();

// The entry of a field, or null for another component.
const NumericField* findNumericField (const DRAXLINAudioProcessorEditor&, const juce::Component& component);

// Where an accepted, stepped or default value of a setting goes: the mirror,
// the parameter and, for the buffer speed, the averages' restart.
void storeSetting (DRAXLINAudioProcessorEditor&, const NumericField&, int value);

// The wide top bar shows the range ends while the settings panel is closed
// and the settings while it is open.
inline bool shownWithPanel (const NumericField& entry, bool panelOpen) noexcept
{
    return (entry.setting != nullptr) == panelOpen;
}
} // namespace draxlin
