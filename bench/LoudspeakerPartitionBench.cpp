#include "bench/BenchSupport.h"
#include "processor/PluginProcessor.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <random>

// 512-sample blocks in loudspeaker mode after a prepare step that announced a
// maximum block of the first argument. A real-time host cares about the worst
// block, not the mean: worst_block is the most processor time a single
// processBlock call took (the thread's own time, so a busy machine's
// preemptions do not count).
namespace
{
using draxlin::bench::sampleRate;
constexpr int hostBlock = 512;

double threadSeconds() noexcept
{
    timespec now {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double> (now.tv_sec) + 1.0e-9 * static_cast<double> (now.tv_nsec);
}

void BM_LoudspeakerBlockAfterHugeMaximum (benchmark::State& state)
{
    const int announcedMaximum = static_cast<int> (state.range (0));

    auto processor = std::make_unique<DRAXLINAudioProcessor>();
    processor->prepareToPlay (sampleRate, announcedMaximum);
    processor->headphoneMode = false;
    juce::MidiBuffer midi;

    juce::AudioBuffer<float> buffer (2, hostBlock);
    std::mt19937 random (1);
    std::uniform_real_distribution<float> noise (-0.5f, 0.5f);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < hostBlock; ++i)
            buffer.setSample (channel, i, noise (random));

    // The engines load in the background and fade their responses in over 50 ms.
    const auto deadline = juce::Time::getMillisecondCounter() + 20000;
    while ((processor->speakerDirectConvolution.getCurrentIRSize() == 0
            || processor->speakerCrossConvolution.getCurrentIRSize() == 0)
           && juce::Time::getMillisecondCounter() < deadline)
    {
        processor->processBlock (buffer, midi);
        juce::Thread::sleep (1);
    }
    for (int done = 0; done < static_cast<int> (sampleRate); done += hostBlock)
        processor->processBlock (buffer, midi);

    double worstSeconds = 0.0;
    for (auto _ : state)
    {
        const auto start = threadSeconds();
        processor->processBlock (buffer, midi);
        worstSeconds = std::max (worstSeconds, threadSeconds() - start);
        processor->snapshotReady.store (false, std::memory_order_release);
        benchmark::ClobberMemory();
    }

    // Printed with its SI prefix, like the time columns ("16.2m" is 16.2 ms).
    state.counters["worst_block"] = worstSeconds;
}
} // namespace

BENCHMARK (BM_LoudspeakerBlockAfterHugeMaximum)
    ->ArgName ("announcedMaximum")
    ->Arg (512)
    ->Arg (65536)
    ->Arg (1048576)
    ->Iterations (2048)
    ->Unit (benchmark::kMicrosecond);
