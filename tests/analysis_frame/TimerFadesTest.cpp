/*
 * Drives the editor's timer one tick at a time through the fixture and checks the fades and
 * countdowns it runs. These are label and grid-line alpha fades that copy each step into a host
 * parameter, hover-label and exit-button ramps that follow the fade colour target, the legend
 * hint's half-second timeout, the focus grab's tick count and the mono button's layout rule. Each
 * test sets editor fields directly, ticks, then reads fields and parameters back. The fixture's
 * platform clock lets the legend test place time exactly. The last test calls the free activity
 * counter alone, with no editor.
 */
#include "AnalysisFrameFixture.h"

#include "editor/analysis/TimerFades.h"

#include <limits>

using namespace draxlin::test;

using TimerFades = AnalysisFrameFixture;

TEST_F (TimerFades, LabelAndGridLineFadesRunTheirTicksAndWriteTheirParameters)
{
    // One fade: how to start it, the flag that ends it, the alpha it moves, the parameter that
    // mirrors that alpha, and the tick count and end value expected.
    struct Case
    {
        const char* name;
        std::function<void (Editor&)> start;
        std::function<bool (Editor&)> fading;
        std::function<float (Editor&)> alpha;
        const char* parameter;
        int expectedTicks;
        float expectedAlpha;     // exactly, or within 1e-3 when not snapped
        bool snapped;
    };
    // All cases run in turn on one editor, so a case inherits whatever the earlier ones left, such
    // as the lcrLabels value. The switched-off L/C/R case starts at 0.5 and so finishes in 25
    // ticks instead of 29. The two grid fades end without snapping, and their ends mirror each
    // other: 1 - 0.99103 = 0.00897.
    const Case cases[] = {
        { "frequency labels fading in",
          [] (Editor& e) { e.frequencyLabelsAlpha = 0.0f; e.frequencyLabelsTargetAlpha = 1.0f; e.frequencyLabelsFading = true; },
          [] (Editor& e) { return e.frequencyLabelsFading; }, [] (Editor& e) { return e.frequencyLabelsAlpha; },
          "currentFrequencyLabelsAlpha", 29, 1.0f, true },
        { "frequency labels fading out",
          [] (Editor& e) { e.frequencyLabelsAlpha = 1.0f; e.frequencyLabelsTargetAlpha = 0.0f; e.frequencyLabelsFading = true; },
          [] (Editor& e) { return e.frequencyLabelsFading; }, [] (Editor& e) { return e.frequencyLabelsAlpha; },
          "currentFrequencyLabelsAlpha", 29, 0.0f, true },
        { "L/C/R labels switched on with room",
          [this] (Editor& e) { setValue ("lcrLabels", true); e.lcrActive = 1; e.lcrLabelsAlpha = 0.0f; e.lcrLabelsTargetAlpha = 1.0f; e.lcrLabelsFading = true; },
          [] (Editor& e) { return e.lcrLabelsFading; }, [] (Editor& e) { return e.lcrLabelsAlpha; },
          "currentLCRLabelsAlpha", 29, 1.0f, true },
        { "L/C/R labels losing their room decay instead",
          [this] (Editor& e) { setValue ("lcrLabels", true); e.lcrActive = 0; e.lcrLabelsAlpha = 1.0f; e.lcrLabelsTargetAlpha = 1.0f; e.lcrLabelsFading = true; },
          [] (Editor& e) { return e.lcrLabelsFading; }, [] (Editor& e) { return e.lcrLabelsAlpha; },
          "currentLCRLabelsAlpha", 29, 0.0f, true },
        { "L/C/R labels switched off decay",
          [this] (Editor& e) { setValue ("lcrLabels", false); e.lcrActive = 1; e.lcrLabelsAlpha = 0.5f; e.lcrLabelsTargetAlpha = 0.0f; e.lcrLabelsFading = true; },
          [] (Editor& e) { return e.lcrLabelsFading; }, [] (Editor& e) { return e.lcrLabelsAlpha; },
          "currentLCRLabelsAlpha", 25, 0.0f, true },
        { "grid lines fading in stop short of 1",
          [] (Editor& e) { e.gridLinesAlpha = 0.0f; e.gridLinesTargetAlpha = 1.0f; e.gridLinesFading = true; },
          [] (Editor& e) { return e.gridLinesFading; }, [] (Editor& e) { return e.gridLinesAlpha; },
          "currentGridLinesAlpha", 29, 0.99103f, false },
        { "oscilloscope grid lines fading out",
          [] (Editor& e) { e.oscGridLinesAlpha = 1.0f; e.oscGridLinesTargetAlpha = 0.0f; e.oscGridLinesFading = true; },
          [] (Editor& e) { return e.oscGridLinesFading; }, [] (Editor& e) { return e.oscGridLinesAlpha; },
          "currentOscGridLinesAlpha", 29, 0.00897f, false },
    };

    for (const auto& c : cases)
    {
        auto& e = editor();
        c.start (e);
        int ticks = 0;
        // The 200-tick cap only ends a fade whose flag never clears; such a case then fails the
        // tick-count check instead of looping forever.
        while (c.fading (e) && ticks < 200)
        {
            tick();
            ++ticks;
            // The host sees every step.
            ASSERT_EQ (static_cast<float> (value (c.parameter)), c.alpha (e)) << c.name << " tick " << ticks;
        }
        // The count includes the tick on which the flag cleared, because the loop tests the flag
        // only before each tick.
        EXPECT_EQ (ticks, c.expectedTicks) << c.name;
        if (c.snapped)
            EXPECT_EQ (c.alpha (e), c.expectedAlpha) << c.name;
        else
            EXPECT_NEAR (c.alpha (e), c.expectedAlpha, 1.0e-3f) << c.name;

        // A finished fade writes nothing more.
        setValue (c.parameter, 0.25);
        tick();
        EXPECT_EQ (value (c.parameter), 0.25) << c.name;
    }
}

// Only targets of 0 and 1 end a fade in the cases above. Toward 0.5 the alpha settles within 1e-5
// of the target, yet after 300 ticks the flag is still set.
TEST_F (TimerFades, AFadeTowardAnotherTargetNeverEnds)
{
    auto& e = editor();
    e.frequencyLabelsAlpha = 0.0f;
    e.frequencyLabelsTargetAlpha = 0.5f;
    e.frequencyLabelsFading = true;
    for (int i = 0; i < 300; ++i)
        tick();
    EXPECT_TRUE (e.frequencyLabelsFading);
    EXPECT_NEAR (e.frequencyLabelsAlpha, 0.5f, 1.0e-5f);
}

TEST_F (TimerFades, HoverLabelsKeepTheirAlphaWhileThePointerIsInsideAndFadeOutAfter)
{
    auto& e = editor();
    // The pointer enters.
    e.hoverFadeTarget = e.hoverFadeAuxTarget = 1.0f;
    e.fadeColorTarget = juce::Colours::lightgrey;
    e.hoverFadeActive = true;
    // A hundred ticks take the alpha to within 1e-4 of 1, but the flag stays set because the
    // colour blend stalls short of its target.
    for (int i = 0; i < 100; ++i)
        tick();
    EXPECT_TRUE (e.hoverFadeActive) << "the 8-bit blend never reaches light grey";
    EXPECT_NEAR (e.hoverFadeAlpha, 1.0f, 1.0e-4f);
    EXPECT_NE (e.fadeColorCurrent, juce::Colours::lightgrey);
    for (auto* label : { &e.frequencyReadoutLabel, &e.levelReadoutLabel, &e.noteReadoutLabel })
        EXPECT_EQ (label->getAlpha(), 1.0f);

    // The pointer leaves the editor.
    e.hoverFadeTarget = e.hoverFadeAuxTarget = 0.0f;
    e.fadeColorTarget = juce::Colours::transparentBlack;
    int ticks = 0;
    // While the fade runs, each readout label's alpha stays within half of one 8-bit step
    // (0.5/255) of the hover alpha.
    while (e.hoverFadeActive && ticks < 200)
    {
        tick();
        ++ticks;
        if (e.hoverFadeActive)
        {
            EXPECT_NEAR (e.frequencyReadoutLabel.getAlpha(), e.hoverFadeAlpha, 0.5f / 255.0f);
        }
    }
    EXPECT_FALSE (e.hoverFadeActive);
    // More than 20 ticks shows the fade-out is gradual rather than a jump to zero.
    EXPECT_GT (ticks, 20);
    EXPECT_EQ (e.hoverFadeAlpha, 0.0f);
    EXPECT_EQ (e.hoverFadeAuxAlpha, 0.0f);
    EXPECT_EQ (e.fadeColorCurrent.getARGB(), juce::Colours::transparentBlack.getARGB());
    for (auto* label : { &e.frequencyReadoutLabel, &e.levelReadoutLabel, &e.noteReadoutLabel })
        EXPECT_EQ (label->getAlpha(), 0.0f);
}

// Pinning overrides targets of 0: after 50 ticks both alphas are exactly 1 and the fade is still
// active.
TEST_F (TimerFades, APinnedReadoutHoldsTheHoverLabelsOpaque)
{
    auto& e = editor();
    e.readoutPinned = true;
    e.hoverFadeTarget = e.hoverFadeAuxTarget = 0.0f;
    e.fadeColorTarget = juce::Colours::transparentBlack;
    e.fadeColorCurrent = juce::Colours::transparentBlack;
    e.hoverFadeActive = true;
    for (int i = 0; i < 50; ++i)
        tick();
    EXPECT_TRUE (e.hoverFadeActive);
    EXPECT_EQ (e.hoverFadeAlpha, 1.0f);
    EXPECT_EQ (e.hoverFadeAuxAlpha, 1.0f);
    EXPECT_EQ (e.levelReadoutLabel.getAlpha(), 1.0f);
}

TEST_F (TimerFades, ExitButtonRampFollowsThePointerPresence)
{
    auto& e = editor();
    e.exitButtonFade = 0.0f;
    e.fadeColorTarget = juce::Colours::lightgrey;
    // The ramp climbs 0.1 per tick while the colour target is light grey, for example 0.3 after
    // tick 3. It clamps at 1 from tick 10, and ticks 11 and 12 confirm the clamp holds.
    for (int i = 1; i <= 12; ++i)
    {
        tick();
        EXPECT_NEAR (e.exitButtonFade, std::min (1.0f, 0.1f * static_cast<float> (i)), 1.0e-5f) << i;
    }
    EXPECT_EQ (e.exitButtonFade, 1.0f);
    e.fadeColorTarget = juce::Colours::transparentBlack;
    // Twelve ticks back at transparent black bring it down to exactly 0.
    for (int i = 0; i < 12; ++i)
        tick();
    EXPECT_EQ (e.exitButtonFade, 0.0f);
}

TEST_F (TimerFades, MonoButtonWorksOnlyInTheWideLayout)
{
    auto& e = editor();
    e.sidebarMode = true;
    tick();
    EXPECT_FALSE (e.monoToggleButton.isEnabled());
    e.sidebarMode = false;
    tick();
    EXPECT_TRUE (e.monoToggleButton.isEnabled());
}

TEST_F (TimerFades, LegendHintGoesAfterHalfASecondOnTheLegend)
{
    auto& e = editor();
    e.colorPickerLabel.setVisible (true);
    e.legendHoverActive = true;
    e.legendHoverStartMs = 10000;

    // The hint stays at 499 ms after the start (10499 - 10000) and goes at 500 ms, so the limit is
    // inclusive.
    platform.nowMs = 10499;
    tick();
    EXPECT_TRUE (e.colorPickerLabel.isVisible());
    platform.nowMs = 10500;
    tick();
    EXPECT_FALSE (e.colorPickerLabel.isVisible());
}

TEST_F (TimerFades, TheFocusGrabLastsFiveTicks)
{
    auto& e = editor();
    ASSERT_TRUE (e.initialFocusPending);
    // The flag stays set through four ticks and clears on the fifth.
    for (int i = 1; i <= 4; ++i)
    {
        tick();
        EXPECT_TRUE (e.initialFocusPending) << i;
    }
    tick();
    EXPECT_FALSE (e.initialFocusPending);
    EXPECT_TRUE (e.getWantsKeyboardFocus());
    // A sixth tick leaves the count at 5, so the counter stops once the grab is done.
    tick();
    EXPECT_EQ (e.initialFocusTicks, 5);
}

TEST (AudioActivityCounting, StoppedOnTheTickAfterTheLimitAndNeverOverflowing)
{
    // The same count of 1 returns 1 the first time, then -1 while it stays still within the limit
    // of 2. The third still tick returns 0. A still tick at INT_MAX leaves stallTicks at INT_MAX
    // instead of wrapping. A new count of 2 returns 1 and resets stallTicks to 0.
    draxlin::AudioActivity activity { 0, 0 };
    EXPECT_EQ (draxlin::updateAudioActivity (activity, 1, 2), 1);
    EXPECT_EQ (draxlin::updateAudioActivity (activity, 1, 2), -1);
    EXPECT_EQ (draxlin::updateAudioActivity (activity, 1, 2), -1);
    EXPECT_EQ (draxlin::updateAudioActivity (activity, 1, 2), 0) << "the third still tick with a limit of 2";
    activity.stallTicks = std::numeric_limits<int>::max();
    EXPECT_EQ (draxlin::updateAudioActivity (activity, 1, 2), 0);
    EXPECT_EQ (activity.stallTicks, std::numeric_limits<int>::max());
    EXPECT_EQ (draxlin::updateAudioActivity (activity, 2, 2), 1);
    EXPECT_EQ (activity.stallTicks, 0);
}
