#include "editor/frame/BarHeights.h"
#include "tests/editor_construction/ConstructionFixture.h"

using draxlin::test::ConstructionFixture;
namespace bars = draxlin::bars;

TEST (BarHeights, TopBarLeavesTheDisplayAreaItsMinimum)
{
    struct Case
    {
        int topBar, windowHeight, expected;
    };
    const Case cases[] = {
        { 90, 595, 90 },   { 0, 595, 0 },      { 475, 595, 475 }, { 476, 595, 475 },
        { 10000, 300, 180 }, { -5, 595, 0 },   { 90, 100, 0 },    // a window lower than the minimum area
    };
    for (const auto& c : cases)
        EXPECT_EQ (bars::limitTopBarHeight (c.topBar, c.windowHeight), c.expected)
            << c.topBar << " in " << c.windowHeight;
}

TEST (BarHeights, BottomBarAtOpen)
{
    struct Case
    {
        int saved, windowHeight, topBar, expected;
    };
    const Case cases[] = {
        { 90, 595, 90, 90 },    // fits
        { 1000, 595, 90, 385 }, // limited to the room left
        { -1, 595, 90, 0 },     // negative
        { 90, 595, 475, 0 },    // no room at all
        { 200, 300, 0, 180 },   // full screen gives the room of the top bar
        { 90, 300, 200, 0 },    // room negative
    };
    for (const auto& c : cases)
        EXPECT_EQ (bars::bottomBarHeightAtOpen (c.saved, c.windowHeight, c.topBar), c.expected)
            << c.saved << " in " << c.windowHeight << " below " << c.topBar;
}

TEST (BarHeights, BottomBarAfterResize)
{
    struct Case
    {
        int bottomBar, windowHeight, topBar, expected;
    };
    const Case cases[] = {
        { 90, 595, 90, 90 },  // fits: unchanged
        { 150, 300, 90, 90 }, // room 210, area kept at 120
        { 150, 300, 0, 150 }, // full screen: area 150, fits
        { 90, 300, 200, 0 },  // room below the minimum
        { 90, 300, 90, 90 },  // exactly 120 px left
        { 0, 300, 90, 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (bars::bottomBarHeightAfterResize (c.bottomBar, c.windowHeight, c.topBar), c.expected)
            << c.bottomBar << " in " << c.windowHeight << " below " << c.topBar;
}

TEST (BarHeights, DisplayImageIsNeverEmpty)
{
    EXPECT_EQ (bars::displayAreaImageHeight (595, 90, 90), 415);
    EXPECT_EQ (bars::displayAreaImageHeight (300, 180, 120), 1);
    EXPECT_EQ (bars::displayAreaImageHeight (300, 300, 90), 1);
}

namespace
{
class BarHeightsInTheEditor : public ConstructionFixture
{
};
} // namespace

// A "topBar" restored or automated beyond the window would leave no display
// area: the window opens and lays out with the top bar limited instead.
TEST_F (BarHeightsInTheEditor, ATopBarTallerThanTheWindowIsLimited)
{
    struct Case
    {
        const char* name;
        int savedTopBar, savedBottomBar, height;
        int expectedTop, expectedBottom;
    };
    const Case cases[] = {
        { "defaults", 90, 90, 595, 90, 90 },
        { "far beyond the window", 10000, 90, 595, 475, 0 },
        { "as tall as the window", 595, 90, 595, 475, 0 },
        { "small window", 250, 90, 300, 180, 0 },
        { "bottom bar limited below the top bar", 90, 10000, 400, 90, 190 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        reopenCapturingStdout ([&] {
            setParameter ("guiHeightState", c.height);
            setParameter ("topBar", c.savedTopBar);
            setParameter ("bottomBar", c.savedBottomBar);
        });
        auto& e = editor();
        EXPECT_EQ (e.topBarHeight, c.expectedTop);
        EXPECT_EQ (e.bottomBarHeight, c.expectedBottom);
        // Opening writes no bar parameter.
        EXPECT_EQ (intParameter ("topBar"), c.savedTopBar);
        EXPECT_EQ (intParameter ("bottomBar"), c.savedBottomBar);

        ::testing::internal::CaptureStdout();
        e.setSize (e.getWidth() + 1, e.getHeight());
        ::testing::internal::GetCapturedStdout();
        EXPECT_EQ (e.spectrogramAreaImage.getHeight(), c.height - c.expectedTop - c.expectedBottom);
        EXPECT_GE (e.spectrogramAreaImage.getHeight(), bars::minimumDisplayHeight);
    }
}

// A top bar set while the window is open (as a state restore sets it) is
// limited by the next layout pass, and no image is sized to nothing.
TEST_F (BarHeightsInTheEditor, LayoutLimitsATopBarSetWhileOpen)
{
    auto& e = editor();
    e.topBarHeight = 5000;
    e.bottomBarHeight = 90;
    ::testing::internal::CaptureStdout();
    e.setSize (714, 600);
    ::testing::internal::GetCapturedStdout();

    EXPECT_EQ (e.topBarHeight, 480);
    EXPECT_EQ (e.bottomBarHeight, 0);
    EXPECT_EQ (e.spectrogramAreaImage.getWidth(), 714);
    EXPECT_EQ (e.spectrogramAreaImage.getHeight(), 120);
}
