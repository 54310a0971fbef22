#include "bench/BenchRunners.h"
#include "bench/BenchSupport.h"
#include "editor/frame/PluginEditor.h"
#include "processor/PluginProcessor.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>

// Whole repaints of a live window, and the meter, oscilloscope and sidebar
// layers alone. The processor plays a stereo mix of tones; before every paint
// one more block and one analysis frame run (untimed), so the meters move, the
// oscilloscope's paths change and every painted animation steps as in a host.
//   build/bench/DRAXLIN_benchmarks --benchmark_filter=Paint
namespace
{
using draxlin::bench::blockSize;
using draxlin::bench::sampleRate;
using draxlin::bench::twoPi;
using draxlin::bench::SilencedStdout;

enum class Layer { whole, meters, oscilloscope, sidebarIcons };
enum Style { line = 0, filled = 1 };

class LayerPaintRig
{
public:
    LayerPaintRig (bool sidebar, Style style)
    {
        processor.prepareToPlay (sampleRate, blockSize);
        editor.reset (dynamic_cast<DRAXLINAudioProcessorEditor*> (processor.createEditor()));
        editor->setSize (714, 595);
        editor->isOscFilledIn = style == filled;
        editor->isOscPeakActive = true;
        if (sidebar)
        {
            editor->displayModeRequest = true;
        }
        for (int i = 0; i < 2 * DRAXLINAudioProcessor::fifoSize / blockSize; ++i)
            processOneBlock();
        advance();
    }

    ~LayerPaintRig() { processor.editorBeingDeleted (editor.get()); }

    void advance()
    {
        processOneBlock();
        editor->timerCallback (1);
    }

    void paint (Layer layer)
    {
        juce::Graphics g (image);
        // A layer alone takes the paint's steps as the whole window's paint does first.
        switch (layer)
        {
            case Layer::whole: editor->paint (g); break;
            case Layer::meters: editor->drawRoundedRectangles (g, editor->takePaintSteps()); break;
            case Layer::oscilloscope: editor->drawOscilloscope (g, editor->takePaintSteps()); break;
            case Layer::sidebarIcons: editor->drawSidebarIconsAndLegend (g); break;
        }
    }

    DRAXLINAudioProcessor processor;
    std::unique_ptr<DRAXLINAudioProcessorEditor> editor;
    juce::Image image { juce::Image::ARGB, 714, 595, true };

    void processOneBlock() { audio.processOneBlock (processor); }

private:

    // Two tones, and on the right a third above them.
    static std::pair<float, float> tones (double seconds)
    {
        const double mix = 0.3 * std::sin (twoPi * 220.0 * seconds) + 0.1 * std::sin (twoPi * 1900.0 * seconds);
        return { static_cast<float> (mix), static_cast<float> (0.6 * mix + 0.05 * std::sin (twoPi * 7000.0 * seconds)) };
    }

    draxlin::bench::BlockFeed<std::pair<float, float> (*) (double)> audio { tones };
};

void runPaint (benchmark::State& state, Layer layer)
{
    SilencedStdout silenced;
    LayerPaintRig rig (state.range (0) != 0, static_cast<Style> (state.range (1)));
    // "cached:0": the traces stroked and filled as paths, every layer drawn afresh.
    if (state.range (2) == 0)
    {
        rig.editor->scopeTracesRasterised = false;
        rig.editor->staticLayersCached = false;
    }
    for (auto _ : state)
    {
        state.PauseTiming();
        rig.advance();
        state.ResumeTiming();
        rig.paint (layer);
    }
    state.counters["sidebar"] = rig.editor->sidebarMode ? 1 : 0;
}

// The meters after a paint that comes `ticks` timer ticks after the previous
// one: 1 at small blocks, 21 at 8192 samples and 48 kHz, and a stall far past
// the cap on steps per paint (a window hidden for minutes).
void BM_PaintMetersAfterTicks (benchmark::State& state)
{
    SilencedStdout silenced;
    LayerPaintRig rig (false, line);
    const auto ticks = static_cast<std::uint32_t> (state.range (0));
    for (auto _ : state)
    {
        state.PauseTiming();
        rig.advance();
        rig.editor->timerTicks += ticks - 1;
        state.ResumeTiming();
        rig.paint (Layer::meters);
    }
}

// One analysis frame and the whole window's repaint after it, `ticks` timer
// ticks after the previous pair: 1 at small host blocks, 21 at 8192 samples and
// 48 kHz, where a frame and a paint come once per block and take the steps of
// every tick in between. Views: the bars, the full-size grid, the shrinking
// grid with the sidebar's strip and note labels.
void BM_FrameAndPaintAfterTicks (benchmark::State& state)
{
    SilencedStdout silenced;
    const auto view = state.range (1);
    LayerPaintRig rig (view == 2, line);
    auto& editor = *rig.editor;
    editor.isMiniSpecActive = view == 0;
    editor.widthModeActive = view == 1;
    editor.alphaDecaySliderGroup.value = 0.95f;
    const auto ticks = static_cast<std::uint32_t> (state.range (0));
    for (auto _ : state)
    {
        state.PauseTiming();
        rig.processOneBlock();
        editor.timerTicks += ticks - 1;
        state.ResumeTiming();
        editor.timerCallback (1);
        rig.paint (Layer::whole);
    }
}

void BM_PaintWholeWindow (benchmark::State& state) { runPaint (state, Layer::whole); }
void BM_PaintMeters (benchmark::State& state) { runPaint (state, Layer::meters); }
void BM_PaintOscilloscope (benchmark::State& state) { runPaint (state, Layer::oscilloscope); }
void BM_PaintSidebarIconsAndLegend (benchmark::State& state) { runPaint (state, Layer::sidebarIcons); }
} // namespace

// 714 x 595 with the oscilloscope open, wide and sidebar layouts, line and filled traces.
BENCHMARK (BM_PaintWholeWindow)->ArgNames ({ "sidebar", "filled", "cached" })
    ->ArgsProduct ({ { 0, 1 }, { line, filled }, { 0, 1 } })
    ->Unit (benchmark::kMicrosecond)->Repetitions (5)->ReportAggregatesOnly (true);
BENCHMARK (BM_PaintMeters)->ArgNames ({ "sidebar", "filled", "cached" })->Args ({ 0, line, 1 })
    ->Unit (benchmark::kMicrosecond)->Repetitions (5)->ReportAggregatesOnly (true);
BENCHMARK (BM_PaintMetersAfterTicks)->ArgName ("ticks")->Arg (1)->Arg (21)->Arg (375)->Arg (100000)
    ->Unit (benchmark::kMicrosecond)->Repetitions (5)->ReportAggregatesOnly (true);
BENCHMARK (BM_FrameAndPaintAfterTicks)->ArgNames ({ "ticks", "view" })->ArgsProduct ({ { 1, 21 }, { 0, 1, 2 } })
    ->Unit (benchmark::kMicrosecond)->Repetitions (5)->ReportAggregatesOnly (true);
BENCHMARK (BM_PaintOscilloscope)->ArgNames ({ "sidebar", "filled", "cached" })
    ->ArgsProduct ({ { 0 }, { line, filled }, { 0, 1 } })
    ->Unit (benchmark::kMicrosecond)->Repetitions (5)->ReportAggregatesOnly (true);
BENCHMARK (BM_PaintSidebarIconsAndLegend)->ArgNames ({ "sidebar", "filled", "cached" })->Args ({ 1, line, 1 })
    ->Unit (benchmark::kMicrosecond)->Repetitions (5)->ReportAggregatesOnly (true);
