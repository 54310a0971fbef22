#pragma once

#include "editor/frame/DisplayGeometry.h"
#include "editor/frame/PlatformSeam.h"
#include "tests/editor_frame/EditorFixture.h"
#include "tests/support/FakePlatform.h"
#include "tests/support/PaintTicks.h"

#include <memory>
#include <vector>

namespace draxlin::test
{
// An editor with a fake platform, painted into images: the meters on the
// geometry the level boxes give them, single layers, or the whole window.
class ChromeFixture : public EditorFixture
{
protected:
    using Geometry = DRAXLINAudioProcessorEditor::LevelMeterGeometry;

    void SetUp() override
    {
        scopedPlatform = std::make_unique<ScopedPlatform> (fakePlatform);
        EditorFixture::SetUp();
    }

    void TearDown() override
    {
        EditorFixture::TearDown();
        scopedPlatform.reset();
    }

    // The meter geometry as the level boxes narrow it over the visible
    // top-bar controls, in their table order.
    Geometry meterGeometry()
    {
        auto& e = editor();
        std::vector<juce::Rectangle<int>> visible;
        for (juce::Component* c : std::initializer_list<juce::Component*> { &e.minFreqField, &e.maxFreqField, &e.bufferSpeedField,
                                                                            &e.masterTuningField, &e.monoToggleButton,
                                                                            &e.freezeButton, &e.displayModeButton })
            if (c->isVisible())
                visible.push_back (c->getBounds());

        const auto meter = geometry::meterGeometry (visible, e.settingsPanelOpen, e.topBarHeight);
        return { meter.minX, meter.maxRight, meter.barY };
    }

    juce::Image blankImage() { return juce::Image (juce::Image::ARGB, editor().getWidth(), editor().getHeight(), true); }

    // Lays the controls out and runs the level bars `times` times on one image.
    juce::Image paintLevelBars (int times)
    {
        auto image = blankImage();
        juce::Graphics g (image);
        for (int i = 0; i < times; ++i)
        {
            editor().adjustButtonAndTextboxPositions();
            editor().paintLevelBars (g, meterGeometry(), draxlin::ticks::PaintSteps::oneTick());
        }
        return image;
    }

    template <typename Layer>
    juce::Image paintLayer (int times, Layer&& layer)
    {
        auto image = blankImage();
        juce::Graphics g (image);
        g.fillAll (juce::Colours::black);
        for (int i = 0; i < times; ++i)
            layer (g);
        return image;
    }

    juce::Image paintWindow (int times = 1)
    {
        return paintLayer (times, [this] (juce::Graphics& g)
        {
            tickForNextPaint (editor());
            editor().paint (g);
        });
    }

    static juce::Colour rgbOf (const std::vector<juce::uint8>& rgb) { return juce::Colour (rgb[0], rgb[1], rgb[2]); }

    FakePlatform fakePlatform;
    std::unique_ptr<ScopedPlatform> scopedPlatform;
};

// Per-channel closeness of two colours (antialiasing and blending round a little).
inline ::testing::AssertionResult coloursClose (juce::Colour actual, juce::Colour expected, int tolerance = 2)
{
    auto off = [tolerance] (int a, int b) { return std::abs (a - b) > tolerance; };
    if (off (actual.getRed(), expected.getRed()) || off (actual.getGreen(), expected.getGreen())
        || off (actual.getBlue(), expected.getBlue()) || off (actual.getAlpha(), expected.getAlpha()))
        return ::testing::AssertionFailure() << actual.toDisplayString (true) << " is not " << expected.toDisplayString (true);
    return ::testing::AssertionSuccess();
}
} // namespace draxlin::test
