#include "bench/BenchRunners.h"
#include "bench/BenchSupport.h"
#include "editor/analysis/WorkerPool.h"
#include "editor/frame/PluginEditor.h"
#include "processor/PluginProcessor.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iostream>
#include <memory>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

// One live analysis frame as the timer runs it for a new snapshot: the FFT
// workers, the row grids, both mapping workers, the records and the level and
// colour pass, inside one timer tick. The processor is fed two snapshots' worth
// of a stereo mix of tones and noise at 48 kHz first; before every frame one
// more block goes through processBlock (untimed) so the frame finds a fresh
// snapshot, as in a running host.
//
// "scope:1" keeps the bottom bar open, so the frame builds the oscilloscope
// paths (trigger search on its workers, decimation, paths); "scope:0" closes
// the bar, so the difference is the oscilloscope's share of a frame.
// BM_FrameOscilloscopeStep times that step alone on the same rig.
//
// "runner" says where the frame's steps fan out to:
//   0: nowhere, all work inline on the calling thread;
//   1: the process's persistent worker pool, as the editor uses it (steps too
//      small to pay for a hand-off stay inline);
//   2: a short-lived thread per task, started and joined inside the frame, as
//      frames used to run;
//   3: the persistent pool handing out every step, however small.
// All four run in one program, so their figures share the machine's load.
namespace
{
using draxlin::bench::blockSize;
using draxlin::bench::sampleRate;
using draxlin::bench::twoPi;

using draxlin::bench::SilencedStdout;

class FrameRig
{
public:
    FrameRig (int width, int height, std::int64_t runner, bool scopeOpen = true)
    {
        processor.prepareToPlay (sampleRate, blockSize);
        editor.reset (dynamic_cast<DRAXLINAudioProcessorEditor*> (processor.createEditor()));
        editor->setSize (width, height);
        if (! scopeOpen)
            editor->bottomBarHeight = 0;
        if (runner == 0)
            editor->workerPool = std::make_shared<draxlin::InlineTaskRunner>();
        else if (runner == 2)
            editor->workerPool = std::make_shared<draxlin::ShortLivedThreadRunner>();
        else if (runner == 3)
            editor->workerPool = std::make_shared<draxlin::WorkerPool> (
                draxlin::workerPoolThreadCount (std::thread::hardware_concurrency()), draxlin::launchWorkerThread, 0.0);

        // Two snapshots' worth, then one frame to build the caches.
        for (int i = 0; i < 2 * DRAXLINAudioProcessor::fifoSize / blockSize; ++i)
            processOneBlock();
        editor->timerCallback (1);
    }

    ~FrameRig() { processor.editorBeingDeleted (editor.get()); }

    void processOneBlock() { audio.processOneBlock (processor); }

    DRAXLINAudioProcessor processor;
    std::unique_ptr<DRAXLINAudioProcessorEditor> editor;

private:
    draxlin::bench::BlockFeed<draxlin::bench::TonesAndNoise> audio { {} };
};

void BM_LiveAnalysisFrame (benchmark::State& state)
{
    SilencedStdout silenced;
    FrameRig rig (static_cast<int> (state.range (0)), static_cast<int> (state.range (1)), state.range (2),
                  state.range (3) != 0);

    // Timed by hand around the tick alone: pausing the benchmark's own timers
    // for every block would cost more than some of the steps measured.
    using Clock = std::chrono::steady_clock;
    for (auto _ : state)
    {
        rig.processOneBlock(); // a fresh snapshot, and the audio counts as running

        const auto start = Clock::now();
        rig.editor->timerCallback (1);
        state.SetIterationTime (std::chrono::duration<double> (Clock::now() - start).count());
    }

    if (! rig.processor.audioActive.load())
        state.SkipWithError ("the audio counted as stopped: frames were not live");
    state.counters["rows"] = static_cast<double> (rig.editor->pixelRows.size());
}
BENCHMARK (BM_LiveAnalysisFrame)
    ->ArgNames ({ "width", "height", "runner", "scope" })
    ->Args ({ 714, 595, 1, 1 })
    ->Args ({ 714, 595, 0, 1 })
    ->Args ({ 714, 595, 2, 1 })
    ->Args ({ 714, 595, 3, 1 })
    ->Args ({ 714, 595, 1, 0 })
    ->Args ({ 714, 595, 0, 0 })
    ->Args ({ 714, 595, 2, 0 })
    ->Args ({ 714, 595, 3, 0 })
    ->Args ({ 1920, 1080, 1, 1 })
    ->Args ({ 1920, 1080, 0, 1 })
    ->Args ({ 1920, 1080, 2, 1 })
    ->Args ({ 1920, 1080, 3, 1 })
    ->Args ({ 1920, 1080, 1, 0 })
    ->Args ({ 1920, 1080, 0, 0 })
    ->Args ({ 1920, 1080, 2, 0 })
    ->Args ({ 1920, 1080, 3, 0 })
    ->UseManualTime()
    ->Unit (benchmark::kMicrosecond);

// The oscilloscope step of a live frame alone: up to 1024 trigger candidates
// scored on the frame's runner (as above), then the
// windows, the decimation and the four paths, from the snapshot copy that the
// frame before took.
void BM_FrameOscilloscopeStep (benchmark::State& state)
{
    SilencedStdout silenced;
    FrameRig rig (static_cast<int> (state.range (0)), 595, state.range (1));
    rig.editor->isOscFilledIn = true;

    for (auto _ : state)
        rig.editor->calculateOscilloscope();

    state.counters["points"] = static_cast<double> (rig.editor->scopeLinePathRight.getBounds().getWidth());
}
BENCHMARK (BM_FrameOscilloscopeStep)
    ->ArgNames ({ "width", "runner" })
    ->ArgsProduct ({ { 714, 1920 }, { 0, 1, 2, 3 } })
    ->Unit (benchmark::kMicrosecond);
} // namespace
