#include "editor/rendering/PaintPassSteps.h"
#include "tests/rendering/CheckingRenderer.h"
#include "tests/rendering/PaintFixture.h"

#include <cmath>
#include <string>
#include <vector>

namespace draxlin::test
{
namespace pp = draxlin::paintpass;

using PaintPass = PaintFixture;

// Over the display, between the bars and clear of the labels.
constexpr juce::Point<int> overDisplay { 400, 300 };
constexpr juce::Point<int> overTopBar { 400, 40 };

TEST_F (PaintPass, TheBackgroundIsOpaqueBlack)
{
    hideLabels();
    paint();
    // Probed over the display area, which no later layer covers here.
    for (const auto p : { juce::Point<int> { 100, 91 }, juce::Point<int> { 357, 300 }, juce::Point<int> { 713, 504 } })
        EXPECT_EQ (pixel (p.x, p.y).getARGB(), 0xFF000000u) << p.toString();
}

TEST_F (PaintPass, BandAlphaStepsUpByAFifteenthToThreeQuartersAndBack)
{
    struct Case { bool shift; bool locked; };
    for (const auto c : { Case { true, false }, Case { false, true } })
    {
        editor().selectionBandAlpha = 0.0f;
        editor().selectionBandLocked = c.locked;
        platform.shiftDown = c.shift;
        platform.pointer = overDisplay;

        for (int k = 1; k <= 17; ++k)
        {
            paint();
            EXPECT_NEAR (editor().selectionBandAlpha, std::min (0.05f * static_cast<float> (k), 0.75f), 1.0e-5f)
                << "paint " << k << " shift " << c.shift;
        }

        platform.pointer = overTopBar;
        for (int k = 1; k <= 16; ++k)
        {
            paint();
            EXPECT_NEAR (editor().selectionBandAlpha, std::max (0.75f - 0.05f * static_cast<float> (k), 0.0f), 1.0e-5f)
                << "falling paint " << k;
        }
        EXPECT_EQ (editor().selectionBandAlpha, 0.0f);
    }
}

// The platform may answer each read with a round trip to the window system:
// the tick reads the pointer and Shift once, and every paint until the next
// tick uses what it read.
TEST_F (PaintPass, PaintsFromThePointerAndShiftTheTickRead)
{
    platform.shiftDown = true;
    platform.pointer = overDisplay;
    for (int k = 0; k < 3; ++k)
    {
        editor().timerCallback (1);
        juce::Graphics g (image = juce::Image (juce::Image::ARGB, 714, 595, true));
        editor().paint (g);
    }
    const int pointerReads = platform.pointerReads, shiftReads = platform.shiftReads;
    EXPECT_NEAR (editor().selectionBandAlpha, 0.15f, 1.0e-5f);   // rising, a step per tick

    // Shift released over the top bar, but no tick since: the repaints read
    // neither and take no step.
    platform.shiftDown = false;
    platform.pointer = overTopBar;
    for (int k = 0; k < 3; ++k)
    {
        juce::Graphics g (image = juce::Image (juce::Image::ARGB, 714, 595, true));
        editor().paint (g);
    }
    EXPECT_EQ (platform.pointerReads, pointerReads);
    EXPECT_EQ (platform.shiftReads, shiftReads);
    EXPECT_NEAR (editor().selectionBandAlpha, 0.15f, 1.0e-5f);

    editor().timerCallback (1);
    EXPECT_EQ (platform.shiftReads, shiftReads + 1);
    paint();
    EXPECT_NEAR (editor().selectionBandAlpha, 0.10f, 1.0e-5f);   // now falling
}

TEST_F (PaintPass, WithoutShiftOrLockTheBandStaysDark)
{
    platform.pointer = overDisplay;
    paint (5);
    EXPECT_EQ (editor().selectionBandAlpha, 0.0f);
}

TEST (PaintPassSteps, TheFirst38PixelsOfTheSidebarCountAsDisplay)
{
    struct Case { int insideSidebar; bool overDisplay; };
    for (const auto c : { Case { 30, true }, Case { 38, true }, Case { 39, false }, Case { 40, false } })
    {
        pp::PointerInput in;
        in.width = 714;
        in.height = 595;
        in.topBarHeight = 90;
        in.bottomBarHeight = 90;
        in.sidebarMode = true;
        in.pointer = { 714 - 120 + c.insideSidebar, 300 };
        const auto r = pp::readPointerRegions (in);
        EXPECT_EQ (! r.overTop && ! r.overBottom, c.overDisplay) << c.insideSidebar;
    }
}

TEST_F (PaintPass, InTheSidebarLayoutTheStripCountsAsDisplay)
{
    editor().sidebarMode = true;
    platform.shiftDown = true;
    struct Case { int insideSidebar; float expected; };
    for (const auto c : { Case { 30, 0.05f }, Case { 40, 0.0f } })
    {
        editor().selectionBandAlpha = 0.0f;
        platform.pointer = { editor().getWidth() - editor().sidebarWidth + c.insideSidebar, 300 };
        paint();
        EXPECT_NEAR (editor().selectionBandAlpha, c.expected, 1.0e-6f) << c.insideSidebar;
    }
}

TEST (PaintPassSteps, PointerRegionsOfTheWideLayout)
{
    struct Case { juce::Point<int> pointer; bool overTop; bool overBottom; };
    const Case cases[] = {
        { { 100, 89 }, true, false },   // last row of the top bar
        { { 100, 90 }, false, false },  // first row of the display
        { { 100, 505 }, false, false }, // last row of the display
        { { 100, 506 }, false, true },  // in the bottom bar
        { { -50, -50 }, true, false },  // clamped to the corner
        { { 900, 40 }, false, false },  // clamped to the right edge: x < W fails
    };
    for (const auto& c : cases)
    {
        pp::PointerInput in;
        in.width = 714;
        in.height = 595;
        in.topBarHeight = 90;
        in.bottomBarHeight = 90;
        in.pointer = c.pointer;
        const auto r = pp::readPointerRegions (in);
        EXPECT_EQ (r.overTop, c.overTop) << c.pointer.toString();
        EXPECT_EQ (r.overBottom, c.overBottom) << c.pointer.toString();
    }
}

TEST_F (PaintPass, TheBandIsDrawnInBandGreyWithTheAlphaFromBeforeTheStep)
{
    hideLabels();
    editor().selectionBandTop = 100;
    editor().selectionBandBottom = 140;
    platform.shiftDown = true;
    platform.pointer = overDisplay;
    paint (16); // the last paint draws at 0.75

    const auto expected = juce::Colours::black.overlaidWith (juce::Colour (juce::uint8 (20), juce::uint8 (20), juce::uint8 (20), pp::alphaByte (0.75f)));
    const auto inside = pixel (400, 90 + 120);
    EXPECT_NEAR (inside.getRed(), expected.getRed(), 1);
    EXPECT_EQ (inside.getRed(), inside.getBlue());
    EXPECT_EQ (pixel (400, 90 + 99).getARGB(), 0xFF000000u);  // above the band
    EXPECT_EQ (pixel (400, 90 + 140).getARGB(), 0xFF000000u); // the bottom row is exclusive
    // The left 80 px fade in from transparent.
    EXPECT_LT (pixel (10, 90 + 120).getRed(), pixel (70, 90 + 120).getRed());
}

TEST_F (PaintPass, TheBandIsCutAtTheBottomBar)
{
    hideLabels();
    editor().selectionBandTop = 400;
    editor().selectionBandBottom = 600;
    platform.shiftDown = true;
    platform.pointer = overDisplay;
    paint (15);

    // The band alone, over transparent pixels: the bottom bar's own layers
    // would cover what lies below it.
    image.clear (image.getBounds());
    {
        juce::Graphics g (image);
        editor().drawSelectionBand (g, editor().readPointerRegions(), draxlin::ticks::PaintSteps::oneTick());
    }
    const int barTop = editor().getHeight() - editor().bottomBarHeight;
    EXPECT_NE (pixel (400, barTop - 1).getAlpha(), 0);
    EXPECT_EQ (pixel (400, barTop).getAlpha(), 0);
}

TEST (PaintPassSteps, BandRows)
{
    struct Case { int top, bottom; int expectedY, expectedHeight; };
    const Case cases[] = {
        { 100, 140, 190, 40 },
        { 400, 600, 490, 15 },  // cut at 595 - 90
        { 140, 100, 230, 0 },   // top below bottom
        { 420, 500, 510, 0 },   // wholly in the bottom bar
    };
    for (const auto& c : cases)
    {
        const auto rows = pp::bandRows ({ 90, 90, 595, c.top, c.bottom });
        EXPECT_EQ (rows.getY(), c.expectedY);
        EXPECT_EQ (rows.getHeight(), c.expectedHeight) << c.top << " " << c.bottom;
    }
}

TEST (PaintPassSteps, BandColumnsStopAtTheDisplaysRightEdge)
{
    struct Case { int right; pp::BandColumns expected; };
    const Case cases[] = {
        { 714, { 80, 80, 634 } },
        { 80, { 80, 80, 0 } },
        { 30, { 30, 80, 0 } },   // narrower than the fade: a sidebar window of 150 px
        { -20, { 0, 80, 0 } },   // the sidebar wider than the window
    };
    for (const auto& c : cases)
    {
        const auto columns = pp::bandColumns (c.right);
        EXPECT_EQ (columns.fadeWidth, c.expected.fadeWidth) << c.right;
        EXPECT_EQ (columns.solidX, c.expected.solidX) << c.right;
        EXPECT_EQ (columns.solidWidth, c.expected.solidWidth) << c.right;
    }
}

// A host may size the view below the window's minimum for a moment, and the
// sidebar may then be wider than the window. Neither the band (with Shift
// held) nor the bottom bar's edge line (shown while the pointer is on the
// edge), which runs left of the sidebar, asks for a fill of negative width.
TEST_F (PaintPass, ANarrowSidebarWindowAsksForNoNegativeFill)
{
    struct Case
    {
        const char* shown;
        bool shift;
        bool edgeLine;
    };
    const Case cases[] = {
        { "the band, with Shift", true, false },
        { "the bottom bar's edge line", false, true },
    };
    editor().sidebarMode = true;
    editor().selectionBandTop = 100;
    editor().selectionBandBottom = 140;
    for (const auto& c : cases)
    {
        platform.shiftDown = c.shift;
        editor().resizeCursorShown = c.edgeLine;
        for (const int width : { 190, 150, 100, 60, 1 })
        {
            setSize (width, 595);
            platform.pointer = { 10, 300 };
            editor().selectionBandAlpha = c.shift ? 0.5f : 0.0f;
            EXPECT_EQ (paintChecked (editor()), std::vector<std::string> {}) << c.shown << ", width " << width;
        }
    }
}

TEST_F (PaintPass, AWindowShorterThanTheTopBarAsksForNoNegativeFill)
{
    for (const int height : { 120, 90, 86, 20 })
    {
        setSize (714, height);
        EXPECT_EQ (paintChecked (editor()), std::vector<std::string> {}) << height;
    }
}

TEST_F (PaintPass, InAGridViewTheBandIsNotDrawnButItsAlphaSteps)
{
    hideLabels();
    editor().isMiniSpecActive = false;
    editor().selectionBandTop = 100;
    editor().selectionBandBottom = 140;
    platform.shiftDown = true;
    platform.pointer = overDisplay;
    paint (3);
    EXPECT_NEAR (editor().selectionBandAlpha, 0.15f, 1.0e-6f);
    EXPECT_EQ (pixel (400, 90 + 120).getARGB(), 0xFF000000u);
}

TEST (PaintPassSteps, TheHighlightRowFollowsThePointerOnlyOnAFrozenUnpinnedOrFrozenPinnedDisplay)
{
    struct Case { bool frozen, pinned, pinnedWhileFrozen; float expected; };
    const Case cases[] = {
        { false, false, false, 60.5f }, // live: the band's loudest row, a half pixel
        { false, true, false, 60.5f },
        { true, false, false, 40.0f },  // frozen: the pointer's row
        { true, true, true, 40.0f },    // pinned on the frozen display
        { true, true, false, 60.5f },   // pinned live, then frozen
    };
    for (const auto& c : cases)
        EXPECT_EQ (pp::highlightRow ({ 40, 121, c.frozen, c.pinned, c.pinnedWhileFrozen }), c.expected)
            << c.frozen << c.pinned << c.pinnedWhileFrozen;
}

TEST_F (PaintPass, TheEditorsHighlightRowUsesItsOwnState)
{
    editor().hoverY = 40;
    editor().bandPeakRow = 121;
    editor().isFrozen = true;
    editor().readoutPinned = true;
    editor().readoutPinnedWhileFrozen = true;
    EXPECT_EQ (editor().computeHighlightRow(), 40.0f);
    editor().readoutPinnedWhileFrozen = false;
    EXPECT_EQ (editor().computeHighlightRow(), 60.5f);
}

TEST (PaintPassSteps, TheLockIconAlphaStepsTowardItsEnds)
{
    float alpha = 0.0f;
    for (int k = 0; k < 20; ++k)
        alpha = pp::stepBandLockIconAlpha (alpha, true);
    EXPECT_FLOAT_EQ (alpha, 0.75f);
    for (int k = 0; k < 20; ++k)
        alpha = pp::stepBandLockIconAlpha (alpha, false);
    EXPECT_EQ (alpha, 0.0f);
}

TEST_F (PaintPass, TheLockIconIsDrawnInTheSidebarWithTheTopBarAndItsAlphaSteps)
{
    editor().sidebarMode = true;
    editor().updateColorButtonPositions();
    editor().selectionBandLocked = true;
    paint (3);
    EXPECT_NEAR (editor().bandLockIconAlpha, 0.15f, 1.0e-6f);

    const auto box = draxlin::geometry::bandLockIcon (editor().colorOneButton.getBounds(), 1.0f).box;
    // The bar in colour one sits in the middle of the box.
    const auto middle = pixel (juce::roundToInt (box.getCentreX()), juce::roundToInt (box.getCentreY()));
    EXPECT_EQ (middle.getRed(), editor().colorOneRgb[0]);
    EXPECT_EQ (middle.getGreen(), editor().colorOneRgb[1]);
    EXPECT_EQ (middle.getBlue(), editor().colorOneRgb[2]);

    // In full screen it is neither drawn nor stepped.
    editor().topBarHeight = 0;
    paint (3);
    EXPECT_NEAR (editor().bandLockIconAlpha, 0.15f, 1.0e-6f);
}

TEST (PaintPassSteps, AlphaByteFollowsTheLibrarysRule)
{
    struct Case { float alpha; std::uint8_t expected; };
    const Case cases[] = { { -0.5f, 0 }, { 0.0f, 0 }, { 0.05f, 13 }, { 0.5f, 128 }, { 0.75f, 191 }, { 1.0f, 255 }, { 3.0f, 255 } };
    for (const auto& c : cases)
    {
        EXPECT_EQ (pp::alphaByte (c.alpha), c.expected) << c.alpha;
        if (c.alpha >= 0.0f && c.alpha <= 1.0f)
        {
            EXPECT_EQ (pp::alphaByte (c.alpha), juce::Colours::white.withAlpha (c.alpha).getAlpha());
        }
    }
}
} // namespace draxlin::test
