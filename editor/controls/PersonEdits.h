#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

namespace draxlin
{
// Tells the host that the plug-in's state changed each time a person edits a
// setting in the window, once per edit. Hosts save a session only when they
// know it changed, and some (Qtractor) take the parameter changes the window
// makes for no change at all: without this an edit is lost when the host
// closes. The library's wrappers turn the notice into what their format has
// (LV2: a state:StateChanged event with the next block the host processes;
// VST3: setDirty).
//
// What the window does by itself is no edit and is never told: the fades
// writing their parameters, the meters, the re-read after a restore, the
// parameters announced to an LV2 host, and the sizes a host gives the window
// while it attaches it.
//
// A person's action is a span: one handler call, a press until its release,
// a slider drag from its start to its end. Spans may nest (the wheel drives a
// slider); the outermost one counts. A span that changed a saved setting is an
// edit. Requests that the window carries out later (a reset, full screen, the
// RMS switch), a loaded preset and a resize by a person are edits in
// themselves and are noted directly.
//
// The host is told on the next timer tick with nothing under way, so a drag
// that changes a setting on every event is told once, at its release.
//
// Message thread only.
class PersonEdits
{
public:
    // The parameters the window moves by itself (the fades' current alphas) are
    // left out of the comparison: a fade running under a click is not the click's.
    PersonEdits (juce::AudioProcessor&, const std::vector<juce::String>& windowDrivenParameterIds);

    PersonEdits (const PersonEdits&) = delete;
    PersonEdits& operator= (const PersonEdits&) = delete;

    // One handler call: open while the guard lives.
    class HandlerSpan
    {
    public:
        explicit HandlerSpan (PersonEdits&);
        ~HandlerSpan();
        HandlerSpan (const HandlerSpan&) = delete;
        HandlerSpan& operator= (const HandlerSpan&) = delete;

    private:
        PersonEdits& edits;
    };

    // The window's own press, from mouseDown to mouseUp. A release without a
    // press changes nothing.
    void pressStarted();
    void pressEnded();

    // A slider drag, between the slider's drag notifications.
    void sliderDragStarted();
    void sliderDragEnded();

    // An edit carried out after its span has closed.
    void noteEdit();

    // A resize by a person. A host's window edge reports no end of the drag,
    // so the host is told once the resizes have paused for a while.
    void noteResize();

    // The settings were replaced under an open span by a state restore, which
    // is not the person's doing: compare from the restored settings on.
    void restartComparison();

    // Every timer tick: tells the host of a pending edit once no span is open
    // and no resize has come for a while.
    void tick();

    // The window closes: what is pending is told now, whatever is under way.
    void flush();

    // Ticks with no resize before a person's resize is told: 200 ms, longer
    // than the pauses between the events of a drag on a window's edge.
    static constexpr int resizeQuietTicks = 25;

private:
    using Settings = std::vector<float>;

    bool anyOpen() const noexcept;
    void opened (bool wasOpen);
    void closed (bool wasOpen);
    Settings readSettings() const;
    void tellHost();

    juce::AudioProcessor& processor;
    std::vector<juce::AudioProcessorParameter*> comparedParameters;

    int handlerDepth = 0;
    bool pressHeld = false;
    int sliderDrags = 0;
    Settings settingsAtStart;

    bool editPending = false;
    int ticksUntilResizeTold = 0;
};
} // namespace draxlin
