#include "editor/rendering/LevelBarMaths.h"
#include "tests/rendering/ChromeFixture.h"

#include <cmath>
#include <limits>

using draxlin::test::ChromeFixture;
using draxlin::test::coloursClose;

namespace
{
float linearOf (float db) { return std::pow (10.0f, db / 20.0f); }
} // namespace

class LevelBarsPaint : public ChromeFixture
{
protected:
    DRAXLINAudioProcessor& p() { return *processor; }

    // Paints until the left peak dot has arrived (and reset the hold), at most `limit` times.
    int paintUntilLeftPeakReset (int limit = 200)
    {
        for (int i = 1; i <= limit; ++i)
        {
            paintLevelBars (1);
            if (p().peakHoldLeft.load() == 0.0f)
                return i;
        }
        return -1;
    }
};

TEST_F (LevelBarsPaint, GeometryAndSegmentsFollowTheTopBar)
{
    struct Case { int width; Geometry geometry; size_t segments; };
    const Case cases[] { { 714, { 239, 679, 46 }, 63 }, { 1000, { 525, 965, 46 }, 63 }, { 300, { 170, 265, 46 }, 26 } };
    for (const auto& c : cases)
    {
        editor().setSize (c.width, 595);
        paintLevelBars (1);
        const auto g = meterGeometry();
        EXPECT_EQ (g.minX, c.geometry.minX) << c.width;
        EXPECT_EQ (g.maxRight, c.geometry.maxRight) << c.width;
        EXPECT_EQ (g.barY, c.geometry.barY) << c.width;
        EXPECT_EQ (editor().barSegmentLitLeft.size(), c.segments) << c.width;
        EXPECT_EQ (editor().levelBarMinX, static_cast<float> (c.geometry.minX));
        EXPECT_EQ (editor().levelBarMaxX, static_cast<float> (c.geometry.maxRight));
    }
}

TEST_F (LevelBarsPaint, WithoutGeometryNothingIsReadOrReset)
{
    p().peakHoldLeft = 0.5f;
    auto image = blankImage();
    juce::Graphics g (image);
    for (int i = 0; i < 50; ++i)
        editor().paintLevelBars (g, {}, draxlin::ticks::PaintSteps::oneTick());
    EXPECT_EQ (p().peakHoldLeft.load(), 0.5f);
    EXPECT_EQ (editor().levelBarMinX, 0.0f);
}

TEST_F (LevelBarsPaint, APeakIsShownThenItsHoldIsReset)
{
    p().peakHoldLeft = linearOf (-6.0f);
    const int paints = paintUntilLeftPeakReset();
    ASSERT_GT (paints, 10);
    const float expectedX = 239.0f + 440.0f * (1.0f - 6.0f / 48.0f);
    EXPECT_NEAR (editor().levelBarPositions[0], expectedX, 1.0e-3);
    EXPECT_FLOAT_EQ (editor().peakBarAnimLeft.fade, 1.0f);
    EXPECT_TRUE (editor().peakTextLeftNegative);
    EXPECT_EQ (editor().peakTextLeft, "  6.00dB");

    // The dot, opaque at full fade: colour two mixed toward colour one by its fraction.
    editor().colorOneButtonRgb = { 255, 0, 0 };
    editor().colorTwoButtonRgb = { 0, 0, 255 };
    auto image = blankImage();
    {
        juce::Graphics g (image);
        for (int i = 0; i < 20; ++i)
        {
            p().peakHoldLeft = linearOf (-6.0f); // the audio thread raises it on every block
            editor().paintLevelBars (g, meterGeometry(), draxlin::ticks::PaintSteps::oneTick());
        }
    }
    const auto expected = juce::Colour (0xFF0000FF).interpolatedWith (juce::Colour (0xFFFF0000), 1.0f - 6.0f / 48.0f);
    EXPECT_TRUE (coloursClose (image.getPixelAt (juce::roundToInt (expectedX), 38), expected, 3));
}

TEST_F (LevelBarsPaint, APeakWrittenAfterTheReadSurvivesTheReset)
{
    // The reset compares with what the meter held when the paint read it: a
    // peak the audio thread writes after that read survives for the next paint.
    for (const bool newerPeak : { false, true })
    {
        p().peakHoldLeft = linearOf (-6.0f);
        const float read = p().peakHoldLeft.load();
        if (newerPeak)
            p().peakHoldLeft = 0.9f;
        draxlin::meters::resetShownMeter (p().peakHoldLeft, read);
        EXPECT_EQ (p().peakHoldLeft.load(), newerPeak ? 0.9f : 0.0f) << newerPeak;
    }
}

// While frozen the bars keep the values read before the freeze, but every
// paint that shows them still clears the holds: a transient during the freeze
// is not carried past it.
TEST_F (LevelBarsPaint, AFreezeLeavesNoStalePeakInTheHold)
{
    editor().setSize (714, 595);
    const float steady = linearOf (-20.0f);
    auto block = [this] (float peak) { p().peakHoldLeft = std::max (p().peakHoldLeft.load(), peak); };
    auto paintWithBlocks = [&] (int paints)
    {
        for (int i = 0; i < paints; ++i)
        {
            block (steady);
            paintLevelBars (1);
        }
    };

    paintWithBlocks (100);
    editor().isFrozen = true;
    paintWithBlocks (1);  // the last paint that reads the meters for the bars
    block (0.9f);
    paintWithBlocks (300);
    editor().isFrozen = false;
    paintWithBlocks (2);

    EXPECT_NEAR (editor().meterDb[0], -20.0f, 0.01f);
    EXPECT_EQ (editor().peakTextLeft, "  20.0dB");
}

TEST_F (LevelBarsPaint, RmsIsShownInTheReadoutThenReset)
{
    p().rmsLeft = linearOf (-12.0f);
    for (int i = 0; i < 63; ++i)
    {
        p().rmsLeft = linearOf (-12.0f);   // every block replaces it
        paintLevelBars (1);
    }
    const auto& box = editor().rmsTextBoxLeft;
    const auto text = draxlin::meters::rmsReadoutText (-12.0f, true);
    EXPECT_EQ (text, "RMS:   12.0dB");
    EXPECT_EQ (box, juce::Rectangle<float> (242.0f, 31.0f, DRAXLINAudioProcessorEditor::calculateStringWidth (text, editor().fontMetrics9Bold), 15.0f));
    EXPECT_EQ (editor().rmsTextBoxRight.getY(), 50.0f);

    paintLevelBars (100);
    EXPECT_EQ (p().rmsLeft.load(), 0.0f);

    editor().showRmsTextValues = false;
    paintLevelBars (1);
    EXPECT_EQ (editor().rmsTextBoxLeft.getWidth(),
               DRAXLINAudioProcessorEditor::calculateStringWidth ("Show RMS", editor().fontMetrics9Bold));
}

TEST_F (LevelBarsPaint, ABrokenMeterShowsSilenceAndIsClearedByTheNextReset)
{
    p().peakHoldLeft = linearOf (-6.0f);
    paintUntilLeftPeakReset();

    for (const float broken : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() })
    {
        p().peakHoldLeft = broken;
        p().rmsLeft = broken;
        paintLevelBars (300);
        const auto& e = editor();
        EXPECT_TRUE (std::isfinite (e.levelBarPositions[0]));
        EXPECT_EQ (e.levelBarPositions[0], 239.0f);
        EXPECT_TRUE (std::isfinite (e.meterDb[0]));
        EXPECT_TRUE (std::isfinite (e.rmsDb[0]));
        EXPECT_TRUE (std::isfinite (e.rmsBarAnimLeft.position));
        EXPECT_FALSE (e.peakTextLeft.containsIgnoreCase ("nan") || e.peakTextLeft.containsIgnoreCase ("inf"));
        EXPECT_EQ (p().peakHoldLeft.load(), 0.0f);
        EXPECT_EQ (p().rmsLeft.load(), 0.0f);
    }

    // A real level afterwards shows again.
    p().peakHoldLeft = linearOf (-6.0f);
    paintUntilLeftPeakReset();
    EXPECT_NEAR (editor().levelBarPositions[0], 239.0f + 440.0f * (1.0f - 6.0f / 48.0f), 1.0e-3);
}

TEST_F (LevelBarsPaint, MidAndSideRunOnlyInTheMidSideView)
{
    p().peakHoldLeft = linearOf (-6.0f);
    p().peakHoldRight = linearOf (-6.0f);
    p().peakHoldSide = linearOf (-24.0f);
    editor().isOscMidSideActive = true;
    for (int i = 0; i < 100 && p().peakHoldSide.load() != 0.0f; ++i)
        paintLevelBars (1);
    EXPECT_EQ (p().peakHoldSide.load(), 0.0f);
    EXPECT_NEAR (editor().levelBarPositions[3], 239.0f + 440.0f * 0.5f, 1.0e-3);
    EXPECT_EQ (editor().peakTextSide, "  24.0dB");
    EXPECT_TRUE (editor().peakTextSideNegative);

    editor().isOscMidSideActive = false;
    p().peakHoldSide = linearOf (-12.0f);
    paintLevelBars (50);
    EXPECT_EQ (editor().peakTextSide, "  24.0dB");
}

// A steady sine of -6 dBFS peak (-9 dBFS RMS) through host blocks of every
// size, with anywhere from no paint to 20 between two blocks (a window repaints
// for fades, the pointer or the host, not only for frames): on every paint the
// RMS readout and the peaks read the signal. Time passes as in a session: the
// 8 ms timer ticks as the blocks' samples go by. Once the blocks stop, the
// meters fall to the floor.
TEST_F (LevelBarsPaint, ASteadySineReadsTheSameAtEveryBlockSizeAndPaintRate)
{
    constexpr double sampleRate = 48000.0;
    constexpr long long samplesPerTick = 384;   // the 8 ms timer at 48 kHz
    constexpr int period = 32;                  // 1500 Hz: whole periods in every block, one sample on each crest
    constexpr int settlingPaints = 80;          // the readout's mean covers the last 63 paints
    constexpr int checkedPaints = 120;
    constexpr float tolerance = 0.5f;
    const float peakDb = -6.0f;
    const float rmsDb = peakDb - 10.0f * std::log10 (2.0f);
    const float amplitude = linearOf (peakDb);

    struct Case
    {
        int blockSize;
        std::vector<int> paintsBetweenBlocks;   // taken in turn
    };
    const Case cases[] {
        { 64, { 0, 0, 0, 0, 0, 1 } }, { 64, { 1 } },   { 256, { 0, 2 } },       { 512, { 1 } },  { 1024, { 3 } },
        { 2048, { 0, 8 } },           { 4096, { 11 } }, { 4096, { 20, 0, 3 } }, { 8192, { 20 } }, { 8192, { 1, 20, 6 } },
    };

    auto meanOf = [] (const std::vector<float>& history)
    {
        float sum = 0.0f;
        for (const float db : history)
            sum += db;
        return history.empty() ? 0.0f : sum / static_cast<float> (history.size());
    };

    long long samplesPlayed = 0, nextTickAt = samplesPerTick;
    for (const auto& c : cases)
    {
        const auto row = "block " + std::to_string (c.blockSize) + ", paints " + std::to_string (c.paintsBetweenBlocks.front())
                         + " first of " + std::to_string (c.paintsBetweenBlocks.size());
        p().prepareToPlay (sampleRate, c.blockSize);
        juce::AudioBuffer<float> block (2, c.blockSize);

        int paints = 0, failures = 0;
        for (size_t gap = 0; paints < settlingPaints + checkedPaints; ++gap)
        {
            // Filled afresh: the latency delay works in place.
            for (int i = 0; i < c.blockSize; ++i)
            {
                const auto s = amplitude * std::sin (juce::MathConstants<float>::twoPi * static_cast<float> (i % period) / period);
                block.setSample (0, i, s);
                block.setSample (1, i, s);
            }
            juce::MidiBuffer midi;
            p().processBlock (block, midi);
            samplesPlayed += c.blockSize;

            // The ticks until the next block arrives, and the paints, in turn.
            int ticks = 0;
            for (; nextTickAt <= samplesPlayed; nextTickAt += samplesPerTick)
                ++ticks;
            const int paintsNow = c.paintsBetweenBlocks[gap % c.paintsBetweenBlocks.size()];
            for (int k = 0; k < std::max (ticks, paintsNow); ++k)
            {
                if (k < ticks)
                    editor().timerCallback (1);
                if (k >= paintsNow)
                    continue;
                paintLevelBars (1);
                if (++paints <= settlingPaints)
                    continue;
                const auto& e = editor();
                const bool right = std::abs (meanOf (e.barSegmentDbLeft) - rmsDb) <= tolerance
                                   && std::abs (meanOf (e.barSegmentDbRight) - rmsDb) <= tolerance
                                   && std::abs (e.meterDb[0] - peakDb) <= tolerance && std::abs (e.meterDb[1] - peakDb) <= tolerance;
                if (! right && ++failures <= 3)
                    ADD_FAILURE() << row << ", paint " << paints << ": RMS " << meanOf (e.barSegmentDbLeft) << " / "
                                  << meanOf (e.barSegmentDbRight) << " dB, peak " << e.meterDb[0] << " / " << e.meterDb[1] << " dB";
            }
        }
        EXPECT_EQ (failures, 0) << row;
    }

    // The blocks stop: once the timer counts the audio as stopped the meters fall.
    for (int i = 0; i < 1000; ++i)
    {
        editor().timerCallback (1);
        paintLevelBars (1);
    }
    const auto& e = editor();
    const auto floorX = static_cast<float> (meterGeometry().minX);
    EXPECT_EQ (e.levelBarPositions[0], floorX);
    EXPECT_EQ (e.levelBarPositions[1], floorX);
    EXPECT_EQ (e.rmsBarAnimLeft.position, floorX);
    EXPECT_EQ (e.rmsBarAnimRight.position, floorX);
    EXPECT_LE (meanOf (e.barSegmentDbLeft), -48.0f);
    EXPECT_LE (meanOf (e.barSegmentDbRight), -48.0f);
}
