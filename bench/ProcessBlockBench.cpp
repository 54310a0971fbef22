#include "processor/PluginProcessor.h"

#include <benchmark/benchmark.h>

#include <random>

// processBlock at 48 kHz as a host runs it, per stereo frame (time_per_frame).
//
// Arguments: block size, headphone mode (1) or loudspeaker mode (0), and when
// the editor hands the snapshot back:
//   0: after every block, so every block copies a full snapshot (the harshest case);
//   1: every 8 ms, as often as the editor's timer can take one;
//   2: never, so no block copies one: the cost of everything but the copy.
namespace
{
constexpr double sampleRateHz = 48000.0;
constexpr int editorTickSamples = 384; // 8 ms at 48 kHz

// The loudspeaker engines load in the background and fade their responses in
// over 50 ms; run until they are in, so the timing sees the steady state.
void settle (DRAXLINAudioProcessor& processor, juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    const auto deadline = juce::Time::getMillisecondCounter() + 20000;
    while ((processor.speakerDirectConvolution.getCurrentIRSize() == 0
            || processor.speakerCrossConvolution.getCurrentIRSize() == 0)
           && juce::Time::getMillisecondCounter() < deadline)
    {
        processor.processBlock (buffer, midi);
        juce::Thread::sleep (1);
    }

    for (int done = 0; done < static_cast<int> (sampleRateHz); done += buffer.getNumSamples())
        processor.processBlock (buffer, midi);
}

void BM_ProcessBlock (benchmark::State& state)
{
    const int blockSize = static_cast<int> (state.range (0));
    const bool headphones = state.range (1) != 0;
    const auto handBack = state.range (2);

    auto processor = std::make_unique<DRAXLINAudioProcessor>();
    processor->prepareToPlay (sampleRateHz, blockSize);
    processor->headphoneMode = false; // run the engines once so they load
    juce::MidiBuffer midi;

    juce::AudioBuffer<float> buffer (2, blockSize);
    std::mt19937 random (1);
    std::uniform_real_distribution<float> noise (-0.5f, 0.5f);
    const auto refill = [&]
    {
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < blockSize; ++i)
                buffer.setSample (channel, i, noise (random));
    };

    refill();
    settle (*processor, buffer, midi);
    processor->headphoneMode = headphones;

    // The delay swaps the buffer's contents with the delay line: after a
    // latency's worth of blocks it holds noise again, so no refill is needed.
    int sinceHandBack = 0;
    for (auto _ : state)
    {
        processor->processBlock (buffer, midi);

        sinceHandBack += blockSize;
        if (handBack == 0 || (handBack == 1 && sinceHandBack >= editorTickSamples))
        {
            processor->snapshotReady.store (false, std::memory_order_release);
            sinceHandBack = 0;
        }
        benchmark::ClobberMemory();
    }

    // time_per_frame: seconds per stereo frame, printed with its SI prefix ("8.1ns").
    state.SetItemsProcessed (state.iterations() * blockSize);
    state.counters["time_per_frame"] = benchmark::Counter (static_cast<double> (blockSize),
                                                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
} // namespace

BENCHMARK (BM_ProcessBlock)
    ->ArgNames ({ "block", "headphones", "handBack" })
    ->ArgsProduct ({ { 64, 512 }, { 1, 0 }, { 0, 1, 2 } })
    ->Unit (benchmark::kMicrosecond);
