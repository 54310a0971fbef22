#include "tests/rendering/TwinWindows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

// After a tone stops the peak markers fall to the bars' left end, under the
// RMS readouts, and their texts pass under the readouts' boxes. At large host
// blocks a window paints once in 21 ticks and each paint stands for 170 ms, so
// a picture that a window painting on every tick shows for one tick is seen.
// A named namespace: the names below stay out of the other sources of a unity
// batch.
namespace draxlin::test::meterfragments
{
using Editor = DRAXLINAudioProcessorEditor;

// The fade strip after one RMS readout's box, on the rows of its text.
constexpr int fadeStripWidth = 10, textRows = 10;
juce::Rectangle<int> besideReadout (const Editor& e, bool left)
{
    const auto& switchBounds = left ? e.showRmsSwitchBoundsLeft : e.showRmsSwitchBoundsRight;
    const auto& box = left ? e.rmsTextBoxLeft : e.rmsTextBoxRight;
    const int rowY = static_cast<int> (box.getCentreY()) + (left ? 0 : 1);
    return { static_cast<int> (switchBounds.getRight()) + 1, rowY - textRows / 2, fadeStripWidth, textRows };
}

// Where a peak's text runs on past an RMS readout's fade strip, on the rows
// of its text: the columns from the strip's end to the text's end, or none
// while the text starts right of the strip, ends within a few pixels of it,
// or has all but faded out with its peak.
juce::Rectangle<int> textRightOfReadout (const Editor& e, bool left)
{
    constexpr int atLeastPixels = 8, rowsAboveAndBelow = 5;
    const auto strip = besideReadout (e, left);
    const auto& peakBar = left ? e.peakBarAnimLeft : e.peakBarAnimRight;
    constexpr float clearlyInSight = 0.5f;
    if (peakBar.fade < clearlyInSight)
        return {};
    const float startX = peakBar.position + 3.0f;
    const float width = Editor::calculateStringWidth (left ? e.peakTextLeft : e.peakTextRight, e.fontMetrics9Bold);
    const int textEnd = static_cast<int> (startX + width);
    if (startX >= static_cast<float> (strip.getRight()) || textEnd < strip.getRight() + atLeastPixels)
        return {};
    const int rowY = static_cast<int> (e.rmsTextBoxLeft.getY()) + (left ? 7 : 27); // the bar's row: barY - 8 or barY + 12
    return { strip.getRight(), rowY - rowsAboveAndBelow, textEnd - strip.getRight(), 2 * rowsAboveAndBelow + 1 };
}

// Pixels of white or grey text in an area of the window.
int textPixels (const juce::Image& window, juce::Rectangle<int> area)
{
    constexpr int textAtLeast = 0x60, greyWithin = 8;
    int count = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto p = window.getPixelAt (x, y);
            const int lowest = std::min ({ p.getRed(), p.getGreen(), p.getBlue() });
            const int highest = std::max ({ p.getRed(), p.getGreen(), p.getBlue() });
            count += lowest > textAtLeast && highest - lowest <= greyWithin ? 1 : 0;
        }
    return count;
}

TEST (MeterFragments, NothingShowsBesideTheRmsReadoutsAsThePeaksFallUnderThem)
{
    QuietStdout quiet;
    FakePlatform platform;
    ScopedPlatform scopedPlatform { platform };
    TwinWindow everyTick (8192), onceABlock (8192);
    // Both windows open with a paint, so that their first steps are alike.
    everyTick.tickAndPaintWindow();
    onceABlock.tickAndPaintWindow();

    struct Shown
    {
        std::string where;
        juce::Image everyTick, onceABlock;   // once a block: only at the block's last tick
    };
    std::vector<Shown> shown;
    const auto regions = [] (const juce::Image& window, const Editor& e)
    {
        juce::Image both (juce::Image::ARGB, 2 * fadeStripWidth, textRows, true);
        juce::Graphics g (both);
        g.drawImageAt (window.getClippedImage (besideReadout (e, true)), 0, 0);
        g.drawImageAt (window.getClippedImage (besideReadout (e, false)), fadeStripWidth, 0);
        return both;
    };

    // The part of a falling peak's text that has not reached the readout yet
    // stays in sight: the text slides under the box, clipped at its edge.
    int textsRunningPast = 0;
    std::vector<std::string> textsHidden;

    constexpr int toneBlocks = 6, silentBlocks = 10;
    for (int block = 0; block < toneBlocks + silentBlocks; ++block)
    {
        const float gain = block < toneBlocks ? 0.5f : 0.0f;
        everyTick.play (gain);
        onceABlock.play (gain);
        // 8192 samples at 48 kHz: 21 1/3 ticks of 8 ms.
        const int ticks = block % 3 == 0 ? 22 : 21;
        for (int t = 0; t < ticks; ++t)
        {
            const auto where = "block " + std::to_string (block) + ", tick " + std::to_string (t);
            const auto& a = everyTick.tickAndPaintWindow();
            Shown s { where, regions (a, *everyTick.editor).createCopy(), {} };
            for (const bool left : { true, false })
            {
                const auto past = textRightOfReadout (*everyTick.editor, left);
                if (past.isEmpty())
                    continue;
                ++textsRunningPast;
                if (textPixels (a, past) == 0)
                    textsHidden.push_back (where + (left ? ", left" : ", right"));
            }
            if (t == ticks - 1)
                s.onceABlock = regions (onceABlock.tickAndPaintWindow(), *onceABlock.editor).createCopy();
            else
                onceABlock.editor->timerCallback (1);
            if (block >= toneBlocks)
                shown.push_back (std::move (s));
        }
    }
    ASSERT_EQ (everyTick.editor->peakBarAnimLeft.fade, 0.0f) << "the peaks must have faded out";
    EXPECT_GT (textsRunningPast, 0) << "a peak text must have run past a readout's strip";
    EXPECT_TRUE (textsHidden.empty()) << textsHidden.size() << " of " << textsRunningPast
                                      << " texts hidden right of the readout, first at " << (textsHidden.empty() ? "" : textsHidden.front());

    // In the readouts' fade strips no text shows: the ladder's segments in the
    // bar's colours may, but nothing white or grey brighter than the box.
    const auto lightGreyPixels = [] (const juce::Image& image)
    {
        constexpr int boxGreyAtMost = 0x40;
        int count = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
            {
                const auto p = image.getPixelAt (x, y);
                count += std::min ({ p.getRed(), p.getGreen(), p.getBlue() }) > boxGreyAtMost ? 1 : 0;
            }
        return count;
    };
    for (const auto& s : shown)
    {
        EXPECT_EQ (lightGreyPixels (s.everyTick), 0) << s.where << ", every tick";
        if (s.onceABlock.isValid())
        {
            ASSERT_EQ (pixelsApart (s.onceABlock, s.everyTick, 3, s.where + ", once a block"), 0) << s.where;
        }
    }
}

// On a screen of more than one device pixel to the unit the strips' edges
// fall inside device pixels; the device pixels wholly inside a strip still
// show no text, while the falling texts pass under the boxes.
class MeterFragmentsAtScale : public ::testing::TestWithParam<float>
{
};

TEST_P (MeterFragmentsAtScale, NothingShowsInTheFadeStrips)
{
    QuietStdout quiet;
    FakePlatform platform;
    ScopedPlatform scopedPlatform { platform };
    const float scale = GetParam();
    TwinWindow window (8192);
    window.tickAndPaintWindow (scale);

    const auto insideStrip = [scale] (juce::Rectangle<int> strip)
    {
        const auto device = strip.toFloat() * scale;
        const int left = static_cast<int> (std::ceil (device.getX())), top = static_cast<int> (std::ceil (device.getY()));
        return juce::Rectangle<int>::leftTopRightBottom (left, top, static_cast<int> (std::floor (device.getRight())),
                                                         static_cast<int> (std::floor (device.getBottom())));
    };

    constexpr int toneBlocks = 6, silentBlocks = 10, ticksPerBlock = 21;
    std::vector<std::string> fragments;
    for (int block = 0; block < toneBlocks + silentBlocks; ++block)
    {
        window.play (block < toneBlocks ? 0.5f : 0.0f);
        for (int t = 0; t < ticksPerBlock; ++t)
        {
            const auto& image = window.tickAndPaintWindow (scale);
            for (const bool left : { true, false })
                if (block >= toneBlocks && textPixels (image, insideStrip (besideReadout (*window.editor, left))) > 0)
                    fragments.push_back ("block " + std::to_string (block) + ", tick " + std::to_string (t) + (left ? ", left" : ", right"));
        }
    }
    ASSERT_EQ (window.editor->peakBarAnimLeft.fade, 0.0f) << "the peaks must have faded out";
    EXPECT_TRUE (fragments.empty()) << fragments.size() << " strips showed text, first at " << (fragments.empty() ? "" : fragments.front());
}

INSTANTIATE_TEST_SUITE_P (Scales, MeterFragmentsAtScale, ::testing::Values (1.5f, 2.0f));
} // namespace draxlin::test::meterfragments
