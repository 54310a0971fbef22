/*
 * Routes each slider's change to one of two shared helpers (whole-decibel gains, integer counts)
 * or to inline code for the four sliders whose conversion or bookkeeping differs. Each handler
 * compares against its own last-seen value before writing anything. Only brightness floor and
 * dynamic range write parameters themselves, as they have no attachment, and both create a
 * PersonEdits::SliderChange before that comparison.
 */
#include "editor/controls/SliderValueMath.h"
#include "editor/frame/PluginEditor.h"
#include "processor/ParameterIds.h"

// The sliders' onValueChange handlers. The library calls them on the message
// thread after the slider's listeners (sliderValueChanged, then the
// attachment), so each reads the value as those left it. Each keeps the
// converted value that painting or the analysis frame reads and shows it in the
// slider's value label; a handler that sees the same converted value as last
// time does nothing.
namespace
{
void showValue (juce::Label& label, const juce::String& text)
{
    // The label is set without a notification, so no label listener runs for a display-only
    // update.
    label.setText (text, juce::dontSendNotification);
    label.setJustificationType (juce::Justification::centredRight);
}

juce::String wholeDecibelsText (double sliderValueDb)
{
    // The int cast truncates toward zero, as gainForWholeDecibels does, so the text and the gain
    // agree: -3.7 shows "-3dB" and gives the -3 dB gain.
    return juce::String (static_cast<int> (sliderValueDb)) + "dB";
}

void applyGain (DRAXLINAudioProcessorEditor::ParameterSliderGroup<float>& group, juce::Label& label)
{
    const double v = group.slider.getValue();
    const float gain = draxlin::sliders::gainForWholeDecibels (v);
    // The comparison is on the converted gain, so slider values that truncate to the same whole
    // decibel count as no change.
    if (gain == group.lastValue)
        return;

    group.lastValue = gain;
    group.value = gain;
    showValue (label, wholeDecibelsText (v));
}

void applyCount (DRAXLINAudioProcessorEditor::ParameterSliderGroup<juce::int32>& group, juce::Label& label)
{
    // The cast truncates. These sliders step by whole numbers, so a count such as 27 arrives
    // unchanged.
    const auto n = static_cast<juce::int32> (group.slider.getValue());
    if (n == group.lastValue)
        return;

    group.lastValue = n;
    group.value = n;
    showValue (label, juce::String (n));
}
} // namespace

void DRAXLINAudioProcessorEditor::applyLeftAmpOscSliderValue()
{
    applyGain (leftAmpOscSliderGroup, leftAmpOscValueLabel);
}

void DRAXLINAudioProcessorEditor::applyRightAmpOscSliderValue()
{
    applyGain (rightAmpOscSliderGroup, rightAmpOscValueLabel);
}

void DRAXLINAudioProcessorEditor::applyStereoAmpOscSliderValue()
{
    applyGain (stereoAmpOscSliderGroup, stereoAmpOscValueLabel);
}

void DRAXLINAudioProcessorEditor::applyOscWindowSliderValue()
{
    applyCount (oscWindowSliderGroup, oscWindowValueLabel);
}

void DRAXLINAudioProcessorEditor::applyNumColumnsSliderValue()
{
    applyCount (numColumnsSliderGroup, numColumnsValueLabel);
}

void DRAXLINAudioProcessorEditor::applyNumRowsSliderValue()
{
    applyCount (numRowsSliderGroup, numRowsValueLabel);
}

void DRAXLINAudioProcessorEditor::applyAlphaDecaySliderValue()
{
    auto& group = alphaDecaySliderGroup;
    const auto v = static_cast<float> (group.slider.getValue());
    if (v == group.lastValue)
        return;

    group.lastValue = v;
    group.value = draxlin::sliders::cellDecayFactor (v);
    showValue (alphaDecayValueLabel, juce::String (v));
}

void DRAXLINAudioProcessorEditor::applyInputGainSliderValue()
{
    const double v = inputGainSlider.getValue();
    const float gain = draxlin::sliders::gainForWholeDecibels (v);
    if (gain == lastInputGainValue)
        return;

    // No shown value field is written here; the parameter reaches the processor through the
    // slider's attachment.
    lastInputGainValue = gain;
    showValue (inputGainValueLabel, wholeDecibelsText (v));
}

void DRAXLINAudioProcessorEditor::applySlopeWeightSliderValue()
{
    const auto v = static_cast<float> (slopeWeightSlider.getValue());
    if (v == lastSlopeWeightValue)
        return;

    lastSlopeWeightValue = v;
    slopeWeightValue = v;
    // One decimal: 4.5 shows "4.5dB".
    showValue (slopeWeightValueLabel, juce::String (v, 1) + "dB");
}

void DRAXLINAudioProcessorEditor::applyBrightnessFloorSliderValue()
{
    // Created before the early return, so it exists for every call, including one that changes
    // nothing.
    const draxlin::PersonEdits::SliderChange change (personEdits, brightnessFloorSlider);
    const auto v = static_cast<float> (brightnessFloorSlider.getValue());
    if (v == lastBrightnessFloorValue)
        return;

    lastBrightnessFloorValue = v;
    brightnessFloorValue = v;
    const auto& parameters = audioProcessor.parameters;
    // Both the slider position and the floor are stored. Here they are the same number, because
    // the floor is the raw value.
    parameters.set (draxlin::paramId::brightnessFloorSliderValue, static_cast<double> (v));
    parameters.set (draxlin::paramId::brightnessFloor, static_cast<double> (brightnessFloorValue));
    showValue (brightnessFloorValueLabel, juce::String (v, 2));
}

void DRAXLINAudioProcessorEditor::applyDynamicRangeSliderValue()
{
    const draxlin::PersonEdits::SliderChange change (personEdits, dynamicRangeSlider);
    const auto v = static_cast<float> (dynamicRangeSlider.getValue());
    if (v == lastDynamicRangeValue)
        return;

    lastDynamicRangeValue = v;
    // v = -8.5 gives 2^-8.5, about 0.00276. exactDb is then 20 log10(0.00552) - 6, about -51.15,
    // and the label shows "-51dB".
    dynamicRangeLinear = draxlin::sliders::dynamicRangeLinearFor (static_cast<double> (v));
    // dynamicRangeDb keeps the truncated value that sliderValueChanged gave it;
    // the parameter gets the exact one and keeps it, as this write comes last.
    const float exactDb = draxlin::sliders::dynamicRangeDbFor (dynamicRangeLinear);

    const auto& parameters = audioProcessor.parameters;
    parameters.set (draxlin::paramId::dynamicRangeSliderValue, static_cast<double> (v));
    parameters.set (draxlin::paramId::dynamicRange, static_cast<double> (dynamicRangeLinear));
    parameters.set (draxlin::paramId::dynamicRangeDB, static_cast<double> (exactDb));
    showValue (dynamicRangeValueLabel, juce::String (static_cast<int> (exactDb)) + "dB");
}
