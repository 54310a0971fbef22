/*
 * Checks the top bar layout: which fields and buttons show, the slots they take, how their texts
 * shorten as the window narrows, and when versionLabelVisible and gridPanelWidth change. Layout
 * runs through setSize via resizeTo, or directly through adjustButtonAndTextboxPositions,
 * updateFreezeButtonPosition and updateSidebarDisplayButtonPosition after a field such as
 * settingsPanelOpen, isFrozen or sidebarMode is set. slotAt rebuilds a slot's expected rectangle
 * from the first column's x, the slot width and a fixed 10 px gap, so one table row fixes all six
 * button positions.
 */
#include "tests/editor_frame/EditorFixture.h"

using draxlin::test::EditorFixture;

namespace
{
// Columns start slot + 10 px apart and are 20 px tall; for x0 170, slot 58 and column 2 the x is
// 170 + 2 * 68 = 306.
juce::Rectangle<int> slotAt (int x0, int slot, int column, int y)
{
    return { x0 + column * (slot + 10), y, slot, 20 };
}
} // namespace

class TopBarPlacement : public EditorFixture
{
protected:
    // The height defaults to 595 so most tests vary only the width.
    void resizeTo (int width, int height = 595) { editor().setSize (width, height); }

    // Checks all six button texts in one call, in the order the parameters name.
    void expectTexts (const char* mono, const char* freeze, const char* display, const char* load, const char* save,
                      const char* reset)
    {
        EXPECT_EQ (editor().monoToggleButton.getButtonText(), mono);
        EXPECT_EQ (editor().freezeButton.getButtonText(), freeze);
        EXPECT_EQ (editor().displayModeButton.getButtonText(), display);
        EXPECT_EQ (editor().loadPresetButton.getButtonText(), load);
        EXPECT_EQ (editor().savePresetButton.getButtonText(), save);
        EXPECT_EQ (editor().resetButton.getButtonText(), reset);
    }
};

TEST_F (TopBarPlacement, DefaultWindowSlotsAndTexts)
{
    auto& e = editor();
    // ASSERT stops here if the fixture's window is not the 714 px width every rectangle below
    // assumes.
    ASSERT_EQ (e.getWidth(), 714);

    EXPECT_TRUE (e.wideTopBar);
    // The wide bar has five 80 px columns at x 239, 329, 419, 509 and 599, each holding two rows
    // at y 10 and 38; fields sharing a rectangle are the pairs the settings panel swaps, so only
    // one of each pair shows at a time.
    EXPECT_EQ (e.minFreqField.getBounds(), juce::Rectangle<int> (239, 10, 80, 20));
    EXPECT_EQ (e.bufferSpeedField.getBounds(), juce::Rectangle<int> (239, 10, 80, 20));
    EXPECT_EQ (e.maxWidthPixelField.getBounds(), juce::Rectangle<int> (239, 38, 80, 20));
    EXPECT_EQ (e.maxFreqField.getBounds(), juce::Rectangle<int> (329, 10, 80, 20));
    EXPECT_EQ (e.masterTuningField.getBounds(), juce::Rectangle<int> (329, 10, 80, 20));
    EXPECT_EQ (e.latencyField.getBounds(), juce::Rectangle<int> (329, 38, 80, 20));
    EXPECT_EQ (e.monoToggleButton.getBounds(), juce::Rectangle<int> (419, 10, 80, 20));
    EXPECT_EQ (e.loadPresetButton.getBounds(), juce::Rectangle<int> (419, 38, 80, 20));
    EXPECT_EQ (e.freezeButton.getBounds(), juce::Rectangle<int> (509, 10, 80, 20));
    EXPECT_EQ (e.savePresetButton.getBounds(), juce::Rectangle<int> (509, 38, 80, 20));
    EXPECT_EQ (e.displayModeButton.getBounds(), juce::Rectangle<int> (599, 10, 80, 20));
    EXPECT_EQ (e.resetButton.getBounds(), juce::Rectangle<int> (599, 38, 80, 20));

    expectTexts ("Mono", "Freeze", "Widescreen", "Load", "Save", "Reset");

    for (auto* shown : std::initializer_list<juce::Component*> { (&e.minFreqField), &e.maxFreqField, &e.monoToggleButton,
                         &e.freezeButton, &e.displayModeButton, &e.settingsButton })
        EXPECT_TRUE (shown->isVisible()) << shown->getName();
    // Row-two buttons and the settings fields stay hidden until the settings panel opens, and the
    // exit cross shows only in full screen.
    for (auto* hidden : std::initializer_list<juce::Component*> { (&e.bufferSpeedField), &e.masterTuningField,
                          &e.maxWidthPixelField, &e.latencyField, &e.loadPresetButton, &e.savePresetButton,
                          &e.resetButton, &e.exitFullscreenButton })
        EXPECT_FALSE (hidden->isVisible()) << hidden->getName();

    EXPECT_EQ (e.settingsButton.getBounds(), juce::Rectangle<int> (689, 11, 18, 18));
    EXPECT_TRUE (e.versionLabelVisible);
    // The same 134 that computeGridPanelWidth gives with the settings panel open at this width.
    EXPECT_FLOAT_EQ (e.gridPanelWidth, 134.0f);
}

TEST_F (TopBarPlacement, TextsShortenAndTheVersionFlagTurnsWithTheWidth)
{
    struct Case
    {
        int width;
        bool wide;
        int slot, x0;
        const char* mono;
        const char* freeze;
        const char* display;
        const char* sidebarDisplay;
        bool version;
    };
    // The rows encode this rule: slots fill leftward from 35 px inside the right edge, three slots
    // in the narrow bar below 540 and five in the wide bar, each slot the floor of the room shared
    // out and capped at 58 narrow and 80 wide. For example, 594 wide gives (594 - 170 - 35 - 40) /
    // 5 = 69.8, so slot 69 and x0 = 594 - 35 - 385 = 174. Texts are single letters below 58 px,
    // short words from 58 and full words from 70, and the version flag turns on once x0 reaches
    // 239.
    const Case cases[] = {
        { 300, false, 25, 170, "M", "F", "W", "S", false },
        { 398, false, 57, 172, "M", "F", "W", "S", false },
        { 399, false, 58, 170, "Mono", "Freeze", "Wide", "Side", false },
        { 467, false, 58, 238, "Mono", "Freeze", "Wide", "Side", false },
        { 468, false, 58, 239, "Mono", "Freeze", "Wide", "Side", true },
        { 539, false, 58, 310, "Mono", "Freeze", "Wide", "Side", true },
        { 540, true, 59, 170, "Mono", "Freeze", "Wide", "Side", false },
        { 594, true, 69, 174, "Mono", "Freeze", "Wide", "Side", false },
        { 595, true, 70, 170, "Mono", "Freeze", "Widescreen", "Sidebar", false },
        { 645, true, 80, 170, "Mono", "Freeze", "Widescreen", "Sidebar", false },
        { 713, true, 80, 238, "Mono", "Freeze", "Widescreen", "Sidebar", false },
        { 714, true, 80, 239, "Mono", "Freeze", "Widescreen", "Sidebar", true },
        { 1200, true, 80, 725, "Mono", "Freeze", "Widescreen", "Sidebar", true },
    };

    for (const auto& c : cases)
    {
        // Tracing by width tags each failure with the row that caused it.
        SCOPED_TRACE (c.width);
        auto& e = editor();
        // Reset because the previous iteration ends in the sidebar layout.
        e.sidebarMode = false;
        resizeTo (c.width);

        EXPECT_EQ (e.wideTopBar, c.wide);
        // In the wide bar the min/max frequency fields hold columns 0 and 1, so the buttons start
        // at column 2.
        const int monoColumn = c.wide ? 2 : 0;
        EXPECT_EQ (e.monoToggleButton.getBounds(), slotAt (c.x0, c.slot, monoColumn, 10));
        EXPECT_EQ (e.freezeButton.getBounds(), slotAt (c.x0, c.slot, monoColumn + 1, 10));
        EXPECT_EQ (e.displayModeButton.getBounds(), slotAt (c.x0, c.slot, monoColumn + 2, 10));
        EXPECT_EQ (e.loadPresetButton.getBounds(), slotAt (c.x0, c.slot, monoColumn, 38));
        EXPECT_EQ (e.savePresetButton.getBounds(), slotAt (c.x0, c.slot, monoColumn + 1, 38));
        EXPECT_EQ (e.resetButton.getBounds(), slotAt (c.x0, c.slot, monoColumn + 2, 38));
        EXPECT_EQ (e.minFreqField.isVisible(), c.wide);
        // The buffer speed field shares the first field slot but shows only with the settings
        // panel open.
        EXPECT_FALSE (e.bufferSpeedField.isVisible());

        const bool longTexts = c.slot >= 58;
        expectTexts (c.mono, c.freeze, c.display, longTexts ? "Load" : "L", longTexts ? "Save" : "S",
                     longTexts ? "Reset" : "R");
        EXPECT_EQ (e.versionLabelVisible, c.version);

        // Only the display button's text is checked in the sidebar; the next iteration clears
        // sidebarMode before it resizes.
        e.sidebarMode = true;
        e.updateSidebarDisplayButtonPosition();
        EXPECT_EQ (e.displayModeButton.getButtonText(), c.sidebarDisplay);
    }
}

TEST_F (TopBarPlacement, FrozenButtonReadsUnfreezeFrom58Pixels)
{
    auto& e = editor();

    // Unfreeze needs the same 58 px slot as the other long texts: width 398 gives slot 57 and 399
    // gives 58.
    for (const auto& [width, text] : { std::pair { 398, "U" }, std::pair { 399, "Unfreeze" } })
    {
        resizeTo (width);
        e.isFrozen = true;
        e.updateFreezeButtonPosition();
        EXPECT_EQ (e.freezeButton.getButtonText(), text) << width;
    }
}

TEST_F (TopBarPlacement, SettingsPanelSwapsTheFieldsInTheWideBar)
{
    auto& e = editor();
    e.settingsPanelOpen = true;
    // The panel swaps the wide bar's fields: min/max frequency hide while the four settings fields
    // and the row-two buttons show in the same slots.
    e.adjustButtonAndTextboxPositions();

    for (auto* shown : std::initializer_list<juce::Component*> { (&e.bufferSpeedField), &e.masterTuningField,
                         &e.maxWidthPixelField, &e.latencyField, &e.loadPresetButton, &e.savePresetButton,
                         &e.resetButton, &e.monoToggleButton, &e.freezeButton, &e.displayModeButton })
        EXPECT_TRUE (shown->isVisible());
    EXPECT_FALSE (e.minFreqField.isVisible());
    EXPECT_FALSE (e.maxFreqField.isVisible());

    EXPECT_EQ (e.bufferSpeedField.getBounds(), juce::Rectangle<int> (239, 10, 80, 20));
    EXPECT_EQ (e.latencyField.getBounds(), juce::Rectangle<int> (329, 38, 80, 20));
    // Opening the panel leaves the grid panel width at its default of 134.
    EXPECT_FLOAT_EQ (e.computeGridPanelWidth(), 134.0f);
}

TEST_F (TopBarPlacement, NarrowBarHidesEveryFieldAndKeepsButtonVisibility)
{
    auto& e = editor();
    e.settingsPanelOpen = true;
    e.adjustButtonAndTextboxPositions(); // wide: Load, Save and Reset shown

    // Narrowing to 500 hides all six fields, while the row-two buttons keep the visibility the
    // open panel gave them; the narrow slot is 58 from x0 = 500 - 35 - 194 = 271.
    resizeTo (500);
    EXPECT_FALSE (e.wideTopBar);
    for (auto* field : { &e.minFreqField, &e.maxFreqField, &e.bufferSpeedField, &e.masterTuningField,
                         &e.maxWidthPixelField, &e.latencyField })
        EXPECT_FALSE (field->isVisible());
    EXPECT_TRUE (e.loadPresetButton.isVisible());
    EXPECT_TRUE (e.resetButton.isVisible());
    EXPECT_EQ (e.monoToggleButton.getBounds(), juce::Rectangle<int> (271, 10, 58, 20));
    // The narrow bar gives the grid panel 166, 32 more than the wide bar's 134.
    EXPECT_FLOAT_EQ (e.gridPanelWidth, 166.0f);
}

TEST_F (TopBarPlacement, FullScreenHidesTheTopBarAndShowsTheExitCross)
{
    auto& e = editor();
    // A zero top bar height hides every top bar control and the label arrow and shows the exit
    // cross 25 px inside the right edge (714 - 25 = 689).
    e.topBarHeight = 0;
    resizeTo (714, 600);

    for (auto* hidden : std::initializer_list<juce::Component*> { (&e.minFreqField), &e.maxFreqField, &e.bufferSpeedField,
                          &e.masterTuningField, &e.maxWidthPixelField, &e.latencyField, &e.monoToggleButton,
                          &e.freezeButton, &e.displayModeButton, &e.loadPresetButton, &e.savePresetButton,
                          &e.resetButton, &e.settingsButton, &e.labelPositionButton })
        EXPECT_FALSE (hidden->isVisible());

    EXPECT_TRUE (e.exitFullscreenButton.isVisible());
    EXPECT_EQ (e.exitFullscreenButton.getBounds(), juce::Rectangle<int> (689, 5, 20, 20));
    EXPECT_TRUE (e.versionLabelVisible);      // nothing visible to judge by: the flag keeps its value
    EXPECT_FLOAT_EQ (e.gridPanelWidth, -105.0f);

    // Cleared by hand to show that a resize with no top bar leaves the flag as set, even at 900
    // px, where the top bar would give x0 = 900 - 35 - 440 = 425 and turn it on.
    e.versionLabelVisible = false;
    resizeTo (900);
    EXPECT_FALSE (e.versionLabelVisible);
}
