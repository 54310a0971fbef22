/*
 * Checks the colour picker math. `hueAt` turns a hue position into an opaque pure colour, and
 * `shadeOf` moves that colour toward black or white by a shade position. `snapStep` and
 * `snapToGrid` quantise slider values, and `hueConsoleLine` formats a colour's channels as text.
 * Table-driven cases run each value through the functions in order.
 */
#include "editor/controls/ColorPickerMath.h"

#include <gtest/gtest.h>

using namespace draxlin::picker;

namespace
{
// Equality ignores alpha, so the hue's alpha is checked on its own.
struct Rgb
{
    int red, green, blue;
    bool operator== (const Rgb& o) const { return red == o.red && green == o.green && blue == o.blue; }
};

Rgb rgbOf (juce::Colour c)
{
    return { c.getRed(), c.getGreen(), c.getBlue() };
}

// Lets gtest print readable channel values when a comparison fails.
void PrintTo (const Rgb& c, std::ostream* os)
{
    *os << c.red << ", " << c.green << ", " << c.blue;
}
} // namespace

TEST (ColorPickerMath, HueAndShadePositionsGiveTheirColours)
{
    struct Case
    {
        double hue, shade;
        Rgb pureHue, shaded;
    };
    // A shade of 0.5 leaves the hue unchanged, 0 gives black and 1 gives white; 0.25 halves each
    // channel, so 255 becomes 127.
    const Case cases[] = {
        { 0.0, 0.5, { 255, 0, 255 }, { 255, 0, 255 } },
        { 0.1, 0.5, { 127, 0, 255 }, { 127, 0, 255 } },
        { 0.2, 0.5, { 0, 0, 255 }, { 0, 0, 255 } },
        { 1.0, 0.5, { 255, 0, 0 }, { 255, 0, 0 } },
        { 0.0, 0.0, { 255, 0, 255 }, { 0, 0, 0 } },
        { 0.0, 1.0, { 255, 0, 255 }, { 255, 255, 255 } },
        { 0.0, 0.25, { 255, 0, 255 }, { 127, 0, 127 } },
        { 0.6, 0.0, { 0, 255, 0 }, { 0, 0, 0 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (::testing::Message() << "hue " << c.hue << ", shade " << c.shade);
        const auto hue = hueAt (c.hue);
        EXPECT_EQ (rgbOf (hue), c.pureHue);
        EXPECT_EQ (hue.getAlpha(), 255);
        EXPECT_EQ (rgbOf (shadeOf (hue, c.shade)), c.shaded);
    }
}

TEST (ColorPickerMath, SlidersSnapToTwentyStepsOrOnePerPixelWithShift)
{
    struct Case
    {
        double value;
        bool shift;
        int height;
        double snapped;
    };
    // Without Shift the step is 0.05: 0.376 / 0.05 = 7.52 rounds to 8, giving 0.4. With Shift the
    // step is 1 / 200 = 0.005, and a height of 0 falls back to 0.05.
    const Case cases[] = {
        { 0.37, false, 200, 0.35 },
        { 0.376, false, 200, 0.4 },
        { 0.37, true, 200, 0.37 },    // 0.005 grid
        { 0.3712, true, 200, 0.37 },
        { 0.37, true, 0, 0.35 },      // no height yet: the coarse grid
        { 1.0, false, 200, 1.0 },
        { 0.0, true, 100, 0.0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (::testing::Message() << c.value << (c.shift ? " with Shift" : ""));
        const auto step = snapStep (0.0, 1.0, c.shift, c.height);
        EXPECT_NEAR (snapToGrid (c.value, 0.0, step), c.snapped, 1e-6);
    }
    EXPECT_FLOAT_EQ (snapStep (0.0, 1.0, true, 200), 0.005f);
    EXPECT_FLOAT_EQ (snapStep (0.0, 1.0, false, 200), 0.05f);
}

TEST (ColorPickerMath, ConsoleLineShowsThePureHue)
{
    EXPECT_EQ (hueConsoleLine (hueAt (0.0)), "R: 255, G: 0, B: 255");
    EXPECT_EQ (hueConsoleLine (hueAt (0.4)), "R: 0, G: 255, B: 255");
}
