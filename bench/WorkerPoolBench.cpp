#include "bench/BenchRunners.h"
#include "editor/analysis/WorkerPool.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

// What a fan-out costs: `tasks` tasks of `taskUs` microseconds of arithmetic each
// (calibrated once), run
//   runner:0 inline, one after another;
//   runner:1 on a persistent pool that always hands out (threads asleep between fan-outs);
//   runner:2 on a short-lived thread per task.
// The pool pays off once a task's work exceeds the cost of waking a worker; the
// pool's inline threshold (WorkerPool::defaultInlineBelowMicroseconds) comes from
// where runner:1 starts beating runner:0 here.
namespace
{
std::uint32_t spin (std::uint64_t iterations)
{
    std::uint32_t x = 1;
    for (std::uint64_t i = 0; i < iterations; ++i)
        x = x * 1664525u + 1013904223u;
    return x;
}

// Iterations of spin() per microsecond on this machine, measured once.
double iterationsPerMicrosecond()
{
    static const double rate = [] {
        using Clock = std::chrono::steady_clock;
        constexpr std::uint64_t probe = 20'000'000;
        double best = 0.0;
        for (int attempt = 0; attempt < 5; ++attempt)
        {
            const auto start = Clock::now();
            benchmark::DoNotOptimize (spin (probe));
            const auto us = std::chrono::duration<double, std::micro> (Clock::now() - start).count();
            best = std::max (best, static_cast<double> (probe) / us);
        }
        return best;
    }();
    return rate;
}

using draxlin::bench::makeRunner;

void BM_WorkerPoolFanOut (benchmark::State& state)
{
    const auto taskCount = static_cast<std::size_t> (state.range (0));
    const auto iterations = static_cast<std::uint64_t> (static_cast<double> (state.range (1)) * iterationsPerMicrosecond());
    const auto runner = makeRunner (state.range (2));

    std::vector<std::uint32_t> results (taskCount * 16); // a cache line apart
    std::vector<std::function<void()>> tasks;
    for (std::size_t i = 0; i < taskCount; ++i)
        tasks.emplace_back ([&results, i, iterations] { results[i * 16] = spin (iterations); });

    for (auto _ : state)
    {
        runner->run (tasks.data(), tasks.size());
        benchmark::DoNotOptimize (results.data());
    }
}
BENCHMARK (BM_WorkerPoolFanOut)
    ->ArgNames ({ "tasks", "taskUs", "runner" })
    ->ArgsProduct ({ { 2, 8 }, { 0, 10, 20, 40, 80 }, { 0, 1, 2 } })
    ->Unit (benchmark::kMicrosecond)
    ->UseRealTime();
} // namespace
