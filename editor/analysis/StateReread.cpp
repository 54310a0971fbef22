#include "editor/frame/PluginEditor.h"
#include "editor/frame/BarHeights.h"
#include "editor/frame/ChromeGeometry.h"

#include <cmath>

// After a host state restore the timer copies the restored parameters into the
// editor's and the processor's working fields, in one go on the next tick.
// Slider-bound parameters follow through their attachments. The view mode, the
// oscilloscope options and the RMS switch keep the open window's values, and
// the fading flags are left alone, so a running fade continues from the
// restored alpha toward the restored target.

namespace
{
constexpr int minimumDisplayHeight = draxlin::bars::minimumDisplayHeight;
constexpr int lowestFrequencyHz = 20;
constexpr int highestFrequencyHz = 20480;
// A restored range within a hertz of its limits snaps to the limits.
constexpr int snapToLowestAtOrBelowHz = 21;
constexpr int snapToHighestAtOrAboveHz = 20479;

juce::uint8 lowByte (int value) { return static_cast<juce::uint8> (value & 0xff); }
} // namespace

void DRAXLINAudioProcessorEditor::rereadStateAfterRestore()
{
    auto& state = audioProcessor.valueTreeState;
    auto value = [&state] (const char* id) { return state.getParameterAsValue (id); };
    // Integer settings drop the stored value's fraction.
    auto integer = [&value] (const char* id) { return static_cast<int> (static_cast<double> (value (id).getValue())); };
    auto number = [&value] (const char* id) { return static_cast<float> (static_cast<double> (value (id).getValue())); };
    auto flag = [&value] (const char* id) { return static_cast<bool> (value (id).getValue()); };

    // Window size first: the bottom bar is limited by the new height.
    setBounds (getX(), getY(), integer ("guiWidthState"), integer ("guiHeightState"));
    topBarHeight = integer ("topBar");
    const int storedBottomBar = integer ("bottomBar");
    // A top bar that leaves the display no room would make the limit negative;
    // the bottom bar then closes rather than taking a negative height.
    bottomBarHeight = storedBottomBar < 0
                          ? 0
                          : juce::jmax (0, juce::jmin (storedBottomBar, getHeight() - topBarHeight - minimumDisplayHeight));

    colorOneRgb = { lowByte (integer ("c1_r")), lowByte (integer ("c1_g")), lowByte (integer ("c1_b")) };
    colorTwoRgb = { lowByte (integer ("c2_r")), lowByte (integer ("c2_g")), lowByte (integer ("c2_b")) };
    colorOneButtonRgb = { lowByte (integer ("c1ButtonColor_r")), lowByte (integer ("c1ButtonColor_g")),
                          lowByte (integer ("c1ButtonColor_b")) };
    colorTwoButtonRgb = { lowByte (integer ("c2ButtonColor_r")), lowByte (integer ("c2ButtonColor_g")),
                          lowByte (integer ("c2ButtonColor_b")) };
    const auto buttonOne = juce::Colour (colorOneButtonRgb[0], colorOneButtonRgb[1], colorOneButtonRgb[2]);
    const auto buttonTwo = juce::Colour (colorTwoButtonRgb[0], colorTwoButtonRgb[1], colorTwoButtonRgb[2]);
    colorOneButton.setColours (buttonOne, buttonOne, buttonOne);
    colorTwoButton.setColours (buttonTwo, buttonTwo, buttonTwo);

    if (integer ("minFreq") <= snapToLowestAtOrBelowHz)
        value ("minFreq").setValue (lowestFrequencyHz);
    if (integer ("maxFreq") >= snapToHighestAtOrAboveHz)
        value ("maxFreq").setValue (highestFrequencyHz);
    minFreqField.setText (value ("minFreq").toString(), true);
    maxFreqField.setText (value ("maxFreq").toString(), true);
    logMinFrequency = std::log10 (static_cast<float> (integer ("minFreq")));
    logMaxFrequency = std::log10 (static_cast<float> (integer ("maxFreq")));

    bufferSpeed = integer ("bufferSpeed");
    audioProcessor.masterTuningHz = integer ("masterTuning");
    maxWidthPixel = integer ("maxWidthPixel");
    audioProcessor.requestLatency (integer ("latencySamples"));
    bufferSpeedField.setText (juce::String (bufferSpeed), true);
    masterTuningField.setText (juce::String (audioProcessor.masterTuningHz), true);
    maxWidthPixelField.setText (juce::String (maxWidthPixel), true);
    latencyField.setText (juce::String (audioProcessor.requestedLatency.load()), true);

    audioProcessor.monoActive.store (flag ("monoButton"));

    brightnessFloorSlider.setValue (static_cast<double> (value ("brightnessFloorSliderValue").getValue()),
                                    juce::dontSendNotification);
    brightnessFloorValue = number ("brightnessFloor");
    dynamicRangeSlider.setValue (static_cast<double> (value ("dynamicRangeSliderValue").getValue()),
                                 juce::dontSendNotification);
    dynamicRangeLinear = number ("dynamicRange");
    dynamicRangeDb = number ("dynamicRangeDB");
    updateGradientCache();

    frequencyLabelsTargetAlpha = number ("targetFrequencyLabelsAlpha");
    frequencyLabelsAlpha = number ("currentFrequencyLabelsAlpha");
    lcrLabelsEnabled = flag ("lcrLabels");
    lcrLabelsTargetAlpha = number ("targetLCRLabelsAlpha");
    lcrLabelsAlpha = number ("currentLCRLabelsAlpha");
    lcrActive = flag ("lcrActive") ? 1 : 0;
    gridLinesTargetAlpha = number ("targetGridLinesAlpha");
    gridLinesAlpha = number ("currentGridLinesAlpha");
    oscGridLinesTargetAlpha = number ("targetOscGridLinesAlpha");
    oscGridLinesAlpha = number ("currentOscGridLinesAlpha");

    audioProcessor.headphoneMode.store (flag ("headphoneModeActive"));

    adjustButtonAndTextboxPositions();
    gridPanelOrigin = draxlin::chrome::gridPanelHomeOrigin;
    gridPanelHeight = draxlin::chrome::gridPanelHomeHeight;
    gridPanelWidth = computeGridPanelWidth();
    updateGridSlidersPosition();

    audioProcessor.stateRestored.store (false, std::memory_order_release);
}
