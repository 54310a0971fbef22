#pragma once

#include "editor/frame/PlatformSeam.h"
#include "editor/frame/PluginEditor.h"
#include "processor/PluginProcessor.h"
#include "tests/support/FakePlatform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace draxlin::test
{
// The layout pass prints the window size: kept out of the test output.
struct QuietStdout
{
    QuietStdout() : previous (std::cout.rdbuf (sink.rdbuf())) {}
    ~QuietStdout() { std::cout.rdbuf (previous); }
    std::ostringstream sink;
    std::streambuf* previous;
};

// One of two windows on twin processors that live through the same steps: a
// test switches a way of painting on in one and off in the other and compares
// their pictures. Everything the editor paints follows from its inputs, so
// twins given the same audio and the same changes paint the same pixels.
struct TwinWindow
{
    using Editor = DRAXLINAudioProcessorEditor;

    static constexpr double sampleRate = 48000.0;
    const int blockSize;

    explicit TwinWindow (int samplesPerBlock = 512) : blockSize (samplesPerBlock)
    {
        processor->prepareToPlay (sampleRate, blockSize);
        editor.reset (dynamic_cast<Editor*> (processor->createEditor()));
    }
    ~TwinWindow() { processor->editorBeingDeleted (editor.get()); }

    // One block of a 440 Hz tone at `gain`, louder on the left.
    void play (float gain)
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        for (int i = 0; i < blockSize; ++i, ++sampleIndex)
        {
            const auto s = gain * static_cast<float> (std::sin (6.283185307179586 * 440.0 * static_cast<double> (sampleIndex) / sampleRate));
            buffer.setSample (0, i, s);
            buffer.setSample (1, i, 0.5f * s);
        }
        juce::MidiBuffer midi;
        processor->processBlock (buffer, midi);
    }

    // A tick, then the whole window as the window system paints it, at a
    // display scale of `scale` physical pixels to the logical one.
    const juce::Image& tickAndPaintWindow (float scale = 1.0f)
    {
        editor->timerCallback (1);
        image = juce::Image (juce::Image::ARGB, juce::roundToInt (static_cast<float> (editor->getWidth()) * scale),
                             juce::roundToInt (static_cast<float> (editor->getHeight()) * scale), true, juce::SoftwareImageType());
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        editor->paintEntireComponent (g, true);
        return image;
    }

    // One layer over a busy, partly transparent base, with the steps a paint takes first.
    const juce::Image& paintLayer (const std::function<void (Editor&, juce::Graphics&, const Editor::PaintSteps&)>& layer)
    {
        const auto w = editor->getWidth(), h = editor->getHeight();
        image = juce::Image (juce::Image::ARGB, w, h, true, juce::SoftwareImageType());
        juce::Graphics g (image);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0x80FF8000), 0.0f, 0.0f, juce::Colour (0xFF0040C0),
                                                 static_cast<float> (w), static_cast<float> (h), false));
        g.fillAll();
        layer (*editor, g, editor->takePaintSteps());
        return image;
    }

    std::unique_ptr<DRAXLINAudioProcessor> processor = std::make_unique<DRAXLINAudioProcessor>();
    std::unique_ptr<Editor> editor;
    juce::Image image;

private:
    long long sampleIndex = 0;
};

// A stretch of blocks that both twins hear, after a change made to both.
struct TwinStretch
{
    using Editor = DRAXLINAudioProcessorEditor;

    const char* name;
    int blocks;
    std::function<float (int)> gain;        // of the block's tone, by block
    std::function<void (Editor&)> change;   // made to both windows first
    std::function<bool (const Editor&)> seen = [] (const Editor&) { return true; };   // what the stretch got to
};

// Plays the stretches to both twins block by block, and after each block hands
// `afterBlock` the ticks that pass before the next one, with a name for its
// failures. The ticks are taken in turn from one (as at small blocks) to the
// 21 of a block of 8192 samples. What a stretch got to is asked of the second
// twin. Stops at the first fatal failure.
inline void playTwinStretches (TwinWindow& first, TwinWindow& second, const std::vector<TwinStretch>& stretches,
                               const std::function<void (int ticks, const std::string& where)>& afterBlock)
{
    constexpr int ticksPerBlock[] { 1, 21, 5, 2, 13, 21, 8, 3, 17 };
    int block = 0;
    for (const auto& stretch : stretches)
    {
        stretch.change (*first.editor);
        stretch.change (*second.editor);
        for (int b = 0; b < stretch.blocks; ++b, ++block)
        {
            first.play (stretch.gain (b));
            second.play (stretch.gain (b));

            const int ticks = ticksPerBlock[static_cast<size_t> (block) % std::size (ticksPerBlock)];
            afterBlock (ticks, std::string (stretch.name) + ", block " + std::to_string (b) + " after " + std::to_string (ticks) + " ticks");
            if (::testing::Test::HasFatalFailure())
                return;
        }
        EXPECT_TRUE (stretch.seen (*second.editor)) << stretch.name;
    }
}

// Twin windows on a fake platform, one drawing the static layers through their
// kept pictures and one afresh.
struct KeptAndFreshLayers
{
    KeptAndFreshLayers() { fresh.editor->staticLayersCached = false; }

    QuietStdout quiet;
    FakePlatform platform;
    ScopedPlatform scopedPlatform { platform };
    TwinWindow kept, fresh;
};

// The largest difference of any channel between two pixels.
inline int channelDifference (juce::Colour p, juce::Colour q)
{
    return std::max ({ std::abs (p.getRed() - q.getRed()), std::abs (p.getGreen() - q.getGreen()),
                       std::abs (p.getBlue() - q.getBlue()), std::abs (p.getAlpha() - q.getAlpha()) });
}
// How many pixels of two pictures of one size differ by more than `tolerance`
// in any channel; the first is reported as a failure, with `where`.
inline int pixelsApart (const juce::Image& shown, const juce::Image& expected, int tolerance, const std::string& where)
{
    int differing = 0;
    for (int y = 0; y < shown.getHeight(); ++y)
        for (int x = 0; x < shown.getWidth(); ++x)
        {
            const auto a = shown.getPixelAt (x, y), b = expected.getPixelAt (x, y);
            if (channelDifference (a, b) > tolerance && ++differing == 1)
                ADD_FAILURE() << where << ": first difference at " << x << ", " << y << ": " << a.toDisplayString (true)
                              << " against " << b.toDisplayString (true);
        }
    return differing;
}
} // namespace draxlin::test
