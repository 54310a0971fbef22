#include "editor/controls/SliderValueMath.h"
#include "tests/editor_construction/ConstructionFixture.h"
#include "tests/support/FakePlatform.h"

#include <cmath>

using draxlin::test::ConstructionFixture;

namespace
{
class SliderValues : public ConstructionFixture
{
protected:
    using Editor = DRAXLINAudioProcessorEditor;
};
} // namespace

// With every parameter at its default, the values set before the attachments
// equal the parameters: the handlers run only when the asynchronous
// notifications arrive, after the constructor has returned.
TEST_F (SliderValues, DefaultsReachTheHandlersOnlyAfterTheConstructor)
{
    reopenCapturingStdout();
    auto& e = editor();

    struct Count
    {
        const char* name;
        Editor::ParameterSliderGroup<juce::int32>& group;
        juce::Label& label;
        int initialValue;
    };
    const Count counts[] = {
        { "columns", e.numColumnsSliderGroup, e.numColumnsValueLabel, 27 },
        { "rows", e.numRowsSliderGroup, e.numRowsValueLabel, 50 },
        { "oscilloscope window", e.oscWindowSliderGroup, e.oscWindowValueLabel, 8192 },
    };

    // Before the message loop runs: the sliders hold the values, the handlers have not run.
    for (const auto& c : counts)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (c.group.slider.getValue(), c.initialValue);
        EXPECT_EQ (c.group.value, c.initialValue);
        EXPECT_EQ (c.group.lastValue, -1);
        EXPECT_EQ (c.label.getText(), "");
    }
    EXPECT_DOUBLE_EQ (e.alphaDecaySliderGroup.slider.getValue(), 0.5);
    EXPECT_FLOAT_EQ (e.alphaDecaySliderGroup.value, 0.95f);
    EXPECT_FLOAT_EQ (e.alphaDecaySliderGroup.lastValue, -1.0f);
    EXPECT_DOUBLE_EQ (e.slopeWeightSlider.getValue(), 4.5);
    EXPECT_FLOAT_EQ (e.slopeWeightValue, 4.5f);
    EXPECT_FLOAT_EQ (e.lastSlopeWeightValue, -1.0f);
    EXPECT_EQ (e.slopeWeightValueLabel.getText(), "");

    pumpMessages();

    for (const auto& c : counts)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (c.group.value, c.initialValue);
        EXPECT_EQ (c.group.lastValue, c.initialValue);
        EXPECT_EQ (c.label.getText(), juce::String (c.initialValue));
        EXPECT_EQ (c.label.getJustificationType(), juce::Justification::centredRight);
    }
    EXPECT_FLOAT_EQ (e.alphaDecaySliderGroup.value, std::log10 (5.5f));
    EXPECT_FLOAT_EQ (e.alphaDecaySliderGroup.lastValue, 0.5f);
    EXPECT_EQ (e.alphaDecayValueLabel.getText(), "0.5");
    EXPECT_FLOAT_EQ (e.slopeWeightValue, 4.5f);
    EXPECT_FLOAT_EQ (e.lastSlopeWeightValue, 4.5f);
    EXPECT_EQ (e.slopeWeightValueLabel.getText(), "4.5dB");

    // Setting 0 on the gain sliders changed nothing, and brightness and
    // dynamic range were set without a notification: no handler ran.
    for (auto* group : { &e.leftAmpOscSliderGroup, &e.rightAmpOscSliderGroup, &e.stereoAmpOscSliderGroup })
    {
        EXPECT_FLOAT_EQ (group->value, 0.0f);
        EXPECT_FLOAT_EQ (group->lastValue, -1.0f);
    }
    EXPECT_FLOAT_EQ (e.lastInputGainValue, -1.0f);
    EXPECT_FLOAT_EQ (e.lastBrightnessFloorValue, -1.0f);
    EXPECT_FLOAT_EQ (e.lastDynamicRangeValue, -1.0f);
    for (auto* label : { &e.leftAmpOscValueLabel, &e.rightAmpOscValueLabel, &e.stereoAmpOscValueLabel,
                         &e.inputGainValueLabel, &e.brightnessFloorValueLabel, &e.dynamicRangeValueLabel })
        EXPECT_EQ (label->getText(), "");
    // Every value label stays transparent.
    for (auto* label : { &e.numColumnsValueLabel, &e.slopeWeightValueLabel, &e.alphaDecayValueLabel })
        EXPECT_EQ (label->getAlpha(), 0.0f);
}

// A saved value that differs from the slider's reaches its handler inside the
// constructor, and the pending notification of the initial value is dropped.
TEST_F (SliderValues, SavedValuesReachTheHandlersInsideTheConstructor)
{
    reopenCapturingStdout ([this] {
        setParameter ("numColumns", 31.0);
        setParameter ("numRows", 70.0);
        setParameter ("oscWindow", 2048.0);
        setParameter ("alphaDecay", 0.95);
        setParameter ("slopeWeight", 3.0);
        setParameter ("leftAmpOsc", 6.7);
        setParameter ("stereoAmpOsc", -3.5);
        setParameter ("inputGain", -12.0);
    });
    auto& e = editor();

    auto expectHandled = [&e] (const char* stage)
    {
        SCOPED_TRACE (stage);
        EXPECT_EQ (e.numColumnsSliderGroup.value, 31);
        EXPECT_EQ (e.numColumnsValueLabel.getText(), "31");
        EXPECT_EQ (e.numRowsSliderGroup.value, 70);
        EXPECT_EQ (e.numRowsValueLabel.getText(), "70");
        EXPECT_EQ (e.oscWindowSliderGroup.value, 2048);
        EXPECT_EQ (e.oscWindowValueLabel.getText(), "2048");
        EXPECT_NEAR (e.alphaDecaySliderGroup.value, std::log10 (9.55f), 1e-6f);
        EXPECT_EQ (e.alphaDecayValueLabel.getText(), "0.95");
        EXPECT_FLOAT_EQ (e.slopeWeightValue, 3.0f);
        EXPECT_EQ (e.slopeWeightValueLabel.getText(), "3.0dB");
        // Gains step by whole decibels: 6.7 lands on 7, -3.5 on -3.
        EXPECT_FLOAT_EQ (e.leftAmpOscSliderGroup.value, std::pow (10.0f, 0.35f));
        EXPECT_EQ (e.leftAmpOscValueLabel.getText(), "7dB");
        EXPECT_FLOAT_EQ (e.stereoAmpOscSliderGroup.value, std::pow (10.0f, -0.15f));
        EXPECT_EQ (e.stereoAmpOscValueLabel.getText(), "-3dB");
        EXPECT_FLOAT_EQ (e.rightAmpOscSliderGroup.lastValue, -1.0f);
        EXPECT_FLOAT_EQ (e.lastInputGainValue, std::pow (10.0f, -0.6f));
        EXPECT_EQ (e.inputGainValueLabel.getText(), "-12dB");
    };

    expectHandled ("when the constructor returns");
    pumpMessages();
    expectHandled ("after the message loop ran");
    EXPECT_EQ (e.numColumnsSliderGroup.slider.getValue(), 31.0);
    EXPECT_EQ (e.leftAmpOscSliderGroup.slider.getValue(), 7.0);
    EXPECT_NEAR (doubleParameter ("numColumns"), 31.0, 1e-4);
}

// Brightness and dynamic range are read once, without notification; their
// mirrors come from the parameters, dynamic range as 2^v.
TEST_F (SliderValues, BrightnessAndDynamicRangeAreReadWithoutTheirHandlers)
{
    struct Case
    {
        double sliderValue, brightnessFloor, dynamicRange;
        float expectedDb;
    };
    const Case cases[] = {
        { 0.5, 0.5, -8.5, -51.0f },
        { 0.37, 0.2, -12.0, -72.0f },
        { 0.0, 1.0, -16.0, -96.0f },
        { 1.0, 0.0, -1.0, -6.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.dynamicRange);
        reopenCapturingStdout ([&] {
            setParameter ("brightnessFloorSliderValue", c.sliderValue);
            setParameter ("brightnessFloor", c.brightnessFloor);
            setParameter ("dynamicRangeSliderValue", c.dynamicRange);
        });
        pumpMessages();
        auto& e = editor();
        EXPECT_NEAR (e.brightnessFloorSlider.getValue(), c.sliderValue, 1e-6);
        EXPECT_NEAR (e.brightnessFloorValue, static_cast<float> (c.brightnessFloor), 1e-6f);
        EXPECT_DOUBLE_EQ (e.dynamicRangeSlider.getValue(), c.dynamicRange);
        EXPECT_FLOAT_EQ (e.dynamicRangeLinear, static_cast<float> (std::pow (2.0, c.dynamicRange)));
        EXPECT_EQ (e.dynamicRangeDb, c.expectedDb);
        EXPECT_FLOAT_EQ (e.lastBrightnessFloorValue, -1.0f);
        EXPECT_FLOAT_EQ (e.lastDynamicRangeValue, -1.0f);
        EXPECT_EQ (e.dynamicRangeValueLabel.getText(), "");
    }
}

// A change of the dynamic-range slider: the listener keeps the truncated dB
// mirror, the handler then writes the exact value to "dynamicRangeDB".
TEST_F (SliderValues, DynamicRangeChangeWritesItsParameters)
{
    struct Case
    {
        double value;
        float linear, truncatedDb, exactDb;
        const char* label;
    };
    const Case cases[] = {
        { -12.0, 1.0f / 4096.0f, -72.0f, -72.2270f, "-72dB" },
        { -8.5, static_cast<float> (std::pow (2.0, -8.5)), -51.0f, -51.1545f, "-51dB" },
        { -1.0, 0.5f, -6.0f, -6.0f, "-6dB" },
    };
    auto& e = editor();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.value);
        e.dynamicRangeSlider.setValue (c.value, juce::sendNotificationSync);
        EXPECT_FLOAT_EQ (e.dynamicRangeLinear, c.linear);
        EXPECT_EQ (e.dynamicRangeDb, c.truncatedDb);
        EXPECT_FLOAT_EQ (e.lastDynamicRangeValue, static_cast<float> (c.value));
        EXPECT_NEAR (doubleParameter ("dynamicRangeSliderValue"), c.value, 1e-6);
        EXPECT_NEAR (doubleParameter ("dynamicRange"), c.linear, 1e-9);
        EXPECT_NEAR (doubleParameter ("dynamicRangeDB"), c.exactDb, 1e-3);
        EXPECT_EQ (e.dynamicRangeValueLabel.getText(), c.label);
    }
}

TEST_F (SliderValues, BrightnessChangeWritesBothParameters)
{
    auto& e = editor();
    e.brightnessFloorSlider.setValue (0.25, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (e.brightnessFloorValue, 0.25f);
    EXPECT_FLOAT_EQ (e.lastBrightnessFloorValue, 0.25f);
    EXPECT_NEAR (doubleParameter ("brightnessFloorSliderValue"), 0.25, 1e-6);
    EXPECT_NEAR (doubleParameter ("brightnessFloor"), 0.25, 1e-6);
    EXPECT_EQ (e.brightnessFloorValueLabel.getText(), "0.25");
    EXPECT_EQ (e.brightnessFloorValueLabel.getJustificationType(), juce::Justification::centredRight);
}

// Every change ends on the step of the Shift state held at that change
// (re-applying the range snaps the value); until the first change the
// constructor's steps (0.01 and 0.5) hold.
TEST_F (SliderValues, ShiftMakesTheStepsCoarser)
{
    draxlin::test::FakePlatform fake;
    draxlin::ScopedPlatform scoped (fake);
    auto& e = editor();

    struct Step
    {
        bool shift;
        double requested, expected;
    };
    const Step dynamicRangeSteps[] = {
        { false, -9.3, -9.5 },  // the constructor's step of 0.5, then 0.125
        { false, -9.3, -9.25 }, // on the step of 0.125
        { true, -8.9, -9.0 },   // -8.875 on the old step, snapped to 0.5 while Shift is held
        { true, -8.2, -8.0 },
        { false, -8.2, -8.0 },  // the same value: no change, so the step stays 0.5
    };
    for (const auto& step : dynamicRangeSteps)
    {
        SCOPED_TRACE (step.requested);
        fake.shiftDown = step.shift;
        e.dynamicRangeSlider.setValue (step.requested, juce::sendNotificationSync);
        EXPECT_DOUBLE_EQ (e.dynamicRangeSlider.getValue(), step.expected);
        EXPECT_NEAR (doubleParameter ("dynamicRangeSliderValue"), step.expected, 1e-6);
    }

    fake.shiftDown = true;
    e.brightnessFloorSlider.setValue (0.333, juce::sendNotificationSync);
    EXPECT_NEAR (e.brightnessFloorSlider.getValue(), 0.35, 1e-9);
    EXPECT_NEAR (doubleParameter ("brightnessFloor"), 0.35, 1e-6);
    e.brightnessFloorSlider.setValue (0.42, juce::sendNotificationSync);
    EXPECT_NEAR (e.brightnessFloorSlider.getValue(), 0.4, 1e-9);
}

TEST (SliderValueMath, Conversions)
{
    namespace s = draxlin::sliders;
    EXPECT_FLOAT_EQ (s::gainForWholeDecibels (0.0), 1.0f);
    EXPECT_FLOAT_EQ (s::gainForWholeDecibels (-0.9), 1.0f);
    EXPECT_FLOAT_EQ (s::gainForWholeDecibels (20.5), 10.0f);
    EXPECT_FLOAT_EQ (s::gainForWholeDecibels (-40.0), 0.01f);
    EXPECT_FLOAT_EQ (s::cellDecayFactor (0.0f), 0.0f);
    EXPECT_FLOAT_EQ (s::cellDecayFactor (1.0f), 1.0f);
    EXPECT_FLOAT_EQ (s::dynamicRangeLinearFor (-16.0), 1.0f / 65536.0f);
    for (double v = -16.0; v <= -1.0; v += 0.125)
    {
        const float linear = s::dynamicRangeLinearFor (v);
        const float truncated = s::truncatedDynamicRangeDbFor (linear);
        EXPECT_EQ (truncated, std::trunc (truncated));
        // The whole-number copy never lies below the linear floor in dB.
        EXPECT_GE (truncated, 20.0f * std::log10 (linear)) << v;
    }
}
