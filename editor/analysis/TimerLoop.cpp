#include "editor/analysis/TimerFades.h"
#include "editor/frame/LabelSwitches.h"
#include "editor/frame/PlatformSeam.h"
#include "editor/frame/PluginEditor.h"

#include <cmath>

// The 8 ms frame timer (timer 1), the editor's main loop on the message
// thread: audio activity, analysis frames, the Mono button, fades, the re-read
// after a state restore, the first ticks' focus grab, the preset message's
// place, telling the host of a person's edits and handing queued window events
// to the message loop, in that order.

namespace
{
using Editor = DRAXLINAudioProcessorEditor;

constexpr float hoverFadeEndDistance = 0.01f;
constexpr juce::uint8 lightGreyRed = 211;           // juce::Colours::lightgrey is (211, 211, 211)
constexpr juce::int32 focusGrabTicks = 5;

void updateAudioActivity (DRAXLINAudioProcessor& processor)
{
    draxlin::AudioActivity activity { processor.lastSeenBlockCounter, processor.stallTicks };
    const int store = draxlin::updateAudioActivity (activity, processor.processBlockCounter.load(),
                                                    processor.stallTickLimit.load());
    processor.lastSeenBlockCounter = activity.lastSeenBlockCounter;
    processor.stallTicks = activity.stallTicks;
    if (store >= 0)
        processor.audioActive.store (store == 1);
}

// The hover readout labels ease toward their targets (or stay at 1 while the
// readout is pinned), the presence colour toward its target. The library's
// 8-bit colour tween stops a few levels short of light grey but reaches
// transparent black, so the fade ends only after the pointer has left.
void advanceHoverFade (Editor& e)
{
    if (e.readoutPinned)
    {
        e.hoverFadeAlpha = 1.0f;
        e.hoverFadeAuxAlpha = 1.0f;
    }
    else
    {
        e.hoverFadeAlpha = draxlin::easeToward (e.hoverFadeAlpha, e.hoverFadeTarget);
        e.hoverFadeAuxAlpha = draxlin::easeToward (e.hoverFadeAuxAlpha, e.hoverFadeAuxTarget);
    }

    for (auto* label : { &e.frequencyReadoutLabel, &e.noteReadoutLabel, &e.levelReadoutLabel })
        label->setAlpha (e.hoverFadeAlpha);

    e.fadeColorCurrent = e.fadeColorCurrent.interpolatedWith (e.fadeColorTarget, draxlin::fadeEasingPerTick);

    if (! e.readoutPinned
        && std::abs (e.hoverFadeAlpha - e.hoverFadeTarget) < hoverFadeEndDistance
        && std::abs (e.hoverFadeAuxAlpha - e.hoverFadeAuxTarget) < hoverFadeEndDistance
        && e.fadeColorCurrent.getARGB() == e.fadeColorTarget.getARGB())
    {
        e.hoverFadeAlpha = 0.0f;
        e.hoverFadeAuxAlpha = 0.0f;
        for (auto* label : { &e.frequencyReadoutLabel, &e.noteReadoutLabel, &e.levelReadoutLabel })
            label->setAlpha (0.0f);
        e.hoverFadeActive = false;
    }
}

void advanceExitButtonColour (Editor& e)
{
    e.exitButtonFade = draxlin::stepExitButtonFade (e.exitButtonFade, e.fadeColorTarget.getRed() == lightGreyRed);
    const auto colour = e.exitButtonColorFrom.interpolatedWith (e.exitButtonColorTo, e.exitButtonFade);
    e.exitFullscreenButton.setColours (colour, colour, colour);
}

// The colour legend's hint label goes once the pointer has rested on the
// legend for half a second.
void checkLegendHover (Editor& e)
{
    if (e.legendHoverActive && draxlin::platform().wallClockMs() - e.legendHoverStartMs >= draxlin::legendHintHideAfterMs)
        e.colorPickerLabel.setVisible (false);
}

// One step of a running fade. The L/C/R labels ease only while they are
// switched on and have room; otherwise they decay.
draxlin::FadeStep stepFade (const Editor& e, const draxlin::LabelSwitch& fade)
{
    const float alpha = e.*fade.alpha;
    const float target = e.*fade.targetAlpha;
    switch (fade.kind)
    {
        case draxlin::FadeKind::label:
            return draxlin::stepLabelFade (alpha, target);
        case draxlin::FadeKind::lcrLabel:
            return draxlin::stepLcrLabelFade (alpha, target,
                                              e.audioProcessor.parameters.flag (fade.switchId) && e.lcrActive != 0);
        case draxlin::FadeKind::gridLine:
            break;
    }
    return draxlin::stepGridLineFade (alpha, target);
}

// Runs each fade while its flag is set and writes its running value into the
// host parameter, so the host sees the parameter move.
void advanceLabelAndGridLineFades (Editor& e)
{
    for (const auto& fade : draxlin::labelSwitches())
    {
        if (! (e.*fade.fading))
            continue;
        const auto step = stepFade (e, fade);
        e.*fade.alpha = step.alpha;
        e.*fade.fading = ! step.finished;
        e.audioProcessor.parameters.set (fade.currentId, static_cast<double> (step.alpha));
    }
}

// The editor takes the keyboard focus on each of its first five ticks, from
// whichever component the host gave it to.
void grabInitialFocus (Editor& e)
{
    if (! e.initialFocusPending)
        return;

    if (auto* focused = juce::Component::getCurrentlyFocusedComponent())
        focused->giveAwayKeyboardFocus();
    e.setWantsKeyboardFocus (true);
    // The library focuses only a component that is on the screen (and asserts
    // otherwise); a window that the host has not shown yet counts the tick.
    if (e.isShowing())
        e.grabKeyboardFocus();

    if (e.initialFocusTicks++ >= focusGrabTicks - 1)
        e.initialFocusPending = false;
}
} // namespace

void DRAXLINAudioProcessorEditor::timerCallback (int)
{
    // The meters take one step for each tick since they were last painted.
    ++timerTicks;
    readPointerForTick();
    updateAudioActivity (audioProcessor);

    // A handed-over window is the editor's to take until its frame is
    // finished: the frame's fill copies it out of the analysis ring, and the
    // ring lets the render thread hand the next one over only after that
    // (processor/AnalysisRing.h).
    auto& ring = audioProcessor.analysisRing;
    if (ring.windowHandedOver())
    {
        drawNextLineOfSpectrogram();
        ring.finishFrame();
        repaint();
    }

    // While the audio is stopped the display keeps moving (silent spectra,
    // fades). Independent of the step above: a tick that finds a snapshot while
    // the audio counts as stopped runs both frames.
    if (! audioProcessor.audioActive.load())
    {
        drawNextLineOfSpectrogram();
        repaint();
    }

    // The Mono button works only in the wide layout.
    if (monoToggleButton.isEnabled() == sidebarMode)
        monoToggleButton.setEnabled (! sidebarMode);

    if (hoverFadeActive)
        advanceHoverFade (*this);

    advanceExitButtonColour (*this);
    checkLegendHover (*this);
    advanceLabelAndGridLineFades (*this);

    // Lowered before the re-read, not after it: a restore that lands during
    // the re-read raises the flag again and is read on the next tick.
    if (audioProcessor.stateRestored.exchange (false, std::memory_order_acq_rel))
        rereadStateAfterRestore();

    grabInitialFocus (*this);
    placePresetMessage(); // after the frames' requests and the re-read, which move the bars

    // After the frames, which carry out the requests a person raised (a reset,
    // full screen), so the host hears of an edit once it has been made.
    personEdits.tick();

    // The pointer read above, and the repaint manager between ticks, may have
    // left window events in Xlib's queue where the message loop does not see them.
    windowEventWake.handOverQueuedEvents();
}
