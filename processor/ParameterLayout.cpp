#include "processor/PluginProcessor.h"

namespace
{
using Layout = juce::AudioProcessorValueTreeState::ParameterLayout;

// Every parameter carries version hint 1 so hosts keep automation across
// releases that add parameters.
constexpr int parameterVersion = 1;

juce::ParameterID makeId (const char* id) { return { id, parameterVersion }; }

void addFloat (Layout& layout, const char* id, const char* name, float start, float end, float defaultValue)
{
    layout.add (std::make_unique<juce::AudioParameterFloat> (makeId (id), name,
                                                             juce::NormalisableRange<float> (start, end, 0.0f, 1.0f),
                                                             defaultValue));
}

// The frequency-range parameters use the library's min/max constructor, whose
// interval of 0.01 snaps values to hundredths of a hertz counted from the minimum.
void addSnappedFloat (Layout& layout, const char* id, const char* name, float start, float end, float defaultValue)
{
    layout.add (std::make_unique<juce::AudioParameterFloat> (makeId (id), name, start, end, defaultValue));
}

void addInt (Layout& layout, const char* id, const char* name, int start, int end, int defaultValue)
{
    layout.add (std::make_unique<juce::AudioParameterInt> (makeId (id), name, start, end, defaultValue));
}

void addBool (Layout& layout, const char* id, const char* name, bool defaultValue)
{
    layout.add (std::make_unique<juce::AudioParameterBool> (makeId (id), name, defaultValue));
}
} // namespace

// The order below is the host's parameter order and must never change.
juce::AudioProcessorValueTreeState::ParameterLayout DRAXLINAudioProcessor::createParameterLayout()
{
    constexpr float minDynamicRange = 1.0f / 65536.0f; // 2^-16
    constexpr float defaultDynamicRange = 1.0f / 512.0f; // 2^-9

    Layout layout;
    addFloat (layout, "oscWindow", "Oscillator Window", 512.0f, 8192.0f, 8192.0f);
    addFloat (layout, "numColumns", "Total Columns", 5.0f, 49.0f, 27.0f);
    addFloat (layout, "numRows", "Total Rows", 10.0f, 90.0f, 50.0f);
    addFloat (layout, "alphaDecay", "Alpha Decay", 0.0f, 1.0f, 0.5f);
    addFloat (layout, "inputGain", "Input Gain", -48.0f, 48.0f, 0.0f);
    addFloat (layout, "slopeWeight", "Slope Weight", 3.0f, 6.0f, 4.5f);
    addFloat (layout, "brightnessFloorSliderValue", "Brightness Factor Slider", 0.0f, 1.0f, 0.5f);
    addFloat (layout, "brightnessFloor", "Brightness Factor", 0.0f, 1.0f, 0.5f);
    addFloat (layout, "dynamicRangeSliderValue", "Dynamic Range Slider", -16.0f, -1.0f, -8.5f);
    addFloat (layout, "dynamicRange", "Dynamic Range", minDynamicRange, 0.5f, defaultDynamicRange);
    addFloat (layout, "dynamicRangeDB", "Dynamic Range", -96.0f, -6.0f, -51.0f);
    addSnappedFloat (layout, "minFreq", "Minimum Frequency", 20.0f, 20480.0f, 20.0f);
    addSnappedFloat (layout, "maxFreq", "Maximum Frequency", 20.0f, 20480.0f, 20480.0f);
    addInt (layout, "bufferSpeed", "Buffer Speed", 1, 100, 50);
    addInt (layout, "masterTuning", "Master Tuning", 400, 500, 440);
    addInt (layout, "maxWidthPixel", "Maximum Width", 1, 6000, 8);
    addInt (layout, "backgroundAlpha", "Background Alpha Value", 0, 255, 0);
    addInt (layout, "latencySamples", "Latency Samples", 0, maxLatencySamples, maxLatencySamples);
    addBool (layout, "monoButton", "Mono Active", false);
    addInt (layout, "guiWidthState", "Width", 300, 10000, 714);
    addInt (layout, "guiHeightState", "Height", 300, 10000, 595);
    addInt (layout, "c1_r", "Red", 0, 255, 255);
    addInt (layout, "c1_g", "Green", 0, 255, 0);
    addInt (layout, "c1_b", "Blue", 0, 255, 255);
    addInt (layout, "c2_r", "Red", 0, 255, 255);
    addInt (layout, "c2_g", "Green", 0, 255, 0);
    addInt (layout, "c2_b", "Blue", 0, 255, 0);
    addInt (layout, "c1ButtonColor_r", "Red", 0, 255, 255);
    addInt (layout, "c1ButtonColor_g", "Green", 0, 255, 0);
    addInt (layout, "c1ButtonColor_b", "Blue", 0, 255, 255);
    addInt (layout, "c2ButtonColor_r", "Red", 0, 255, 255);
    addInt (layout, "c2ButtonColor_g", "Green", 0, 255, 0);
    addInt (layout, "c2ButtonColor_b", "Blue", 0, 255, 0);
    addFloat (layout, "lastSliderPositionColorOne", "Color Slider Position One", 0.0f, 1.0f, 0.0f);
    addFloat (layout, "lastSliderPositionColorTwo", "Color Slider Position Two", 0.0f, 1.0f, 1.0f);
    addFloat (layout, "lastBRGBWSliderPositionColorOne", "Color BRGBW Slider Position One", 0.0f, 1.0f, 0.5f);
    addFloat (layout, "lastBRGBWSliderPositionColorTwo", "Color BRGBW Slider Position Two", 0.0f, 1.0f, 0.5f);
    addBool (layout, "resetInitColorSlider", "Color Slider Reset", false);
    addBool (layout, "frequencyLabels", "Frequency Labels", true);
    addFloat (layout, "targetFrequencyLabelsAlpha", "Target Frequency Labels Alpha", 0.0f, 1.0f, 0.0f);
    addFloat (layout, "currentFrequencyLabelsAlpha", "Current Frequency Labels Alpha", 0.0f, 1.0f, 1.0f);
    addBool (layout, "lcrLabels", "LCR Labels", false);
    addBool (layout, "lcrActive", "LCR Active", true);
    addBool (layout, "gridLines", "Grid Lines", false);
    addBool (layout, "headphoneModeActive", "Headphone Mode Active", true);
    addFloat (layout, "targetLCRLabelsAlpha", "Target LCR Labels Alpha", 0.0f, 1.0f, 1.0f);
    addFloat (layout, "currentLCRLabelsAlpha", "Current LCR Labels Alpha", 0.0f, 1.0f, 0.0f);
    addFloat (layout, "targetGridLinesAlpha", "Target Grid Lines Alpha", 0.0f, 1.0f, 1.0f);
    addFloat (layout, "currentGridLinesAlpha", "Current Grid Lines Alpha", 0.0f, 1.0f, 0.0f);
    addBool (layout, "oscGridLines", "Oscillator Grid Lines", false);
    addFloat (layout, "targetOscGridLinesAlpha", "Target Oscillator Grid Lines Alpha", 0.0f, 1.0f, 1.0f);
    addFloat (layout, "currentOscGridLinesAlpha", "Current Oscillator Grid Lines Alpha", 0.0f, 1.0f, 0.0f);
    addFloat (layout, "leftAmpOsc", "Left Oscillator Amplitude", -48.0f, 48.0f, 0.0f);
    addFloat (layout, "rightAmpOsc", "Right Oscillator Amplitude", -48.0f, 48.0f, 0.0f);
    addFloat (layout, "stereoAmpOsc", "Stereo Oscillator Amplitude", -48.0f, 48.0f, 0.0f);
    addBool (layout, "isMiniSpecActive", "Mini Spec Active", true);
    addBool (layout, "widthModeActive", "Lightning Mode Active", false);
    addBool (layout, "isOscFilledIn", "Waveform Color Filled", false);
    addBool (layout, "isOscShaded", "Waveform Color Outward Shading", false);
    addBool (layout, "isOscNormalized", "Oscilloscope Normalized", false);
    addBool (layout, "isOscChannelSeparated", "Oscilloscope Seperate Channels", false);
    addBool (layout, "isOscPeakActive", "Oscilloscope Peak Tracking Active", false);
    addBool (layout, "isOscMidSideActive", "Oscilloscope Mid Side View Active", false);
    addInt (layout, "bottomBar", "Oscilloscope Size", 0, 10000, 90);
    addInt (layout, "topBar", "Fullscreen", 0, 10000, 90);
    addBool (layout, "showRMS_TextValues", "Show RMS", true);
    return layout;
}
