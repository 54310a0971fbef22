/*
 * Pins every parameter a DRAXLINAudioProcessor exposes against a written table: id, display name,
 * kind, range, step, default, flags and position, where table row i must be host index i. The
 * table size is checked at compile time against 66 and at run time against the processor, so any
 * parameter added, removed or moved fails. Further tests check the kind counts, the latency
 * parameter's slot, lookup by id rather than by name, clamping and snapping of the frequency
 * range, and the mapping from normalised to real values.
 */
#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
// Each row expects one of these parameter classes, and the tests tell them apart by dynamic_cast
// to AudioParameterFloat, AudioParameterInt or AudioParameterBool.
enum class Kind
{
    Float,
    Int,
    Bool
};

// One parameter as the host should see it. Start, end and interval are compared exactly with the
// NormalisableRange, and defaultValue is in the parameter's own units, not normalised.
struct ParameterRow
{
    const char* id;
    const char* name;
    Kind kind;
    float start;
    float end;
    float interval;
    float defaultValue;
};

// These are interval values as the range stores them. 0 means no step, so the value is continuous.
// 0.01 snaps to hundredths. 1 is whole steps, which the Int and Bool rows also report.
constexpr float continuous = 0.0f;
constexpr float hundredths = 0.01f;
constexpr float wholeSteps = 1.0f;

// The host's parameter order: row i is the parameter with index i.
const ParameterRow parameterTable[] = {
    { "oscWindow", "Oscillator Window", Kind::Float, 512, 8192, continuous, 8192 },
    { "numColumns", "Total Columns", Kind::Float, 5, 49, continuous, 27 },
    { "numRows", "Total Rows", Kind::Float, 10, 90, continuous, 50 },
    { "alphaDecay", "Alpha Decay", Kind::Float, 0, 1, continuous, 0.5f },
    { "inputGain", "Input Gain", Kind::Float, -48, 48, continuous, 0 },
    { "slopeWeight", "Slope Weight", Kind::Float, 3, 6, continuous, 4.5f },
    { "brightnessFloorSliderValue", "Brightness Factor Slider", Kind::Float, 0, 1, continuous, 0.5f },
    { "brightnessFloor", "Brightness Factor", Kind::Float, 0, 1, continuous, 0.5f },
    { "dynamicRangeSliderValue", "Dynamic Range Slider", Kind::Float, -16, -1, continuous, -8.5f },
    { "dynamicRange", "Dynamic Range", Kind::Float, 0.0000152587890625f, 0.5f, continuous, 0.001953125f },
    { "dynamicRangeDB", "Dynamic Range", Kind::Float, -96, -6, continuous, -51 },
    { "minFreq", "Minimum Frequency", Kind::Float, 20, 20480, hundredths, 20 },
    { "maxFreq", "Maximum Frequency", Kind::Float, 20, 20480, hundredths, 20480 },
    { "bufferSpeed", "Buffer Speed", Kind::Int, 1, 100, wholeSteps, 50 },
    { "masterTuning", "Master Tuning", Kind::Int, 400, 500, wholeSteps, 440 },
    { "maxWidthPixel", "Maximum Width", Kind::Int, 1, 6000, wholeSteps, 8 },
    { "backgroundAlpha", "Background Alpha Value", Kind::Int, 0, 255, wholeSteps, 0 },
    { "latencySamples", "Latency Samples", Kind::Int, 0, 16384, wholeSteps, 16384 },
    { "monoButton", "Mono Active", Kind::Bool, 0, 1, wholeSteps, 0 },
    { "guiWidthState", "Width", Kind::Int, 300, 10000, wholeSteps, 714 },
    { "guiHeightState", "Height", Kind::Int, 300, 10000, wholeSteps, 595 },
    { "c1_r", "Red", Kind::Int, 0, 255, wholeSteps, 255 },
    { "c1_g", "Green", Kind::Int, 0, 255, wholeSteps, 0 },
    { "c1_b", "Blue", Kind::Int, 0, 255, wholeSteps, 255 },
    { "c2_r", "Red", Kind::Int, 0, 255, wholeSteps, 255 },
    { "c2_g", "Green", Kind::Int, 0, 255, wholeSteps, 0 },
    { "c2_b", "Blue", Kind::Int, 0, 255, wholeSteps, 0 },
    { "c1ButtonColor_r", "Red", Kind::Int, 0, 255, wholeSteps, 255 },
    { "c1ButtonColor_g", "Green", Kind::Int, 0, 255, wholeSteps, 0 },
    { "c1ButtonColor_b", "Blue", Kind::Int, 0, 255, wholeSteps, 255 },
    { "c2ButtonColor_r", "Red", Kind::Int, 0, 255, wholeSteps, 255 },
    { "c2ButtonColor_g", "Green", Kind::Int, 0, 255, wholeSteps, 0 },
    { "c2ButtonColor_b", "Blue", Kind::Int, 0, 255, wholeSteps, 0 },
    { "lastSliderPositionColorOne", "Color Slider Position One", Kind::Float, 0, 1, continuous, 0 },
    { "lastSliderPositionColorTwo", "Color Slider Position Two", Kind::Float, 0, 1, continuous, 1 },
    { "lastBRGBWSliderPositionColorOne", "Color BRGBW Slider Position One", Kind::Float, 0, 1, continuous, 0.5f },
    { "lastBRGBWSliderPositionColorTwo", "Color BRGBW Slider Position Two", Kind::Float, 0, 1, continuous, 0.5f },
    { "resetInitColorSlider", "Color Slider Reset", Kind::Bool, 0, 1, wholeSteps, 0 },
    { "frequencyLabels", "Frequency Labels", Kind::Bool, 0, 1, wholeSteps, 1 },
    { "targetFrequencyLabelsAlpha", "Target Frequency Labels Alpha", Kind::Float, 0, 1, continuous, 0 },
    { "currentFrequencyLabelsAlpha", "Current Frequency Labels Alpha", Kind::Float, 0, 1, continuous, 1 },
    { "lcrLabels", "LCR Labels", Kind::Bool, 0, 1, wholeSteps, 0 },
    { "lcrActive", "LCR Active", Kind::Bool, 0, 1, wholeSteps, 1 },
    { "gridLines", "Grid Lines", Kind::Bool, 0, 1, wholeSteps, 0 },
    { "headphoneModeActive", "Headphone Mode Active", Kind::Bool, 0, 1, wholeSteps, 1 },
    { "targetLCRLabelsAlpha", "Target LCR Labels Alpha", Kind::Float, 0, 1, continuous, 1 },
    { "currentLCRLabelsAlpha", "Current LCR Labels Alpha", Kind::Float, 0, 1, continuous, 0 },
    { "targetGridLinesAlpha", "Target Grid Lines Alpha", Kind::Float, 0, 1, continuous, 1 },
    { "currentGridLinesAlpha", "Current Grid Lines Alpha", Kind::Float, 0, 1, continuous, 0 },
    { "oscGridLines", "Oscillator Grid Lines", Kind::Bool, 0, 1, wholeSteps, 0 },
    { "targetOscGridLinesAlpha", "Target Oscillator Grid Lines Alpha", Kind::Float, 0, 1, continuous, 1 },
    { "currentOscGridLinesAlpha", "Current Oscillator Grid Lines Alpha", Kind::Float, 0, 1, continuous, 0 },
    { "leftAmpOsc", "Left Oscillator Amplitude", Kind::Float, -48, 48, continuous, 0 },
    { "rightAmpOsc", "Right Oscillator Amplitude", Kind::Float, -48, 48, continuous, 0 },
    { "stereoAmpOsc", "Stereo Oscillator Amplitude", Kind::Float, -48, 48, continuous, 0 },
    { "isMiniSpecActive", "Mini Spec Active", Kind::Bool, 0, 1, wholeSteps, 1 },
    { "widthModeActive", "Lightning Mode Active", Kind::Bool, 0, 1, wholeSteps, 0 },
    { "isOscFilledIn", "Waveform Color Filled", Kind::Bool, 0, 1, wholeSteps, 0 },
    { "isOscShaded", "Waveform Color Outward Shading", Kind::Bool, 0, 1, wholeSteps, 0 },
    { "isOscNormalized", "Oscilloscope Normalized", Kind::Bool, 0, 1, wholeSteps, 0 },
    { "isOscChannelSeparated", "Oscilloscope Seperate Channels", Kind::Bool, 0, 1, wholeSteps, 0 },
    { "isOscPeakActive", "Oscilloscope Peak Tracking Active", Kind::Bool, 0, 1, wholeSteps, 0 },
    { "isOscMidSideActive", "Oscilloscope Mid Side View Active", Kind::Bool, 0, 1, wholeSteps, 0 },
    { "bottomBar", "Oscilloscope Size", Kind::Int, 0, 10000, wholeSteps, 90 },
    { "topBar", "Fullscreen", Kind::Int, 0, 10000, wholeSteps, 90 },
    { "showRMS_TextValues", "Show RMS", Kind::Bool, 0, 1, wholeSteps, 1 },
};

// static_assert stops the build if a row is added or dropped without this count changing.
constexpr int expectedParameterCount = 66;
static_assert (std::size (parameterTable) == expectedParameterCount);

// A fresh processor per test, so values written by setAndRead never carry into another test.
class ParameterTable : public ::testing::Test
{
protected:
    DRAXLINAudioProcessor processor;

    // Looks a parameter up by its id through the tree state and reports the id when the lookup
    // finds nothing.
    juce::RangedAudioParameter& parameter (const char* id)
    {
        auto* found = processor.valueTreeState.getParameter (id);
        EXPECT_NE (found, nullptr) << id;
        return *found;
    }

    // Sets a parameter from a value in its own units, as a host would.
    float setAndRead (const char* id, float value)
    {
        // The value is converted to 0..1 first because setValueNotifyingHost takes a normalised
        // value. The raw tree value read back is in real units after the range has clamped and
        // snapped it, so minFreq set to 10 reads back 20.
        auto& p = parameter (id);
        p.setValueNotifyingHost (p.convertTo0to1 (value));
        return processor.valueTreeState.getRawParameterValue (id)->load();
    }
};
} // namespace

// Asserting the size first ends the test before the loop could index past the table or the host
// list.
TEST_F (ParameterTable, EveryParameterMatchesItsRowInHostOrder)
{
    const auto& parameters = processor.getParameters();
    ASSERT_EQ (parameters.size(), expectedParameterCount);

    for (int index = 0; index < expectedParameterCount; ++index)
    {
        const auto& row = parameterTable[index];
        SCOPED_TRACE (row.id);

        // A parameter that is not ranged fails its row outright, since the range and default
        // checks below need the range.
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameters[index]);
        ASSERT_NE (ranged, nullptr);
        EXPECT_EQ (ranged->paramID, row.id);
        EXPECT_EQ (ranged->getParameterIndex(), index);
        // 100 is a length limit longer than every name in the table, so the full name is compared.
        EXPECT_EQ (ranged->getName (100), row.name);
        EXPECT_EQ (ranged->getVersionHint(), 1);

        switch (row.kind)
        {
            case Kind::Float: EXPECT_NE (dynamic_cast<juce::AudioParameterFloat*> (ranged), nullptr); break;
            case Kind::Int:   EXPECT_NE (dynamic_cast<juce::AudioParameterInt*> (ranged), nullptr); break;
            case Kind::Bool:  EXPECT_NE (dynamic_cast<juce::AudioParameterBool*> (ranged), nullptr); break;
        }

        // Bounds and step are compared exactly and skew must be 1, so every range is linear. This
        // linearity is what lets NormalisedValuesMapOntoTheirRanges predict -24 for 0.25 of
        // -48..48.
        const auto& range = ranged->getNormalisableRange();
        EXPECT_EQ (range.start, row.start);
        EXPECT_EQ (range.end, row.end);
        EXPECT_EQ (range.interval, row.interval);
        EXPECT_EQ (range.skew, 1.0f);

        // The default, and the value a new instance holds, in the parameter's own units.
        EXPECT_FLOAT_EQ (ranged->convertFrom0to1 (ranged->getDefaultValue()), row.defaultValue);
        // getDefaultValue is normalised, so it is converted back to real units before comparing.
        // The raw tree value of a new processor must equal the same default, which means
        // construction leaves each parameter at its default.
        EXPECT_FLOAT_EQ (processor.valueTreeState.getRawParameterValue (row.id)->load(), row.defaultValue);

        // Every row also shares these flags: automatable, no unit label, neither meta nor
        // inverted, and the generic category.
        EXPECT_TRUE (ranged->isAutomatable());
        EXPECT_TRUE (ranged->getLabel().isEmpty());
        EXPECT_FALSE (ranged->isMetaParameter());
        EXPECT_FALSE (ranged->isOrientationInverted());
        EXPECT_EQ (ranged->getCategory(), juce::AudioProcessorParameter::genericParameter);
    }
}

TEST_F (ParameterTable, KindCountsAre28Float21Int17Bool)
{
    std::map<Kind, int> counts;

    for (auto* p : processor.getParameters())
    {
        // The casts are tried in Float, Int, Bool order, and a parameter of none of these kinds
        // adds to no count. So the three totals summing to 66 (28 + 21 + 17) also shows that every
        // parameter has one of the three kinds.
        if (dynamic_cast<juce::AudioParameterFloat*> (p) != nullptr)
            ++counts[Kind::Float];
        else if (dynamic_cast<juce::AudioParameterInt*> (p) != nullptr)
            ++counts[Kind::Int];
        else if (dynamic_cast<juce::AudioParameterBool*> (p) != nullptr)
            ++counts[Kind::Bool];
    }

    EXPECT_EQ (counts[Kind::Float], 28);
    EXPECT_EQ (counts[Kind::Int], 21);
    EXPECT_EQ (counts[Kind::Bool], 17);
}

TEST_F (ParameterTable, LatencyIsIndex17AtItsMaximum)
{
    // Index 17 is the latencySamples row. Its default equals its range end of 16384, and get
    // returns the value a new instance holds.
    auto* latency = dynamic_cast<juce::AudioParameterInt*> (processor.getParameters()[17]);
    ASSERT_NE (latency, nullptr);
    EXPECT_EQ (latency->paramID, "latencySamples");
    EXPECT_EQ (latency->get(), 16384);
    EXPECT_EQ (latency->getRange().getEnd(), 16384);
}

TEST_F (ParameterTable, LookupsFindIdsButNotDisplayNames)
{
    for (const auto& row : parameterTable)
        EXPECT_NE (processor.valueTreeState.getParameter (row.id), nullptr) << row.id;

    // Red, Green, Blue and Dynamic Range are each the display name of several parameters, and
    // Width is one as well. getParameter matches ids only, so each of these names, and the empty
    // string, must find nothing.
    for (const char* name : { "Red", "Green", "Blue", "Dynamic Range", "Width", "" })
        EXPECT_EQ (processor.valueTreeState.getParameter (name), nullptr) << name;
}

TEST_F (ParameterTable, FrequencyRangeClampsAndSnapsToHundredthsFrom20)
{
    struct Case
    {
        const char* id;
        float set;
        float expected;
    };

    // minFreq and maxFreq share the range 20 to 20480 with steps of 0.01 counted from 20. So 10
    // and -500 clamp to 20, and 30000 clamps to 20480. 100.123 snaps to 100.12, 1000.006 to
    // 1000.01, and 20.004 to 20. The 1e-3 tolerance absorbs float error in the snapped values.
    const Case cases[] = {
        { "minFreq", 10.0f, 20.0f },
        { "minFreq", -500.0f, 20.0f },
        { "maxFreq", 30000.0f, 20480.0f },
        { "minFreq", 100.123f, 100.12f },
        { "maxFreq", 1000.006f, 1000.01f },
        { "minFreq", 20.004f, 20.0f },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (setAndRead (c.id, c.set), c.expected, 1e-3f) << c.id << " set to " << c.set;
}

TEST_F (ParameterTable, NormalisedValuesMapOntoTheirRanges)
{
    struct Case
    {
        const char* id;
        float normalised;
        float expected;
    };

    // On a linear range, convertFrom0to1 gives start + n × (end − start). dynamicRangeSliderValue
    // at 0.5 gives -16 + 0.5 × 15 = -8.5, inputGain at 0.25 gives -48 + 0.25 × 96 = -24, and
    // latencySamples at 0.5 gives 8192. dynamicRange at 0 and at 1 gives its two ends.
    const Case cases[] = {
        { "dynamicRangeSliderValue", 0.5f, -8.5f },
        { "dynamicRange", 0.0f, 0.0000152587890625f },
        { "dynamicRange", 1.0f, 0.5f },
        { "inputGain", 0.25f, -24.0f },
        { "latencySamples", 0.5f, 8192.0f },
        { "monoButton", 1.0f, 1.0f },
    };

    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (parameter (c.id).convertFrom0to1 (c.normalised), c.expected) << c.id;
}

TEST_F (ParameterTable, ColumnsAndRowsAreContinuous)
{
    EXPECT_FLOAT_EQ (setAndRead ("numColumns", 27.5f), 27.5f);
    EXPECT_FLOAT_EQ (setAndRead ("numRows", 33.25f), 33.25f);
}
