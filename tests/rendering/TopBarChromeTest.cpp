#include "processor/ParameterIds.h"
#include "tests/rendering/ChromeFixture.h"

using draxlin::test::ChromeFixture;
using draxlin::test::coloursClose;

class TopBarChrome : public ChromeFixture
{
protected:
    void SetUp() override
    {
        ChromeFixture::SetUp();
        editor().colorOneRgb = { 255, 0, 0 };
        editor().colorTwoRgb = { 0, 255, 0 };
    }

    void fillOverloadRing (float red, float green, float blue)
    {
        auto& ring = editor().overloadColorBuffer;
        for (int i = 0; i < 5; ++i)
        {
            ring.red.set (i, red);
            ring.green.set (i, green);
            ring.blue.set (i, blue);
        }
    }

    juce::Image paintChrome (int times = 1)
    {
        return paintLayer (times, [this] (juce::Graphics& g) { editor().drawTopBarChrome (g, draxlin::ticks::PaintSteps::oneTick()); });
    }
};

TEST_F (TopBarChrome, VersionAndColourDotNeedTheFirstControlAt239)
{
    struct Case { int width; bool shown; };
    for (const auto c : { Case { 714, true }, Case { 713, false }, Case { 714, true } })
    {
        editor().setSize (c.width, 595);
        const auto image = paintWindow();
        EXPECT_EQ (editor().versionLabelVisible, c.shown) << c.width;
        EXPECT_EQ (editor().versionLabel.isVisible(), c.shown) << c.width;
        const auto dot = image.getPixelAt (177, 21);
        const bool coloured = dot.getRed() > 60 && dot.getGreen() > 60 && dot.getBlue() < 30;
        EXPECT_EQ (coloured, c.shown) << dot.toDisplayString (true);

        // The label's text, drawn in white right of the title.
        EXPECT_EQ (editor().versionLabel.getText(), "v1.51");
        bool textDrawn = false;
        for (int y = 10; y < 30; ++y)
            for (int x = 195; x < 235; ++x)
                textDrawn = textDrawn || image.getPixelAt (x, y).getBrightness() > 0.8f;
        EXPECT_EQ (textDrawn, c.shown) << c.width;
    }
}

TEST_F (TopBarChrome, TheHeadphoneIconFollowsTheOverloadPulse)
{
    const int w = editor().getWidth();
    struct Case { bool headphones; juce::Point<int> probe; };
    for (const auto c : { Case { true, { w - 22, 48 } }, Case { false, { w - 12, 48 } } })
    {
        processor->headphoneMode = c.headphones;
        fillOverloadRing (0.0f, 0.0f, 0.0f);
        EXPECT_EQ (paintChrome().getPixelAt (c.probe.x, c.probe.y), juce::Colour (0xFF000000)) << c.headphones;
        fillOverloadRing (1.0f, 0.0f, 0.0f);
        EXPECT_EQ (paintChrome().getPixelAt (c.probe.x, c.probe.y), juce::Colour (0xFFFF0000)) << c.headphones;
        // The rest of the icon is light grey.
        EXPECT_EQ (paintChrome().getPixelAt (w - 16, 41), juce::Colours::lightgrey) << c.headphones;
    }
}

TEST_F (TopBarChrome, InTheWholePaintTheIconLagsTheLevelBoxesByOnePaint)
{
    processor->headphoneMode = true;
    fillOverloadRing (0.0f, 0.0f, 0.0f);
    processor->blockPeakLeft = 2.0f;   // an over: the pulse starts to climb
    processor->audioActive = true;     // as blocks arriving leave it
    const auto first = paintWindow();
    EXPECT_EQ (first.getPixelAt (editor().getWidth() - 22, 48), juce::Colour (0xFF000000));
    const auto second = paintWindow();
    EXPECT_NE (second.getPixelAt (editor().getWidth() - 22, 48), juce::Colour (0xFF000000));
}

TEST_F (TopBarChrome, TheLogoDotShrinksWhilePressed)
{
    auto& e = editor();
    e.logoImage = juce::Image();          // a logo that did not load: the dot alone
    e.tintedLogoImage = juce::Image();
    const auto dot = [this] { return paintLayer (1, [this] (juce::Graphics& g) { editor().drawLogoDotAndLogo (g); }); };

    const auto released = dot();
    EXPECT_GT (released.getPixelAt (6, 42).getGreen(), 60);
    EXPECT_TRUE (coloursClose (released.getPixelAt (44, 42), juce::Colour (0xFFFF0000), 6));

    e.logoDotPressed = true;
    const auto pressed = dot();
    EXPECT_EQ (pressed.getPixelAt (6, 42), juce::Colour (0xFF000000));
    EXPECT_GT (pressed.getPixelAt (8, 42).getGreen(), 60);
}

TEST_F (TopBarChrome, TheLogoIsScaledOncePerDrawnSize)
{
    auto& e = editor();
    ASSERT_TRUE (e.logoImage.isValid());
    for (const bool pressed : { false, true, false })
    {
        e.logoDotPressed = pressed;
        const auto image = paintLayer (1, [this] (juce::Graphics& g) { editor().drawLogoDotAndLogo (g); });
        const auto& cached = e.logoDrawnImages[pressed ? 1 : 0];
        EXPECT_EQ (cached.getWidth(), pressed ? 76 : 80);
        EXPECT_EQ (e.tintedLogoDrawnImages[pressed ? 1 : 0].getWidth(), pressed ? 76 : 80);
    }
    const auto kept = e.logoDrawnImages[0];
    paintLayer (3, [this] (juce::Graphics& g) { editor().drawLogoDotAndLogo (g); });
    EXPECT_TRUE (kept == e.logoDrawnImages[0]);
}

// On a high-density screen the context has more than one device pixel to the
// unit. The logo is drawn at that resolution: each device pixel is what the
// artwork scaled straight to the device size gives, and what the library
// gives when it draws the artwork itself through the scaled context, not a
// picture made for one pixel to the unit and then enlarged, whose rings show
// steps and blur as wide as the scale.
TEST_F (TopBarChrome, TheLogoIsDrawnAtTheDisplaysResolution)
{
    auto& e = editor();
    ASSERT_TRUE (e.logoImage.isValid());
    const auto logo = e.logoImage, tinted = e.tintedLogoImage;
    constexpr int dotArea = 90; // the dot and the logo's square, in units

    // The dot, and whatever `alsoDraw` adds in units, at a display scale.
    auto paintAtScale = [&e] (float scale, const std::function<void (juce::Graphics&)>& alsoDraw)
    {
        const int devicePixels = juce::roundToInt (dotArea * scale);
        juce::Image image (juce::Image::ARGB, devicePixels, devicePixels, true);
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        g.fillAll (juce::Colours::black);
        e.drawLogoDotAndLogo (g);
        alsoDraw (g);
        return image;
    };

    struct Case { float scale; bool pressed; };
    for (const auto c : { Case { 1.0f, false }, Case { 1.5f, false }, Case { 1.5f, true }, Case { 2.0f, false },
                          Case { 2.0f, true }, Case { 3.0f, false }, Case { 1.0f, false } })
    {
        SCOPED_TRACE (testing::Message() << "scale " << c.scale << (c.pressed ? ", pressed" : ""));
        e.logoDotPressed = c.pressed;
        const int p = c.pressed ? 2 : 0;
        const juce::Rectangle<float> square (static_cast<float> (4 + p), static_cast<float> (2 + p),
                                             static_cast<float> (80 - 2 * p), static_cast<float> (80 - 2 * p));
        const auto device = (square * c.scale).toNearestInt();

        // White over the tinted copy, as colour one is dark: once scaled from
        // the artwork to the device size and laid at the square's corner, once
        // drawn by the library through the scaled context.
        e.logoImage = e.tintedLogoImage = juce::Image();
        const auto rescaled = paintAtScale (c.scale, [&] (juce::Graphics& g)
        {
            g.setOrigin (0, 0);
            g.addTransform (juce::AffineTransform::scale (1.0f / c.scale));
            for (const auto& artwork : { tinted, logo })
                g.drawImageAt (artwork.rescaled (device.getWidth(), device.getHeight(), juce::Graphics::mediumResamplingQuality),
                               device.getX(), device.getY());
        });
        const auto libraryDrawn = paintAtScale (c.scale, [&] (juce::Graphics& g)
        {
            g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
            for (const auto& artwork : { tinted, logo })
                g.drawImage (artwork, square);
        });
        e.logoImage = logo;
        e.tintedLogoImage = tinted;

        const auto drawn = paintAtScale (c.scale, [] (juce::Graphics&) {});
        for (const auto* expected : { &rescaled, &libraryDrawn })
        {
            int worst = 0, off = 0;
            for (int y = device.getY(); y < device.getBottom(); ++y)
            {
                for (int x = device.getX(); x < device.getRight(); ++x)
                {
                    const auto a = drawn.getPixelAt (x, y), b = expected->getPixelAt (x, y);
                    const int d = std::max ({ std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()),
                                              std::abs (a.getBlue() - b.getBlue()) });
                    worst = std::max (worst, d);
                    off += d > 2 ? 1 : 0;
                }
            }
            EXPECT_LE (worst, 2) << (expected == &rescaled ? "against the rescaled artwork" : "against the library's drawing");
            EXPECT_EQ (off, 0) << (expected == &rescaled ? "against the rescaled artwork" : "against the library's drawing");
        }
    }
}

TEST_F (TopBarChrome, HitRectanglesAreStoredWhereThePressHandlersLook)
{
    paintWindow();
    const auto& e = editor();
    EXPECT_EQ (e.gridPanelOrigin, juce::Point<float> (95.0f, 36.0f));
    EXPECT_EQ (e.gridPanelHeight, 24.0f);
    EXPECT_EQ (e.gridPanelWidth, 134.0f);

    // The eyes: anchored on the minimum-frequency field, or past a long readout.
    const float textEnd = e.rmsTextBoxLeft.getRight();
    ASSERT_GT (textEnd, 242.0f);
    const float eyeX = textEnd > 306.25f ? textEnd + 4.25f : 306.25f;
    EXPECT_EQ (e.showRmsSwitchBoundsLeft, juce::Rectangle<float> (eyeX - 2.0f, 31.5f, 14.5f, 13.0f));
    EXPECT_EQ (e.showRmsSwitchBoundsRight.getY(), 51.5f);
    EXPECT_EQ (e.showRmsSwitchBoundsRight.getHeight(), 13.0f);
}

TEST_F (TopBarChrome, ShowRmsSwitchFlipsTheParameterOnThe25thPaintAfterTheRelease)
{
    auto& e = editor();
    paintWindow();
    e.showRmsHoverAlpha = e.showRmsPupilAlpha = 1.0f;
    e.showRmsSwitchReleased = true;
    const auto drawSwitch = [this] (juce::Graphics& g) { editor().drawShowRmsSwitch (g, draxlin::ticks::PaintSteps::oneTick()); };
    paintLayer (24, drawSwitch);
    EXPECT_TRUE (e.showRmsTextValues);
    EXPECT_TRUE (static_cast<bool> (processor->valueTreeState.getParameterAsValue (draxlin::paramId::showRMS_TextValues).getValue()));
    paintLayer (1, drawSwitch);
    EXPECT_FALSE (e.showRmsTextValues);
    EXPECT_FALSE (e.showRmsSwitchReleased);
    EXPECT_FALSE (static_cast<bool> (processor->valueTreeState.getParameterAsValue (draxlin::paramId::showRMS_TextValues).getValue()));

    // With the settings panel open the switch rests and draws nothing.
    e.settingsPanelOpen = true;
    e.showRmsPupilAlpha = 1.0f;
    paintLayer (1, drawSwitch);
    EXPECT_EQ (e.showRmsPupilAlpha, 0.0f);
    EXPECT_EQ (e.rmsBoxAlpha, 0.0f);
}

// The eyes belong to the RMS readouts. A window 193 to 195 px wide (a host
// that ignores the size limits) gives the top bar's controls no width, so the
// level boxes find no room for a meter: no readouts, and no switch, drawn or
// clickable, whether the window was wider before or opened that narrow (the
// readouts' boxes never placed, where both eyes fell on one spot). Wider
// again, the switch is back.
TEST_F (TopBarChrome, TheShowRmsSwitchNeedsAMeter)
{
    struct Case
    {
        int width;
        bool reopened; // the window opens at this width
        bool meter;
    };
    const Case cases[] = { { 714, false, true },  { 300, false, true },  { 195, false, false }, { 194, false, false },
                           { 193, false, false }, { 193, true, false },  { 195, true, false },  { 714, false, true } };
    const auto mouseAt = [this] (juce::Point<float> at) {
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at, juce::ModifierKeys(),
                                 juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &editor(), &editor(), now,
                                 at, now, 1, false);
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::to_string (c.width) + (c.reopened ? " px, opened so" : " px"));
        if (c.reopened)
        {
            closeEditor();
            openEditor();
        }
        auto& e = editor();
        e.setSize (c.width, 595);
        paintWindow();
        EXPECT_EQ (meterGeometry().minX != -1, c.meter);

        // Wide open, as under the pointer, over bars that show a level.
        e.mouseOverShowRmsSwitch = true;
        e.showRmsHoverAlpha = e.showRmsPupilAlpha = 1.0f;
        e.peakBarAnimLeft.fade = e.peakBarAnimRight.fade = 1.0f;
        const auto image = paintLayer (1, [&e] (juce::Graphics& g) { e.drawShowRmsSwitch (g, draxlin::ticks::PaintSteps::oneTick()); });
        int drawn = 0;
        for (int y = 0; y < e.topBarHeight; ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                drawn += image.getPixelAt (x, y) != juce::Colour (0xFF000000) ? 1 : 0;
        EXPECT_EQ (drawn > 0, c.meter) << drawn << " pixels drawn";

        // A click where the eyes are, or would be beside the readouts' boxes.
        const auto anchor = e.minFreqField.isVisible() ? std::optional<float> (static_cast<float> (e.minFreqField.getRight()))
                                                       : std::nullopt;
        const auto eyes = draxlin::geometry::showRmsEyes (e.rmsTextBoxLeft, e.rmsTextBoxRight, anchor, false);
        EXPECT_EQ (e.showRmsSwitchBoundsLeft.isEmpty(), ! c.meter);
        EXPECT_EQ (e.showRmsSwitchBoundsRight.isEmpty(), ! c.meter);
        for (const auto at : { eyes.leftBounds.getCentre(), eyes.rightBounds.getCentre() })
        {
            e.showRmsSwitchReleased = false;
            e.mouseDown (mouseAt (at));
            e.mouseUp (mouseAt (at));
            EXPECT_EQ (e.showRmsSwitchReleased, c.meter) << at.toString();
        }
        e.showRmsSwitchReleased = false;
        e.mouseOverShowRmsSwitch = false;
    }
}

TEST_F (TopBarChrome, BottomBarEdgeLineFadesWithTheResizeCursor)
{
    auto& e = editor();
    const int y = e.getHeight() - e.bottomBarHeight + 1;
    const auto edge = [this]
    { return paintLayer (1, [this] (juce::Graphics& g) { editor().drawBottomBarEdgeLine (g, draxlin::ticks::PaintSteps::oneTick()); }); };
    EXPECT_EQ (edge().getPixelAt (100, y), juce::Colour (0xFF000000));
    e.resizeCursorShown = true;
    for (int i = 0; i < 20; ++i)
        edge();
    EXPECT_EQ (edge().getPixelAt (100, y), juce::Colour (0xFFA0A0A0));
    e.resizeCursorShown = false;
    for (int i = 0; i < 20; ++i)
        edge();
    EXPECT_EQ (e.bottomBarEdgeAlpha, 0.0f);
}

TEST_F (TopBarChrome, TheGridPreviewLightsTheLoudestRecordsColumn)
{
    auto& e = editor();
    e.pixelRows.assign (100, {});
    for (auto& r : e.pixelRows)
    {
        r.xStart = r.xEnd = 0.0f;
        r.color = { 20, 20, 20, 255 };
        r.level = 0.1f;
    }
    // Group 0's peak in the centre, opaque white.
    e.pixelRows[3].xStart = e.pixelRows[3].xEnd = 357.0f;
    e.pixelRows[3].color = { 255, 255, 255, 255 };
    e.pixelRows[3].level = 1.0f;
    const auto image = paintChrome();
    ASSERT_EQ (e.groupGridCellAlpha.size(), 10u);
    ASSERT_EQ (e.groupGridCellAlpha[0].size(), 33u);
    EXPECT_EQ (e.groupGridCellAlpha[0][16], 1.0f);
    // Column 16 of 33 across 134 px: x = 95 + 16 * (3 + (134 - 99) / 32).
    const int x = static_cast<int> (95.0f + 16.0f * (3.0f + 35.0f / 32.0f)) + 1;
    EXPECT_EQ (image.getPixelAt (x, 36), juce::Colour (0xFFFFFFFF));
}
