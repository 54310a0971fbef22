#include "tests/rendering/TwinWindows.h"

#include <gtest/gtest.h>

#include <functional>

// The RMS readouts' boxes and fade strips, kept as pictures, change no pixel
// of the meters: two windows on twin processors play the same rising and
// falling tone, one drawing the meters with the pictures and one afresh, and
// every frame's meters (and the switch after them) over a busy base must be
// equal, through the box's fade, a resize and a new top-bar height.
namespace
{
using Editor = DRAXLINAudioProcessorEditor;

TEST (LevelBarsPictures, TheMetersPaintTheSamePixelsWithAndWithoutThem)
{
    draxlin::test::KeptAndFreshLayers twins;
    auto& kept = twins.kept;
    auto& fresh = twins.fresh;

    int frame = 0;
    auto frames = [&] (const char* name, int count, const std::function<void (Editor&)>& change)
    {
        change (*kept.editor);
        change (*fresh.editor);
        for (int i = 0; i < count; ++i, ++frame)
        {
            const float gain = 0.05f + 0.9f * std::abs (std::sin (0.11f * static_cast<float> (frame)));
            for (auto* window : { &kept, &fresh })
            {
                window->play (gain);
                window->editor->timerCallback (1);
            }
            // The "Show RMS" switch places itself after the readouts' texts.
            const auto meters = [] (Editor& e, juce::Graphics& g, const Editor::PaintSteps& steps)
            {
                e.drawRoundedRectangles (g, steps);
                e.drawShowRmsSwitch (g, steps);
            };
            const auto& a = kept.paintLayer (meters);
            const auto& b = fresh.paintLayer (meters);
            for (int y = 0; y < a.getHeight(); ++y)
                for (int x = 0; x < a.getWidth(); ++x)
                    ASSERT_EQ (a.getPixelAt (x, y), b.getPixelAt (x, y)) << name << ", frame " << frame << " at " << x << ", " << y;
        }
    };

    frames ("opened", 40, [] (Editor&) {});
    frames ("box fading in", 20, [] (Editor& e) { e.rmsBoxAlpha = 0.3f; });
    frames ("resized", 20, [] (Editor& e) { e.setSize (1000, 700); });
    frames ("top bar lower", 20, [] (Editor& e) { e.topBarHeight = 120; });
    EXPECT_TRUE (kept.editor->rmsBackdropCaches[0].image.isValid());
    EXPECT_TRUE (kept.editor->rmsBackdropCaches[1].image.isValid());
    EXPECT_FALSE (fresh.editor->rmsBackdropCaches[0].image.isValid());
}
} // namespace
