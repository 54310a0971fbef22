#include "editor/rendering/OscilloscopeMaths.h"
#include "processor/ParameterIds.h"
#include "tests/rendering/ChromeFixture.h"

#include <cmath>

using draxlin::test::ChromeFixture;
using draxlin::test::coloursClose;
namespace scope = draxlin::scope;

TEST (OscilloscopeMaths, MarkerCentresStayInsideTheirHalf)
{
    // Bar 90 px high at the bottom of a 595 px window.
    const auto full = scope::markerCentres (595, 90, false, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ (full.firstUpper, 510.0f);
    EXPECT_FLOAT_EQ (full.firstLower, 590.0f);
    EXPECT_FLOAT_EQ (full.secondUpper, 550.0f);

    const auto separated = scope::markerCentres (595, 90, true, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ (separated.firstUpper, 527.5f - 17.5f);
    EXPECT_FLOAT_EQ (separated.firstLower, 527.5f + 17.0f);
    EXPECT_FLOAT_EQ (separated.secondUpper, 572.5f - 17.0f);
    EXPECT_FLOAT_EQ (separated.secondLower, 572.5f + 17.5f);

    EXPECT_NEAR (scope::markerAmplitude (-60.0f), 0.00398f, 1.0e-5);
    EXPECT_FLOAT_EQ (scope::markerAmplitude (6.0f), 1.0f);
}

TEST (OscilloscopeMaths, TheNormalisedViewPinsTheLouderTraceToZeroDb)
{
    struct Case { float first, second; bool normalised, firstLouder; float expectFirst, expectSecond; };
    const Case cases[] {
        { 400.0f, 300.0f, false, true, 400.0f, 300.0f },
        { 700.0f, 100.0f, false, true, 679.0f, 239.0f },   // clamped to the bars
        { 600.0f, 500.0f, true, true, 679.0f, 579.0f },
        { 500.0f, 600.0f, true, false, 579.0f, 679.0f },
        { 700.0f, 300.0f, true, true, 679.0f, 279.0f },    // the distance from the unclamped position
    };
    for (const auto& c : cases)
    {
        const auto p = scope::markerPositions (c.first, c.second, 239.0f, 679.0f, c.normalised, c.firstLouder);
        EXPECT_FLOAT_EQ (p.first, c.expectFirst);
        EXPECT_FLOAT_EQ (p.second, c.expectSecond);
    }
    EXPECT_FLOAT_EQ (scope::positionDb (239.0f, 239.0f, 679.0f), -48.0f);
    EXPECT_FLOAT_EQ (scope::positionDb (679.0f, 239.0f, 679.0f), 0.0f);
}

class OscilloscopeDrawing : public ChromeFixture
{
protected:
    void SetUp() override
    {
        ChromeFixture::SetUp();
        auto& e = editor();
        e.colorOneRgb = { 255, 0, 0 };
        e.colorTwoRgb = { 0, 0, 255 };
        e.scopeLeftActive = e.scopeRightActive = true;
    }

    // A sine of 10 px amplitude about the bar's centre line, half a pixel
    // down so its crests fill whole pixel rows; the second trace mirrored.
    void setSinePaths()
    {
        auto& e = editor();
        e.scopeLinePathLeft.clear();
        e.scopeLinePathRight.clear();
        for (int x = 0; x <= e.getWidth(); ++x)
        {
            const float s = 10.0f * std::sin (juce::MathConstants<float>::twoPi * static_cast<float> (x) / 100.0f);
            const juce::Point<float> left (static_cast<float> (x), 550.5f + s), right (static_cast<float> (x), 550.5f - s);
            if (x == 0)
            {
                e.scopeLinePathLeft.startNewSubPath (left);
                e.scopeLinePathRight.startNewSubPath (right);
            }
            else
            {
                e.scopeLinePathLeft.lineTo (left);
                e.scopeLinePathRight.lineTo (right);
            }
        }
        e.scopeFillPathLeft.clear();
        e.scopeFillPathLeft.addRectangle (0.0f, 510.0f, 714.0f, 40.0f);
        e.scopeFillPathRight.clear();
        e.scopeFillPathRight.addRectangle (0.0f, 550.0f, 714.0f, 40.0f);
    }

    juce::Image paintScope (int times)
    {
        return paintLayer (times, [this] (juce::Graphics& g) { editor().drawOscilloscope (g, draxlin::ticks::PaintSteps::oneTick()); });
    }
};

TEST_F (OscilloscopeDrawing, SilenceDrawsNothingAndMovesNoFade)
{
    auto& e = editor();
    e.scopeLinePathLeft.clear();
    e.scopeLinePathRight.clear();
    e.scopeLinePathLeft.startNewSubPath (0.0f, 550.0f); // a move alone is no trace
    e.isOscPeakActive = true;
    e.sidebarMode = true;
    const auto image = paintScope (5);
    for (const auto& p : { juce::Point<int> (25, 560), juce::Point<int> (600, 550), juce::Point<int> (700, 590) })
        EXPECT_EQ (image.getPixelAt (p.x, p.y), juce::Colour (0xFF000000));
    EXPECT_EQ (e.scopeLeftFade, 0.0f);
    EXPECT_EQ (e.peakMarkerAlpha, 0.0f);
}

TEST_F (OscilloscopeDrawing, TheLineStyleDrawsTheSineWhereThePathsPutIt)
{
    setSinePaths();
    const auto image = paintScope (20);
    EXPECT_FLOAT_EQ (editor().scopeLeftFade, 1.0f);

    // Crests at x = 25 (first trace down, second up), lightly darkened by the vignette.
    const auto first = image.getPixelAt (25, 560);
    EXPECT_GT (first.getRed(), 150);
    EXPECT_LT (first.getBlue(), 30);
    const auto second = image.getPixelAt (25, 540);
    EXPECT_GT (second.getBlue(), 150);
    EXPECT_LT (second.getRed(), 30);
    // Off the traces the bar stays black.
    EXPECT_EQ (image.getPixelAt (25, 530), juce::Colour (0xFF000000));
    EXPECT_EQ (image.getPixelAt (50, 560), juce::Colour (0xFF000000));

    // The traces fade with their activity.
    editor().scopeLeftActive = false;
    paintScope (19);
    const auto faded = paintScope (1);
    EXPECT_EQ (faded.getPixelAt (25, 560), juce::Colour (0xFF000000));
    EXPECT_GT (faded.getPixelAt (25, 540).getBlue(), 150);
}

TEST_F (OscilloscopeDrawing, TheFilledStyleIsOpaqueAtTheCentreAndFaintAtTheEdges)
{
    setSinePaths();
    auto& e = editor();
    e.isOscFilledIn = true;
    e.scopeLeftActive = e.scopeRightActive = false; // fades do not apply to fills
    const auto image = paintScope (1);
    EXPECT_TRUE (coloursClose (image.getPixelAt (100, 549), juce::Colour (0xFFFF0000), 8));
    EXPECT_TRUE (coloursClose (image.getPixelAt (100, 550), juce::Colour (0xFF0000FF), 8));
    const auto faint = image.getPixelAt (100, 511);
    EXPECT_GT (faint.getRed(), 25);
    EXPECT_LT (faint.getRed(), 80);

    e.isOscShaded = true; // the other way round
    const auto shaded = paintScope (1);
    EXPECT_LT (shaded.getPixelAt (100, 549).getRed(), 30);
    EXPECT_GT (shaded.getPixelAt (100, 511).getRed(), 200);
}

TEST_F (OscilloscopeDrawing, PeakMarkersAndLabelsFadeInAndOut)
{
    setSinePaths();
    auto& e = editor();
    e.isOscPeakActive = true;
    e.levelBarMinX = 239.0f;
    e.levelBarMaxX = 679.0f;
    e.levelBarPositions = { 679.0f, 239.0f + 220.0f, 0.0f, 0.0f }; // 0 dB and -24 dB
    e.peakBarAnimLeft.fade = e.peakBarAnimRight.fade = 1.0f;
    e.peakTextLeft = "  0.00dB";
    e.peakTextRight = "  24.0dB";
    e.peakTextRightNegative = true;

    const auto image = paintScope (20);
    EXPECT_FLOAT_EQ (e.peakMarkerAlpha, 1.0f);
    EXPECT_FLOAT_EQ (e.peakMarkerWhiteMixLeft, 1.0f);   // at 0 dB the first trace's circles turn white
    EXPECT_FLOAT_EQ (e.peakMarkerWhiteMixRight, 0.0f);
    EXPECT_TRUE (coloursClose (image.getPixelAt (354, 510), juce::Colour (0xFFFFFFFF), 3));
    EXPECT_TRUE (coloursClose (image.getPixelAt (354, 590), juce::Colour (0xFFFFFFFF), 3));
    EXPECT_TRUE (coloursClose (image.getPixelAt (360, 552), juce::Colour (0xFF0000FF), 3));

    // The first label ends where its circles begin; the second starts after them.
    auto litIn = [&image] (juce::Rectangle<int> area)
    {
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (image.getPixelAt (x, y).getBrightness() > 0.5f && image.getPixelAt (x, y).getSaturation() < 0.2f)
                    return true;
        return false;
    };
    EXPECT_TRUE (litIn ({ 310, 505, 40, 9 }));
    EXPECT_TRUE (litIn ({ 366, 548, 40, 9 }));

    e.isOscPeakActive = false;
    paintScope (19);
    const auto gone = paintScope (1);
    EXPECT_EQ (e.peakMarkerAlpha, 0.0f);
    EXPECT_EQ (gone.getPixelAt (354, 510), juce::Colour (0xFF000000));
}

// A window 193 px wide (a size a host may give it) lays Mono, Freeze and the
// display-mode button out with no width, all at x 170. The level bars have no length there to place a level on and
// do not run; the markers keep the ends of the last bar that had a length, or
// stay off while there has been none.
TEST_F (OscilloscopeDrawing, TopBarButtonsOfNoWidthGiveTheMarkersNoBarOfNoLength)
{
    struct Case
    {
        const char* name;
        int widthBefore; // 0: the window is narrow from the start
        float minX, maxX;
    };
    const Case cases[] = { { "narrow from the start", 0, 0.0f, 0.0f }, { "narrowed from 714 px", 714, 239.0f, 679.0f } };

    auto& e = editor();
    ASSERT_GT (e.topBarHeight, 0);
    e.isOscPeakActive = true;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        processor->peakHoldLeft = 0.5f;
        processor->peakHoldRight = 0.25f;
        if (c.widthBefore != 0)
        {
            e.setSize (c.widthBefore, 595);
            setSinePaths();
            paintWindow (3);
        }

        e.setSize (193, 595);
        setSinePaths();
        paintWindow (3);
        EXPECT_EQ (e.monoToggleButton.getWidth(), 0);
        EXPECT_EQ (e.displayModeButton.getX(), 170);
        EXPECT_EQ (e.levelBarMinX, c.minX);
        EXPECT_EQ (e.levelBarMaxX, c.maxX);
    }
}

TEST_F (OscilloscopeDrawing, GainOffsetsMoveTheMarkersOutsideTheNormalisedView)
{
    setSinePaths();
    auto& e = editor();
    e.isOscPeakActive = true;
    e.levelBarMinX = 239.0f;
    e.levelBarMaxX = 679.0f;
    e.levelBarPositions = { 459.0f, 459.0f, 0.0f, 0.0f };   // -24 dB each
    e.peakBarAnimLeft.fade = e.peakBarAnimRight.fade = 1.0f;
    setParameter (draxlin::paramId::leftAmpOsc, 24.0);
    paintScope (20);
    EXPECT_FLOAT_EQ (e.peakMarkerWhiteMixLeft, 1.0f);
    EXPECT_FLOAT_EQ (e.peakMarkerWhiteMixRight, 0.0f);
}

TEST_F (OscilloscopeDrawing, ABarTooLowForTheVignetteDrawsOnlyTheTraces)
{
    setSinePaths();
    auto& e = editor();
    for (const bool separated : { false, true })
    {
        e.bottomBarHeight = 6;
        e.isOscChannelSeparated = separated;
        const auto image = paintScope (1);
        // Above the bar nothing is darkened or drawn by the vignette.
        EXPECT_EQ (image.getPixelAt (300, 580), juce::Colour (0xFF000000)) << separated;
    }
}
