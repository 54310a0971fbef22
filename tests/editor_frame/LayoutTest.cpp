/*
 * Checks the editor's resize path. The saved size is restored on open without the construction
 * pass overwriting it, and each later resize saves and prints the size. The bars give way so the
 * display keeps 120 px. Any resize unfreezes, and a height change releases a pinned readout. The
 * top-right icons swap in full screen, and the grid panel geometry is recomputed.
 */
#include "tests/editor_frame/EditorFixture.h"

using draxlin::test::EditorFixture;

class Layout : public EditorFixture
{
};

TEST_F (Layout, OpensAtTheSavedSizeWithoutTheConstructionPassOverwritingIt)
{
    closeEditor();
    setParameter ("guiWidthState", 800);
    setParameter ("guiHeightState", 600);
    openEditor();

    EXPECT_EQ (editor().getWidth(), 800);
    EXPECT_EQ (editor().getHeight(), 600);
    EXPECT_EQ (intParameter ("guiWidthState"), 800);
    EXPECT_EQ (intParameter ("guiHeightState"), 600);
    // The flag that keeps the construction pass from saving must be false once opening is done, so
    // that later resizes save as the next test expects.
    EXPECT_FALSE (editor().suppressNextSizeSave);
}

TEST_F (Layout, EveryLaterResizeSavesTheSizeAndPrintsIt)
{
    ::testing::internal::CaptureStdout();
    editor().setSize (900, 700);
    const auto printed = ::testing::internal::GetCapturedStdout();

    // Each resize writes the width and then the height to standard output, one per line.
    EXPECT_EQ (printed, "900\n700\n");
    EXPECT_EQ (intParameter ("guiWidthState"), 900);
    EXPECT_EQ (intParameter ("guiHeightState"), 700);
}

TEST_F (Layout, BottomBarGivesWayToTheDisplayArea)
{
    struct Case
    {
        const char* name;
        int topBar, bottomBar, height;
        int expectedBottomBar;
        int expectedTopBar;
    };
    // At height 300, 300 - 90 - 120 = 90 leaves room for a 90 px bottom bar, so 150 shrinks to 90.
    // A 180 top bar leaves exactly 120, so the bottom bar becomes 0. A 200 top bar is cut to 300 -
    // 120 = 180. In full screen, 300 - 150 still leaves 150, so the bottom bar keeps its height.
    const Case cases[] = {
        { "fits", 90, 90, 595, 90, 90 },
        { "shrinks to leave 120 px", 90, 150, 300, 90, 90 },
        { "full screen keeps it", 0, 150, 300, 150, 0 },
        { "no room for the bottom bar", 180, 90, 300, 0, 180 },
        { "top bar limited to leave 120 px", 200, 90, 300, 0, 180 },
        { "exactly 120 px left", 90, 90, 300, 90, 90 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto& e = editor();
        e.setSize (714, 595);
        e.topBarHeight = c.topBar;
        e.bottomBarHeight = c.bottomBar;
        // JUCE runs resized() only when the bounds change, so the case at 595, the size set just
        // before, resizes to 596 instead.
        e.setSize (714, c.height == 595 ? 596 : c.height);
        EXPECT_EQ (e.bottomBarHeight, c.expectedBottomBar);
        EXPECT_EQ (e.topBarHeight, c.expectedTopBar);
        EXPECT_EQ (e.spectrogramAreaImage.getWidth(), 714);
        EXPECT_EQ (e.spectrogramAreaImage.getHeight(), e.getHeight() - c.expectedTopBar - c.expectedBottomBar);
    }
}

TEST_F (Layout, ResizeUnfreezesAndReleasesAPinOnlyWhenTheHeightChanges)
{
    auto& e = editor();
    e.isFrozen = true;
    e.freezeButton.setButtonText ("Unfreeze");
    e.readoutPinned = true;
    e.hoverY.store (123);

    // Any resize clears isFrozen and sets the button text back to Freeze; only a height change
    // unpins the readout.
    e.setSize (800, 595); // width only
    EXPECT_FALSE (e.isFrozen);
    EXPECT_EQ (e.freezeButton.getButtonText(), "Freeze");
    EXPECT_TRUE (e.readoutPinned);
    EXPECT_EQ (e.hoverY.load(), 123);

    e.setSize (800, 640);
    EXPECT_FALSE (e.readoutPinned);
    // The layout pass places the readouts for the window's corner as pointer.
    EXPECT_EQ (e.hoverY.load(), -e.topBarHeight);
}

TEST_F (Layout, TopRightIconsSwapInFullScreen)
{
    auto& e = editor();
    e.setSize (800, 600);
    EXPECT_TRUE (e.settingsButton.isVisible());
    EXPECT_EQ (e.settingsButton.getBounds(), juce::Rectangle<int> (775, 11, 18, 18));
    EXPECT_FALSE (e.exitFullscreenButton.isVisible());

    // A top bar of 0 is full screen. The settings button hides, and the exit button takes the
    // corner 5 px from the top and right: 820 - 25 = 795.
    e.topBarHeight = 0;
    e.setSize (820, 600);
    EXPECT_FALSE (e.settingsButton.isVisible());
    EXPECT_EQ (e.settingsButton.getBounds(), juce::Rectangle<int> (775, 11, 18, 18)); // hidden: keeps its bounds
    EXPECT_TRUE (e.exitFullscreenButton.isVisible());
    EXPECT_EQ (e.exitFullscreenButton.getBounds(), juce::Rectangle<int> (795, 5, 20, 20));
}

TEST_F (Layout, GridPanelGeometryIsReset)
{
    auto& e = editor();
    e.gridPanelOrigin = { 1.0f, 2.0f };
    e.gridPanelHeight = 3.0f;
    e.setSize (800, 600);
    // The resize overwrites whatever the panel geometry held with origin (95, 36) and height 24.
    EXPECT_EQ (e.gridPanelOrigin, juce::Point<float> (95.0f, 36.0f));
    EXPECT_FLOAT_EQ (e.gridPanelHeight, 24.0f);
    EXPECT_FLOAT_EQ (e.gridPanelWidth, 220.0f); // the first field at 325 (80 px slots from 800 - 475)
}
