#include "processor/PluginProcessor.h"
#include "processor/StateBlock.h"

#include <benchmark/benchmark.h>

#include <string_view>

// Restoring a state is what a host does for every instance when a session
// opens; the checks on the text run before the parser, once per restore.
namespace
{
juce::MemoryBlock savedState (DRAXLINAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}
} // namespace

static void BM_StateRestore (benchmark::State& state)
{
    DRAXLINAudioProcessor processor;
    const auto block = savedState (processor);

    for (auto _ : state)
        processor.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
}
BENCHMARK (BM_StateRestore)->Unit (benchmark::kMicrosecond);

static void BM_StateTextChecks (benchmark::State& state)
{
    DRAXLINAudioProcessor processor;
    const auto block = savedState (processor);
    const std::string_view text (static_cast<const char*> (block.getData()) + draxlin::stateBlockHeaderSize,
                                 block.getSize() - draxlin::stateBlockHeaderSize - 1);

    for (auto _ : state)
    {
        benchmark::DoNotOptimize (draxlin::nestsDeeperThan (text, 32));
        benchmark::DoNotOptimize (draxlin::hasEntityDeclarationsOrReferences (text));
    }
    state.SetBytesProcessed (static_cast<int64_t> (state.iterations()) * static_cast<int64_t> (text.size()));
}
BENCHMARK (BM_StateTextChecks)->Unit (benchmark::kMicrosecond);
