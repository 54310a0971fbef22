/*
 * Tests drive the editor's sidebar chrome through a shared fixture. They cover the dynamic-range
 * legend image that the gradient cache builds, the sidebar icons and legend column, the
 * colour-button bars, and pictures kept from one paint to the next. Each test sets editor fields
 * directly, then rebuilds the legend through legend() or paints a layer into an image. It then
 * probes pixels at coordinates worked out from the 714 by 595 window with a 90 px top bar.
 */
#include "editor/rendering/ChromeMaths.h"
#include "tests/rendering/ChromeFixture.h"

#include <cmath>

using draxlin::test::ChromeFixture;
using draxlin::test::coloursClose;

class SidebarIcons : public ChromeFixture
{
protected:
    // Rebuilds the gradient cache before reading the image, so the result reflects whatever fields
    // were set just before the call; the returned reference points at the editor's member, so
    // callers copy it to keep an earlier state.
    const juce::Image& legend()
    {
        editor().updateGradientCache();
        return editor().dynamicRangeLegendImage;
    }
};

TEST_F (SidebarIcons, LegendAtDefaultSettings)
{
    auto& e = editor();
    const auto& image = legend();
    ASSERT_EQ (image.getWidth(), 14);
    // 385 is the window height less the top bar and 120 more, as in 595 - 500 - 120 below and 640
    // - 90 - 120 = 430 after a resize.
    ASSERT_EQ (image.getHeight(), 385);   // 595 high, top bar 90

    // Filled rows scale linearly with the range over 96 dB, truncated: -48 dB gives 385 * 0.5 =
    // 192.5, so 192 rows.
    const int filled = static_cast<int> (385.0f * (-1.0f / 96.0f) * e.dynamicRangeDb);
    ASSERT_GT (filled, 0);
    ASSERT_LT (filled, 385);
    // Colour one, opaque, at the top; nothing below the filled rows.
    EXPECT_EQ (image.getPixelAt (0, 0), rgbOf (e.colorOneRgb));
    EXPECT_EQ (image.getPixelAt (13, 0), rgbOf (e.colorOneRgb));
    // Row `filled` is the first row past the filled part, so it must already be fully transparent.
    EXPECT_EQ (image.getPixelAt (5, filled).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (5, 384).getAlpha(), 0);
    // Lower rows fade out toward the floor.
    EXPECT_GT (image.getPixelAt (5, filled / 4).getAlpha(), image.getPixelAt (5, filled - 1).getAlpha());
}

TEST_F (SidebarIcons, LegendRowsFollowTheDynamicRangeAndBrightness)
{
    auto& e = editor();
    e.colorOneRgb = { 255, 0, 0 };
    e.colorTwoRgb = { 0, 0, 255 };
    struct Case { float rangeDb; float brightness; int filled; };
    // Expected counts follow that formula: -96 dB fills all 385 rows, -6 dB gives 24.06, so 24,
    // and -48 dB gives 192.
    for (const auto c : { Case { -96.0f, 0.5f, 385 }, Case { -6.0f, 0.5f, 24 }, Case { -48.0f, 0.0f, 192 } })
    {
        e.dynamicRangeDb = c.rangeDb;
        // The linear floor is kept equal to 10^(dB/20) here; the next test sets the two apart.
        e.dynamicRangeLinear = std::pow (10.0f, c.rangeDb / 20.0f);
        e.brightnessFloorValue = c.brightness;
        const auto& image = legend();
        EXPECT_EQ (image.getPixelAt (3, 0), juce::Colour (0xFFFF0000)) << c.rangeDb;
        EXPECT_GT (image.getPixelAt (3, c.filled / 2).getAlpha(), 0) << c.rangeDb;
        if (c.brightness == 0.0f) // t^0: every filled row opaque
        {
            EXPECT_EQ (image.getPixelAt (3, c.filled - 1).getAlpha(), 255) << c.rangeDb;
        }
        // At -96 dB every row is filled, so there is no row below to check.
        if (c.filled < image.getHeight())
        {
            EXPECT_EQ (image.getPixelAt (3, c.filled).getAlpha(), 0) << c.rangeDb;
        }
    }
}

TEST_F (SidebarIcons, ALevelBelowTheFloorGivesATransparentRowNotGarbage)
{
    // Range in dB and the linear floor are automated apart: rows can fall below the floor.
    auto& e = editor();
    e.dynamicRangeDb = -96.0f;
    // A linear floor of 0.5 is about -6 dB, far above the -96 dB range, so most legend rows lie
    // below it.
    e.dynamicRangeLinear = 0.5f;
    e.brightnessFloorValue = 0.5f;
    const auto& image = legend();
    EXPECT_EQ (image.getPixelAt (3, 0).getAlpha(), 255);
    EXPECT_EQ (image.getPixelAt (3, 300).getAlpha(), 0);
    // The pure row-colour function is called with the same inputs, window height 595 and top bar
    // 90, for row 300 of 385, checking it directly rather than through the cached image.
    const auto row = draxlin::chrome::legendRowColor ({ { 255, 0, 0 }, { 0, 0, 255 }, -96.0f, 0.5f, 0.5f, 595, 90 }, 300, 385);
    EXPECT_EQ (row.getAlpha(), 0);
}

TEST_F (SidebarIcons, TheLegendIsRebuiltOnlyWhenItsInputsChange)
{
    auto& e = editor();
    // juce::Image equality compares the shared pixel data, so an equal result means the image was
    // not rebuilt and an unequal one means it was.
    const auto first = legend();
    EXPECT_TRUE (first == legend());
    e.brightnessFloorValue = 0.25f;
    EXPECT_FALSE (first == legend());
    const auto second = e.dynamicRangeLegendImage;
    e.setSize (714, 640);
    // 640 - 90 - 120 = 430 rows.
    EXPECT_EQ (legend().getHeight(), 430);
    EXPECT_FALSE (second == e.dynamicRangeLegendImage);
}

TEST_F (SidebarIcons, SidebarLayoutDrawsIconsAndTheLegendInItsColumn)
{
    auto& e = editor();
    e.sidebarMode = true;
    e.colorOneRgb = { 255, 0, 0 };
    const auto draw = [this] (juce::Graphics& g) { editor().drawSidebarIconsAndLegend (g); };
    const auto image = paintLayer (1, draw);
    EXPECT_TRUE (e.gradientCacheBuilt);
    // Column 639 is the legend's centre at width 714; its top row is y 94, and the rounded cap
    // reaches up to y 91.
    EXPECT_EQ (image.getPixelAt (639, 94), juce::Colour (0xFFFF0000));   // legend's top row
    EXPECT_EQ (image.getPixelAt (639, 91), juce::Colour (0xFFFF0000));   // its rounded cap
    // The sun under the brightness slider: a filled circle at (W - 45, H - 102).
    EXPECT_EQ (image.getPixelAt (669, 493), juce::Colours::lightgrey);
    // The bar under the slope slider crosses its circle.
    const int midRow = (595 - 102 + 90) / 2 - 3;
    // Half-way between the top bar and the icon row 595 - 102, less 3: (493 + 90) / 2 - 3 = 288.
    EXPECT_EQ (image.getPixelAt (699, midRow), juce::Colours::lightgrey);
    EXPECT_EQ (image.getPixelAt (688, midRow), juce::Colours::lightgrey);

    // The open picker replaces the legend by the hue bar: red at its top.
    e.colorPickerOpen = true;
    const auto picker = paintLayer (1, draw);
    // A tolerance of 24 allows for the gradient; row 300, further down the hue bar, must no longer
    // be red.
    EXPECT_TRUE (coloursClose (picker.getPixelAt (639, 95), juce::Colour (0xFFFF0000), 24));
    EXPECT_NE (picker.getPixelAt (639, 300), juce::Colour (0xFFFF0000));
}

TEST_F (SidebarIcons, ColourBarsSitAtTheColourButtons)
{
    auto& e = editor();
    e.colorOneRgb = { 255, 0, 0 };
    e.colorTwoRgb = { 0, 0, 255 };
    // Both buttons are centred on column 639; the bars are probed at y 85, below the first button
    // (68 + 14 = 82), and y 115, above the second.
    e.colorOneButton.setBounds (632, 68, 14, 14);
    e.colorTwoButton.setBounds (632, 120, 14, 14);
    const auto image = paintLayer (1, [this] (juce::Graphics& g) { editor().drawColorButtonBars (g); });
    EXPECT_EQ (image.getPixelAt (639, 85), juce::Colour (0xFFFF0000));
    EXPECT_EQ (image.getPixelAt (639, 115), juce::Colour (0xFF0000FF));
}

TEST_F (SidebarIcons, NoRoomForTheLegendGivesNoImageAndDrawsNothingNegative)
{
    auto& e = editor();
    e.topBarHeight = 500;   // 595 - 500 - 120 < 0
    // With negative room the legend is an invalid image rather than one of negative height.
    EXPECT_FALSE (legend().isValid());
    e.sidebarMode = true;
    // Painting with no legend, with the picker closed and then open, only has to complete.
    paintLayer (1, [this] (juce::Graphics& g) { editor().drawSidebarIconsAndLegend (g); });
    e.colorPickerOpen = true;
    paintLayer (1, [this] (juce::Graphics& g) { editor().drawSidebarIconsAndLegend (g); });
    e.topBarHeight = 90;
    // Restoring the top bar brings the 385-row legend back, so the empty state does not stick.
    EXPECT_EQ (legend().getHeight(), 385);
}

// The icons and the legend's cap, kept as pictures, change no pixel: drawn
// with their pictures and afresh over the same busy base after every change
// of what they show.
TEST_F (SidebarIcons, KeptPicturesPaintTheSamePixels)
{
    auto& e = editor();
    e.sidebarMode = true;
    // The kept run draws twice, first building the pictures and then drawing from them, while the
    // fresh run draws once with caching off; each pass refills a half-transparent gradient so
    // blending over a varied base is compared.
    auto paint = [&e] (bool kept, int times)
    {
        e.staticLayersCached = kept;
        juce::Image image;
        for (int k = 0; k < times; ++k)   // building the pictures, then drawing the kept ones
        {
            image = juce::Image (juce::Image::ARGB, e.getWidth(), e.getHeight(), true);
            juce::Graphics g (image);
            g.setGradientFill (juce::ColourGradient (juce::Colour (0x80FF8000), 0.0f, 0.0f, juce::Colour (0xFF0040C0),
                                                     static_cast<float> (e.getWidth()), static_cast<float> (e.getHeight()), false));
            g.fillAll();
            e.drawSidebarIconsAndLegend (g);
        }
        return image;
    };
    auto compare = [&] (const char* step)
    {
        const auto fresh = paint (false, 1);
        const auto kept = paint (true, 2);
        for (int y = 0; y < fresh.getHeight(); ++y)
            for (int x = 0; x < fresh.getWidth(); ++x)
                ASSERT_EQ (fresh.getPixelAt (x, y), kept.getPixelAt (x, y)) << step << " at " << x << ", " << y;
    };

    compare ("opened");
    e.colorOneRgb = { 250, 250, 90 };
    compare ("colour one");
    e.setSize (900, 640);
    compare ("resized");
    e.topBarHeight = 70;
    compare ("top bar lower");
    e.colorPickerOpen = true;
    compare ("picker open");
    e.colorPickerOpen = false;
    e.setSize (713, 601);
    compare ("odd size");
    // The first icon picture exists at the end, proving the kept path really drew from pictures.
    EXPECT_TRUE (e.sidebarIconCaches[0].image.isValid());
}
