#pragma once

#include "editor/frame/PlatformSeam.h"
#include "editor/frame/PluginEditor.h"
#include "processor/PluginProcessor.h"
#include "tests/rendering/TwinWindows.h"
#include "tests/support/FakePlatform.h"

#include <cmath>
#include <functional>
#include <memory>
#include <utility>

namespace draxlin::test
{
// A window driven as a host drives it: each block is handed to the processor
// when its samples are due, the editor's 8 ms timer ticks, and the window
// paints on a tick only when a block has arrived since the previous tick (it
// repaints after a frame, and a frame needs a block). At 8192 samples a block
// that is one paint every 21 ticks. `paintsPerTick` paints at such a tick
// stand for a window system or a host that repaints on its own as well.
class HostSession
{
public:
    using Editor = DRAXLINAudioProcessorEditor;

    // The rate of a session made without one; seconds() counts at it.
    static constexpr double sampleRate = 48000.0;
    static constexpr double ticksPerSecond = 125.0;    // the editor's 8 ms timer

    // The left and right input at a sample index.
    using Signal = std::function<std::pair<float, float> (long long sample)>;
    // Called after every tick, with the samples due by then and whether the window painted.
    using Observer = std::function<void (long long now, bool painted)>;

    // paintsOnATick 0: the window never paints (what the analysis frames give
    // does not depend on painting).
    explicit HostSession (int samplesPerBlock, int paintsOnATick = 1, double rate = sampleRate)
        : blockSize (samplesPerBlock), paintsPerTick (paintsOnATick), sessionRate (rate)
    {
        processor.prepareToPlay (sessionRate, blockSize);
        editorPtr.reset (dynamic_cast<Editor*> (processor.createEditor()));
        window = juce::Image (juce::Image::ARGB, editorPtr->getWidth(), editorPtr->getHeight(), true);
    }

    ~HostSession() { processor.editorBeingDeleted (editorPtr.get()); }

    Editor& editor() { return *editorPtr; }
    FakePlatform& fakePlatform() { return platform; }
    DRAXLINAudioProcessor& audioProcessor() { return processor; }

    static double seconds (long long samples) { return static_cast<double> (samples) / sampleRate; }

    // Rests the pointer (and the readouts' band) on the display row of a frequency.
    void pointAt (double frequencyHz)
    {
        auto& e = *editorPtr;
        const auto areaHeight = static_cast<float> (e.getHeight() - e.topBarHeight - e.bottomBarHeight);
        const auto y = (e.logMaxFrequency - std::log10 (static_cast<float> (frequencyHz)))
                     / (e.logMaxFrequency - e.logMinFrequency) * areaHeight;
        const auto pointerRow = static_cast<int> (std::lround (y));
        e.hoverY.store (pointerRow);
        platform.pointer = { 300, e.topBarHeight + pointerRow };
    }

    // The host prepares the processor again with the window open, as it does
    // when its rate or block size changes. Blocks from here on have the new
    // size and the ticks fall at the new rate; run()'s samples (the signal's
    // index, `end` and the observer's `now`) count from here.
    void prepareAgain (double rate, int samplesPerBlock)
    {
        processor.prepareToPlay (rate, samplesPerBlock);
        sessionRate = rate;
        blockSize = samplesPerBlock;
        ticksBeforePrepare = ticks;
        handed = 0;
    }

    // Plays the signal up to sample `end`. A tick falls on the sample due by
    // then, which at 44.1 kHz is not a whole number of samples after the last.
    void run (long long end, const Signal& signal, const Observer& observe)
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        for (long long now = dueBy (ticks + 1); now <= end; now = dueBy (ticks + 1))
        {
            ++ticks;
            bool blockArrived = false;
            for (; handed + blockSize <= now; handed += blockSize)
            {
                for (int i = 0; i < blockSize; ++i)
                {
                    const auto [left, right] = signal (handed + i);
                    buffer.setSample (0, i, left);
                    buffer.setSample (1, i, right);
                }
                processor.processBlock (buffer, midi);
                blockArrived = true;
            }

            editorPtr->timerCallback (1);
            if (blockArrived)
                for (int p = 0; p < paintsPerTick; ++p)
                {
                    window.clear (window.getBounds());
                    juce::Graphics g (window);
                    editorPtr->paint (g);
                }
            observe (now, blockArrived);
        }
    }

private:
    // Samples due since the last prepare by the given tick.
    long long dueBy (long long tick) const
    {
        return static_cast<long long> (
            std::floor (static_cast<double> (tick - ticksBeforePrepare) * sessionRate / ticksPerSecond));
    }

    QuietStdout quiet;
    FakePlatform platform;
    ScopedPlatform scopedPlatform { platform };
    int blockSize;
    const int paintsPerTick;
    double sessionRate;
    DRAXLINAudioProcessor processor;
    std::unique_ptr<Editor> editorPtr;
    juce::Image window;
    long long ticks = 0;    // ticks run so far
    long long handed = 0;   // samples handed to the processor since the last prepare
    long long ticksBeforePrepare = 0;
};
} // namespace draxlin::test
