/*
 * Holds one static table that ties each of the six top-bar numeric fields to its parameter id and
 * bar position. Each row also points to either a range-end description or a setting description.
 * Callers walk the rows in table order, map a component back to its row by address, and send
 * setting values through storeSetting. Setting rows carry function pointers for reading, writing
 * and wheel stepping, so callers never switch on which field they hold.
 */
#include "editor/controls/NumericFieldTable.h"

#include "editor/frame/PlacementMath.h"
#include "editor/frame/PluginEditor.h"
#include "processor/ParameterIds.h"

namespace draxlin
{
namespace
{
using Editor = DRAXLINAudioProcessorEditor;
using placement::topBarFirstRowY;
using placement::topBarSecondRowY;

// The partner is the opposite end's field, because parse clamps the edited end against the
// partner's number. The low end keeps the gap below the maximum field, and the high end keeps it
// above the minimum field.
const RangeEndField lowEndField { &Editor::maxFreqField,        &Editor::logMinFrequency,  fields::lowestFrequencyHz,
                             fields::parseMinimumFrequencyEntry, pointer::stepLowEnd, &pointer::LogRange::lo,
                             pointer::minFreqParameterFor };
const RangeEndField highEndField { &Editor::minFreqField,        &Editor::logMaxFrequency,  fields::highestFrequencyHz,
                              fields::parseMaximumFrequencyEntry, pointer::stepHighEnd, &pointer::LogRange::hi,
                              pointer::maxFreqParameterFor };

// The wheel steps of the settings, in the form the table keeps.
int stepTuningByWheel (int value, float delta, bool) noexcept
{
    // Shift is ignored here; the step only moves within pointer::tuningMin and tuningMax.
    return pointer::stepByWheelMagnitude (value, delta, pointer::tuningMin, pointer::tuningMax);
}

int stepMaxWidthByWheel (int value, float delta, bool) noexcept
{
    return pointer::stepByWheelMagnitude (value, delta, pointer::maxWidthMin, pointer::maxWidthMax);
}

int stepLatencyByWheel (int value, float delta, bool) noexcept
{
    return pointer::stepLatency (value, delta);
}

// This is the only setting that restarts the readout averages. That makes storeSetting raise
// historyResetRequest, and makes the wheel skip a step that leaves the value unchanged.
const SettingField bufferSpeedSetting {
    fields::bufferSpeedLimits,
    [] (const Editor& e) { return e.bufferSpeed; },
    [] (Editor& e, int value) { e.bufferSpeed = value; },
    pointer::stepBufferSpeed,
    true,
    false,
};

// This value lives on the processor, not in the editor, so read and write go through
// audioProcessor.
const SettingField masterTuningSetting {
    fields::masterTuningLimits,
    [] (const Editor& e) { return e.audioProcessor.masterTuningHz; },
    [] (Editor& e, int value) { e.audioProcessor.masterTuningHz = value; },
    stepTuningByWheel,
    false,
    false,
};

const SettingField maxWidthPixelSetting {
    fields::maxWidthPixelLimits,
    [] (const Editor& e) { return e.maxWidthPixel; },
    [] (Editor& e, int value) { e.maxWidthPixel = value; },
    stepMaxWidthByWheel,
    false,
    false,
};

// Reported to the host at once; the audio thread resizes its delay line to
// the request on its next block. The field shows the request as the
// processor took it.
const SettingField latencySetting {
    fields::latencyLimits,
    [] (const Editor& e) { return e.audioProcessor.requestedLatency.load(); },
    [] (Editor& e, int value) { e.audioProcessor.requestLatency (value); },
    stepLatencyByWheel,
    false,
    true,
};

// Row order matters, because the wheel takes the first row whose field is under the pointer. Each
// row sets exactly one of rangeEnd or setting, and shownWithPanel tells the two apart by whether
// setting is null.
const std::array<NumericField, 6> numericFieldTable { {
    { &Editor::minFreqField, paramId::minFreq, 0, topBarFirstRowY, &lowEndField, nullptr },
    { &Editor::maxFreqField, paramId::maxFreq, 1, topBarFirstRowY, &highEndField, nullptr },
    { &Editor::bufferSpeedField, paramId::bufferSpeed, 0, topBarFirstRowY, nullptr, &bufferSpeedSetting },
    { &Editor::masterTuningField, paramId::masterTuning, 1, topBarFirstRowY, nullptr, &masterTuningSetting },
    { &Editor::maxWidthPixelField, paramId::maxWidthPixel, 0, topBarSecondRowY, nullptr, &maxWidthPixelSetting },
    { &Editor::latencyField, paramId::latencySamples, 1, topBarSecondRowY, nullptr, &latencySetting },
} };
} // namespace

const std::array<NumericField, 6>& numericFields() { return numericFieldTable; }

// Matches by address over the six rows, so any component that is not one of these fields gives
// null.
const NumericField* findNumericField (const Editor& e, const juce::Component& component)
{
    for (const auto& entry : numericFieldTable)
        if (&component == &(e.*entry.field))
            return &entry;
    return nullptr;
}

// Takes setting rows only, since it dereferences entry.setting; range-end rows are applied by
// their own path.
void storeSetting (Editor& e, const NumericField& entry, int value)
{
    entry.setting->take (e, value);
    // The mirror is updated before the parameter is written, so both hold the same clamped value.
    e.audioProcessor.parameters.set (entry.parameterId, value);
    if (entry.setting->restartsReadoutAverages)
        e.historyResetRequest = true;
}
} // namespace draxlin
