#include "bench/BenchSupport.h"
#include "editor/frame/PluginEditor.h"
#include "processor/ParameterIds.h"
#include "processor/PluginProcessor.h"
#include "tests/support/FakePlatform.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <iostream>
#include <sstream>
#include <thread>

// One grid paint: the cell grid (geometry, peaks, note texts, outline, band
// marks, cells through the workers and the batch fill) and, in the sidebar
// layout, the strip and the note labels; then the labels' fade step. The
// records change from paint to paint as a live display's do.
//
// Arguments: view (0 full-size, 1 shrinking), grid (0 default 27 x 50, 1 the
// sliders' limits 49 x 90), size (0 714 x 595, 1 1920 x 1080), layout (0 wide,
// 1 sidebar), workers (0 = the hardware count), runner (0 the shared pool, which
// runs these grids inline; 1 the pool's threads for every phase, for comparison).
namespace
{
using draxlin::bench::SilencedStdout;

std::vector<std::vector<draxlin::RowRecord>> makeFrames (int recordCount, float areaWidth)
{
    constexpr int frames = 8;
    std::vector<std::vector<draxlin::RowRecord>> all (frames);
    for (int f = 0; f < frames; ++f)
        for (int i = 0; i < recordCount; ++i)
        {
            const float t = static_cast<float> (i) / static_cast<float> (recordCount);
            const float across = 0.5f + 0.45f * std::sin (static_cast<float> (i * 13 + f * 7) * 0.1f);
            draxlin::RowRecord r;
            r.xStart = r.xEnd = across * areaWidth;
            r.level = 0.5f + 0.5f * std::sin (static_cast<float> (i + f * 3) * 0.05f);
            r.color = { static_cast<uint8_t> (i % 256), static_cast<uint8_t> ((i * 3 + f) % 256),
                        static_cast<uint8_t> (255 - i % 256), static_cast<uint8_t> (64 + (i * 5) % 192) };
            r.hasBin = true;
            r.frequencyHz = 20480.0f * std::pow (2.0f, -10.0f * t); // top row first
            all[static_cast<size_t> (f)].push_back (r);
        }
    return all;
}
} // namespace

static void BM_GridPaint (benchmark::State& state)
{
    const bool fullView = state.range (0) == 0;
    const bool limits = state.range (1) == 1;
    const bool large = state.range (2) == 1;
    const bool sidebar = state.range (3) == 1;
    const auto workers = static_cast<unsigned int> (state.range (4));
    const bool threads = state.range (5) == 1;

    SilencedStdout silenced;
    draxlin::test::FakePlatform platform;
    platform.threadCount = workers == 0 ? std::thread::hardware_concurrency() : workers;
    draxlin::ScopedPlatform scoped (platform);

    DRAXLINAudioProcessor processor;
    std::unique_ptr<DRAXLINAudioProcessorEditor> editor (
        dynamic_cast<DRAXLINAudioProcessorEditor*> (processor.createEditor()));
    auto& e = *editor;
    const int width = large ? 1920 : 714;
    const int height = large ? 1080 : 595;
    e.setSize (width, height);
    e.isMiniSpecActive = false;
    e.widthModeActive = fullView;
    e.sidebarMode = sidebar;
    e.numColumnsSliderGroup.value = limits ? 49 : 27;
    e.numRowsSliderGroup.value = limits ? 90 : 50;
    e.alphaDecaySliderGroup.value = 0.74f; // the decay slider's default position
    e.hoverFadeAlpha = 1.0f;
    e.selectionBandAlpha = 0.75f;
    e.selectionBandTop = 100;
    e.selectionBandBottom = 200;
    if (threads)
        e.workerPool = std::make_shared<draxlin::WorkerPool> (draxlin::workerPoolThreadCount (platform.threadCount),
                                                              draxlin::launchWorkerThread, 0.0);

    const int areaHeight = height - e.topBarHeight - e.bottomBarHeight;
    const auto frames = makeFrames (2 * areaHeight, static_cast<float> (sidebar ? width - e.sidebarWidth : width));

    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    size_t frame = 0;
    for (auto _ : state)
    {
        e.pixelRows = frames[frame++ % frames.size()];
        e.drawCellGrid (g, 150.0f, draxlin::ticks::PaintSteps::oneTick());
        if (sidebar)
        {
            e.drawSidebarStrip (g);
            e.drawGridNoteLabels (g, draxlin::ticks::PaintSteps::oneTick());
        }
        e.stepNoteLabelsFade (draxlin::ticks::PaintSteps::oneTick());
    }
    processor.editorBeingDeleted (editor.get());
}

static void gridPaintArguments (benchmark::internal::Benchmark* b)
{
    for (int view : { 0, 1 })
        for (int grid : { 0, 1 })
            for (int size : { 0, 1 })
                for (int layout : { 0, 1 })
                    for (int workers : { 1, 4, 0 })
                        b->Args ({ view, grid, size, layout, workers, 0 });

    // Every phase on the pool's threads, for comparison with running inline.
    for (int view : { 0, 1 })
        for (int workers : { 4, 0 })
            b->Args ({ view, 0, 0, 1, workers, 1 });
}
BENCHMARK (BM_GridPaint)
    ->ArgNames ({ "shrinking", "limits", "large", "sidebar", "workers", "threads" })
    ->Apply (gridPaintArguments)
    ->Unit (benchmark::kMicrosecond);
