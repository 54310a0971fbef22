#include "bench/BenchSupport.h"
#include "editor/frame/PluginEditor.h"
#include "processor/PluginProcessor.h"
#include "tests/support/FakePlatform.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <iostream>
#include <memory>

// The child controls of a live window, painted as the window paints them after
// the editor's own layers. The processor plays a stereo mix of tones; before
// every timed paint one more block, one tick and the editor's own paint run
// (untimed), as in a host.
//   build/bench/DRAXLIN_benchmarks --benchmark_filter=BM_PaintChildren
namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr double twoPi = 6.283185307179586;

class ChildRig
{
public:
    ChildRig (int width, int height, bool sidebar)
    {
        platform.pointer = { width / 2, height / 2 };
        processor.prepareToPlay (sampleRate, blockSize);
        editor.reset (dynamic_cast<DRAXLINAudioProcessorEditor*> (processor.createEditor()));
        editor->setSize (width, height);
        for (int i = 0; i < 2 * DRAXLINAudioProcessor::fifoSize / blockSize; ++i)
            processOneBlock();
        if (sidebar)
            editor->displayModeRequest = true;
        image = juce::Image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
        tick();
        tick();
    }

    ~ChildRig() { processor.editorBeingDeleted (editor.get()); }

    void tick()
    {
        processOneBlock();
        editor->timerCallback (1);
        juce::Graphics g (image);
        editor->paint (g);
    }

    // As the library paints a child inside its parent's paint.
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

    draxlin::test::FakePlatform platform;
    draxlin::ScopedPlatform scopedPlatform { platform };
    DRAXLINAudioProcessor processor;
    std::unique_ptr<DRAXLINAudioProcessorEditor> editor;
    juce::Image image;


private:
    void processOneBlock()
    {
        for (int i = 0; i < blockSize; ++i, ++sampleIndex)
        {
            const double t = static_cast<double> (sampleIndex) / sampleRate;
            const double mix = 0.3 * std::sin (twoPi * 220.0 * t) + 0.1 * std::sin (twoPi * 1900.0 * t);
            buffer.setSample (0, i, static_cast<float> (mix));
            buffer.setSample (1, i, static_cast<float> (0.6 * mix + 0.05 * std::sin (twoPi * 7000.0 * t)));
        }
        processor.processBlock (buffer, midi);
    }

    juce::AudioBuffer<float> buffer { 2, blockSize };
    juce::MidiBuffer midi;
    long long sampleIndex = 0;
};

// The child controls alone, painted as the window paints them after the
// editor's own layers: through a control's kept picture when it has one.
// "cached:0" paints every control afresh, as before the pictures.
void BM_PaintChildren (benchmark::State& state)
{
    draxlin::bench::SilencedStdout silenced;
    ChildRig rig (static_cast<int> (state.range (0)), static_cast<int> (state.range (1)), state.range (2) != 0);
    rig.editor->childControlsBuffered = state.range (3) != 0;

    using Clock = std::chrono::steady_clock;
    for (auto _ : state)
    {
        rig.tick(); // untimed: a frame and the editor's own paint
        juce::Graphics g (rig.image);
        const auto start = Clock::now();
        for (auto* child : rig.editor->getChildren())
            if (child->isVisible())
                rig.paintChild (g, *child);
        state.SetIterationTime (std::chrono::duration<double> (Clock::now() - start).count());
    }
}
BENCHMARK (BM_PaintChildren)
    ->ArgNames ({ "width", "height", "sidebar", "cached" })
    ->ArgsProduct ({ { 714 }, { 595 }, { 0, 1 }, { 0, 1 } })
    ->ArgsProduct ({ { 1920 }, { 1080 }, { 0, 1 }, { 0, 1 } })
    ->Iterations (300)
    ->UseManualTime()
    ->Unit (benchmark::kMicrosecond);
} // namespace
