#pragma once

#include "au_standin/Factory.h"
#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

#include <memory>

namespace draxlin::test
{
// One instance made through the exported factory, with direct access to the
// processor it owns.
class StandinFixture : public ::testing::Test
{
protected:
    std::unique_ptr<au::PluginInstance> instance { DRAXLINAUFactory() };

    DRAXLINAudioProcessor& processor() { return dynamic_cast<DRAXLINAudioProcessor&> (instance->getProcessor()); }

    void setParameter (const char* id, float value)
    {
        auto* p = processor().valueTreeState.getParameter (id);
        ASSERT_NE (p, nullptr) << id;
        p->setValueNotifyingHost (p->convertTo0to1 (value));
    }

    float parameter (const char* id) { return processor().valueTreeState.getRawParameterValue (id)->load(); }
};

// Renders a whole two-channel buffer in place, block by block.
inline au::Status renderAll (au::PluginInstance& instance, juce::AudioBuffer<float>& audio, int blockSize)
{
    for (int start = 0; start < audio.getNumSamples(); start += blockSize)
    {
        float* channels[] = { audio.getWritePointer (0, start), audio.getWritePointer (1, start) };
        const auto status = instance.render (channels, 2, std::min (blockSize, audio.getNumSamples() - start));

        if (status != au::Status::ok)
            return status;
    }

    return au::Status::ok;
}

// A test signal: silent for the first block (a processor may discard what it
// gets before its delay line settles), then distinct ramps on each channel.
inline juce::AudioBuffer<float> makeRampSignal (int numFrames, int silentFrames)
{
    juce::AudioBuffer<float> signal (2, numFrames);
    signal.clear();

    for (int n = silentFrames; n < numFrames; ++n)
    {
        const auto phase = static_cast<float> (n % 1000) / 1000.0f;
        signal.setSample (0, n, phase - 0.5f);
        signal.setSample (1, n, 0.25f - phase * 0.5f);
    }

    return signal;
}

// Checks output[n] == input[n - latency] (silence before the input arrives).
inline void expectDelayedCopy (const juce::AudioBuffer<float>& input, const juce::AudioBuffer<float>& output, int latency)
{
    ASSERT_EQ (input.getNumSamples(), output.getNumSamples());

    for (int channel = 0; channel < 2; ++channel)
        for (int n = 0; n < output.getNumSamples(); ++n)
        {
            const auto expected = n >= latency ? input.getSample (channel, n - latency) : 0.0f;
            ASSERT_EQ (output.getSample (channel, n), expected) << "channel " << channel << " frame " << n;
        }
}
} // namespace draxlin::test
