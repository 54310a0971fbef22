#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

namespace draxlin::test
{
// What a host's wrapper hears from the processor: parameter changes, "the
// state changed, save me" (the library's LV2 wrapper sends state:StateChanged
// for it, the VST3 wrapper setDirty), and latency reports, which a host takes
// only on its message thread. Register it with addListener.
struct HostEars : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override { ++parameterChanges; }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
    {
        if (details.nonParameterStateChanged)
            ++stateChanges;
        if (details.latencyChanged)
        {
            ++latencyReports;
            if (! juce::MessageManager::existsAndIsCurrentThread())
                ++latencyReportsOffTheMessageThread;
        }
    }

    std::atomic<int> parameterChanges { 0 };
    std::atomic<int> stateChanges { 0 };
    std::atomic<int> latencyReports { 0 };
    std::atomic<int> latencyReportsOffTheMessageThread { 0 };
};
} // namespace draxlin::test
