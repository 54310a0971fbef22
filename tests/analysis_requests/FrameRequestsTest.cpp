/*
 * Each test raises one editor request, usually a flag, sometimes after setting fields, processor
 * state or parameters, then calls tick() to run a frame. It then checks that the frame cleared the
 * flag and what it wrote into the fields, the text editors, the parameters and the processor.
 * Parameters are read and written by string id through the fixture's value and setValue. Some
 * requests are carried out only by a live frame, so the frozen ticks around them are part of the
 * setup, and the order of ticks matters.
 */
#include "tests/analysis_frame/AnalysisFrameFixture.h"

// The one-shot requests, each seen through the frame that carries it out.
// The audio is stopped, so every tick runs one (silent) frame.

namespace draxlin::test
{
namespace
{
class FrameRequests : public AnalysisFrameFixture
{
protected:
    // Wraps getText so each check compares a field's text directly with a string literal.
    juce::String text (const juce::TextEditor& field) { return field.getText(); }
};

TEST_F (FrameRequests, FirstFrameSizesTheBandFromTheDisplayHeight)
{
    // These asserts pin the inputs that the expected half height is derived from: 595 less two
    // 90-pixel bars leaves 415, and 415 / 8 in integer division is 51. A different fixture size
    // fails here rather than at the band check.
    ASSERT_EQ (editor().getHeight(), 595);
    ASSERT_EQ (editor().topBarHeight, 90);
    ASSERT_EQ (editor().bottomBarHeight, 90);
    tick();
    EXPECT_TRUE (editor().selectionBandInitialized);
    EXPECT_EQ (editor().selectionBandHalfHeight, 51); // (595 - 180) / 8

    // Later frames leave it alone.
    editor().selectionBandHalfHeight = 30;
    tick();
    EXPECT_EQ (editor().selectionBandHalfHeight, 30);
}

TEST_F (FrameRequests, ResetRestoresDefaultsAndEndsWithTheLabelTail)
{
    auto& e = editor();
    // Every value below starts away from its default, so each later check shows that the reset
    // wrote it rather than that it was already there.
    e.setSize (900, 700);
    e.bufferSpeed = 7;
    processor->masterTuningHz = 432;
    processor->monoActive.store (true);
    processor->headphoneMode.store (false);
    e.colorOneRgb = { 1, 2, 3 };
    e.isOscNormalized = e.isOscMidSideActive = true;
    setValue ("isOscNormalized", true);
    setValue ("frequencyLabels", false);
    setValue ("gridLines", true);
    setValue ("minFreq", 100);
    setValue ("latencySamples", 1024);
    e.logMinFrequency = 2.0f;

    // The flag is consumed by the next frame, so this one tick must carry out the whole reset,
    // from the window size to the label fades.
    e.resetRequest = true;
    tick();

    EXPECT_FALSE (e.resetRequest);
    EXPECT_EQ (text (e.minFreqField), "20");
    EXPECT_EQ (text (e.maxFreqField), "20480");
    EXPECT_EQ (text (e.bufferSpeedField), "50");
    EXPECT_EQ (text (e.masterTuningField), "440");
    EXPECT_EQ (text (e.maxWidthPixelField), "8");
    EXPECT_EQ (text (e.latencyField), "16384");
    EXPECT_EQ (e.bufferSpeed, 50);
    EXPECT_EQ (processor->masterTuningHz, 440);
    EXPECT_EQ (processor->requestedLatency.load(), 16384);
    EXPECT_EQ (processor->getLatencySamples(), 16384);
    // The display range is held as base-10 logs: log10(20) is about 1.30103 and log10(20480) about
    // 4.31133, matching the min and max fields.
    EXPECT_FLOAT_EQ (e.logMinFrequency, 1.30103f);
    EXPECT_FLOAT_EQ (e.logMaxFrequency, 4.3113298f);
    EXPECT_EQ (value ("minFreq"), 20.0);
    EXPECT_EQ (value ("maxFreq"), 20480.0);
    EXPECT_FALSE (processor->monoActive.load());

    // The 900 by 700 size set above returns to 714 by 595, and the size parameters hold the same
    // numbers.
    EXPECT_EQ (e.getWidth(), 714);
    EXPECT_EQ (e.getHeight(), 595);
    EXPECT_EQ (value ("guiWidthState"), 714.0);
    EXPECT_EQ (value ("guiHeightState"), 595.0);
    EXPECT_EQ (e.topBarHeight, 90);
    EXPECT_EQ (e.bottomBarHeight, 90);
    EXPECT_EQ (value ("topBar"), 90.0);
    EXPECT_EQ (value ("bottomBar"), 90.0);

    EXPECT_EQ (e.colorOneRgb, (std::vector<juce::uint8> { 255, 0, 255 }));
    EXPECT_EQ (e.colorTwoRgb, (std::vector<juce::uint8> { 255, 0, 0 }));
    EXPECT_EQ (value ("c1_g"), 0.0);
    EXPECT_EQ (value ("c2ButtonColor_r"), 255.0);
    EXPECT_TRUE (e.resetInitColorSlider);
    EXPECT_TRUE (static_cast<bool> (processor->valueTreeState.getParameterAsValue ("resetInitColorSlider").getValue()));

    EXPECT_FALSE (e.isOscNormalized);
    EXPECT_FALSE (e.isOscMidSideActive);
    EXPECT_EQ (value ("isOscNormalized"), 0.0);

    // Label tail: frequency labels fade in from 0, grid lines fade out from 1,
    // the headphone mode is on again.
    // (The same tick's fade has already taken its first step from 0.)
    EXPECT_EQ (value ("frequencyLabels"), 1.0);
    EXPECT_NEAR (e.frequencyLabelsAlpha, 0.15f, 1.0e-6f);
    EXPECT_EQ (e.frequencyLabelsTargetAlpha, 1.0f);
    EXPECT_TRUE (e.frequencyLabelsFading);
    EXPECT_EQ (value ("gridLines"), 0.0);
    EXPECT_EQ (e.gridLinesTargetAlpha, 0.0f);
    EXPECT_TRUE (e.gridLinesFading);
    EXPECT_TRUE (processor->headphoneMode.load());
    EXPECT_EQ (value ("headphoneModeActive"), 1.0);

    // The sliders take their defaults through their asynchronous handlers.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_EQ (e.slopeWeightSlider.getValue(), 4.5);
    EXPECT_EQ (e.oscWindowSliderGroup.slider.getValue(), 8192.0);
    EXPECT_EQ (e.numColumnsSliderGroup.slider.getValue(), 27.0);
}

TEST_F (FrameRequests, PresetPullTakesTheParametersButNotTheRange)
{
    auto& e = editor();
    tick();
    // Read after one frame, so the comparison at the end sees the range the display settled on.
    const float rangeBefore = e.logMinFrequency;

    // What a preset file just put into the parameters.
    setValue ("bufferSpeed", 12);
    setValue ("latencySamples", 2048);
    // Far more than the window holds, so the frame has to limit the bottom bar to the 385 checked
    // below.
    setValue ("bottomBar", 5000);
    setValue ("frequencyLabels", false);
    setValue ("gridLines", true);
    // The preset turns headphone mode off, yet the checks below expect it on after the frame, as
    // they do after a reset.
    setValue ("headphoneModeActive", false);
    setValue ("minFreq", 100);
    setValue ("isOscFilledIn", true);
    setValue ("isMiniSpecActive", false);
    setValue ("c1_r", 10);
    setValue ("c1_g", 20);
    setValue ("c1_b", 30);

    e.presetLoadPending = true;
    tick();

    EXPECT_FALSE (e.presetLoadPending);
    EXPECT_EQ (e.bufferSpeed, 12);
    EXPECT_EQ (text (e.bufferSpeedField), "12");
    EXPECT_EQ (processor->requestedLatency.load(), 2048);
    EXPECT_EQ (processor->getLatencySamples(), 2048);
    EXPECT_EQ (e.bottomBarHeight, 385); // 595 - 90 - 120
    EXPECT_TRUE (e.isOscFilledIn);
    EXPECT_FALSE (e.isMiniSpecActive);
    EXPECT_EQ (e.colorOneRgb, (std::vector<juce::uint8> { 10, 20, 30 }));

    // Fading in from 0 and out from 1; the same tick's fade took one step.
    EXPECT_EQ (value ("frequencyLabels"), 1.0);
    EXPECT_NEAR (e.frequencyLabelsAlpha, 0.15f, 1.0e-6f);
    EXPECT_EQ (value ("gridLines"), 0.0);
    // Both fades move 0.15 in the frame that starts them: the labels go from 0 to 0.15 and the
    // grid lines from 1 to 0.85.
    EXPECT_NEAR (e.gridLinesAlpha, 0.85f, 1.0e-6f);
    EXPECT_TRUE (processor->headphoneMode.load());
    EXPECT_EQ (value ("headphoneModeActive"), 1.0);

    // The range parameter holds the preset's value; the display keeps its own.
    EXPECT_EQ (value ("minFreq"), 100.0);
    EXPECT_EQ (e.logMinFrequency, rangeBefore);
}

TEST_F (FrameRequests, PresetTopBarIsLimitedToTheWindow)
{
    setValue ("topBar", 5000);
    editor().presetLoadPending = true;
    tick();
    // The top bar is held at 595 less 120, and the bottom bar drops to 0, so 120 pixels stay free
    // for the display.
    EXPECT_EQ (editor().topBarHeight, 595 - 120);
    EXPECT_EQ (editor().bottomBarHeight, 0);
}

TEST_F (FrameRequests, FullScreenInAndOutWritesBothBars)
{
    auto& e = editor();
    tick();
    // Freeze, pin, lock and logo-dot state are all set first, so the checks can show which of them
    // entering full screen clears and which ones leaving brings back.
    e.isFrozen = true;
    e.readoutPinned = true;
    e.selectionBandLocked = true;
    e.logoDotPressed = true;
    e.enterFullscreenRequest = true;
    tick();

    EXPECT_EQ (e.topBarHeight, 0);
    EXPECT_EQ (value ("topBar"), 0.0);
    EXPECT_EQ (value ("bottomBar"), 90.0); // it fitted with the top bar: not cut
    EXPECT_FALSE (e.isFrozen);
    EXPECT_FALSE (e.readoutPinned);
    EXPECT_FALSE (e.selectionBandLocked);
    EXPECT_FALSE (e.enterFullscreenRequest);
    EXPECT_FALSE (e.logoDotPressed);
    EXPECT_FALSE (e.freezeButton.isVisible());
    EXPECT_TRUE (e.exitFullscreenButton.isVisible());
    EXPECT_FALSE (e.settingsButton.isVisible());
    // The frame that entered was a live one over the taller display area.
    EXPECT_EQ (e.pixelRows.size(), static_cast<size_t> (2 * (595 - 90)));

    // Leaving puts the 90-pixel top bar back, raises fullscreenExitedNotice and swaps the button
    // visibility back.
    e.exitFullscreenRequest = true;
    tick();
    EXPECT_EQ (e.topBarHeight, 90);
    EXPECT_EQ (value ("topBar"), 90.0);
    EXPECT_EQ (value ("bottomBar"), 90.0);
    EXPECT_TRUE (e.selectionBandLocked); // restored; the pin is not
    EXPECT_FALSE (e.readoutPinned);
    EXPECT_TRUE (e.fullscreenExitedNotice);
    EXPECT_FALSE (e.levelReadoutLabel.isVisible());
    EXPECT_TRUE (e.freezeButton.isVisible());
    EXPECT_TRUE (e.settingsButton.isVisible());
    EXPECT_FALSE (e.exitFullscreenButton.isVisible());
    EXPECT_FALSE (e.exitFullscreenRequest);
}

TEST_F (FrameRequests, LeavingFullScreenCutsABottomBarThatNoLongerFits)
{
    auto& e = editor();
    // In a 400-pixel window the bottom bar, dragged to 280 in full screen, no longer fits with the
    // 90-pixel top bar back. It is cut to 400 less 210, which is 90 plus the same 120 kept free in
    // the top-bar test.
    e.setSize (714, 400);
    e.enterFullscreenRequest = true;
    tick();
    e.bottomBarHeight = 280; // dragged while in full screen
    e.exitFullscreenRequest = true;
    tick();
    EXPECT_EQ (e.bottomBarHeight, 190); // 400 - 210
    EXPECT_EQ (value ("bottomBar"), 190.0);
}

TEST_F (FrameRequests, BandRescaleIsAppliedOnceWithinItsLimits)
{
    struct Case
    {
        int halfHeight;
        float scale;
        int expected;
    };
    // The half height is multiplied by 1 plus the scale. 51 × 1.25 = 63.75 gives 63, 500 × 1.5 =
    // 750 is held at 595, and 10 × 0.5 = 5 is raised to 595 / 64 = 9.
    const Case cases[] = {
        { 51, 0.25f, 63 },
        { 500, 0.5f, 595 },     // held at the editor height
        { 10, -0.5f, 595 / 64 } // held at height / 64
    };

    auto& e = editor();
    tick();
    for (const auto& c : cases)
    {
        e.selectionBandHalfHeight = c.halfHeight;
        e.selectionBandScale = c.scale;
        e.selectionBandScaleRequest = true;
        tick();
        EXPECT_EQ (e.selectionBandHalfHeight, c.expected) << c.halfHeight << " " << c.scale;
        EXPECT_FALSE (e.selectionBandScaleRequest);
        // A further tick with the flag already cleared must not change the value, so the rescale
        // runs once per request.
        tick();
        EXPECT_EQ (e.selectionBandHalfHeight, c.expected);
    }
}

TEST_F (FrameRequests, BandRescaleIsNotRepeatedByFrozenFrames)
{
    // A request raised, then the display frozen again before the frame: the
    // replayed frames must not rescale the band over and over.
    auto& e = editor();
    tick();
    e.isFrozen = true;
    tick(); // capture
    tick(); // replay
    e.selectionBandHalfHeight = 40;
    e.selectionBandScale = 0.25f;
    e.selectionBandScaleRequest = true;
    // Five ticks while frozen: the expected 50 is 40 × 1.25 applied a single time, whereas each
    // repeat by a replayed frame would raise it further.
    for (int i = 0; i < 5; ++i)
        tick();
    EXPECT_EQ (e.selectionBandHalfHeight, 50);
}

TEST_F (FrameRequests, LayoutSwitchIsCarriedOutInTheNextLiveFrame)
{
    auto& e = editor();
    tick();
    // Mono, freeze and the hint text are set so the checks can show that the layout switch clears
    // all three.
    processor->monoActive.store (true);
    e.isFrozen = true;
    e.sidebarHintText = "hint";
    e.displayModeRequest = true;
    tick();

    EXPECT_TRUE (e.sidebarMode);
    EXPECT_FALSE (e.displayModeRequest);
    EXPECT_FALSE (e.isFrozen);
    EXPECT_FALSE (processor->monoActive.load());
    EXPECT_TRUE (e.layoutChangedNotice);
    EXPECT_TRUE (e.sidebarHintText.isEmpty());

    // A second request switches back, so the flag toggles the mode rather than setting it.
    e.displayModeRequest = true;
    tick();
    EXPECT_FALSE (e.sidebarMode);
}
} // namespace
} // namespace draxlin::test
