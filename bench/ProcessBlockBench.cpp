#include "bench/BenchSupport.h"
#include "processor/PluginProcessor.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <random>
#include <thread>

// processBlock at 48 kHz as a host runs it, per stereo frame (time_per_frame).
//
// Arguments: block size, headphone mode (1) or loudspeaker mode (0), and when
// the editor hands the snapshot back:
//   0: after every block, so every block hands a window over (the harshest case);
//   1: every 8 ms of audio, as often as the editor's timer can take one (the
//      window open);
//   2: never, so no block hands one over (the window closed);
//   3: as 1, with an editor stand-in on a thread of its own that fills the
//      snapshot from the ring before handing it back, as the editor's frame
//      does: the render thread then also meets the reader in its caches.
// The render thread copies no snapshot itself; BM_SnapshotFill times the
// editor's side.
namespace
{
using draxlin::bench::sampleRate;
constexpr int editorTickSamples = 384; // 8 ms at 48 kHz

enum HandBack { everyBlock = 0, everyTick = 1, never = 2, everyTickWithFill = 3 };

// The editor's side of handBack 3: takes each handed-over window, then hands
// the flag back once 8 ms of audio have passed since the last hand-back.
class EditorStandIn
{
public:
    explicit EditorStandIn (DRAXLINAudioProcessor& p) : processor (p), thread ([this] { run(); }) {}
    ~EditorStandIn()
    {
        stop = true;
        thread.join();
    }

private:
    void run()
    {
        long long handedBackAt = 0;
        while (! stop.load())
        {
            if (processor.snapshotReady.load (std::memory_order_acquire))
            {
                processor.fillSnapshotFromRing();
                const long long written = processor.analysisRing.writePosition();
                if (written - handedBackAt >= editorTickSamples)
                {
                    processor.snapshotReady.store (false, std::memory_order_release);
                    handedBackAt = written;
                }
            }
            std::this_thread::yield();
        }
    }

    DRAXLINAudioProcessor& processor;
    std::atomic<bool> stop { false };
    std::thread thread;
};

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

    for (int done = 0; done < static_cast<int> (sampleRate); done += buffer.getNumSamples())
        processor.processBlock (buffer, midi);
}

void BM_ProcessBlock (benchmark::State& state)
{
    const int samplesPerBlock = static_cast<int> (state.range (0));
    const bool headphones = state.range (1) != 0;
    const auto handBack = state.range (2);

    auto processor = std::make_unique<DRAXLINAudioProcessor>();
    processor->prepareToPlay (sampleRate, samplesPerBlock);
    processor->headphoneMode = false; // run the engines once so they load
    juce::MidiBuffer midi;

    juce::AudioBuffer<float> buffer (2, samplesPerBlock);
    std::mt19937 random (1);
    std::uniform_real_distribution<float> noise (-0.5f, 0.5f);
    const auto refill = [&]
    {
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < samplesPerBlock; ++i)
                buffer.setSample (channel, i, noise (random));
    };

    refill();
    settle (*processor, buffer, midi);
    processor->headphoneMode = headphones;

    std::unique_ptr<EditorStandIn> editor;
    if (handBack == everyTickWithFill)
        editor = std::make_unique<EditorStandIn> (*processor);

    // The delay swaps the buffer's contents with the delay line: after a
    // latency's worth of blocks it holds noise again, so no refill is needed.
    int sinceHandBack = 0;
    for (auto _ : state)
    {
        processor->processBlock (buffer, midi);

        sinceHandBack += samplesPerBlock;
        if (handBack == everyBlock || (handBack == everyTick && sinceHandBack >= editorTickSamples))
        {
            processor->snapshotReady.store (false, std::memory_order_release);
            sinceHandBack = 0;
        }
        benchmark::ClobberMemory();
    }
    editor.reset();

    // time_per_frame: seconds per stereo frame, printed with its SI prefix ("8.1ns").
    state.SetItemsProcessed (state.iterations() * samplesPerBlock);
    state.counters["time_per_frame"] = benchmark::Counter (static_cast<double> (samplesPerBlock),
                                                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The editor's side of the hand-over, at the start of each frame: the
// handed-over window taken out of the ring into the snapshot. Between two
// fills the flag goes back and one hop is pushed, which hands a fresh window
// over, as between two frames; only the fill is timed.
void BM_SnapshotFill (benchmark::State& state)
{
    auto processor = std::make_unique<DRAXLINAudioProcessor>();
    std::mt19937 random (2);
    std::uniform_real_distribution<float> noise (-0.5f, 0.5f);
    const auto push = [&] { processor->pushNextSampleIntoFifo (noise (random), noise (random), noise (random), noise (random)); };
    for (int i = 0; i < DRAXLINAudioProcessor::fifoSize; ++i)
        push();

    for (auto _ : state)
    {
        processor->snapshotReady.store (false, std::memory_order_release);
        for (int i = 0; i < processor->fifoHopSize; ++i)
            push();

        const auto start = std::chrono::steady_clock::now();
        processor->fillSnapshotFromRing();
        benchmark::ClobberMemory();
        state.SetIterationTime (std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count());
    }
}
} // namespace

BENCHMARK (BM_ProcessBlock)
    ->ArgNames ({ "block", "headphones", "handBack" })
    ->ArgsProduct ({ { 64, 512 }, { 1, 0 }, { 0, 1, 2, 3 } })
    ->Unit (benchmark::kMicrosecond);

// The block-size sweep, headphone mode with the window open: per frame, what
// the work done once per block (the meters' span, the counter, the latency
// request) costs at hosts' smallest and largest blocks.
BENCHMARK (BM_ProcessBlock)
    ->Name ("BM_ProcessBlockSizes")
    ->ArgNames ({ "block", "headphones", "handBack" })
    ->ArgsProduct ({ { 1, 16, 64, 256, 1024, 8192 }, { 1 }, { everyTick } })
    ->Unit (benchmark::kMicrosecond);

BENCHMARK (BM_SnapshotFill)->UseManualTime()->Unit (benchmark::kMicrosecond);
