/*
 * Checks that a state the host restores into the processor is copied into the open editor and the
 * processor on the next tick. `stateWith` builds a saved state from a separate processor with only
 * the listed parameters changed. `restore` loads that state and confirms the processor's
 * `stateRestored` flag is raised. Each test then calls `tick()`, which performs the re-read and
 * lowers the flag. The tests cover copied settings, fades already under way, range snapping, bar
 * limits, field text, and restores that arrive with no window open or during a re-read.
 */
#include "AnalysisFrameFixture.h"

using namespace draxlin::test;

namespace
{
// The host's saved state of a processor whose parameters were set to `values`.
juce::MemoryBlock stateWith (const std::vector<std::pair<const char*, juce::var>>& values)
{
    // A fresh processor keeps its default for every parameter not named in `values`, so the saved
    // state also carries those defaults.
    DRAXLINAudioProcessor source;
    for (const auto& [id, v] : values)
        source.valueTreeState.getParameterAsValue (id).setValue (v);
    juce::MemoryBlock state;
    source.getStateInformation (state);
    return state;
}
} // namespace

class StateReread : public AnalysisFrameFixture
{
protected:
    // The assertion confirms the flag is raised before any tick, so the test's next `tick()` is
    // the one that performs the re-read.
    void restore (const std::vector<std::pair<const char*, juce::var>>& values)
    {
        const auto state = stateWith (values);
        processor->setStateInformation (state.getData(), static_cast<int> (state.getSize()));
        ASSERT_TRUE (processor->stateRestored.load());
    }
};

TEST_F (StateReread, CopiesTheRestoredSettingsIntoTheEditorAndTheProcessor)
{
    auto& e = editor();
    // Widens both slider ranges so the restored 0.3 and -10 fall inside them; a juce::Slider
    // clamps its value to its range.
    e.brightnessFloorSlider.setRange (0.0, 1.0, 0.0);
    e.dynamicRangeSlider.setRange (-16.0, -1.0, 0.0);
    // These three flags are saved before the restore, which writes their opposites, so the test
    // can show the re-read leaves them unchanged.
    const bool miniSpecBefore = e.isMiniSpecActive;
    const bool filledBefore = e.isOscFilledIn;
    const bool rmsBefore = e.showRmsTextValues;

    restore ({ { "guiWidthState", 800 }, { "guiHeightState", 640 }, { "topBar", 60 }, { "bottomBar", 100 },
               { "c1_r", 10 }, { "c1_g", 20 }, { "c1_b", 30 }, { "c2_r", 40 }, { "c2_g", 50 }, { "c2_b", 60 },
               { "c1ButtonColor_r", 1 }, { "c1ButtonColor_g", 2 }, { "c1ButtonColor_b", 3 },
               { "c2ButtonColor_r", 4 }, { "c2ButtonColor_g", 5 }, { "c2ButtonColor_b", 6 },
               { "minFreq", 100.0 }, { "maxFreq", 10000.0 }, { "bufferSpeed", 20 }, { "masterTuning", 432 },
               { "maxWidthPixel", 12 }, { "latencySamples", 2048 }, { "monoButton", true },
               { "brightnessFloorSliderValue", 0.3 }, { "brightnessFloor", 0.3 },
               { "dynamicRangeSliderValue", -10.0 }, { "dynamicRange", 0.0009765625 }, { "dynamicRangeDB", -60.0 },
               { "targetFrequencyLabelsAlpha", 1.0 }, { "currentFrequencyLabelsAlpha", 0.4 },
               { "lcrLabels", true }, { "targetLCRLabelsAlpha", 0.0 }, { "currentLCRLabelsAlpha", 0.7 }, { "lcrActive", false },
               { "targetGridLinesAlpha", 1.0 }, { "currentGridLinesAlpha", 0.2 },
               { "targetOscGridLinesAlpha", 0.0 }, { "currentOscGridLinesAlpha", 0.6 },
               { "headphoneModeActive", false },
               { "isMiniSpecActive", ! miniSpecBefore }, { "isOscFilledIn", ! filledBefore }, { "showRMS_TextValues", ! rmsBefore } });
    // This single tick performs the whole re-read; the checks below also confirm it cleared
    // `stateRestored`.
    tick();

    EXPECT_FALSE (processor->stateRestored.load());
    EXPECT_EQ (e.getWidth(), 800);
    EXPECT_EQ (e.getHeight(), 640);
    EXPECT_EQ (e.topBarHeight, 60);
    EXPECT_EQ (e.bottomBarHeight, 100);
    EXPECT_EQ (e.colorOneRgb, (std::vector<juce::uint8> { 10, 20, 30 }));
    EXPECT_EQ (e.colorTwoRgb, (std::vector<juce::uint8> { 40, 50, 60 }));
    EXPECT_EQ (e.colorOneButtonRgb, (std::vector<juce::uint8> { 1, 2, 3 }));
    EXPECT_EQ (e.colorTwoButtonRgb, (std::vector<juce::uint8> { 4, 5, 6 }));
    // The log-scale limits follow the restored range: log10(100) = 2 and log10(10000) = 4.
    EXPECT_FLOAT_EQ (e.logMinFrequency, 2.0f);
    EXPECT_FLOAT_EQ (e.logMaxFrequency, 4.0f);
    // The fields show whole hertz.
    EXPECT_EQ (e.minFreqField.getText(), "100");
    EXPECT_EQ (e.maxFreqField.getText(), "10000");
    EXPECT_EQ (e.bufferSpeed, 20);
    EXPECT_EQ (processor->masterTuningHz, 432);
    EXPECT_EQ (e.maxWidthPixel, 12);
    EXPECT_EQ (processor->requestedLatency.load(), 2048);
    // The requested latency is checked both as stored and as the latency the processor reports to
    // the host.
    EXPECT_EQ (processor->getLatencySamples(), 2048);
    EXPECT_EQ (e.bufferSpeedField.getText(), "20");
    EXPECT_EQ (e.masterTuningField.getText(), "432");
    EXPECT_EQ (e.maxWidthPixelField.getText(), "12");
    EXPECT_EQ (e.latencyField.getText(), "2048");
    EXPECT_TRUE (processor->monoActive.load());
    EXPECT_NEAR (e.brightnessFloorSlider.getValue(), 0.3, 1.0e-6);
    EXPECT_FLOAT_EQ (e.brightnessFloorValue, 0.3f);
    EXPECT_NEAR (e.dynamicRangeSlider.getValue(), -10.0, 1.0e-6);
    EXPECT_FLOAT_EQ (e.dynamicRangeLinear, 0.0009765625f);
    EXPECT_FLOAT_EQ (e.dynamicRangeDb, -60.0f);
    EXPECT_FLOAT_EQ (e.frequencyLabelsTargetAlpha, 1.0f);
    EXPECT_FLOAT_EQ (e.frequencyLabelsAlpha, 0.4f);
    EXPECT_TRUE (e.lcrLabelsEnabled);
    EXPECT_FLOAT_EQ (e.lcrLabelsTargetAlpha, 0.0f);
    EXPECT_FLOAT_EQ (e.lcrLabelsAlpha, 0.7f);
    EXPECT_EQ (e.lcrActive, 0);
    EXPECT_FLOAT_EQ (e.gridLinesTargetAlpha, 1.0f);
    EXPECT_FLOAT_EQ (e.gridLinesAlpha, 0.2f);
    EXPECT_FLOAT_EQ (e.oscGridLinesTargetAlpha, 0.0f);
    EXPECT_FLOAT_EQ (e.oscGridLinesAlpha, 0.6f);
    EXPECT_FALSE (processor->headphoneMode.load());
    EXPECT_EQ (e.gridPanelOrigin, juce::Point<float> (95.0f, 36.0f));
    EXPECT_EQ (e.gridPanelHeight, 24.0f);

    // Left as the open window had them.
    EXPECT_EQ (e.isMiniSpecActive, miniSpecBefore);
    EXPECT_EQ (e.isOscFilledIn, filledBefore);
    EXPECT_EQ (e.showRmsTextValues, rmsBefore);
}

TEST_F (StateReread, AFadeUnderWayKeepsRunningTowardTheRestoredTarget)
{
    auto& e = editor();
    // Sets up a fade rising from 0 toward 1, then restores a target of 0 and a current value of
    // 0.5 while it is still running.
    e.gridLinesAlpha = 0.0f;
    e.gridLinesTargetAlpha = 1.0f;
    e.gridLinesFading = true;

    restore ({ { "targetGridLinesAlpha", 0.0 }, { "currentGridLinesAlpha", 0.5 } });
    tick();
    EXPECT_TRUE (e.gridLinesFading) << "the re-read leaves the fading flags alone";
    EXPECT_EQ (e.gridLinesTargetAlpha, 0.0f);

    int ticks = 0;
    // The 100-tick cap makes a fade that never finishes fail the test instead of hanging it.
    while (e.gridLinesFading && ticks < 100)
    {
        tick();
        ++ticks;
    }
    EXPECT_FALSE (e.gridLinesFading);
    // The fade ends near the restored target of 0, not the earlier target of 1.
    EXPECT_LT (e.gridLinesAlpha, 0.01f);
}

TEST_F (StateReread, SnapsTheRangeNearItsLimitsAndLimitsTheBottomBar)
{
    struct Case
    {
        double minFreq, maxFreq;
        double expectedMinParameter, expectedMaxParameter;
        float expectedLogMin, expectedLogMax;
    };
    // 21.7 and 20479.5 lie close to the 20 Hz and 20480 Hz limits, so they snap onto them. 22 and
    // 20478 are left as they are. 35.9 keeps its fraction in the parameter, but the display maps
    // 35 Hz.
    const Case cases[] = {
        { 21.7, 20479.5, 20.0, 20480.0, std::log10 (20.0f), std::log10 (20480.0f) },
        { 35.9, 15000.0, 35.9, 15000.0, std::log10 (35.0f), std::log10 (15000.0f) }, // the display drops the fraction
        { 22.0, 20478.0, 22.0, 20478.0, std::log10 (22.0f), std::log10 (20478.0f) },
    };
    for (const auto& c : cases)
    {
        // A bottom bar of 5000 cannot fit: in the default 595-pixel window with a 90-pixel top
        // bar, it is limited to 595 - 90 - 120 = 385.
        restore ({ { "minFreq", c.minFreq }, { "maxFreq", c.maxFreq }, { "bottomBar", 5000 } });
        tick();
        EXPECT_NEAR (value ("minFreq"), c.expectedMinParameter, 1.0e-3) << c.minFreq;
        EXPECT_NEAR (value ("maxFreq"), c.expectedMaxParameter, 1.0e-3) << c.maxFreq;
        EXPECT_FLOAT_EQ (editor().logMinFrequency, c.expectedLogMin) << c.minFreq;
        EXPECT_FLOAT_EQ (editor().logMaxFrequency, c.expectedLogMax) << c.maxFreq;
        EXPECT_EQ (editor().bottomBarHeight, 595 - 90 - 120) << "the display keeps 120 pixels";
    }
}

// A host or automation may write a fraction. The fields show the whole hertz
// that the display maps (a narrow field would show only the fraction's tail);
// the parameters keep what was restored.
TEST_F (StateReread, TheFrequencyFieldsShowWholeHertz)
{
    struct Case
    {
        double minFreq, maxFreq;
        const char* minText;
        const char* maxText;
    };
    // The fields drop the fraction rather than rounding it, so 15000.75 shows "15000" and 1000.5
    // shows "1000".
    const Case cases[] = {
        { 4429.1298828125, 15000.75, "4429", "15000" },
        { 300.0, 20480.0, "300", "20480" },
        { 35.9, 1000.5, "35", "1000" },
    };
    for (const auto& c : cases)
    {
        restore ({ { "minFreq", c.minFreq }, { "maxFreq", c.maxFreq } });
        tick();
        EXPECT_EQ (editor().minFreqField.getText(), c.minText);
        EXPECT_EQ (editor().maxFreqField.getText(), c.maxText);
        // The parameters still hold the fractional values; only the field text is cut to whole
        // hertz.
        EXPECT_NEAR (value ("minFreq"), c.minFreq, 1.0e-3);
        EXPECT_NEAR (value ("maxFreq"), c.maxFreq, 1.0e-3);
    }
}

TEST_F (StateReread, ATopBarWithoutRoomClosesTheBottomBarInsteadOfMakingItNegative)
{
    // A 560-pixel top bar in the 595-pixel window leaves 35 pixels, less than the 90-pixel bottom
    // bar asks for, so the bottom bar is set to 0.
    restore ({ { "topBar", 560 }, { "bottomBar", 90 } });
    tick();
    EXPECT_EQ (editor().topBarHeight, 560);
    EXPECT_EQ (editor().bottomBarHeight, 0);
    tick(); // a frame with a display area of 35 pixels
    // 35 display pixels at two rows per pixel give 70 records.
    EXPECT_EQ (editor().pixelRows.size(), 70u);
}

TEST_F (StateReread, ARestoreWithNoWindowOpenIsTakenUpByTheNextWindow)
{
    closeEditor();
    // With no editor open, nothing consumes the restore. The flag stays raised through
    // `openEditor()` and is only taken up by the new window's first tick.
    restore ({ { "bufferSpeed", 77 } });
    openEditor();
    EXPECT_TRUE (processor->stateRestored.load());
    tick();
    EXPECT_EQ (editor().bufferSpeed, 77);
    EXPECT_FALSE (processor->stateRestored.load());
}

// The host restores a second state while the re-read of the first one runs
// (here: as the re-read resizes the window). The second restore is read too,
// on the next tick, instead of being taken as read already.
TEST_F (StateReread, ARestoreThatLandsDuringTheRereadIsReadOnTheNextTick)
{
    // A listener that injects a second restore from inside the first re-read, on the first resize.
    // `pending` makes it fire only once.
    struct RestoreOnResize : juce::ComponentListener
    {
        RestoreOnResize (DRAXLINAudioProcessor& p, juce::MemoryBlock b) : processor (p), block (std::move (b)) {}
        void componentMovedOrResized (juce::Component&, bool, bool wasResized) override
        {
            if (wasResized && pending)
            {
                pending = false;
                processor.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
            }
        }
        DRAXLINAudioProcessor& processor;
        juce::MemoryBlock block;
        bool pending = true;
    };
    RestoreOnResize second (*processor, stateWith ({ { "guiWidthState", 1000 }, { "guiHeightState", 700 } }));

    // The first state changes the window size, so the re-read during the next tick resizes the
    // editor and triggers the listener.
    restore ({ { "guiWidthState", 800 }, { "guiHeightState", 600 } });
    editor().addComponentListener (&second);
    tick();
    // The listener is removed right after that tick, so later resizes do not reach it.
    editor().removeComponentListener (&second);
    ASSERT_FALSE (second.pending) << "the second restore landed during the re-read";

    // The second state must be read on this tick. If the first re-read had lowered the flag after
    // the second restore raised it, the window would stay at 800 x 600.
    tick();
    EXPECT_EQ (editor().getWidth(), 1000);
    EXPECT_EQ (editor().getHeight(), 700);
    EXPECT_FALSE (processor->stateRestored.load());
}
