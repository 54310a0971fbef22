/*
 * Tests the bar view, which draws one horizontal bar per pixel row from a frame of analysis
 * records (two records per pixel row: records 2r and 2r+1 feed row r). The BarView fixture builds
 * each frame, hands it to the editor with setRecords, paints, and reads pixels offset by the top
 * bar height. BarViewMarkers adds a frozen display with a pointer row, so the hover markers get
 * drawn. The tests without a fixture call the barview step functions directly: the silence fade,
 * the edge shading width, non-finite input, channel quietness and marker alpha.
 */
#include "editor/rendering/BarViewSteps.h"
#include "tests/rendering/PaintFixture.h"

#include <cmath>
#include <limits>
#include <string>

namespace draxlin::test
{
namespace bv = draxlin::barview;

class BarView : public PaintFixture
{
protected:
    void SetUp() override
    {
        PaintFixture::SetUp();
        // Labels are hidden so that the probed pixels hold only bars, markers and shading.
        hideLabels();
    }

    // A frame of transparent records with `records` placed from analysis row `first` on.
    void placeRecords (int first, const std::vector<Record>& records)
    {
        // Every row starts as a transparent record at x 0 with level 0, so rows that are not set
        // leave the background black.
        auto frame = fullFrame (makeRecord (0.0f, juce::Colours::transparentBlack, 0.0f));
        // No bounds check: the caller must keep first + records.size() within the frame.
        for (size_t i = 0; i < records.size(); ++i)
            frame[static_cast<size_t> (first) + i] = records[i];
        setRecords (std::move (frame));
    }

    // Pixel row r of the bar area is at y = top() + r, because the bars start below the top bar.
    int top() { return editor().topBarHeight; }
};

TEST_F (BarView, OneOpaqueRecordCoversHalfItsPixelRowAndBothCoverMore)
{
    const auto red = juce::Colour (0xFFFF0000);
    // Pixel row 100 gets its first record only; pixel row 120 gets both.
    placeRecords (200, { makeRecord (300.0f, red, 1.0f) });
    // Starts from the frame that placeRecords stored, so record 200 stays set while records 240
    // and 241 fill pixel row 120.
    auto frame = editor().pixelRows;
    frame[240] = frame[241] = makeRecord (300.0f, red, 1.0f);
    setRecords (frame);
    paint();

    // With one opaque and one transparent record in row 100, the red comes out near half of 255
    // (128 ± 2). Two opaque records in row 120 must beat that by more than 40.
    const int half = pixel (300, top() + 100).getRed();
    const int both = pixel (300, top() + 120).getRed();
    EXPECT_NEAR (half, 128, 2);
    EXPECT_GT (both, half + 40);
    EXPECT_EQ (pixel (300, top() + 100).getGreen(), 0);

    // maxWidthPixel 8 and level 1: the bar spans 292 to 310.
    struct Probe { int x; bool lit; };
    // Columns 292 to 309 are lit and 310 is not: 300 − 8 on the left and 300 + 8 + 2 exclusive on
    // the right.
    for (const auto p : { Probe { 291, false }, Probe { 292, true }, Probe { 300, true }, Probe { 309, true }, Probe { 310, false } })
        EXPECT_EQ (pixel (p.x, top() + 100).getRed() > 0, p.lit) << p.x;
    // The rows just above and below stay black, so a bar takes exactly one pixel row.
    EXPECT_EQ (pixel (300, top() + 99).getRed(), 0);
    EXPECT_EQ (pixel (300, top() + 101).getRed(), 0);
}

TEST_F (BarView, BarsTakeTheirRecordsColourAndLength)
{
    struct Case { float xStart; float level; juce::Colour colour; int left; int rightExclusive; };
    const Case cases[] = {
        { 200.0f, 0.0f, juce::Colour (0xFF00FF00), 200, 202 },   // level 0: 2 px from xStart
        { 400.0f, 2.0f, juce::Colour (0xFF0000FF), 384, 418 },   // b = 16
        { 500.0f, 0.5f, juce::Colour (0xFFFFFF00), 496, 506 },   // b = 4
    };

    auto frame = fullFrame (makeRecord (0.0f, juce::Colours::transparentBlack, 0.0f));
    for (size_t i = 0; i < std::size (cases); ++i)
    {
        // Cases sit on pixel rows 100, 140 and 180, which are analysis rows 200/201, 280/281 and
        // 360/361.
        const size_t row = 100 + 40 * i;
        frame[2 * row] = frame[2 * row + 1] = makeRecord (cases[i].xStart, cases[i].colour, cases[i].level);
    }
    setRecords (frame);
    paint();

    for (size_t i = 0; i < std::size (cases); ++i)
    {
        const auto& c = cases[i];
        const int y = top() + 100 + 40 * static_cast<int> (i);
        const auto inside = pixel ((c.left + c.rightExclusive) / 2, y);
        // Only whether each channel is present is checked, since blending can change the exact
        // values.
        EXPECT_EQ (inside.getRed() > 0, c.colour.getRed() > 0) << i;
        EXPECT_EQ (inside.getGreen() > 0, c.colour.getGreen() > 0) << i;
        EXPECT_EQ (inside.getBlue() > 0, c.colour.getBlue() > 0) << i;
        // 0xFF000000 is the opaque black background, so these four probes pin the first and last
        // lit column exactly.
        EXPECT_NE (pixel (c.left, y).getARGB(), 0xFF000000u) << i;
        EXPECT_EQ (pixel (c.left - 1, y).getARGB(), 0xFF000000u) << i;
        EXPECT_NE (pixel (c.rightExclusive - 1, y).getARGB(), 0xFF000000u) << i;
        EXPECT_EQ (pixel (c.rightExclusive, y).getARGB(), 0xFF000000u) << i;
    }
}

TEST_F (BarView, SidebarBarsAreCentredOnTheStripColumn)
{
    editor().sidebarMode = true;
    // The strip column's centre, in window pixels, used as the origin for the probes below.
    const int centre = editor().getWidth() - (7 * editor().sidebarWidth) / 8 + 4;
    const auto white = juce::Colours::white;

    auto frame = fullFrame (makeRecord (0.0f, juce::Colours::transparentBlack, 0.0f));
    frame[200] = frame[201] = makeRecord (100.0f, white, 0.0f);  // 2 px wide
    // Level 9 would be wider than the strip allows, so the test expects 14 px, from centre − 7 to
    // centre + 6.
    frame[300] = frame[301] = makeRecord (100.0f, white, 9.0f);  // clamped to 14 px
    setRecords (frame);
    paint();

    struct Probe { int row; int x; bool lit; };
    const Probe probes[] = {
        { 100, centre - 1, true }, { 100, centre, true }, { 100, centre - 2, false }, { 100, centre + 1, false },
        { 150, centre - 7, true }, { 150, centre + 6, true }, { 150, centre - 8, false }, { 150, centre + 7, false },
    };
    for (const auto& p : probes)
        EXPECT_EQ (pixel (p.x, top() + p.row).getARGB() != 0xFF000000u, p.lit) << p.row << " " << p.x - centre;
}

TEST_F (BarView, InTheSidebarLayoutALoudRowStopsPastTheDisplayEdge)
{
    editor().sidebarMode = true;
    const int edge = editor().getWidth() - editor().sidebarWidth;
    auto frame = fullFrame (makeRecord (0.0f, juce::Colours::transparentBlack, 0.0f));
    // Level 4 makes b = 32, so a bar starting 5 px before the edge would run well past it. The
    // test expects the last lit column at edge and black at edge + 1.
    frame[200] = frame[201] = makeRecord (static_cast<float> (edge - 5), juce::Colours::white, 4.0f);
    setRecords (frame);
    paint();
    EXPECT_NE (pixel (edge, top() + 100).getARGB(), 0xFF000000u);
    EXPECT_EQ (pixel (edge + 1, top() + 100).getARGB(), 0xFF000000u);
}

class BarViewMarkers : public BarView
{
protected:
    void SetUp() override
    {
        BarView::SetUp();
        // The pointer's row 100 on a frozen display marks record 200.
        editor().isFrozen = true;
        editor().hoverY = 100;
        editor().hoverFadeAlpha = 1.0f;
        // Marks only record 200. Record 201 stays transparent, so pixel row 100 shows one bar from
        // x 300 with level 0.
        placeRecords (200, { makeRecord (300.0f, juce::Colours::white, 0.0f) });
    }

    // Right marker: 5 px from xEnd + 7, left marker: 5 px from xStart - 10.
    juce::Colour rightMarker() { return pixel (309, top() + 100); }
    juce::Colour leftMarker() { return pixel (292, top() + 100); }
};

TEST_F (BarViewMarkers, TheHighlightedRowCarriesTwoLightGreyMarkers)
{
    paint();
    EXPECT_EQ (rightMarker().getARGB(), 0xFFD3D3D3u);
    EXPECT_EQ (leftMarker().getARGB(), 0xFFD3D3D3u);
    // Column 306 lies between the bar, which ends at 302, and the right marker at 309. It must
    // stay black.
    EXPECT_EQ (pixel (306, top() + 100).getARGB(), 0xFF000000u); // the gap after the bar
}

TEST_F (BarViewMarkers, MarkersAreGoneDuringSilence)
{
    // Both channels at −inf count as silent. After this paint the fade factor must be 0 and the
    // markers must be gone.
    processor->analysisPeakDbLeft = -std::numeric_limits<float>::infinity();
    processor->analysisPeakDbRight = -std::numeric_limits<float>::infinity();
    paint();
    EXPECT_EQ (editor().silenceFadeFactor, 0.0f);
    EXPECT_EQ (rightMarker().getARGB(), 0xFF000000u);
    EXPECT_EQ (leftMarker().getARGB(), 0xFF000000u);

    // One loud channel brings them back within the same repaint.
    processor->analysisPeakDbLeft = -20.0f;
    paint();
    EXPECT_EQ (editor().silenceFadeFactor, 1.0f);
    EXPECT_EQ (rightMarker().getARGB(), 0xFFD3D3D3u);
}

TEST_F (BarViewMarkers, AFrozenDisplayWithoutAPointerRowMarksNothing)
{
    // −1 means no pointer row, so the frozen display has nothing to mark.
    editor().hoverY = -1;
    paint();
    EXPECT_EQ (rightMarker().getARGB(), 0xFF000000u);
}

TEST_F (BarView, EdgeShadingIsDrawnOnlyWithTheTopBar)
{
    // Level 100 makes every bar cover the whole width, so each column shows the shading against a
    // uniform white.
    setRecords (fullFrame (makeRecord (300.0f, juce::Colours::white, 100.0f)));
    paint();
    const int bottom = editor().getHeight() - editor().bottomBarHeight;
    const int plain = pixel (300, top() + 100).getRed();
    EXPECT_GT (plain, 150);
    EXPECT_LT (pixel (300, top()).getRed(), plain / 4);        // darkest at the top bar
    EXPECT_LT (pixel (300, bottom - 2).getRed(), plain / 4);   // and at the bottom bar
    // Ten rows below the top bar, the shading has already faded to nothing.
    EXPECT_EQ (pixel (300, top() + 10).getRed(), plain);

    // Full screen: no shading at the top.
    editor().topBarHeight = 0;
    setRecords (fullFrame (makeRecord (300.0f, juce::Colours::white, 100.0f)));
    paint();
    EXPECT_EQ (pixel (300, 0).getRed(), plain);
}

TEST_F (BarView, GridViewsDrawNoBarsButTheSilenceFadeStillAdvances)
{
    editor().isMiniSpecActive = false;
    processor->analysisPeakDbLeft = -std::numeric_limits<float>::infinity();
    processor->analysisPeakDbRight = -std::numeric_limits<float>::infinity();
    // Ten records, each white, at x 300 with level 1.
    setRecords ({ 10, makeRecord (300.0f, juce::Colours::white, 1.0f) });
    juce::Image picture (juce::Image::ARGB, 714, 595, true);
    {
        juce::Graphics g (picture);
        editor().drawRecordBars (g, -1.0f);
    }
    // The grid view draws no bar, so the transparent image stays at alpha 0.
    EXPECT_EQ (picture.getPixelAt (300, top()).getAlpha(), 0);
    // This matches factor = (31 − k) / 30 after k silent steps, which the next test shows: k = 10
    // gives 21/30.
    EXPECT_NEAR (editor().silenceFadeFactor, 21.0f / 30.0f, 1.0e-6f); // ten steps taken
}

TEST (BarViewSteps, AFadeOutTakes31StepsAndAReversalJumps)
{
    bv::SilenceFade fade;
    fade = bv::stepSilenceFade (fade, true, 30.0f);
    // Steps 1, 30 and 31 give 1, 1/30 and 0. So a full fade-out from 1 takes 31 steps, and it ends
    // with the counter at 0 too.
    EXPECT_EQ (fade.factor, 1.0f); // the first step leaves it at 1
    for (int k = 2; k <= 30; ++k)
        fade = bv::stepSilenceFade (fade, true, 30.0f);
    EXPECT_NEAR (fade.factor, 1.0f / 30.0f, 1.0e-6f);
    fade = bv::stepSilenceFade (fade, true, 30.0f);
    EXPECT_EQ (fade.factor, 0.0f);
    EXPECT_EQ (fade.counter, 0.0f);

    // Reversed midway, the shared counter makes it jump.
    bv::SilenceFade mid { 10.0f, 0.7f };
    mid = bv::stepSilenceFade (mid, false, 30.0f);
    EXPECT_NEAR (mid.factor, 10.0f / 30.0f, 1.0e-6f);
}

TEST (BarViewSteps, EdgeShadingWidthIsNeverNegative)
{
    struct Case { bool sidebar; int width, expected; };
    // In the sidebar layout, the width shrinks by 86 (714 gives 628) and is floored at 0, so 86
    // and 60 both give 0.
    const Case cases[] = { { false, 714, 714 }, { true, 714, 628 }, { true, 86, 0 }, { true, 60, 0 } };
    for (const auto& c : cases)
        EXPECT_EQ (bv::edgeShadingWidth ({ c.sidebar, c.width, 0.0f }), c.expected) << c.width;
}

TEST (BarViewSteps, RecordsThatAreNotFiniteLeaveNoMark)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case { float xStart, xEnd, level; };
    const Case cases[] = { { nan, nan, nan }, { 300.0f, 300.0f, nan }, { nan, 300.0f, 0.5f }, { 300.0f, 300.0f, inf },
                           { -inf, 300.0f, 0.5f } };
    // Every case is checked in both layouts, because the main bar and the sidebar bar take
    // separate paths.
    for (const bool sidebar : { false, true })
    {
        const bv::Layout layout { sidebar, 714, 100.0f };
        for (const auto& c : cases)
        {
            SCOPED_TRACE (std::to_string (c.xStart) + " " + std::to_string (c.level) + (sidebar ? " sidebar" : ""));
            const auto m = bv::hoverMarkers (layout, c.xStart, c.xEnd, c.level, 200.0f, 1.0f, 1.0f);
            // All six rectangles (both bars and all four markers) must have finite coordinates,
            // whatever the input.
            for (const auto r : { bv::mainBar (layout, c.xStart, c.level, 200.0f, 0.5f), bv::sidebarBar (layout, c.level, 200.0f, 0.5f),
                                  m.right, m.left, m.sidebarLeft, m.sidebarRight })
                EXPECT_TRUE (std::isfinite (r.getX()) && std::isfinite (r.getY()) && std::isfinite (r.getWidth())
                             && std::isfinite (r.getHeight()))
                    << r.toString();
        }
    }
}

TEST (BarViewSteps, QuietChannels)
{
    const float inf = std::numeric_limits<float>::infinity();
    struct Case { float gainDb, peakDb; bool quiet; };
    // The cases put the limit at −96 dB for gain plus peak: −96.5 is quiet, −96 is not, and 10 +
    // (−100) = −90 is not. Peaks that are not finite count as quiet, even +inf.
    const Case cases[] = { { 0.0f, -96.5f, true },  { 0.0f, -96.0f, false }, { 10.0f, -100.0f, false },
                           { 0.0f, -inf, true },    { 0.0f, std::numeric_limits<float>::quiet_NaN(), true },
                           { 0.0f, inf, true },     { 0.0f, 3.0f, false } };
    for (const auto& c : cases)
        EXPECT_EQ (bv::channelQuiet (c.gainDb, c.peakDb), c.quiet) << c.gainDb << " " << c.peakDb;
}

TEST (BarViewSteps, MarkersFadeOverTheOuterQuarters)
{
    const bv::Layout wide { false, 714, 8.0f };
    struct Case { float x; float rightAlpha, leftAlpha; };
    // At the centre (357) both markers are fully on. At the right edge, the right marker is at 0,
    // and at x 0, the left marker is at 0. At 89.25, halfway through the outer quarter of 178.5,
    // the left marker is at 0.5.
    const Case cases[] = { { 357.0f, 1.0f, 1.0f }, { 714.0f, 0.0f, 1.0f }, { 0.0f, 1.0f, 0.0f }, { 89.25f, 1.0f, 0.5f } };
    for (const auto& c : cases)
    {
        const auto m = bv::hoverMarkers (wide, c.x, c.x, 0.0f, 100.0f, 1.0f, 1.0f);
        EXPECT_NEAR (m.rightAlpha, c.rightAlpha, 1.0e-5f) << c.x;
        EXPECT_NEAR (m.leftAlpha, c.leftAlpha, 1.0e-5f) << c.x;
    }

    // Sidebar layout: a loud row at the edge puts its right marker at R + 6.
    const bv::Layout sidebar { true, 714, 8.0f };
    const auto m = bv::hoverMarkers (sidebar, 590.0f, 590.0f, 4.0f, 100.0f, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ (m.right.getX(), 594.0f + 6.0f);
}
} // namespace draxlin::test

namespace draxlin::test
{
// Records from a signal that held NaN or infinities (a host can send them)
// are drawn within the window or not at all; the rows around them still are.
TEST_F (BarView, NonFiniteRecordsStayInsideTheWindow)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    auto frame = fullFrame (makeRecord (0.0f, juce::Colours::transparentBlack, 0.0f));
    // Rows 100 to 102 make pixel rows 50 and 51 get NaN, infinite or huge input.
    frame[100] = makeRecord (nan, juce::Colours::white, nan);
    frame[101] = makeRecord (300.0f, juce::Colours::white, inf);
    frame[102] = makeRecord (-inf, juce::Colours::white, 1.0e30f);
    // A valid bar at pixel row 200, which must still be drawn after the rows that are not finite.
    frame[400] = frame[401] = makeRecord (300.0f, juce::Colours::white, 0.0f);
    setRecords (frame);
    // Pointer row 50 covers analysis rows 100 and 101, so the markers also get input that is not
    // finite.
    editor().hoverY = 50;
    editor().isFrozen = true;
    editor().hoverFadeAlpha = 1.0f;
    paint();
    EXPECT_NE (pixel (300, top() + 200).getARGB(), 0xFF000000u);
}
} // namespace draxlin::test
