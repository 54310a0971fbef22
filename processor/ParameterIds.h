/*
 * Each parameter ID is an inline constexpr pointer to a string literal, and `all` holds the same
 * pointers in one array. The layout creates each parameter under its pointer, and ParameterAccess
 * later looks parameters up by the same pointers. The strings are also the keys the parameter tree
 * stores values under, so changing one leaves a value stored under the old ID with no parameter to
 * reach it.
 */
#pragma once

#include <array>

// The IDs of the 66 host parameters. Code names these constants, never the
// strings: a typo then fails to compile instead of reading a parameter that
// does not exist. The order of `all` is the host's parameter order, the order
// in which the layout creates them.
namespace draxlin::paramId
{
inline constexpr const char* oscWindow = "oscWindow";
inline constexpr const char* numColumns = "numColumns";
inline constexpr const char* numRows = "numRows";
inline constexpr const char* alphaDecay = "alphaDecay";
inline constexpr const char* inputGain = "inputGain";
inline constexpr const char* slopeWeight = "slopeWeight";
// Each ...SliderValue ID is its own parameter, separate from the one below it. The layout gives
// brightnessFloorSliderValue and brightnessFloor the same 0 to 1 range, and nothing in these files
// keeps such a pair in step.
inline constexpr const char* brightnessFloorSliderValue = "brightnessFloorSliderValue";
inline constexpr const char* brightnessFloor = "brightnessFloor";
inline constexpr const char* dynamicRangeSliderValue = "dynamicRangeSliderValue";
// This is a third dynamic range parameter, which the layout ranges from -96 to -6, apart from the
// two above.
inline constexpr const char* dynamicRange = "dynamicRange";
inline constexpr const char* dynamicRangeDB = "dynamicRangeDB";
inline constexpr const char* minFreq = "minFreq";
inline constexpr const char* maxFreq = "maxFreq";
inline constexpr const char* bufferSpeed = "bufferSpeed";
inline constexpr const char* masterTuning = "masterTuning";
inline constexpr const char* maxWidthPixel = "maxWidthPixel";
inline constexpr const char* backgroundAlpha = "backgroundAlpha";
// The prepare step reads this one through latencySamplesValue, a raw value pointer the processor
// finds once, not through ParameterAccess.
inline constexpr const char* latencySamples = "latencySamples";
inline constexpr const char* monoButton = "monoButton";
// These are integer host parameters with display names Width and Height, each limited to 300 to
// 10000 by the layout.
inline constexpr const char* guiWidthState = "guiWidthState";
inline constexpr const char* guiHeightState = "guiHeightState";
// Each _r, _g and _b ID is an integer parameter from 0 to 255. The four triples are independent,
// though the button triples start from the same defaults as c1 and c2.
inline constexpr const char* c1_r = "c1_r";
inline constexpr const char* c1_g = "c1_g";
inline constexpr const char* c1_b = "c1_b";
inline constexpr const char* c2_r = "c2_r";
inline constexpr const char* c2_g = "c2_g";
inline constexpr const char* c2_b = "c2_b";
inline constexpr const char* c1ButtonColor_r = "c1ButtonColor_r";
inline constexpr const char* c1ButtonColor_g = "c1ButtonColor_g";
inline constexpr const char* c1ButtonColor_b = "c1ButtonColor_b";
inline constexpr const char* c2ButtonColor_r = "c2ButtonColor_r";
inline constexpr const char* c2ButtonColor_g = "c2ButtonColor_g";
inline constexpr const char* c2ButtonColor_b = "c2ButtonColor_b";
inline constexpr const char* lastSliderPositionColorOne = "lastSliderPositionColorOne";
inline constexpr const char* lastSliderPositionColorTwo = "lastSliderPositionColorTwo";
inline constexpr const char* lastBRGBWSliderPositionColorOne = "lastBRGBWSliderPositionColorOne";
inline constexpr const char* lastBRGBWSliderPositionColorTwo = "lastBRGBWSliderPositionColorTwo";
inline constexpr const char* resetInitColorSlider = "resetInitColorSlider";
inline constexpr const char* frequencyLabels = "frequencyLabels";
// Each target...Alpha has a current...Alpha beside it. Both are 0 to 1 floats, and the layout
// starts every pair at opposite ends.
inline constexpr const char* targetFrequencyLabelsAlpha = "targetFrequencyLabelsAlpha";
inline constexpr const char* currentFrequencyLabelsAlpha = "currentFrequencyLabelsAlpha";
inline constexpr const char* lcrLabels = "lcrLabels";
inline constexpr const char* lcrActive = "lcrActive";
inline constexpr const char* gridLines = "gridLines";
inline constexpr const char* headphoneModeActive = "headphoneModeActive";
inline constexpr const char* targetLCRLabelsAlpha = "targetLCRLabelsAlpha";
inline constexpr const char* currentLCRLabelsAlpha = "currentLCRLabelsAlpha";
inline constexpr const char* targetGridLinesAlpha = "targetGridLinesAlpha";
inline constexpr const char* currentGridLinesAlpha = "currentGridLinesAlpha";
inline constexpr const char* oscGridLines = "oscGridLines";
inline constexpr const char* targetOscGridLinesAlpha = "targetOscGridLinesAlpha";
inline constexpr const char* currentOscGridLinesAlpha = "currentOscGridLinesAlpha";
inline constexpr const char* leftAmpOsc = "leftAmpOsc";
inline constexpr const char* rightAmpOsc = "rightAmpOsc";
inline constexpr const char* stereoAmpOsc = "stereoAmpOsc";
inline constexpr const char* isMiniSpecActive = "isMiniSpecActive";
inline constexpr const char* widthModeActive = "widthModeActive";
inline constexpr const char* isOscFilledIn = "isOscFilledIn";
inline constexpr const char* isOscShaded = "isOscShaded";
inline constexpr const char* isOscNormalized = "isOscNormalized";
inline constexpr const char* isOscChannelSeparated = "isOscChannelSeparated";
inline constexpr const char* isOscPeakActive = "isOscPeakActive";
inline constexpr const char* isOscMidSideActive = "isOscMidSideActive";
// These are integer parameters from 0 to 10000, both defaulting to 90.
inline constexpr const char* bottomBar = "bottomBar";
inline constexpr const char* topBar = "topBar";
inline constexpr const char* showRMS_TextValues = "showRMS_TextValues";

// The count is part of the type. A 67th entry fails to compile, but a shorter list still compiles
// with null pointers filling the rest, so adding an ID needs both a new entry and a new count.
inline constexpr std::array<const char*, 66> all {
    oscWindow,
    numColumns,
    numRows,
    alphaDecay,
    inputGain,
    slopeWeight,
    brightnessFloorSliderValue,
    brightnessFloor,
    dynamicRangeSliderValue,
    dynamicRange,
    dynamicRangeDB,
    minFreq,
    maxFreq,
    bufferSpeed,
    masterTuning,
    maxWidthPixel,
    backgroundAlpha,
    latencySamples,
    monoButton,
    guiWidthState,
    guiHeightState,
    c1_r,
    c1_g,
    c1_b,
    c2_r,
    c2_g,
    c2_b,
    c1ButtonColor_r,
    c1ButtonColor_g,
    c1ButtonColor_b,
    c2ButtonColor_r,
    c2ButtonColor_g,
    c2ButtonColor_b,
    lastSliderPositionColorOne,
    lastSliderPositionColorTwo,
    lastBRGBWSliderPositionColorOne,
    lastBRGBWSliderPositionColorTwo,
    resetInitColorSlider,
    frequencyLabels,
    targetFrequencyLabelsAlpha,
    currentFrequencyLabelsAlpha,
    lcrLabels,
    lcrActive,
    gridLines,
    headphoneModeActive,
    targetLCRLabelsAlpha,
    currentLCRLabelsAlpha,
    targetGridLinesAlpha,
    currentGridLinesAlpha,
    oscGridLines,
    targetOscGridLinesAlpha,
    currentOscGridLinesAlpha,
    leftAmpOsc,
    rightAmpOsc,
    stereoAmpOsc,
    isMiniSpecActive,
    widthModeActive,
    isOscFilledIn,
    isOscShaded,
    isOscNormalized,
    isOscChannelSeparated,
    isOscPeakActive,
    isOscMidSideActive,
    bottomBar,
    topBar,
    showRMS_TextValues,
};
} // namespace draxlin::paramId
