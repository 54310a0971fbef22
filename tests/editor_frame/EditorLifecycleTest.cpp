/*
 * Checks the editor over its lifetime through the fixture: the size and paint it opens with, the
 * state its default parameters give, and that flags set in one session do not carry into the next.
 * It also checks that closing leaves the processor's members as they were set, and how saved bar
 * heights are limited by the window height. Each test starts with an editor the fixture's SetUp
 * has opened. Tests that change saved parameters close it first, set them and reopen, so the
 * constructor reads the new values.
 */
#include "tests/editor_frame/EditorFixture.h"

#include <cmath>

using draxlin::test::EditorFixture;

using EditorLifecycle = EditorFixture;

// The editor is painted into an offscreen image with no window on screen. The sampled point (357,
// 300) is the middle column of the 714 px window, inside the display area between the two 90 px
// bars, and must come out opaque black.
TEST_F (EditorLifecycle, OpensAtTheSavedDefaultSizeAndPaintsHeadless)
{
    EXPECT_EQ (editor().getWidth(), 714);
    EXPECT_EQ (editor().getHeight(), 595);
    EXPECT_TRUE (editor().isOpaque());

    const auto image = paintEditor();
    EXPECT_EQ (image.getPixelAt (357, 300).getARGB(), 0xFF000000u);
}

TEST_F (EditorLifecycle, DefaultParametersGiveTheInitialState)
{
    auto& e = editor();
    EXPECT_FALSE (e.sidebarMode);
    EXPECT_FALSE (e.isFrozen);
    EXPECT_EQ (e.topBarHeight, 90);
    EXPECT_EQ (e.bottomBarHeight, 90);
    EXPECT_TRUE (e.isMiniSpecActive);
    // The frequency range is held as base-10 logarithms, so raising 10 to them gives back Hz: 20
    // Hz to 20480 Hz.
    EXPECT_NEAR (std::pow (10.0f, e.logMinFrequency), 20.0f, 0.01f);
    EXPECT_NEAR (std::pow (10.0f, e.logMaxFrequency), 20480.0f, 1.0f);
    EXPECT_TRUE (e.labelPositionFlag);
    EXPECT_EQ (e.sidebarWidth, 120);
    EXPECT_FLOAT_EQ (e.sidebarOverlap, 25.0f);
    EXPECT_EQ (e.numColumnsSliderGroup.value, 27);
    EXPECT_EQ (e.numRowsSliderGroup.value, 50);
    EXPECT_FLOAT_EQ (e.alphaDecaySliderGroup.value, 0.95f);
    EXPECT_EQ (e.oscWindowSliderGroup.value, 8192);
    EXPECT_EQ (e.oscWindowSliderGroup.lastValue, -1);
    EXPECT_EQ (e.levelColorBuffers[6].red.size(), 100);
    EXPECT_EQ (e.overloadColorBuffer.blue.size(), 5);
    EXPECT_EQ (e.groupNoteLabels.size(), 10u);
    EXPECT_EQ (e.meterLastValidDb[3], -96.0f);

    // These readouts and value labels start fully transparent.
    for (auto* label : { &e.frequencyReadoutLabel, &e.levelReadoutLabel, &e.noteReadoutLabel,
                         &e.numColumnsValueLabel, &e.inputGainValueLabel })
        EXPECT_EQ (label->getAlpha(), 0.0f);

    EXPECT_EQ (e.monoToggleButton.getButtonText(), "Mono");
    EXPECT_EQ (e.colorOneButton.getName(), "Color One Button");
    EXPECT_EQ (e.labelPositionButton.getName(), "Label Position Arrow Button");
}

// Five rounds, each with a fresh editor: every flag is checked false, then all are set true before
// the close. A flag that survived into the next editor would fail the next round.
TEST_F (EditorLifecycle, ReopeningStartsFromTheInitialTransientState)
{
    for (int round = 0; round < 5; ++round)
    {
        SCOPED_TRACE (round);
        auto& e = editor();
        EXPECT_FALSE (e.isFrozen);
        EXPECT_FALSE (e.sidebarMode);
        EXPECT_FALSE (e.readoutPinned);
        EXPECT_FALSE (e.settingsPanelOpen);
        EXPECT_FALSE (e.colorPickerOpen);
        EXPECT_FALSE (e.numericPitchMode);
        EXPECT_FALSE (e.selectionBandLocked);

        e.isFrozen = e.sidebarMode = e.readoutPinned = e.settingsPanelOpen = true;
        e.colorPickerOpen = e.numericPitchMode = e.selectionBandLocked = true;
        closeEditor();
        openEditor();
    }
}

// The 820 x 610 parameters are written by the setSize call, which saves the size on every resize.
// The close itself must not change them or the processor's monoActive and headphoneMode flags.
TEST_F (EditorLifecycle, ClosingWritesNoParameterAndLeavesTheProcessorAlone)
{
    editor().setSize (820, 610);
    processor->monoActive = true;
    processor->headphoneMode = false;
    closeEditor();

    EXPECT_EQ (intParameter ("guiWidthState"), 820);
    EXPECT_EQ (intParameter ("guiHeightState"), 610);
    EXPECT_TRUE (processor->monoActive.load());
    EXPECT_FALSE (processor->headphoneMode.load());
}

TEST_F (EditorLifecycle, SavedBarHeights)
{
    struct Case
    {
        const char* name;
        int topBar, bottomBar;
        int expectedTop, expectedBottom;
    };
    // At the 595 px default height the bars must leave at least 120 px of display. A bottom bar of
    // 1000 becomes 595 - 90 - 120 = 385. A top bar above 475 is cut to 595 - 120 = 475, which
    // leaves nothing for the bottom bar, so it becomes 0. A top bar of 0 is full screen.
    const Case cases[] = {
        { "defaults", 90, 90, 90, 90 },
        { "full screen", 0, 90, 0, 90 },
        { "bottom bar limited to the room left", 90, 1000, 90, 385 },
        { "top bar leaving exactly 120 px", 475, 90, 475, 0 },
        { "top bar limited to leave the display 120 px", 500, 90, 475, 0 },
        { "top bar far beyond the window", 10000, 90, 475, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The editor is closed before the parameters are set, so the next constructor reads the
        // new saved heights.
        closeEditor();
        setParameter ("topBar", c.topBar);
        setParameter ("bottomBar", c.bottomBar);
        openEditor();

        auto& e = editor();
        EXPECT_EQ (e.topBarHeight, c.expectedTop);
        EXPECT_EQ (e.bottomBarHeight, c.expectedBottom);
        EXPECT_EQ (e.exitFullscreenButton.isVisible(), c.expectedTop == 0);
        EXPECT_EQ (e.settingsButton.isVisible(), c.expectedTop != 0);
        if (c.expectedTop == 0)
        {
            // In full screen the exit button sits 5 px from the top and 5 px in from the right
            // edge: 714 - 5 - 20 = 689.
            EXPECT_EQ (e.exitFullscreenButton.getBounds(), juce::Rectangle<int> (689, 5, 20, 20));
        }
        // Painted only so each limited layout is drawn once; nothing is compared.
        paintEditor();
    }
}
