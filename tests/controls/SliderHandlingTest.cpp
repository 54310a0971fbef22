#include "editor/controls/ColorPickerMath.h"
#include "editor/controls/SliderValueMath.h"
#include "tests/controls/ControlsFixture.h"

#include <cmath>

using draxlin::test::ControlsFixture;
namespace id = draxlin::paramId;

namespace
{
class SliderHandling : public ControlsFixture
{
protected:
    // A change as the user makes it: listeners, attachment and handler run now.
    void move (juce::Slider& slider, double value) { slider.setValue (value, juce::sendNotificationSync); }

    std::vector<int> intParameters (std::initializer_list<const char*> ids)
    {
        std::vector<int> values;
        for (auto* parameterId : ids)
            values.push_back (intParameter (parameterId));
        return values;
    }

    // Puts the picker on a colour as a colour button does, without its home reset.
    void openPickerOn (juce::ShapeButton& button, double hue, double shade)
    {
        auto& e = editor();
        e.resetInitColorSlider = false;
        setParameter (&button == &e.colorOneButton ? id::lastSliderPositionColorOne : id::lastSliderPositionColorTwo, hue);
        setParameter (&button == &e.colorOneButton ? id::lastBRGBWSliderPositionColorOne
                                                   : id::lastBRGBWSliderPositionColorTwo, shade);
        click (button);
    }
};

using Bytes = std::vector<juce::uint8>;

// A value the editor keeps in single precision, against the slider's.
bool same (float kept, double sliderValue) { return std::abs (static_cast<double> (kept) - sliderValue) < 1e-5; }

// The colour a shape button paints at its centre.
juce::Colour buttonCentreColour (juce::ShapeButton& button)
{
    constexpr int swatchSize = 14;
    button.setBounds (0, 0, swatchSize, swatchSize);
    const auto picture = button.createComponentSnapshot (button.getLocalBounds());
    return picture.getPixelAt (swatchSize / 2, swatchSize / 2);
}
} // namespace

// Shift makes four sliders coarser; the others keep their step. A slider
// first lands on the grid it had, then on the grid of the Shift state now.
TEST_F (SliderHandling, StepsFollowShift)
{
    auto& e = editor();
    struct Case
    {
        const char* name;
        juce::Slider& slider;
        bool shift;
        double moved, landed;
    };
    const Case cases[] = {
        { "input gain", e.inputGainSlider, false, 7.4, 7.0 },
        { "input gain, Shift", e.inputGainSlider, true, 8.0, 9.0 },
        { "input gain, Shift", e.inputGainSlider, true, 44.0, 45.0 },
        { "input gain, Shift released", e.inputGainSlider, false, 43.0, 42.0 },
        { "input gain, next change", e.inputGainSlider, false, 43.0, 43.0 },
        // The window opens with the slider on the coarse grid: the first
        // change lands there, and the fine grid holds from then on.
        { "dynamic range, first change", e.dynamicRangeSlider, false, -3.3, -3.5 },
        { "dynamic range", e.dynamicRangeSlider, false, -8.3, -8.25 },
        { "dynamic range, Shift", e.dynamicRangeSlider, true, -8.4, -8.5 },
        { "slope, Shift", e.slopeWeightSlider, true, 4.2, 4.0 },
        { "brightness, Shift", e.brightnessFloorSlider, true, 0.37, 0.35 },
        { "columns, Shift", e.numColumnsSliderGroup.slider, true, 12.0, 13.0 },
        { "rows", e.numRowsSliderGroup.slider, false, 44.0, 40.0 },
        { "oscilloscope window", e.oscWindowSliderGroup.slider, true, 3000.0, 3072.0 },
        { "decay", e.alphaDecaySliderGroup.slider, false, 0.33, 0.35 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        fake.shiftDown = c.shift;
        move (c.slider, c.moved);
        EXPECT_NEAR (c.slider.getValue(), c.landed, 1e-9);
    }
}

// What the value handlers keep for painting and the analysis frame.
TEST_F (SliderHandling, ValueHandlersKeepTheConvertedValue)
{
    auto& e = editor();
    move (e.numColumnsSliderGroup.slider, 27.0);
    EXPECT_EQ (e.numColumnsSliderGroup.value, 27);
    move (e.numRowsSliderGroup.slider, 90.0);
    EXPECT_EQ (e.numRowsSliderGroup.value, 90);
    move (e.oscWindowSliderGroup.slider, 2048.0);
    EXPECT_EQ (e.oscWindowSliderGroup.value, 2048);
    move (e.alphaDecaySliderGroup.slider, 0.95);
    EXPECT_NEAR (e.alphaDecaySliderGroup.value, std::log10 (9.55f), 1e-6);
    move (e.alphaDecaySliderGroup.slider, 0.0);
    EXPECT_FLOAT_EQ (e.alphaDecaySliderGroup.value, 0.0f);
    move (e.slopeWeightSlider, 3.0);
    EXPECT_FLOAT_EQ (e.slopeWeightValue, 3.0f);
    move (e.brightnessFloorSlider, 0.42);
    EXPECT_FLOAT_EQ (e.brightnessFloorValue, 0.42f);
    EXPECT_NEAR (parameter (id::brightnessFloor), 0.42, 1e-6);
    EXPECT_NEAR (parameter (id::brightnessFloorSliderValue), 0.42, 1e-6);
}

// The editor keeps the whole-decibel floor; the parameter ends exact.
TEST_F (SliderHandling, DynamicRangeKeepsLinearTruncatedAndExactForms)
{
    struct Case
    {
        double value;
        float editorDb;
        double parameterDb;
    };
    // The parameter's range ends at -96 dB.
    const Case cases[] = { { -12.0, -72.0f, -72.227 }, { -8.5, -51.0f, -51.154 }, { -1.0, -6.0f, -6.0 },
                           { -16.0, -96.0f, -96.0 } };
    auto& e = editor();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.value);
        move (e.dynamicRangeSlider, c.value);
        EXPECT_FLOAT_EQ (e.dynamicRangeLinear, static_cast<float> (std::pow (2.0, c.value)));
        EXPECT_FLOAT_EQ (e.dynamicRangeDb, c.editorDb);
        EXPECT_NEAR (parameter (id::dynamicRangeDB), c.parameterDb, 5e-4);
        EXPECT_NEAR (parameter (id::dynamicRange), std::pow (2.0, c.value), 1e-7);
        EXPECT_NEAR (parameter (id::dynamicRangeSliderValue), c.value, 1e-6);
    }
}

// The hue slider snaps, prints the pure hue and makes both forms of the
// selected colour from it and the shade; the button shows the pure hue.
TEST_F (SliderHandling, HueSliderColoursTheSelectedColour)
{
    auto& e = editor();
    openPickerOn (e.colorOneButton, 0.5, 0.25);
    e.hueSlider.setValue (0.5, juce::dontSendNotification);

    const auto console = capture ([&] { move (e.hueSlider, 0.0); });
    EXPECT_EQ (console.out, "R: 255, G: 0, B: 255\n");
    EXPECT_EQ (e.colorOneButtonRgb, (Bytes { 255, 0, 255 }));
    EXPECT_EQ (e.colorOneRgb, (Bytes { 127, 0, 127 }));
    EXPECT_EQ (intParameters ({ id::c1ButtonColor_r, id::c1ButtonColor_g, id::c1ButtonColor_b }),
               (std::vector<int> { 255, 0, 255 }));
    EXPECT_EQ (intParameters ({ id::c1_r, id::c1_g, id::c1_b }), (std::vector<int> { 127, 0, 127 }));
    EXPECT_DOUBLE_EQ (parameter (id::lastSliderPositionColorOne), 0.0);
    EXPECT_NEAR (parameter (id::lastBRGBWSliderPositionColorOne), 0.25, 1e-6); // the hue leaves the shade alone
    EXPECT_EQ (buttonCentreColour (e.colorOneButton), juce::Colour (0xFFFF00FF));

    // 0.37 snaps to 0.35: between blue and cyan.
    const auto snapped = capture ([&] { move (e.hueSlider, 0.37); });
    EXPECT_NEAR (e.hueSlider.getValue(), 0.35, 1e-6);
    const auto expectedHue = draxlin::picker::hueAt (e.hueSlider.getValue());
    EXPECT_EQ (e.colorOneButtonRgb, (Bytes { expectedHue.getRed(), expectedHue.getGreen(), expectedHue.getBlue() }));
    EXPECT_NEAR (parameter (id::lastSliderPositionColorOne), 0.35, 1e-6);
    EXPECT_EQ (snapped.out, draxlin::picker::hueConsoleLine (expectedHue) + "\n");
}

// A shade move snaps, the twin follows, and the selected colour is made from
// its stored hue position at the new shade.
TEST_F (SliderHandling, ShadeSlidersAreTwinsAndShadeTheSelectedColour)
{
    auto& e = editor();
    openPickerOn (e.colorTwoButton, 0.0, 0.5);
    const auto colorOneBefore = e.colorOneRgb;

    const auto console = capture ([&] { move (e.shadeSliderRight, 0.37); });
    EXPECT_EQ (console.out, "");
    EXPECT_NEAR (e.shadeSliderRight.getValue(), 0.35, 1e-6);
    EXPECT_NEAR (e.shadeSliderLeft.getValue(), 0.35, 1e-6);
    EXPECT_NEAR (parameter (id::lastBRGBWSliderPositionColorTwo), 0.35, 1e-6);
    EXPECT_EQ (e.colorTwoButtonRgb, (Bytes { 255, 0, 255 }));
    const auto shaded = draxlin::picker::shadeOf (juce::Colour (0xFFFF00FF), e.shadeSliderLeft.getValue());
    EXPECT_EQ (e.colorTwoRgb, (Bytes { shaded.getRed(), shaded.getGreen(), shaded.getBlue() }));
    EXPECT_EQ (intParameters ({ id::c2_r, id::c2_g, id::c2_b }),
               (std::vector<int> { shaded.getRed(), shaded.getGreen(), shaded.getBlue() }));
    EXPECT_EQ (e.colorOneRgb, colorOneBefore);

    // The notifications that the snap and the twin send change nothing more.
    pumpMessages();
    EXPECT_NEAR (e.shadeSliderLeft.getValue(), 0.35, 1e-6);
    EXPECT_EQ (e.colorTwoRgb, (Bytes { shaded.getRed(), shaded.getGreen(), shaded.getBlue() }));

    // Full shade is white, no shade black.
    move (e.shadeSliderLeft, 1.0);
    EXPECT_EQ (e.colorTwoRgb, (Bytes { 255, 255, 255 }));
    move (e.shadeSliderLeft, 0.0);
    EXPECT_EQ (e.colorTwoRgb, (Bytes { 0, 0, 0 }));
    EXPECT_EQ (e.colorTwoButtonRgb, (Bytes { 255, 0, 255 }));
}

// With no colour selected the hue still prints, and nothing is coloured.
TEST_F (SliderHandling, HueWithoutASelectedColourOnlyPrints)
{
    auto& e = editor();
    ASSERT_EQ (e.selectedColorButton, nullptr);
    const auto one = e.colorOneRgb, two = e.colorTwoRgb;
    const double storedOne = parameter (id::lastSliderPositionColorOne);

    const auto console = capture ([&] { move (e.hueSlider, 1.0); });
    EXPECT_EQ (console.out, "R: 255, G: 0, B: 0\n");
    EXPECT_EQ (e.colorOneRgb, one);
    EXPECT_EQ (e.colorTwoRgb, two);
    EXPECT_DOUBLE_EQ (parameter (id::lastSliderPositionColorOne), storedOne);

    move (e.shadeSliderLeft, 0.9);
    EXPECT_NEAR (e.shadeSliderRight.getValue(), 0.9, 1e-6);
    EXPECT_EQ (e.colorOneRgb, one);
}

// After a wheel notch, a drag and a typed value, every stepped slider, its
// parameter and the value the editor keeps agree, on the step of the Shift
// state at the change: on the first change after the window opens (the slider
// still has its parameter's continuous range) and after Shift was pressed.
TEST_F (SliderHandling, SliderParameterAndKeptValueAgreeAfterEveryChange)
{
    struct Case
    {
        const char* name;
        juce::Slider& (*slider) (Editor&);
        const char* parameterId;
        double step, shiftStep;
        bool (*keeps) (Editor&, double sliderValue);
    };
    const Case cases[] = {
        { "columns", [] (Editor& e) -> juce::Slider& { return e.numColumnsSliderGroup.slider; }, id::numColumns, 2, 2,
          [] (Editor& e, double v) { return e.numColumnsSliderGroup.value == static_cast<int> (v); } },
        { "rows", [] (Editor& e) -> juce::Slider& { return e.numRowsSliderGroup.slider; }, id::numRows, 10, 10,
          [] (Editor& e, double v) { return e.numRowsSliderGroup.value == static_cast<int> (v); } },
        { "decay", [] (Editor& e) -> juce::Slider& { return e.alphaDecaySliderGroup.slider; }, id::alphaDecay, 0.05, 0.05,
          [] (Editor& e, double v) { return same (e.alphaDecaySliderGroup.lastValue, v); } },
        { "oscilloscope window", [] (Editor& e) -> juce::Slider& { return e.oscWindowSliderGroup.slider; }, id::oscWindow,
          512, 512, [] (Editor& e, double v) { return e.oscWindowSliderGroup.value == static_cast<int> (v); } },
        { "left gain", [] (Editor& e) -> juce::Slider& { return e.leftAmpOscSliderGroup.slider; }, id::leftAmpOsc, 1, 1,
          [] (Editor& e, double v) { return e.leftAmpOscSliderGroup.value == draxlin::sliders::gainForWholeDecibels (v); } },
        { "stereo gain", [] (Editor& e) -> juce::Slider& { return e.stereoAmpOscSliderGroup.slider; }, id::stereoAmpOsc,
          1, 1, [] (Editor& e, double v) { return e.stereoAmpOscSliderGroup.value == draxlin::sliders::gainForWholeDecibels (v); } },
        { "right gain", [] (Editor& e) -> juce::Slider& { return e.rightAmpOscSliderGroup.slider; }, id::rightAmpOsc, 1, 1,
          [] (Editor& e, double v) { return e.rightAmpOscSliderGroup.value == draxlin::sliders::gainForWholeDecibels (v); } },
        { "input gain", [] (Editor& e) -> juce::Slider& { return e.inputGainSlider; }, id::inputGain, 1, 3,
          [] (Editor& e, double v) { return e.lastInputGainValue == draxlin::sliders::gainForWholeDecibels (v); } },
        { "slope", [] (Editor& e) -> juce::Slider& { return e.slopeWeightSlider; }, id::slopeWeight, 0.1, 0.5,
          [] (Editor& e, double v) { return same (e.slopeWeightValue, v); } },
        { "brightness", [] (Editor& e) -> juce::Slider& { return e.brightnessFloorSlider; }, id::brightnessFloorSliderValue,
          0.01, 0.05, [] (Editor& e, double v) { return same (e.brightnessFloorValue, v); } },
        { "dynamic range", [] (Editor& e) -> juce::Slider& { return e.dynamicRangeSlider; }, id::dynamicRangeSliderValue,
          0.125, 0.5, [] (Editor& e, double v) { return same (e.lastDynamicRangeValue, v); } },
    };

    enum class Change { wheel, drag, typed };
    auto change = [] (juce::Slider& slider, Change kind, int pass)
    {
        // Positions off every step grid: a third of the range and a bit, and
        // for the second pass two thirds.
        const double proportion = pass == 0 ? 0.37 : 0.71;
        const auto now = juce::Time::getCurrentTime() + juce::RelativeTime::milliseconds (pass);
        slider.setBounds (0, 0, 200, 200);
        auto at = [&] (float x, float y)
        {
            return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), { x, y }, juce::ModifierKeys(),
                                     juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &slider, &slider,
                                     now, { x, y }, now, 1, false);
        };
        if (kind == Change::wheel)
        {
            juce::MouseWheelDetails wheel {};
            wheel.deltaY = pass == 0 ? -0.8f : 0.5f;
            slider.mouseWheelMove (at (100.0f, 100.0f), wheel);
        }
        else if (kind == Change::drag)
        {
            const auto along = static_cast<float> (200.0 * proportion);
            const auto event = at (along, 200.0f - along);
            slider.mouseDown (event);
            slider.mouseUp (event);
        }
        else
        {
            // What the slider's text box does with a typed number.
            slider.setValue (slider.proportionOfLengthToValue (proportion), juce::sendNotificationSync);
        }
    };

    for (const auto kind : { Change::wheel, Change::drag, Change::typed })
    {
        // A window just opened: no slider has handled a change yet.
        closeEditor();
        openEditor();
        auto& e = editor();
        for (int pass = 0; pass < 2; ++pass)
        {
            fake.shiftDown = pass == 1;
            for (const auto& c : cases)
            {
                SCOPED_TRACE (juce::String (c.name) + ", change " + juce::String (static_cast<int> (kind)) + ", pass "
                              + juce::String (pass));
                auto& slider = c.slider (e);
                const double before = slider.getValue();
                change (slider, kind, pass);
                const double v = slider.getValue();
                const double step = pass == 1 ? c.shiftStep : c.step;
                const double steps = (v - slider.getMinimum()) / step;
                EXPECT_NE (v, before);
                EXPECT_NEAR (steps, std::round (steps), 1e-6) << v;
                EXPECT_NEAR (parameter (c.parameterId), v, 1e-5) << v;
                EXPECT_TRUE (c.keeps (e, v)) << v;
            }
        }
    }
}
