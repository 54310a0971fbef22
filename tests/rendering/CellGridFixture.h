#pragma once

#include "editor/frame/PluginEditor.h"
#include "editor/rendering/CellGridGeometry.h"
#include "processor/ParameterIds.h"
#include "processor/PluginProcessor.h"
#include "tests/support/FakePlatform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace draxlin::test
{
// An editor in a grid view at 714 x 595 (wide layout, 27 columns, 50 rows),
// with a fake platform, painted layer by layer into an image: the grid, in the
// sidebar layout the strip and the note labels, then the labels' fade step, in
// the paint pass's order. Other layers are left out so that the probed pixels
// are the grid's own.
class CellGridFixture : public ::testing::Test
{
protected:
    static constexpr int defaultWidth = 714;
    static constexpr int defaultHeight = 595;

    void SetUp() override
    {
        editorPtr.reset (dynamic_cast<DRAXLINAudioProcessorEditor*> (processor->createEditor()));
        ASSERT_NE (editorPtr, nullptr);
        editor().setSize (defaultWidth, defaultHeight);
        useGridView (true);
        editor().numColumnsSliderGroup.value = 27;
        editor().numRowsSliderGroup.value = 50;
        editor().alphaDecaySliderGroup.value = 0.5f;
        editor().hoverFadeAlpha = 0.0f;
        editor().selectionBandAlpha = 0.0f;
        editor().pixelRows.clear();
    }

    void TearDown() override
    {
        if (editorPtr != nullptr)
        {
            processor->editorBeingDeleted (editorPtr.get());
            editorPtr.reset();
        }
    }

    DRAXLINAudioProcessorEditor& editor() { return *editorPtr; }

    // true: the full-size view (every cell drawn); false: the shrinking view.
    void useGridView (bool fullSizeView)
    {
        editor().isMiniSpecActive = false;
        editor().widthModeActive = fullSizeView;
    }

    void setParameter (const char* id, const juce::var& value)
    {
        processor->valueTreeState.getParameterAsValue (id).setValue (value);
    }

    // A record at the display area's horizontal fraction `across` (0 left, 1 right).
    RowRecord record (float frequencyHz, float across, float level = 1.0f,
                      std::array<uint8_t, 4> rgba = { 200, 100, 50, 255 })
    {
        const float x = across * areaWidth();
        RowRecord r;
        r.xStart = x;
        r.xEnd = x;
        r.color = rgba;
        r.level = level;
        r.hasBin = true;
        r.frequencyHz = frequencyHz;
        return r;
    }

    float areaWidth()
    {
        return static_cast<float> (editor().sidebarMode ? editor().getWidth() - editor().sidebarWidth
                                                        : editor().getWidth());
    }

    grid::GridGeometry geometry()
    {
        auto& e = editor();
        return grid::computeGridGeometry (areaWidth(),
                                          static_cast<float> (e.getHeight() - e.topBarHeight - e.bottomBarHeight),
                                          static_cast<float> (e.topBarHeight),
                                          grid::gridColumnsFor (e.numColumnsSliderGroup.value),
                                          grid::gridRowsFor (e.numRowsSliderGroup.value));
    }

    juce::Image paintGrid (float highlightRow = -10000.0f)
    {
        auto& e = editor();
        juce::Image image (juce::Image::ARGB, e.getWidth(), e.getHeight(), true);
        juce::Graphics g (image);
        g.fillAll (juce::Colours::black);
        if (e.isMiniSpecActive)
        {
            e.drawMiniSpecGridLines (g);
        }
        else
        {
            e.drawCellGrid (g, highlightRow, draxlin::ticks::PaintSteps::oneTick());
            if (e.sidebarMode)
            {
                e.drawSidebarStrip (g);
                e.drawGridNoteLabels (g, draxlin::ticks::PaintSteps::oneTick());
            }
        }
        e.stepNoteLabelsFade (draxlin::ticks::PaintSteps::oneTick());
        return image;
    }

    juce::Image paintGridTimes (int paints, float highlightRow = -10000.0f)
    {
        juce::Image last;
        for (int i = 0; i < paints; ++i)
            last = paintGrid (highlightRow);
        return last;
    }

    // A pixel that the rectangle covers completely, so its colour is exact.
    static std::optional<juce::Point<int>> fullyCoveredPixel (juce::Rectangle<float> r)
    {
        const auto x = static_cast<int> (std::ceil (r.getX()));
        const auto y = static_cast<int> (std::ceil (r.getY()));
        if (static_cast<float> (x + 1) > r.getRight() || static_cast<float> (y + 1) > r.getBottom())
            return std::nullopt;
        return juce::Point<int> { x, y };
    }

    static juce::Colour pixelAt (const juce::Image& image, juce::Point<int> p)
    {
        return image.getPixelAt (p.x, p.y);
    }

    // What a fill in `argb` leaves on a black background, through the same renderer.
    static juce::Colour overBlack (juce::uint32 argb)
    {
        juce::Image image (juce::Image::ARGB, 2, 2, true);
        juce::Graphics g (image);
        g.fillAll (juce::Colours::black);
        g.setColour (juce::Colour (argb));
        g.fillRect (juce::Rectangle<float> (0.0f, 0.0f, 2.0f, 2.0f));
        return image.getPixelAt (0, 0);
    }

    static bool sameImages (const juce::Image& a, const juce::Image& b)
    {
        if (a.getWidth() != b.getWidth() || a.getHeight() != b.getHeight())
            return false;
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return false;
        return true;
    }

    FakePlatform fakePlatform;
    ScopedPlatform scopedPlatform { fakePlatform };
    std::unique_ptr<DRAXLINAudioProcessor> processor = std::make_unique<DRAXLINAudioProcessor>();
    std::unique_ptr<DRAXLINAudioProcessorEditor> editorPtr;
};
} // namespace draxlin::test
