#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

namespace draxlin::test
{
// What a host's wrapper hears from the processor: parameter changes, and "the
// state changed, save me" (the library's LV2 wrapper sends state:StateChanged
// for it, the VST3 wrapper setDirty). Register it with addListener.
struct HostEars : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override { ++parameterChanges; }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
    {
        if (details.nonParameterStateChanged)
            ++stateChanges;
    }

    std::atomic<int> parameterChanges { 0 };
    std::atomic<int> stateChanges { 0 };
};
} // namespace draxlin::test
