#include "bench/BenchSupport.h"
#include "editor/frame/PluginEditor.h"
#include "processor/PluginProcessor.h"

#include <benchmark/benchmark.h>

#include <iostream>
#include <sstream>

namespace
{
using draxlin::bench::SilencedStdout;
} // namespace

// Opening the window: the host waits for this (includes tinting the logo).
static void BM_EditorConstruction (benchmark::State& state)
{
    SilencedStdout silenced;
    DRAXLINAudioProcessor processor;
    for (auto _ : state)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
        benchmark::DoNotOptimize (editor.get());
        processor.editorBeingDeleted (editor.get());
    }
}
BENCHMARK (BM_EditorConstruction)->Unit (benchmark::kMillisecond);

// One full layout pass, as a drag of the window's corner triggers many times.
static void BM_ResizeLayoutPass (benchmark::State& state)
{
    SilencedStdout silenced;
    DRAXLINAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    bool larger = false;
    for (auto _ : state)
    {
        larger = ! larger; // alternate, so every call resizes
        editor->setSize (larger ? 715 : 714, larger ? 596 : 595);
    }
    processor.editorBeingDeleted (editor.get());
}
BENCHMARK (BM_ResizeLayoutPass)->Unit (benchmark::kMicrosecond);

// Placing the hover readouts, which the pointer handlers and every analysis frame do.
static void BM_UpdateLabelPositions (benchmark::State& state)
{
    SilencedStdout silenced;
    DRAXLINAudioProcessor processor;
    std::unique_ptr<DRAXLINAudioProcessorEditor> editor (
        dynamic_cast<DRAXLINAudioProcessorEditor*> (processor.createEditor()));
    int y = 0;
    for (auto _ : state)
        editor->updateLabelPositions (300, 90 + (++y % 400), false, false);
    processor.editorBeingDeleted (editor.get());
}
BENCHMARK (BM_UpdateLabelPositions)->Unit (benchmark::kMicrosecond);
