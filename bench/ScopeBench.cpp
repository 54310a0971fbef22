// The oscilloscope's share of a live analysis frame: the trigger search over 1024
// candidate offsets and the building of the line and fill paths.
//   build/bench/DRAXLIN_benchmarks --benchmark_filter=Scope

#include "bench/BenchRunners.h"
#include "editor/analysis/ScopePaths.h"
#include "editor/analysis/WorkerPool.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <thread>

namespace
{
using namespace draxlin;

std::vector<float> noise (std::uint32_t seed)
{
    std::vector<float> samples (static_cast<std::size_t> (scopeSourceLength));
    for (auto& sample : samples)
    {
        seed = seed * 1664525u + 1013904223u;
        sample = 0.8f * (static_cast<float> (seed >> 8) / 8388608.0f - 1.0f);
    }
    return samples;
}

struct ScopeFixture
{
    std::vector<float> left = noise (1u), right = noise (2u), mid = noise (3u), side = noise (4u);
    std::vector<float> reference;
    juce::Path lineLeft, fillLeft, lineRight, fillRight;
    bool leftActive = false, rightActive = false, peaksVisible = false;
    ScopeSettings settings;

    ScopeFixture (int width, bool filled)
    {
        settings.drawingWidth = scopeDrawingWidth (width, false);
        settings.editorHeight = 500.0f;
        settings.bottomBarHeight = 90.0f;
        settings.filledIn = filled;
        takeScopePicture (right.data(), settings.windowLength, 611, reference);
    }

    ScopeSnapshotView view() const { return { left.data(), right.data(), mid.data(), side.data() }; }
    ScopeTargets targets() { return { lineLeft, fillLeft, lineRight, fillRight, leftActive, rightActive, peaksVisible }; }
};

int hardwareWorkers()
{
    return scopeWorkerCount (static_cast<int> (std::thread::hardware_concurrency()));
}

// The pool here always hands out, so the figure shows what the trigger's
// ranges cost on pool threads.
using draxlin::bench::makeRunner;

// A whole oscilloscope frame: trigger search on the hardware's worker count, windows, paths.
void BM_ScopeFrame (benchmark::State& state)
{
    ScopeFixture fixture (static_cast<int> (state.range (0)), state.range (1) != 0);
    const auto workers = hardwareWorkers();
    const auto runner = makeRunner (state.range (2));
    for (auto _ : state)
    {
        calculateScopePaths (fixture.view(), fixture.settings, fixture.reference, fixture.targets(), workers, *runner);
        benchmark::DoNotOptimize (fixture.lineRight);
    }
    state.counters["workers"] = workers;
}
BENCHMARK (BM_ScopeFrame)->ArgNames ({ "width", "filled", "runner" })
    ->ArgsProduct ({ { 714, 1920 }, { 1 }, { 0, 1, 2 } })
    ->Unit (benchmark::kMicrosecond)->UseRealTime();

// The trigger search alone, by worker count (0: the hardware's count).
void BM_ScopeTriggerSearch (benchmark::State& state)
{
    ScopeFixture fixture (714, false);
    const auto workers = state.range (0) == 0 ? hardwareWorkers() : static_cast<int> (state.range (0));
    const auto runner = makeRunner (state.range (1));
    for (auto _ : state)
        benchmark::DoNotOptimize (chooseScopeOffset (fixture.right.data(), 8192, fixture.reference, workers, *runner));
    // Thread start and join dominate on machines where creating a thread is slow.
    state.counters["workers"] = workers;
}
BENCHMARK (BM_ScopeTriggerSearch)->ArgNames ({ "workers", "runner" })
    ->ArgsProduct ({ { 2, 0 }, { 0, 1, 2 } })
    ->Unit (benchmark::kMicrosecond)->UseRealTime();

// What the search computes once per frame instead of once per candidate.
void BM_ScopeCorrelatorSetup (benchmark::State& state)
{
    ScopeFixture fixture (714, false);
    for (auto _ : state)
    {
        ScopeCorrelator correlator (fixture.reference, 8192);
        benchmark::DoNotOptimize (correlator);
    }
}
BENCHMARK (BM_ScopeCorrelatorSetup)->Unit (benchmark::kMicrosecond);

// Scoring all 1024 candidates on one thread, without thread start-up.
void BM_ScopeScoring (benchmark::State& state)
{
    ScopeFixture fixture (714, false);
    const ScopeCorrelator correlator (fixture.reference, 8192);
    std::vector<float> scores (static_cast<std::size_t> (scopeMaxCandidates));
    for (auto _ : state)
    {
        correlator.scoreRange (fixture.right.data(), 0, scopeMaxCandidates, scores.data());
        benchmark::DoNotOptimize (scores.data());
    }
}
BENCHMARK (BM_ScopeScoring)->Unit (benchmark::kMicrosecond);

// Windows, gains, decimation and both traces' paths for a chosen offset.
void BM_ScopePathBuilding (benchmark::State& state)
{
    ScopeFixture fixture (static_cast<int> (state.range (0)), state.range (1) != 0);
    const auto& settings = fixture.settings;
    std::vector<float> first, second;
    std::vector<juce::Point<float>> points;
    for (auto _ : state)
    {
        fixture.lineLeft.clear();
        fixture.fillLeft.clear();
        fixture.lineRight.clear();
        fixture.fillRight.clear();
        copyScopeWindow (fixture.left.data(), 611, settings.windowLength, first);
        copyScopeWindow (fixture.right.data(), 611, settings.windowLength, second);
        const auto gains = computeScopeGains (settings);
        applyScopeGain (first, gains.first);
        applyScopeGain (second, gains.second);
        buildScopeTracePaths (first, 455.0f, 90.0f, settings.drawingWidth, settings.filledIn, points,
                              fixture.lineLeft, fixture.fillLeft);
        buildScopeTracePaths (second, 455.0f, 90.0f, settings.drawingWidth, settings.filledIn, points,
                              fixture.lineRight, fixture.fillRight);
        benchmark::DoNotOptimize (fixture.lineRight);
    }
}
BENCHMARK (BM_ScopePathBuilding)->ArgNames ({ "width", "filled" })
    ->Args ({ 714, 0 })->Args ({ 714, 1 })->Args ({ 1920, 0 })->Args ({ 1920, 1 })
    ->Unit (benchmark::kMicrosecond);

} // namespace
