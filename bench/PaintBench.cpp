#include "bench/BenchRunners.h"
#include "bench/BenchSupport.h"
#include "editor/frame/PluginEditor.h"
#include "processor/PluginProcessor.h"
#include "tests/support/FakePlatform.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <iostream>
#include <memory>
#include <random>
#include <sstream>

// The editor's paint into a software image, with the records of a real
// analysis frame: the processor is fed a stereo mix of tones and noise at
// 48 kHz and the timer runs one live frame before painting starts. The pointer
// sits over the display through the test platform, so the band and the hover
// markers take their usual paths.
//
// "sidebar:1" switches to the sidebar layout through the frame's display-mode
// request, as the layout button does. BM_EditorTick times one whole tick of a
// running editor: a live frame on a fresh snapshot, then the paint it asks for.
namespace
{
using draxlin::bench::blockSize;
using draxlin::bench::sampleRate;
using draxlin::bench::twoPi;

using draxlin::bench::SilencedStdout;

class WindowPaintRig
{
public:
    WindowPaintRig (int width, int height, bool sidebar)
    {
        platform.pointer = { width / 2, height / 2 };
        processor.prepareToPlay (sampleRate, blockSize);
        editor.reset (dynamic_cast<DRAXLINAudioProcessorEditor*> (processor.createEditor()));
        editor->setSize (width, height);

        for (int i = 0; i < 2 * DRAXLINAudioProcessor::fifoSize / blockSize; ++i)
            processOneBlock();
        if (sidebar)
            editor->displayModeRequest = true;
        editor->timerCallback (1);
        // A second frame so the records come from the layout in force.
        processOneBlock();
        editor->timerCallback (1);

        image = juce::Image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    }

    ~WindowPaintRig() { processor.editorBeingDeleted (editor.get()); }

    void processOneBlock() { audio.processOneBlock (processor); }

    void paint()
    {
        juce::Graphics g (image);
        editor->paint (g);
    }

    // As a screen of `scale` device pixels to the unit has it painted.
    void paintAtScale (float scale)
    {
        const auto w = juce::roundToInt (static_cast<float> (editor->getWidth()) * scale);
        const auto h = juce::roundToInt (static_cast<float> (editor->getHeight()) * scale);
        if (scaledImage.getWidth() != w || scaledImage.getHeight() != h)
            scaledImage = juce::Image (juce::Image::ARGB, w, h, true, juce::SoftwareImageType());
        juce::Graphics g (scaledImage);
        g.addTransform (juce::AffineTransform::scale (scale));
        editor->paint (g);
    }

    draxlin::test::FakePlatform platform;
    draxlin::ScopedPlatform scopedPlatform { platform };
    DRAXLINAudioProcessor processor;
    std::unique_ptr<DRAXLINAudioProcessorEditor> editor;
    juce::Image image;
    juce::Image scaledImage;

private:
    draxlin::bench::BlockFeed<draxlin::bench::TonesAndNoise> audio { {} };
};

void BM_Paint (benchmark::State& state)
{
    SilencedStdout silenced;
    WindowPaintRig rig (static_cast<int> (state.range (0)), static_cast<int> (state.range (1)), state.range (2) != 0);
    if (rig.editor->sidebarMode != (state.range (2) != 0))
        state.SkipWithError ("the layout did not switch");

    for (auto _ : state)
        rig.paint();

    state.counters["records"] = static_cast<double> (rig.editor->pixelRows.size());
}
BENCHMARK (BM_Paint)
    ->ArgNames ({ "width", "height", "sidebar" })
    ->Args ({ 714, 595, 0 })
    ->Args ({ 714, 595, 1 })
    ->Args ({ 1920, 1080, 0 })
    ->Args ({ 1920, 1080, 1 })
    ->Unit (benchmark::kMicrosecond);

// The default window on screens of 1, 1.5 and 2 device pixels to the unit.
void BM_PaintAtDisplayScale (benchmark::State& state)
{
    SilencedStdout silenced;
    WindowPaintRig rig (714, 595, false);
    const auto scale = static_cast<float> (state.range (0)) / 100.0f;
    for (auto _ : state)
        rig.paintAtScale (scale);
}
BENCHMARK (BM_PaintAtDisplayScale)->ArgName ("percent")->Arg (100)->Arg (150)->Arg (200)->Unit (benchmark::kMicrosecond);

// As the window paints a child control inside the editor's paint: from the
// control's kept picture when it has one.
void paintChild (juce::Graphics& g, juce::Component& child)
{
    juce::Graphics::ScopedSaveState saved (g);
    g.setOrigin (child.getPosition());
    g.reduceClipRegion (child.getLocalBounds());
    if (auto* picture = child.getCachedComponentImage())
        picture->paint (g);
    else
        child.paintEntireComponent (g, false);
}

void paintChildren (juce::Graphics& g, juce::Component& editor)
{
    for (auto* child : editor.getChildren())
        if (child->isVisible())
            paintChild (g, *child);
}

// "cached:0" paints the way every layer was painted before the oscilloscope's
// own rasteriser and the kept pictures of the static layers: the same program
// measures both under the same load.
void useCaches (DRAXLINAudioProcessorEditor& editor, bool cached)
{
    editor.scopeTracesRasterised = cached;
    editor.staticLayersCached = cached;
    editor.childControlsBuffered = cached;
}

void BM_EditorTick (benchmark::State& state)
{
    SilencedStdout silenced;
    WindowPaintRig rig (static_cast<int> (state.range (0)), static_cast<int> (state.range (1)), state.range (2) != 0);
    useCaches (*rig.editor, state.range (3) != 0);

    using Clock = std::chrono::steady_clock;
    for (auto _ : state)
    {
        rig.processOneBlock(); // a fresh snapshot, untimed

        const auto start = Clock::now();
        rig.editor->timerCallback (1);
        rig.paint();
        state.SetIterationTime (std::chrono::duration<double> (Clock::now() - start).count());
    }

    if (! rig.processor.audioActive.load())
        state.SkipWithError ("the audio counted as stopped: frames were not live");
}
BENCHMARK (BM_EditorTick)
    ->ArgNames ({ "width", "height", "sidebar", "cached" })
    ->ArgsProduct ({ { 714 }, { 595 }, { 0, 1 }, { 0, 1 } })
    ->ArgsProduct ({ { 1920 }, { 1080 }, { 0, 1 }, { 0, 1 } })
    ->UseManualTime()
    ->Unit (benchmark::kMicrosecond);

// The tick's parts one at a time: the analysis frame (timer) alone, or one
// layer of the paint after a whole tick, so each layer draws what it would in
// a running window (part numbers follow TickPart). "children" paints the child controls, which the window
// repaints with the editor, from their kept pictures where they have them.
enum class TickPart { frame, background, bars, edgeShading, frequencyLabels, topBarBackdrop, oscilloscope,
                      topBarChrome, levels, logo, children };

void BM_EditorTickPart (benchmark::State& state)
{
    SilencedStdout silenced;
    WindowPaintRig rig (static_cast<int> (state.range (0)), static_cast<int> (state.range (1)), false);
    const auto part = static_cast<TickPart> (state.range (2));
    useCaches (*rig.editor, state.range (3) != 0);
    auto& e = *rig.editor;

    using Clock = std::chrono::steady_clock;
    for (auto _ : state)
    {
        rig.processOneBlock();
        if (part != TickPart::frame)
        {
            e.timerCallback (1);
            rig.paint();
        }

        juce::Graphics g (rig.image);
        const auto start = Clock::now();
        switch (part)
        {
            case TickPart::frame: e.timerCallback (1); break;
            case TickPart::background: g.fillAll (juce::Colours::black); break;
            case TickPart::bars: e.drawRecordBars (g, e.computeHighlightRow()); break;
            case TickPart::edgeShading: e.drawDisplayEdgeShading (g); break;
            case TickPart::frequencyLabels: e.drawFrequencyLabels (g); break;
            case TickPart::topBarBackdrop: e.drawTopBarBackdrop (g); break;
            case TickPart::oscilloscope: e.drawOscilloscope (g, draxlin::ticks::PaintSteps::oneTick()); break;
            case TickPart::topBarChrome: e.drawTopBarChrome (g, draxlin::ticks::PaintSteps::oneTick()); break;
            case TickPart::levels: e.drawRoundedRectangles (g, draxlin::ticks::PaintSteps::oneTick()); break;
            case TickPart::logo: e.drawLogoDotAndLogo (g); break;
            case TickPart::children: paintChildren (g, e); break;
        }
        state.SetIterationTime (std::chrono::duration<double> (Clock::now() - start).count());
    }
}
BENCHMARK (BM_EditorTickPart)
    ->ArgNames ({ "width", "height", "part", "cached" })
    ->ArgsProduct ({ { 714 }, { 595 }, benchmark::CreateDenseRange (0, static_cast<int> (TickPart::children), 1), { 0, 1 } })
    ->ArgsProduct ({ { 1920 }, { 1080 }, benchmark::CreateDenseRange (0, static_cast<int> (TickPart::children), 1), { 0, 1 } })
    ->Iterations (300) // each timed part costs a whole untimed tick
    ->UseManualTime()
    ->Unit (benchmark::kMicrosecond);

// Times `paintPart` alone, after a block, a tick and a whole paint (untimed),
// so that it runs on the state a window has on every tick.
template <typename PaintPart>
void timePartAfterATick (benchmark::State& state, WindowPaintRig& rig, PaintPart paintPart)
{
    using Clock = std::chrono::steady_clock;
    for (auto _ : state)
    {
        rig.processOneBlock();
        rig.editor->timerCallback (1);
        rig.paint();

        juce::Graphics g (rig.image);
        const auto start = Clock::now();
        paintPart (g);
        state.SetIterationTime (std::chrono::duration<double> (Clock::now() - start).count());
    }
}

// The child controls alone, after a whole tick (untimed), in both layouts:
// "cached:0" paints every control afresh, as before their kept pictures.
void BM_PaintChildren (benchmark::State& state)
{
    SilencedStdout silenced;
    WindowPaintRig rig (static_cast<int> (state.range (0)), static_cast<int> (state.range (1)), state.range (2) != 0);
    rig.editor->childControlsBuffered = state.range (3) != 0;

    timePartAfterATick (state, rig, [&] (juce::Graphics& g) { paintChildren (g, *rig.editor); });
}
BENCHMARK (BM_PaintChildren)
    ->ArgNames ({ "width", "height", "sidebar", "cached" })
    ->ArgsProduct ({ { 714 }, { 595 }, { 0, 1 }, { 0, 1 } })
    ->ArgsProduct ({ { 1920 }, { 1080 }, { 0, 1 }, { 0, 1 } })
    ->Iterations (300)
    ->UseManualTime()
    ->Unit (benchmark::kMicrosecond);

// The message of a failed preset save, shown, painted as the window paints it
// on every tick: its box, text and cross from the paths and layout it keeps.
void BM_PaintPresetMessage (benchmark::State& state)
{
    SilencedStdout silenced;
    WindowPaintRig rig (714, 595, false);
    rig.editor->showPresetMessage ("Preset not saved: no space left on the device");

    timePartAfterATick (state, rig, [&] (juce::Graphics& g) { paintChild (g, rig.editor->presetMessage); });
}
BENCHMARK (BM_PaintPresetMessage)
    ->Iterations (300)
    ->UseManualTime()
    ->Unit (benchmark::kMicrosecond);
} // namespace
