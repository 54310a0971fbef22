#pragma once

#include "editor/frame/PluginEditor.h"
#include "processor/ParameterIds.h"
#include "processor/PluginProcessor.h"
#include "tests/support/FakePlatform.h"
#include "tests/support/PaintTicks.h"

#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <sstream>
#include <vector>

namespace draxlin::test
{
using Editor = DRAXLINAudioProcessorEditor;
using Record = Editor::SpectrogramPixelData;

// A processor with its editor open at its saved size (714 x 595), painted
// into a software image. The fake platform holds the pointer (in editor
// coordinates) and Shift; every paint comes on a tick of its own and advances
// the painted animations by one step, so tests count their paints. The layout pass prints the window size: kept out
// of the test output.
class PaintFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        editorPtr.reset (dynamic_cast<Editor*> (processor->createEditor()));
        ASSERT_NE (editorPtr, nullptr);
    }

    void TearDown() override
    {
        if (editorPtr != nullptr)
        {
            processor->editorBeingDeleted (editorPtr.get());
            editorPtr.reset();
        }
    }

    Editor& editor() { return *editorPtr; }

    void setSize (int width, int height) { editor().setSize (width, height); }

    void setParameter (const char* id, const juce::var& value)
    {
        processor->valueTreeState.getParameterAsValue (id).setValue (value);
    }

    // Paints the editor's own layers (not its child controls) `times` times
    // into an image of the editor's size; returns the last picture.
    const juce::Image& paint (int times = 1)
    {
        for (int i = 0; i < times; ++i)
        {
            if (image.getWidth() != editor().getWidth() || image.getHeight() != editor().getHeight())
                image = juce::Image (juce::Image::ARGB, editor().getWidth(), editor().getHeight(), true);
            image.clear (image.getBounds());
            // The pointer and Shift as the timer reads them before a repaint,
            // and the tick the paint comes on.
            editor().readPointerForTick();
            tickForNextPaint (editor());
            juce::Graphics g (image);
            editor().paint (g);
        }
        return image;
    }

    juce::Colour pixel (int x, int y) const { return image.getPixelAt (x, y); }

    // One record: centred on xStart (xEnd the same unless given), opaque
    // colour unless the colour says otherwise.
    static Record makeRecord (float xStart, juce::Colour colour, float level, float xEnd = -1.0f)
    {
        Record r;
        r.xStart = xStart;
        r.xEnd = xEnd < 0.0f ? xStart : xEnd;
        r.color = { colour.getRed(), colour.getGreen(), colour.getBlue(), colour.getAlpha() };
        r.level = level;
        r.hasBin = true;
        return r;
    }

    // The display area's height in pixel rows, as the analysis frame sees it.
    int displayRows() { return editor().getHeight() - editor().topBarHeight - editor().bottomBarHeight; }

    // A frame's worth of records (two per pixel row), all equal to `filler`.
    std::vector<Record> fullFrame (const Record& filler)
    {
        return std::vector<Record> (static_cast<size_t> (2 * displayRows()), filler);
    }

    // Installs records as the last analysis frame left them.
    void setRecords (std::vector<Record> records)
    {
        editor().pixelRows = std::move (records);
        editor().rowsPerPixel = 2;
    }

    // Frequency and L/C/R labels out of the way of pixel probes.
    void hideLabels()
    {
        setParameter (paramId::frequencyLabels, false);
        setParameter (paramId::currentFrequencyLabelsAlpha, 0.0);
        setParameter (paramId::lcrLabels, false);
        setParameter (paramId::currentLCRLabelsAlpha, 0.0);
    }

    struct SilencedStdout
    {
        SilencedStdout() : previous (std::cout.rdbuf (sink.rdbuf())) {}
        ~SilencedStdout() { std::cout.rdbuf (previous); }
        std::ostringstream sink;
        std::streambuf* previous;
    };

    SilencedStdout silenced;
    FakePlatform platform;
    ScopedPlatform scopedPlatform { platform };
    std::unique_ptr<DRAXLINAudioProcessor> processor = std::make_unique<DRAXLINAudioProcessor>();
    std::unique_ptr<Editor> editorPtr;
    juce::Image image;
};
} // namespace draxlin::test
