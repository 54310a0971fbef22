#include "editor/controls/PersonEdits.h"

#include "editor/frame/PlatformSeam.h"

#include <algorithm>

namespace draxlin
{
namespace
{
juce::String idOf (const juce::AudioProcessorParameter& parameter)
{
    if (const auto* withId = dynamic_cast<const juce::AudioProcessorParameterWithID*> (&parameter))
        return withId->paramID;
    return {};
}
} // namespace

PersonEdits::PersonEdits (juce::AudioProcessor& processorToTell, const std::vector<juce::String>& windowDrivenParameterIds)
    : processor (processorToTell)
{
    const auto& parameters = processor.getParameters();
    slotOfParameterIndex.assign (static_cast<size_t> (parameters.size()), -1);
    for (auto* parameter : parameters)
    {
        const auto id = idOf (*parameter);
        if (std::find (windowDrivenParameterIds.begin(), windowDrivenParameterIds.end(), id) != windowDrivenParameterIds.end())
            continue;

        slotOfParameterIndex[static_cast<size_t> (parameter->getParameterIndex())] = static_cast<int> (comparedParameters.size());
        comparedParameters.push_back (parameter);
    }
    writtenBySpan.assign (comparedParameters.size(), false);

    for (auto* parameter : comparedParameters)
        parameter->addListener (this);
}

PersonEdits::~PersonEdits()
{
    for (auto* parameter : comparedParameters)
        parameter->removeListener (this);
}

PersonEdits::HandlerSpan::HandlerSpan (PersonEdits& e) : edits (e)
{
    const bool wasOpen = edits.anyOpen();
    ++edits.handlerDepth;
    edits.opened (wasOpen);
}

PersonEdits::HandlerSpan::~HandlerSpan()
{
    const bool wasOpen = edits.anyOpen();
    --edits.handlerDepth;
    edits.closed (wasOpen);
}

void PersonEdits::pressStarted()
{
    const bool wasOpen = anyOpen();
    pressHeld = true;
    opened (wasOpen);
}

void PersonEdits::pressEnded()
{
    const bool wasOpen = anyOpen();
    pressHeld = false;
    closed (wasOpen);
}

void PersonEdits::sliderDragStarted (const juce::Slider& slider)
{
    const bool wasOpen = anyOpen();
    draggedSliders.push_back (&slider);
    opened (wasOpen);
}

// The library pairs its drag notifications; a stray end finds no drag to end,
// and must not end another slider's drag, which would then look finished.
void PersonEdits::sliderDragEnded (const juce::Slider& slider)
{
    const bool wasOpen = anyOpen();
    if (const auto drag = std::find (draggedSliders.begin(), draggedSliders.end(), &slider); drag != draggedSliders.end())
        draggedSliders.erase (drag);
    closed (wasOpen);
}

PersonEdits::SliderChange::SliderChange (PersonEdits& e, const juce::Slider& slider)
    : edits (e),
      persons (std::find (e.draggedSliders.begin(), e.draggedSliders.end(), &slider) != e.draggedSliders.end())
{
    if (persons)
        ++edits.sliderChangeDepth;
}

PersonEdits::SliderChange::~SliderChange()
{
    if (persons)
        --edits.sliderChangeDepth;
}

void PersonEdits::noteEdit()
{
    editPending = true;
}

void PersonEdits::noteResize()
{
    editPending = true;
    ticksUntilResizeTold = resizeQuietTicks;
}

void PersonEdits::restartComparison()
{
    if (anyOpen())
        settingsAtStart = readSettings();
}

void PersonEdits::tick()
{
    endGesturesWithNoButtonHeld();

    if (ticksUntilResizeTold > 0)
        --ticksUntilResizeTold;

    if (editPending && ! anyOpen() && ticksUntilResizeTold == 0)
        tellHost();
}

void PersonEdits::flush()
{
    if (anyOpen() && personChangedSettings())
        editPending = true;

    if (editPending)
        tellHost();
}

// A press and a slider drag end with the release of their button, which the
// window may never be told of: the window was hidden under the press (a host
// hides a closed plug-in window and keeps its editor), another client or the
// window manager took the pointer, or a modal took the events. Left open, the
// gesture would hold every later span inside it and the host would hear
// nothing until the next complete click. Once no button is held the person
// has let go, wherever they did: the gesture ends here, with what the person
// changed in it. A release that still comes later finds nothing to end.
void PersonEdits::endGesturesWithNoButtonHeld()
{
    if (! pressHeld && draggedSliders.empty())
        return;
    if (platform().isAnyMouseButtonDown())
        return;

    const bool wasOpen = anyOpen();
    pressHeld = false;
    draggedSliders.clear();
    closed (wasOpen);
}

bool PersonEdits::anyOpen() const noexcept
{
    return handlerDepth > 0 || pressHeld || ! draggedSliders.empty();
}

// The window's own handlers run only on the message thread, one event at a
// time: a host's write from the message thread comes between them.
bool PersonEdits::personWriting() const noexcept
{
    return handlerDepth > 0 || sliderChangeDepth > 0;
}

void PersonEdits::opened (bool wasOpen)
{
    if (wasOpen || ! anyOpen())
        return;

    settingsAtStart = readSettings();
    spanThread.store (juce::Thread::getCurrentThreadId(), std::memory_order_relaxed);
}

void PersonEdits::closed (bool wasOpen)
{
    if (! wasOpen || anyOpen())
        return;

    spanThread.store (nullptr, std::memory_order_relaxed);
    if (personChangedSettings())
        editPending = true;
    std::fill (writtenBySpan.begin(), writtenBySpan.end(), false);
}

// The parameters' own values, which every write reaches at once, whether it
// came through the state tree or through a slider's attachment.
PersonEdits::Settings PersonEdits::readSettings() const
{
    Settings values;
    values.reserve (comparedParameters.size());
    for (const auto* parameter : comparedParameters)
        values.push_back (parameter->getValue());
    return values;
}

// Only the settings that the window wrote during the span: a setting that the
// host changed meanwhile differs too, but is not the person's.
bool PersonEdits::personChangedSettings() const
{
    for (size_t slot = 0; slot < comparedParameters.size(); ++slot)
        if (writtenBySpan[slot] && comparedParameters[slot]->getValue() != settingsAtStart[slot])
            return true;
    return false;
}

// Any thread: the host's automation arrives on its audio thread, where this
// must neither lock nor touch the span's state. Only the thread of an open
// span, the message thread, passes the check (the library's own test for the
// message thread takes a mutex).
bool PersonEdits::onSpanThread() const noexcept
{
    return spanThread.load (std::memory_order_relaxed) == juce::Thread::getCurrentThreadId();
}

void PersonEdits::parameterValueChanged (int parameterIndex, float)
{
    if (onSpanThread() && personWriting())
        markWritten (parameterIndex);
}

// A slider's attachment begins a gesture when the person starts to drag the
// slider, and writes the parameter after the window's own slider handler has
// returned. The host never begins a gesture on the plug-in's parameters.
void PersonEdits::parameterGestureChanged (int parameterIndex, bool gestureIsStarting)
{
    if (gestureIsStarting && onSpanThread() && ! draggedSliders.empty())
        markWritten (parameterIndex);
}

void PersonEdits::markWritten (int parameterIndex)
{
    if (parameterIndex < 0 || static_cast<size_t> (parameterIndex) >= slotOfParameterIndex.size())
        return;
    if (const int slot = slotOfParameterIndex[static_cast<size_t> (parameterIndex)]; slot >= 0)
        writtenBySpan[static_cast<size_t> (slot)] = true;
}

void PersonEdits::tellHost()
{
    editPending = false;
    ticksUntilResizeTold = 0;
    processor.updateHostDisplay (juce::AudioProcessorListener::ChangeDetails().withNonParameterStateChanged (true));
}
} // namespace draxlin
