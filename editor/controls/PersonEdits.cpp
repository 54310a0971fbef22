#include "editor/controls/PersonEdits.h"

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
    for (auto* parameter : processor.getParameters())
    {
        const auto id = idOf (*parameter);
        if (std::find (windowDrivenParameterIds.begin(), windowDrivenParameterIds.end(), id) == windowDrivenParameterIds.end())
            comparedParameters.push_back (parameter);
    }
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

void PersonEdits::sliderDragStarted()
{
    const bool wasOpen = anyOpen();
    ++sliderDrags;
    opened (wasOpen);
}

// The library pairs its drag notifications; a stray end must not leave the
// count below zero, where every later drag would look finished at its start.
void PersonEdits::sliderDragEnded()
{
    const bool wasOpen = anyOpen();
    sliderDrags = std::max (0, sliderDrags - 1);
    closed (wasOpen);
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
    if (ticksUntilResizeTold > 0)
        --ticksUntilResizeTold;

    if (editPending && ! anyOpen() && ticksUntilResizeTold == 0)
        tellHost();
}

void PersonEdits::flush()
{
    if (anyOpen() && readSettings() != settingsAtStart)
        editPending = true;

    if (editPending)
        tellHost();
}

bool PersonEdits::anyOpen() const noexcept
{
    return handlerDepth > 0 || pressHeld || sliderDrags > 0;
}

void PersonEdits::opened (bool wasOpen)
{
    if (! wasOpen && anyOpen())
        settingsAtStart = readSettings();
}

void PersonEdits::closed (bool wasOpen)
{
    if (wasOpen && ! anyOpen() && readSettings() != settingsAtStart)
        editPending = true;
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

void PersonEdits::tellHost()
{
    editPending = false;
    ticksUntilResizeTold = 0;
    processor.updateHostDisplay (juce::AudioProcessorListener::ChangeDetails().withNonParameterStateChanged (true));
}
} // namespace draxlin
