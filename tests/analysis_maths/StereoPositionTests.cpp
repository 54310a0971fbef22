/*
 * Checks where the stereo display places each frequency row across its width. stereoExtent
 * combines the two channels' level balance with their phase difference, whose share is full below
 * 1280 Hz and fades to none at 2560 Hz. It returns a start and an end pixel, which differ only
 * when the channels are in opposite phase. The smaller helpers are tested one by one, as is the
 * interpolation of positions for rows that have no bin. The StereoSignals fixture then runs
 * generated sines and noise through the whole analysis pipeline and expects the same positions in
 * real frames.
 */
#include "AnalysisTestPipeline.h"

#include "editor/analysis/StereoPosition.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace draxlin;

namespace
{
constexpr int defaultWidth = 713; // 714-pixel window in the wide layout
constexpr float W = 713.0f;
constexpr float H = 356.0f;       // 713 / 2 by integer division
} // namespace

TEST (StereoPosition, RowsWithABinSitWhereLevelBalanceAndPhaseDifferencePutThem)
{
    struct Case
    {
        const char* name;
        float left, right, phaseLeft, phaseRight, frequencyHz;
        int width;
        float xStart, xEnd;
    };
    // Balanced, in-phase channels centre on H, the integer half width, not on W / 2. Level ratios
    // and phase offsets scale W / 2 instead: left 45 degrees ahead is a phase difference of 0.25,
    // giving 356.5 * 0.75 = 267.375, and at 1920 Hz only half of it counts, 356.5 * 0.875 =
    // 311.9375. Left louder and ahead combines both factors: 356.5 * 0.5 * 0.75 = 133.6875.
    // Opposite phase spans the full width below 1280 Hz, runs from 0.5 * H to W - 0.5 * H at 1920
    // Hz, and collapses to H at 2560 Hz.
    const Case cases[] = {
        { "hard left", 1.0f, 0.0f, 10.0f, 70.0f, 500.0f, defaultWidth, 0.0f, 0.0f },
        { "hard right", 0.0f, 1.0f, 10.0f, 70.0f, 500.0f, defaultWidth, W, W },
        { "centre", 1.0f, 1.0f, 30.0f, 30.0f, 500.0f, defaultWidth, H, H },
        { "centre above 2560 Hz", 1.0f, 1.0f, 30.0f, -60.0f, 3000.0f, defaultWidth, H, H },
        { "odd width centres on the pixel to the left", 1.0f, 1.0f, 0.0f, 0.0f, 5000.0f, 731, 365.0f, 365.0f },
        { "left twice as loud, in phase", 2.0f, 1.0f, 0.0f, 0.0f, 500.0f, defaultWidth, W / 4.0f, W / 4.0f },
        { "left twice as loud above 2560 Hz", 2.0f, 1.0f, 0.0f, 90.0f, 3000.0f, defaultWidth, W / 4.0f, W / 4.0f },
        { "right twice as loud", 1.0f, 2.0f, 0.0f, 0.0f, 500.0f, defaultWidth, W * 0.75f, W * 0.75f },
        { "left 45 degrees ahead below 1280 Hz", 1.0f, 1.0f, 45.0f, 0.0f, 500.0f, defaultWidth, 267.375f, 267.375f },
        { "left 45 degrees ahead at 1920 Hz: half the phase's share", 1.0f, 1.0f, 45.0f, 0.0f, 1920.0f, defaultWidth, 311.9375f, 311.9375f },
        { "left 45 degrees ahead above 2560 Hz", 1.0f, 1.0f, 45.0f, 0.0f, 3000.0f, defaultWidth, H, H },
        { "right 90 degrees ahead below 1280 Hz", 1.0f, 1.0f, 0.0f, 90.0f, 500.0f, defaultWidth, 534.75f, 534.75f },
        { "left louder and ahead", 2.0f, 1.0f, 45.0f, 0.0f, 500.0f, defaultWidth, 133.6875f, 133.6875f },
        { "opposite phase below 1280 Hz spans the width", 1.0f, 1.0f, 90.0f, -90.0f, 500.0f, defaultWidth, 0.0f, W },
        { "opposite phase at 1920 Hz", 1.0f, 1.0f, 0.0f, 180.0f, 1920.0f, defaultWidth, 0.5f * H, W - 0.5f * H },
        { "opposite phase at 2560 Hz", 1.0f, 1.0f, 0.0f, 180.0f, 2560.0f, defaultWidth, H, H },
        { "opposite phase within rounding", 1.0f, 1.0f, 0.0f, 179.9991f, 500.0f, defaultWidth, 0.0f, W },
        { "opposite phase, sidebar width", 1.0f, 1.0f, 0.0f, 180.0f, 500.0f, 714 - 120, 0.0f, 594.0f },
    };
    for (const auto& c : cases)
    {
        // A single position gives xStart equal to xEnd; only opposite-phase rows have distinct
        // ends.
        const auto extent = stereoExtent (c.left, c.right, c.phaseLeft, c.phaseRight, c.frequencyHz, c.width);
        EXPECT_FLOAT_EQ (extent.xStart, c.xStart) << c.name;
        EXPECT_FLOAT_EQ (extent.xEnd, c.xEnd) << c.name;
    }
}

TEST (StereoPosition, PhaseDifferenceBalanceAndWeight)
{
    // The difference is in units of 180 degrees; a difference of exactly 180, as with 90 against
    // -90, comes out as -1 rather than 1.
    EXPECT_EQ (phaseDifference (45.0f, 0.0f), 0.25f);
    EXPECT_EQ (phaseDifference (0.0f, 0.0f), 0.0f);
    EXPECT_EQ (phaseDifference (90.0f, -90.0f), -1.0f);
    EXPECT_EQ (phaseDifference (0.0f, 90.0f), -0.5f);

    // Values within a small margin of ±1 count as opposite, so 0.999995 qualifies and 0.9999 does
    // not. This lets single-precision phases that miss 180 degrees slightly still spread the row.
    EXPECT_TRUE (isOppositePhase (-1.0f));
    EXPECT_TRUE (isOppositePhase (0.999995f));
    EXPECT_FALSE (isOppositePhase (0.9999f));

    EXPECT_EQ (levelBalance (1.0f, 0.0f), 1.0f);
    EXPECT_EQ (levelBalance (0.0f, 0.0f), 0.0f);
    // Channels this close in level count as balanced, so near-equal levels stay exactly at the
    // centre.
    EXPECT_EQ (levelBalance (1.0f, 0.99995f), 0.0f) << "inside the dead zone";

    // The weight is 1 below 1280 Hz, falls linearly to 0 at 2560 Hz and stays 0 above; 1920 Hz is
    // the midpoint, 0.5.
    EXPECT_EQ (phaseWeight (1279.0f), 1.0f);
    EXPECT_EQ (phaseWeight (1920.0f), 0.5f);
    EXPECT_EQ (phaseWeight (2560.0f), 0.0f);
}

TEST (StereoPosition, RowsWithoutABinAreInterpolatedBetweenTheirNeighbours)
{
    // Rows 0 and 3 have bins, and rows 1 and 2 are left default and filled in linearly: xStart
    // runs 100, 70, 40, 10 and xEnd 100, 200, 300, 400. Row 4 lies outside the gap and does not
    // affect it.
    std::vector<RowRecord> rows (5);
    rows[0] = { 100.0f, 100.0f, {}, 0.0f, true, 0.0f };
    rows[3] = { 10.0f, 400.0f, {}, 0.0f, true, 0.0f };
    rows[4] = { 0.0f, 0.0f, {}, 0.0f, true, 0.0f };
    interpolateGapRowExtents (rows);
    EXPECT_FLOAT_EQ (rows[1].xStart, 70.0f);
    EXPECT_FLOAT_EQ (rows[1].xEnd, 200.0f);
    EXPECT_FLOAT_EQ (rows[2].xStart, 40.0f);
    EXPECT_FLOAT_EQ (rows[2].xEnd, 300.0f);
    EXPECT_FALSE (rows[2].hasBin);
}

TEST (StereoPosition, RowFrequencyIsTheUpperEdgeOfTheRow)
{
    // Row 0 is the top row at the upper limit, and row 415 of 830 lies halfway in log frequency:
    // sqrt(20 * 20480) = 640 Hz.
    const float logMin = std::log10 (20.0f), logMax = std::log10 (20480.0f);
    EXPECT_FLOAT_EQ (rowFrequencyHz (0, 830, logMin, logMax), 20480.0f);
    EXPECT_NEAR (rowFrequencyHz (415, 830, logMin, logMax), 640.0f, 0.01f);
    RowFrequencyTable table;
    // Like the tilt table, prepare returns true only when it rebuilds and false for unchanged
    // arguments.
    EXPECT_TRUE (table.prepare (830, logMin, logMax));
    EXPECT_FALSE (table.prepare (830, logMin, logMax));
    EXPECT_EQ (table.frequenciesHz()[829], rowFrequencyHz (829, 830, logMin, logMax));
}

// The same positions from real signals through the whole analysis.
class StereoSignals : public ::testing::Test
{
protected:
    static constexpr double sampleRate = 48000.0;

    // The loudest row of the frame: the one holding the tone.
    static const RowRecord& toneRow (const test::PipelineResult& frame)
    {
        // The strict comparison keeps the lowest-numbered row among equally loud ones.
        std::size_t loudest = 0;
        for (std::size_t row = 1; row < frame.records.size(); ++row)
            if (frame.records[row].level > frame.records[loudest].level)
                loudest = row;
        return frame.records[loudest];
    }
};

TEST_F (StereoSignals, ChannelBalanceAndPhaseOffsetsPlaceTheToneRow)
{
    struct Case
    {
        const char* name;
        int bin;
        float leftGain, rightGain;
        double leftPhaseDegrees;
        float expectedX; // < 0: computed from the row's own frequency as noted
    };
    const double degreesToRadians = 3.141592653589793 / 180.0;
    // Each tone sits exactly on a transform bin, and the case names give the band each bin falls
    // in; for bin 650 the band is asserted below. Because the phase share there depends on the
    // row, that case's x is computed rather than fixed.
    const Case cases[] = {
        { "hard left", 200, 1.0f, 0.0f, 0.0, 0.0f },
        { "hard right", 200, 0.0f, 1.0f, 0.0, W },
        { "level ratio 2:1 below 1280 Hz", 200, 0.5f, 0.25f, 0.0, W / 4.0f },
        { "level ratio 2:1 above 2560 Hz", 1200, 0.5f, 0.25f, 0.0, W / 4.0f },
        { "left 45 degrees ahead below 1280 Hz", 200, 0.5f, 0.5f, 45.0, W / 2.0f * 0.75f },
        { "left 45 degrees ahead above 2560 Hz", 1200, 0.5f, 0.5f, 45.0, H },
        { "left 45 degrees ahead between 1280 and 2560 Hz", 650, 0.5f, 0.5f, 45.0, -1.0f },
    };
    for (const auto& c : cases)
    {
        const double frequencyHz = test::binHz (c.bin, sampleRate);
        // Only the left channel carries the phase offset, so positive degrees mean the left
        // channel leads.
        const auto left = test::sine (frequencyHz, sampleRate, c.leftGain, c.leftPhaseDegrees * degreesToRadians);
        const auto right = test::sine (frequencyHz, sampleRate, c.rightGain);
        test::PipelineSettings settings;
        settings.sampleRate = sampleRate;
        const auto frame = test::analyse (left, right, settings);
        const auto& record = toneRow (frame);
        EXPECT_TRUE (record.hasBin) << c.name;
        float expected = c.expectedX;
        // The phase share follows the row's own frequency, its upper edge, so the expected x uses
        // phaseWeight of that frequency: W / 2 * (1 - weight * 0.25).
        if (expected < 0.0f)
        {
            ASSERT_GT (record.frequencyHz, 1280.0f);
            ASSERT_LT (record.frequencyHz, 2560.0f);
            expected = W / 2.0f * (1.0f - phaseWeight (record.frequencyHz) * 0.25f);
        }
        // The row must be within half a pixel of the expected x, and xStart must equal xEnd
        // exactly because no case is in opposite phase.
        EXPECT_NEAR (record.xStart, expected, 0.5f) << c.name;
        EXPECT_EQ (record.xStart, record.xEnd) << c.name;
    }
}

TEST_F (StereoSignals, ExactlyNegatedChannelsSpanTheWidthBelow1280Hz)
{
    // Broadband noise against its exact negative: every row with a bin is
    // balanced and in opposite phase. In single precision the two phases do not
    // always differ by exactly 180 degrees, which the tolerance absorbs.
    const auto left = test::noise (7, 0.5f);
    const auto right = test::scaled (left, -1.0f);
    test::PipelineSettings settings;
    settings.sampleRate = sampleRate;
    const auto frame = test::analyse (left, right, settings);

    int rowsBelow1280 = 0, notExactlyOpposite = 0;
    for (std::size_t row = 0; row < frame.records.size(); ++row)
    {
        const auto& record = frame.records[row];
        // Rows without a bin hold interpolated positions, and rows with a zero left magnitude have
        // no meaningful phase, so neither kind is checked.
        if (! record.hasBin || frame.rowMagnitudesLeft[row] == 0.0f)
            continue;

        // The negated copy has identical magnitudes, bit for bit.
        ASSERT_EQ (frame.rowMagnitudesLeft[row], frame.rowMagnitudesRight[row]);
        const float difference = phaseDifference (frame.rowPhasesLeft[row], frame.rowPhasesRight[row]);
        // Counts rows whose phases miss 180 degrees slightly; the final check needs at least one,
        // so that the isOppositePhase margin is exercised.
        if (std::abs (difference) != 1.0f)
            ++notExactlyOpposite;

        if (record.frequencyHz < 1280.0f)
        {
            ++rowsBelow1280;
            EXPECT_EQ (record.xStart, 0.0f) << "row " << row << " at " << record.frequencyHz << " Hz";
            EXPECT_EQ (record.xEnd, W) << "row " << row;
        }
        else if (record.frequencyHz < 2560.0f)
        {
            // Between 1280 and 2560 Hz the span shrinks linearly and symmetrically: at 1920 Hz it
            // starts at 0.5 * H and ends at W - 0.5 * H.
            EXPECT_FLOAT_EQ (record.xStart, (record.frequencyHz / 1280.0f - 1.0f) * H) << "row " << row;
            EXPECT_FLOAT_EQ (record.xEnd, W - record.xStart) << "row " << row;
        }
        else
        {
            EXPECT_EQ (record.xStart, H) << "row " << row;
        }
    }
    // More than 100 rows below 1280 Hz makes sure the full-width case is covered across many rows.
    EXPECT_GT (rowsBelow1280, 100);
    EXPECT_GT (notExactlyOpposite, 0) << "the signal should exercise the rounding case";
}

TEST_F (StereoSignals, MonoSignalSitsAtTheCentre)
{
    const auto signal = test::noise (11, 0.3f);
    test::PipelineSettings settings;
    settings.sampleRate = sampleRate;
    // The same buffer feeds both channels, so every row is balanced and in phase.
    const auto frame = test::analyse (signal, signal, settings);
    for (const auto& record : frame.records)
    {
        // H, or W / 2 where single-precision rounding leaves a phase
        // difference a hair away from 0.
        ASSERT_NEAR (record.xStart, (H + W / 2.0f) / 2.0f, 0.26f) << record.frequencyHz;
        ASSERT_EQ (record.xStart, record.xEnd) << record.frequencyHz;
    }
}
