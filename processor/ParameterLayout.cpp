/*
 * Builds the layout that the processor's parameter tree is constructed from. Four helpers wrap the
 * library's float, snapped float, integer and boolean parameter constructors, and each gives the
 * parameter an ID from ParameterIds.h with version hint 1. createParameterLayout calls them 66
 * times, in the order of paramId::all. Ranges and defaults are written only here, and
 * ParameterAccess reads defaults back from the parameter objects.
 */
#include "processor/ParameterIds.h"
#include "processor/PluginProcessor.h"

namespace
{
namespace paramId = draxlin::paramId;
using Layout = juce::AudioProcessorValueTreeState::ParameterLayout;

// Every parameter carries version hint 1 so hosts keep automation across
// releases that add parameters.
constexpr int parameterVersion = 1;

// The string is used as the parameter's ID as it stands, so the pointer passed here is the one
// ParameterAccess later looks the parameter up by.
juce::ParameterID makeId (const char* id) { return { id, parameterVersion }; }

void addFloat (Layout& layout, const char* id, const char* name, float start, float end, float defaultValue)
{
    // Interval 0 leaves the value continuous, and skew 1 keeps the mapping linear. On oscWindow's
    // 512 to 8192, a normalised 0.5 is 512 + 0.5 × 7680 = 4352.
    layout.add (std::make_unique<juce::AudioParameterFloat> (makeId (id), name,
                                                             juce::NormalisableRange<float> (start, end, 0.0f, 1.0f),
                                                             defaultValue));
}

// The frequency-range parameters use the library's min/max constructor, whose
// interval of 0.01 snaps values to hundredths of a hertz counted from the minimum.
void addSnappedFloat (Layout& layout, const char* id, const char* name, float start, float end, float defaultValue)
{
    // Snapping counts from the minimum, so 440.126 on minFreq's 20 to 20480 becomes 20 + 420.13 =
    // 440.13. Otherwise the mapping is linear like addFloat's.
    layout.add (std::make_unique<juce::AudioParameterFloat> (makeId (id), name, start, end, defaultValue));
}

void addInt (Layout& layout, const char* id, const char* name, int start, int end, int defaultValue)
{
    // The parameter holds whole numbers from start to end, both ends included, and the default
    // must lie in that range.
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

    // The layout starts empty and each add appends, so the call order below is the parameter
    // order.
    Layout layout;
    addFloat (layout, paramId::oscWindow, "Oscillator Window", 512.0f, 8192.0f, 8192.0f);
    // Several defaults sit at normalised 0.5, the middle of their range: 27 in 5 to 49, 50 in 10
    // to 90, 4.5 in 3 to 6, -8.5 in -16 to -1 and -51 in -96 to -6.
    addFloat (layout, paramId::numColumns, "Total Columns", 5.0f, 49.0f, 27.0f);
    addFloat (layout, paramId::numRows, "Total Rows", 10.0f, 90.0f, 50.0f);
    addFloat (layout, paramId::alphaDecay, "Alpha Decay", 0.0f, 1.0f, 0.5f);
    // The range is symmetric around 0, so the default 0 is normalised 0.5. The three oscillator
    // amplitudes below use the same range.
    addFloat (layout, paramId::inputGain, "Input Gain", -48.0f, 48.0f, 0.0f);
    addFloat (layout, paramId::slopeWeight, "Slope Weight", 3.0f, 6.0f, 4.5f);
    addFloat (layout, paramId::brightnessFloorSliderValue, "Brightness Factor Slider", 0.0f, 1.0f, 0.5f);
    addFloat (layout, paramId::brightnessFloor, "Brightness Factor", 0.0f, 1.0f, 0.5f);
    addFloat (layout, paramId::dynamicRangeSliderValue, "Dynamic Range Slider", -16.0f, -1.0f, -8.5f);
    // The range is linear from 2^-16 to 0.5, so the default 2^-9 ≈ 0.00195 sits at a normalised
    // (0.001953 − 0.000015) / (0.5 − 0.000015) ≈ 0.0039, near the bottom of the range.
    addFloat (layout, paramId::dynamicRange, "Dynamic Range", minDynamicRange, 0.5f, defaultDynamicRange);
    addFloat (layout, paramId::dynamicRangeDB, "Dynamic Range", -96.0f, -6.0f, -51.0f);
    // The two frequency bounds are separate parameters sharing 20 to 20480, and their defaults
    // take the two ends.
    addSnappedFloat (layout, paramId::minFreq, "Minimum Frequency", 20.0f, 20480.0f, 20.0f);
    addSnappedFloat (layout, paramId::maxFreq, "Maximum Frequency", 20.0f, 20480.0f, 20480.0f);
    addInt (layout, paramId::bufferSpeed, "Buffer Speed", 1, 100, 50);
    addInt (layout, paramId::masterTuning, "Master Tuning", 400, 500, 440);
    addInt (layout, paramId::maxWidthPixel, "Maximum Width", 1, 6000, 8);
    addInt (layout, paramId::backgroundAlpha, "Background Alpha Value", 0, 255, 0);
    // The default is the maximum, 16384, the same value the processor's requestedLatency starts
    // from.
    addInt (layout, paramId::latencySamples, "Latency Samples", 0, maxLatencySamples, maxLatencySamples);
    addBool (layout, paramId::monoButton, "Mono Active", false);
    // Both sizes are integers no smaller than 300, starting at 714 by 595.
    addInt (layout, paramId::guiWidthState, "Width", 300, 10000, 714);
    addInt (layout, paramId::guiHeightState, "Height", 300, 10000, 595);
    // Components run 0 to 255. c1 starts at 255, 0, 255 and c2 at 255, 0, 0, and the button
    // triples below repeat those two sets. The display names repeat too, so hosts list four
    // parameters named Red, Green and Blue, and only the IDs tell them apart.
    addInt (layout, paramId::c1_r, "Red", 0, 255, 255);
    addInt (layout, paramId::c1_g, "Green", 0, 255, 0);
    addInt (layout, paramId::c1_b, "Blue", 0, 255, 255);
    addInt (layout, paramId::c2_r, "Red", 0, 255, 255);
    addInt (layout, paramId::c2_g, "Green", 0, 255, 0);
    addInt (layout, paramId::c2_b, "Blue", 0, 255, 0);
    addInt (layout, paramId::c1ButtonColor_r, "Red", 0, 255, 255);
    addInt (layout, paramId::c1ButtonColor_g, "Green", 0, 255, 0);
    addInt (layout, paramId::c1ButtonColor_b, "Blue", 0, 255, 255);
    addInt (layout, paramId::c2ButtonColor_r, "Red", 0, 255, 255);
    addInt (layout, paramId::c2ButtonColor_g, "Green", 0, 255, 0);
    addInt (layout, paramId::c2ButtonColor_b, "Blue", 0, 255, 0);
    // Slider positions are plain 0 to 1 floats; the two BRGBW positions below both start at the
    // middle.
    addFloat (layout, paramId::lastSliderPositionColorOne, "Color Slider Position One", 0.0f, 1.0f, 0.0f);
    addFloat (layout, paramId::lastSliderPositionColorTwo, "Color Slider Position Two", 0.0f, 1.0f, 1.0f);
    addFloat (layout, paramId::lastBRGBWSliderPositionColorOne, "Color BRGBW Slider Position One", 0.0f, 1.0f, 0.5f);
    addFloat (layout, paramId::lastBRGBWSliderPositionColorTwo, "Color BRGBW Slider Position Two", 0.0f, 1.0f, 0.5f);
    addBool (layout, paramId::resetInitColorSlider, "Color Slider Reset", false);
    addBool (layout, paramId::frequencyLabels, "Frequency Labels", true);
    // Each target and current alpha pair starts at opposite ends: here target 0 and current 1, and
    // for the LCR, grid and oscillator grid pairs below, target 1 and current 0.
    addFloat (layout, paramId::targetFrequencyLabelsAlpha, "Target Frequency Labels Alpha", 0.0f, 1.0f, 0.0f);
    addFloat (layout, paramId::currentFrequencyLabelsAlpha, "Current Frequency Labels Alpha", 0.0f, 1.0f, 1.0f);
    addBool (layout, paramId::lcrLabels, "LCR Labels", false);
    addBool (layout, paramId::lcrActive, "LCR Active", true);
    addBool (layout, paramId::gridLines, "Grid Lines", false);
    addBool (layout, paramId::headphoneModeActive, "Headphone Mode Active", true);
    addFloat (layout, paramId::targetLCRLabelsAlpha, "Target LCR Labels Alpha", 0.0f, 1.0f, 1.0f);
    addFloat (layout, paramId::currentLCRLabelsAlpha, "Current LCR Labels Alpha", 0.0f, 1.0f, 0.0f);
    addFloat (layout, paramId::targetGridLinesAlpha, "Target Grid Lines Alpha", 0.0f, 1.0f, 1.0f);
    addFloat (layout, paramId::currentGridLinesAlpha, "Current Grid Lines Alpha", 0.0f, 1.0f, 0.0f);
    addBool (layout, paramId::oscGridLines, "Oscillator Grid Lines", false);
    addFloat (layout, paramId::targetOscGridLinesAlpha, "Target Oscillator Grid Lines Alpha", 0.0f, 1.0f, 1.0f);
    addFloat (layout, paramId::currentOscGridLinesAlpha, "Current Oscillator Grid Lines Alpha", 0.0f, 1.0f, 0.0f);
    addFloat (layout, paramId::leftAmpOsc, "Left Oscillator Amplitude", -48.0f, 48.0f, 0.0f);
    addFloat (layout, paramId::rightAmpOsc, "Right Oscillator Amplitude", -48.0f, 48.0f, 0.0f);
    addFloat (layout, paramId::stereoAmpOsc, "Stereo Oscillator Amplitude", -48.0f, 48.0f, 0.0f);
    addBool (layout, paramId::isMiniSpecActive, "Mini Spec Active", true);
    // Hosts show the display name, which differs from the ID that the code uses.
    addBool (layout, paramId::widthModeActive, "Lightning Mode Active", false);
    addBool (layout, paramId::isOscFilledIn, "Waveform Color Filled", false);
    addBool (layout, paramId::isOscShaded, "Waveform Color Outward Shading", false);
    addBool (layout, paramId::isOscNormalized, "Oscilloscope Normalized", false);
    addBool (layout, paramId::isOscChannelSeparated, "Oscilloscope Seperate Channels", false);
    addBool (layout, paramId::isOscPeakActive, "Oscilloscope Peak Tracking Active", false);
    addBool (layout, paramId::isOscMidSideActive, "Oscilloscope Mid Side View Active", false);
    addInt (layout, paramId::bottomBar, "Oscilloscope Size", 0, 10000, 90);
    addInt (layout, paramId::topBar, "Fullscreen", 0, 10000, 90);
    // This is the 66th and last call, and the number of calls must stay equal to the size of
    // paramId::all.
    addBool (layout, paramId::showRMS_TextValues, "Show RMS", true);
    return layout;
}
