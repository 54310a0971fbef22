#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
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
// slider); the outermost one counts. A press or a drag whose release never
// reaches the window ends on the first tick with no mouse button held. A span
// in which the person's controls changed a saved setting is an edit. Requests
// that the window carries out later (a reset, full screen, the RMS switch), a
// loaded preset and a resize by a person are edits in themselves and are
// noted directly.
//
// Only what the person's controls wrote counts. While a press is held or a
// slider is dragged the host may write parameters too: automation from its
// audio thread, or from the message thread between the window's events (the
// VST3 wrapper's setParamNormalized), and a state restore. Those writes reach
// the parameters by the same calls as the window's, so the settings are
// compared at the end of a span only where the window itself wrote during it:
// a write made on the message thread while one of the window's handlers runs,
// or while the window handles a value change of a slider the person drags, and
// a parameter whose gesture a slider's attachment began during the span (the
// attachment writes after the window's slider handler has returned).
//
// The host is told on the next timer tick with nothing under way, so a drag
// that changes a setting on every event is told once, at its release.
//
// Message thread only, except the parameters' notifications, which any thread
// may send and which only the message thread takes further.
class PersonEdits : private juce::AudioProcessorParameter::Listener
{
public:
    // The parameters the window moves by itself (the fades' current alphas) are
    // left out of the comparison: a fade running under a click is not the click's.
    PersonEdits (juce::AudioProcessor&, const std::vector<juce::String>& windowDrivenParameterIds);
    ~PersonEdits() override;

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
    void sliderDragStarted (const juce::Slider&);
    void sliderDragEnded (const juce::Slider&);

    // The window's handling of one value change of a slider: what it writes
    // is the person's while the person drags that slider, and no edit when
    // the slider moved otherwise (a host's automation through the slider's
    // attachment, a value the window set itself). Opens no span of its own.
    class SliderChange
    {
    public:
        SliderChange (PersonEdits&, const juce::Slider&);
        ~SliderChange();
        SliderChange (const SliderChange&) = delete;
        SliderChange& operator= (const SliderChange&) = delete;

    private:
        PersonEdits& edits;
        const bool persons;
    };

    // An edit carried out after its span has closed.
    void noteEdit();

    // A resize by a person. A host's window edge reports no end of the drag,
    // so the host is told once the resizes have paused for a while.
    void noteResize();

    // The settings were replaced under an open span by a state restore, which
    // is not the person's doing: compare from the restored settings on.
    void restartComparison();

    // Every timer tick, after the tick's read of the modifier keys: ends a
    // press or slider drag once no mouse button is held, and tells the host of
    // a pending edit once no span is open and no resize has come for a while.
    void tick();

    // The window closes: what is pending is told now, whatever is under way.
    void flush();

    // Ticks with no resize before a person's resize is told: 200 ms, longer
    // than the pauses between the events of a drag on a window's edge.
    static constexpr int resizeQuietTicks = 25;

private:
    using Settings = std::vector<float>;

    void endGesturesWithNoButtonHeld();
    bool anyOpen() const noexcept;
    bool personWriting() const noexcept;
    void opened (bool wasOpen);
    void closed (bool wasOpen);
    Settings readSettings() const;
    bool personChangedSettings() const;
    void tellHost();

    // Marks the parameter as written by the window when the notification
    // comes on the message thread while the person's controls act.
    bool onSpanThread() const noexcept;
    void parameterValueChanged (int parameterIndex, float newValue) override;
    void parameterGestureChanged (int parameterIndex, bool gestureIsStarting) override;
    void markWritten (int parameterIndex);

    juce::AudioProcessor& processor;
    std::vector<juce::AudioProcessorParameter*> comparedParameters;
    std::vector<int> slotOfParameterIndex; // -1 for a parameter not compared

    int handlerDepth = 0;
    bool pressHeld = false;
    std::vector<const juce::Slider*> draggedSliders; // one entry per drag under way
    int sliderChangeDepth = 0;
    Settings settingsAtStart;
    std::vector<bool> writtenBySpan; // per compared parameter, since the span opened

    // Written on the message thread, read by the parameters' notifications on
    // any thread: the thread of the open span, null while none is open.
    std::atomic<juce::Thread::ThreadID> spanThread { nullptr };

    bool editPending = false;
    int ticksUntilResizeTold = 0;
};
} // namespace draxlin
