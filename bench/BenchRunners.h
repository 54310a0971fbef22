#pragma once

#include "bench/BenchSupport.h"
#include "editor/analysis/WorkerPool.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>
#include <cstdint>
#include <iterator>
#include <memory>
#include <random>
#include <thread>
#include <utility>

namespace draxlin::bench
{
// A benchmark's runner argument: 0 all inline, 1 a persistent pool (as the
// editor's), 2 a short-lived thread per range (as frames used to start).
inline std::unique_ptr<TaskRunner> makeRunner (std::int64_t kind)
{
    if (kind == 1)
        return std::make_unique<WorkerPool> (workerPoolThreadCount (std::thread::hardware_concurrency()),
                                             launchWorkerThread, 0.0);
    if (kind == 2)
        return std::make_unique<ShortLivedThreadRunner>();
    return std::make_unique<InlineTaskRunner>();
}

// The audio a rig's processor plays, a host's block at a time: `signal` gives
// the stereo sample at a time in seconds, and each block goes on from where
// the last one ended.
template <typename Signal>
class BlockFeed
{
public:
    explicit BlockFeed (Signal signalToPlay) : signal (std::move (signalToPlay)) {}

    void processOneBlock (juce::AudioProcessor& processor)
    {
        for (int i = 0; i < blockSize; ++i, ++sampleIndex)
        {
            const auto [left, right] = signal (static_cast<double> (sampleIndex) / sampleRate);
            buffer.setSample (0, i, left);
            buffer.setSample (1, i, right);
        }
        processor.processBlock (buffer, midi);
    }

private:
    Signal signal;
    juce::AudioBuffer<float> buffer { 2, blockSize };
    juce::MidiBuffer midi;
    long long sampleIndex = 0;
};

// Eight tones across the range and a little noise, the right channel at 0.7
// of the left: the mix that the analysis and paint rigs play.
class TonesAndNoise
{
public:
    std::pair<float, float> operator() (double seconds)
    {
        double mix = 0.0;
        for (std::size_t k = 0; k < std::size (tonesHz); ++k)
            mix += 0.05 * std::sin (twoPi * tonesHz[k] * seconds + 0.4 * static_cast<double> (k));
        const float left = static_cast<float> (mix) + noise (generator);
        const float right = static_cast<float> (0.7 * mix) + noise (generator);
        return { left, right };
    }

private:
    static constexpr double tonesHz[] = { 55.0, 220.0, 440.0, 1000.0, 1900.0, 3100.0, 7000.0, 12000.0 };
    std::mt19937 generator { 7 };
    std::normal_distribution<float> noise { 0.0f, 0.01f };
};
} // namespace draxlin::bench
