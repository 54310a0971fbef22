#include "processor/PluginProcessor.h"

#include <benchmark/benchmark.h>

// Creating an instance is what a host does on every insert; keep an eye on it.
static void BM_ProcessorConstruction (benchmark::State& state)
{
    for (auto _ : state)
    {
        auto processor = std::make_unique<DRAXLINAudioProcessor>();
        benchmark::DoNotOptimize (processor.get());
    }
}
BENCHMARK (BM_ProcessorConstruction)->Unit (benchmark::kMillisecond);
