#pragma once

#include "au_standin/PluginInstance.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>

namespace draxlin::au
{
// One plug-in instance: owns its processor and does for it what the Audio Unit
// wrapper does. Initialise, reset, state and views run on the host's main
// thread; render runs on its render thread.
class StandinInstance final : public PluginInstance,
                              private juce::AudioProcessorListener
{
public:
    StandinInstance();
    ~StandinInstance() override;

    Status initialise (double sampleRate, int maxFramesPerRender) override;
    Status reset() override;
    Status render (float* const* channels, int numChannelsGiven, int numFrames) override;

    void setBypass (bool shouldBeBypassed) override;
    bool isBypassed() const override;

    int getLatencySamples() const override;

    ClassInfo saveClassInfo() override;
    Status restoreClassInfo (const ClassInfo& classInfo) override;

    juce::AudioProcessorEditor* createView() override;
    void destroyView (juce::AudioProcessorEditor* view) override;

    juce::AudioProcessor& getProcessor() override;

private:
    // Called on whichever thread the processor reports a change from (the
    // render thread for a latency change inside a block).
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override;
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}

    // Keeps the library's message thread and shared state alive for as long as
    // the instance exists, as the platform wrapper does.
    juce::ScopedJuceInitialiser_GUI libraryInitialiser;
    std::unique_ptr<juce::AudioProcessor> processor;

    // Main thread writes (initialise); render thread reads.
    std::atomic<bool> initialised { false };
    double currentSampleRate = 0.0;
    int maxFrames = 0;

    // Host writes from any thread; render reads once per call.
    std::atomic<bool> bypassed { false };

    // The latency last reported by the processor, as the host sees it.
    std::atomic<int> reportedLatency { 0 };

    // Render thread only; the processor gets no MIDI but needs a buffer.
    juce::MidiBuffer emptyMidi;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StandinInstance)
};
} // namespace draxlin::au
