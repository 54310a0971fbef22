#pragma once

#include "processor/PluginProcessor.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace draxlin::test
{
// The analysis window's length, and the samples between two of its slides
// (the processor's fifoHopSize).
inline constexpr int fifoSize = DRAXLINAudioProcessor::fifoSize;
inline constexpr int hopSize = 46;

// A stereo signal, one vector per channel.
struct StereoSignal
{
    std::vector<float> left, right;

    int size() const { return static_cast<int> (left.size()); }
};

inline StereoSignal makeSignal (int numSamples,
                                const std::function<float (int)>& left,
                                const std::function<float (int)>& right)
{
    StereoSignal signal;
    for (int i = 0; i < numSamples; ++i)
    {
        signal.left.push_back (left (i));
        signal.right.push_back (right (i));
    }
    return signal;
}

// A processor as a host drives it: constructed, prepared, then fed whole blocks.
// It counts the samples that went into the analysis, so tests know which
// samples a snapshot holds.
class HostedProcessor
{
public:
    explicit HostedProcessor (double sampleRate = 44100.0, int blockSize = 512)
    {
        processor->prepareToPlay (sampleRate, blockSize);
    }

    DRAXLINAudioProcessor& operator*() { return *processor; }
    DRAXLINAudioProcessor* operator->() { return processor.get(); }

    // Processes `signal` in blocks of `blockSize` (the last one may be shorter)
    // and returns the output.
    StereoSignal run (const StereoSignal& signal, int blockSize, bool bypassed = false)
    {
        StereoSignal output;
        for (int start = 0; start < signal.size(); start += blockSize)
        {
            const int length = std::min (blockSize, signal.size() - start);
            juce::AudioBuffer<float> buffer (2, length);
            buffer.copyFrom (0, 0, signal.left.data() + start, length);
            buffer.copyFrom (1, 0, signal.right.data() + start, length);

            processBuffer (buffer, bypassed);

            output.left.insert (output.left.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + length);
            output.right.insert (output.right.end(), buffer.getReadPointer (1), buffer.getReadPointer (1) + length);
        }
        return output;
    }

    StereoSignal runSilence (int numSamples, int blockSize)
    {
        return run (makeSignal (numSamples, [] (int) { return 0.0f; }, [] (int) { return 0.0f; }), blockSize);
    }

    void processBuffer (juce::AudioBuffer<float>& buffer, bool bypassed = false)
    {
        if (bypassed)
        {
            processor->processBlockBypassed (buffer, midi);
        }
        else
        {
            processor->processBlock (buffer, midi);
            samplesAnalysed += buffer.getNumSamples();
        }
    }

    // Sets a parameter through the host's path, in its own units.
    void setParameter (const juce::String& id, float value)
    {
        auto* parameter = processor->valueTreeState.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    // Number of samples pushed into the analysis buffers so far.
    long long samplesAnalysed = 0;

private:
    std::unique_ptr<DRAXLINAudioProcessor> processor = std::make_unique<DRAXLINAudioProcessor>();
    juce::MidiBuffer midi;
};
} // namespace draxlin::test
