/*
 * Checks the selection-band helpers that turn a pointer position into readouts.
 * computeSelectionBand maps the pointer's pixel row and a half height to pixel and analysis-row
 * limits. findBandPeak finds the band's loudest row, and its BandPeak result decides whether
 * applyZoomRefinement swaps in a zoom frequency. selectZoomCentreBin picks a centre bin from the
 * louder channel at the band peak, and computeZoomSpan turns that bin into limits in Hz. Most
 * tests are tables of cases, with SCOPED_TRACE naming the failing case.
 */
#include "editor/analysis/SelectionBand.h"
#include "editor/analysis/SpectralTilt.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using namespace draxlin;

TEST (SelectionBand, LimitsFollowThePointerAndTheRowCount)
{
    struct Case
    {
        const char* what;
        // The pointer's pixel row, the band's half height in pixels, and the number of analysis
        // rows.
        int hoverY, halfHeight, rows;
        // Expected pixel limits and analysis-row limits; in these cases the row limits are twice
        // the pixel limits before clamping, so hoverY 100 with half height 10 gives pixels 90 to
        // 110 and rows 180 to 220.
        int top, bottom, firstRow, lastRow;
        bool empty;
    };

    // Clamping shows at both ends: pointer 3 gives top 0 and first row 0. Pointer 495 gives last
    // row 999, not 1010. A band whose first row lies past its last row, such as 1180 to 999, is
    // empty.
    const Case cases[] = {
        { "inside the display", 100, 10, 1000, 90, 110, 180, 220, false },
        { "near the top", 3, 10, 1000, 0, 13, 0, 26, false },
        // The pixel bottom is clamped to the analysis row count, so it can lie below the display.
        { "near the bottom", 495, 10, 1000, 485, 505, 970, 999, false },
        { "pointer never seen", -1, 0, 1000, 0, -1, 0, -2, true },
        { "pointer below the display", 600, 10, 1000, 590, 610, 1180, 999, true },
        { "no rows", 10, 5, 0, 5, -1, 10, -1, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // The result carries both limits so one call serves the highlight and the row search.
        const auto band = computeSelectionBand (c.hoverY, c.halfHeight, c.rows);
        EXPECT_EQ (band.top, c.top);
        EXPECT_EQ (band.bottom, c.bottom);
        EXPECT_EQ (band.firstRow, c.firstRow);
        EXPECT_EQ (band.lastRow, c.lastRow);
        EXPECT_EQ (band.isEmpty(), c.empty);
    }
}

struct BandRows
{
    std::vector<float> left, right;
};

// Left and right together always add back to the given sum, so a test can compare a peak's sum
// with the plain sums vector.
BandRows rowsWithSums (std::vector<float> sums)
{
    // Split each sum unevenly so that a swapped channel would show.
    BandRows rows { sums, sums };
    for (std::size_t r = 0; r < sums.size(); ++r)
    {
        rows.left[r] = sums[r] * 0.25f;
        rows.right[r] = sums[r] * 0.75f;
    }
    return rows;
}

TEST (BandPeak, FindsTheLoudestRowAndWhetherItIsAnInteriorMaximum)
{
    struct Case
    {
        const char* what;
        std::vector<float> sums;
        int firstRow, lastRow;
        int peakRow;
        bool interior;
    };

    // A row is interior only when it is strictly louder than both neighbours inside the band.
    // Equal sums pick the upper (lower-index) row and lose interior status. A peak on either band
    // edge is never interior.
    const Case cases[] = {
        { "strict interior peak", { 1, 2, 8, 3, 1 }, 0, 4, 2, true },
        { "equal sums: the upper row wins", { 1, 8, 8, 1, 1 }, 0, 4, 1, false },
        { "peak on the first band row", { 9, 2, 8, 3, 1 }, 0, 4, 0, false },
        { "peak on the last band row", { 1, 2, 3, 4, 9 }, 0, 4, 4, false },
        { "peak outside the band is ignored", { 1, 2, 3, 4, 9 }, 1, 3, 3, false },
        { "interior inside a narrower band", { 9, 2, 8, 3, 9 }, 1, 3, 2, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto rows = rowsWithSums (c.sums);
        SelectionBand band;
        band.firstRow = c.firstRow;
        band.lastRow = c.lastRow;

        const auto peak = findBandPeak (band, 10, rows.left.data(), rows.right.data());
        EXPECT_EQ (peak.row, c.peakRow);
        EXPECT_EQ (peak.interior, c.interior);
        // Because of the 0.25 and 0.75 split, the reported sum equals the case's plain sum at the
        // expected row.
        EXPECT_FLOAT_EQ (peak.sum, c.sums[static_cast<std::size_t> (c.peakRow)]);
    }
}

TEST (BandPeak, TakesTheRowTheDisplayShowsBrightest)
{
    // Rows 0 to 4 from 35 Hz down to 23 Hz (row 0 the highest, as on the display),
    // a tone at 27.5 Hz (row 3), its neighbours as a wide FFT bin leaves them,
    // each sum carrying the display's tilt at the row's frequency. With the tilt
    // row 2 shows brightest: the readouts, the highlight and the level readout
    // take that row; the tone's own frequency comes from the zoom rows.
    const std::vector<float> frequencies { 35.0f, 32.0f, 29.5f, 27.5f, 23.0f };
    const std::vector<float> untilted { 0.55f, 0.8f, 0.97f, 1.0f, 0.8f };
    constexpr float slope = 4.5f;
    std::vector<float> sums (untilted.size());
    for (std::size_t r = 0; r < sums.size(); ++r)
        sums[r] = untilted[r] * spectralTiltWeight (frequencies[r], slope);
    // Guards the test's premise. If the tilt ever stopped lifting row 2 above the tone's row 3,
    // the peak checks below would prove nothing.
    ASSERT_GT (sums[2], sums[3]) << "the row above the tone shows brighter";

    SelectionBand band;
    band.firstRow = 0;
    band.lastRow = 4;

    auto rows = rowsWithSums (sums);
    const auto peak = findBandPeak (band, 10, rows.left.data(), rows.right.data());
    EXPECT_EQ (peak.row, 2);
    EXPECT_TRUE (peak.interior);
    EXPECT_FLOAT_EQ (peak.sum, sums[2]);
    // findBandPeak must leave non-silent rows as they were, so the display and the readouts keep
    // reading the same tilted magnitudes.
    EXPECT_EQ (rows.left, rowsWithSums (sums).left) << "the rows keep the display's magnitudes";
}

// Only rows 1 and 2 are in the band. Their values of -1 and 0 are raised to bandMagnitudeFloor,
// while 0.5 is kept. The zeros in rows 0 and 3 stay zero. Row 2 wins with the floor plus 0.5.
TEST (BandPeak, RaisesOnlyTheBandsSilentRows)
{
    std::vector<float> left { 0.0f, -1.0f, 0.0f, 0.0f };
    std::vector<float> right { 0.0f, 0.0f, 0.5f, 0.0f };
    SelectionBand band;
    band.firstRow = 1;
    band.lastRow = 2;

    const auto peak = findBandPeak (band, 4, left.data(), right.data());

    EXPECT_EQ (peak.row, 2);
    EXPECT_EQ (left, (std::vector<float> { 0.0f, bandMagnitudeFloor, bandMagnitudeFloor, 0.0f }));
    EXPECT_EQ (right, (std::vector<float> { 0.0f, bandMagnitudeFloor, 0.5f, 0.0f }));
}

TEST (BandPeak, EmptyBandLeavesNoReadoutRow)
{
    // The pointer's pixel row must not be taken for an analysis row.
    std::vector<float> left (10, 1.0f), right (10, 1.0f);
    // Pointer 600 gives rows 1180 to 9, an empty band, even though the buffers hold ten loud rows.
    const auto band = computeSelectionBand (600, 10, 10);
    ASSERT_TRUE (band.isEmpty());

    const auto peak = findBandPeak (band, 10, left.data(), right.data());

    EXPECT_EQ (peak.row, -1);
    EXPECT_FALSE (peak.interior);
    std::vector<float> frequencies (10, 100.0f);
    // With no peak row, refinement reports false and writes nothing, which the next check
    // confirms.
    EXPECT_FALSE (applyZoomRefinement (peak, frequencies, std::vector<float> (10, 5.0f), 3));
    EXPECT_EQ (frequencies, std::vector<float> (10, 100.0f));
}

TEST (ZoomPeak, TakesTheFirstLargestPositiveSum)
{
    struct Case
    {
        const char* what;
        std::vector<float> left, right;
        int expected;
    };

    // Left plus right sums are 0, 2, 6, 3 in the first case, so row 2 wins. In the second case
    // they are 0, 4, 4, 4, and the first of the equal rows, row 1, wins. All-zero and empty inputs
    // both give row 0.
    const Case cases[] = {
        { "clear peak", { 0, 1, 3, 1 }, { 0, 1, 3, 2 }, 2 },
        { "equal sums keep the first", { 0, 2, 1, 2 }, { 0, 2, 3, 2 }, 1 },
        { "all sums zero", { 0, 0, 0 }, { 0, 0, 0 }, 0 },
        { "no zoom rows", {}, {}, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EXPECT_EQ (findZoomPeakRow (c.left.data(), c.right.data(), static_cast<int> (c.left.size())), c.expected);
    }
}

TEST (ZoomRefinement, OnlyAStrictInteriorPeakTakesTheZoomFrequency)
{
    const std::vector<float> zoomFrequencies { 430.0f, 439.5f, 450.0f };

    struct Case
    {
        const char* what;
        BandPeak peak;
        float expectedRow2;
    };

    // The BandPeak fields are row, sum and interior. Only the interior peak copies zoom frequency
    // 1 (439.5 Hz) into row 2. Otherwise row 2 keeps its own 441 Hz.
    const Case cases[] = {
        { "interior", { 2, 1.0f, true }, 439.5f },
        { "edge or equal neighbour", { 2, 1.0f, false }, 441.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        std::vector<float> rowFrequencies { 900.0f, 600.0f, 441.0f, 300.0f };
        applyZoomRefinement (c.peak, rowFrequencies, zoomFrequencies, 1);
        EXPECT_EQ (rowFrequencies, (std::vector<float> { 900.0f, 600.0f, c.expectedRow2, 300.0f }));
    }
}

// A band of five rows over bins 38 to 44; the tone lies in bin 41 (row 2).
struct ToneBins
{
    std::vector<float> left = std::vector<float> (64, 0.0f);
    std::vector<float> right = std::vector<float> (64, 0.0f);
    // The peak bin index of each of the five band rows, per channel, so row 2 maps to bin 41.
    std::vector<std::size_t> peakLeft { 38, 40, 41, 43, 44 };
    std::vector<std::size_t> peakRight { 38, 40, 41, 43, 44 };
};

TEST (ZoomCentre, FollowsTheLouderChannelAtTheBandPeak)
{
    struct Case
    {
        const char* what;
        float toneLeft, toneRight;
        std::size_t expectedBin;
        bool leftLouder;
    };

    // Equal levels at the peak row count as right louder. Silence leaves bin 0 with right louder.
    const Case cases[] = {
        { "centred tone", 1000.0f, 1000.0f, 41, false },
        { "right-panned tone", 100.0f, 1000.0f, 41, false },
        { "right channel only", 0.0f, 1000.0f, 41, false },
        // Searching the right channel alone would give bin 0 here, a span of 15 to 20 Hz.
        { "left channel only", 1000.0f, 0.0f, 41, true },
        { "left-panned tone", 1000.0f, 100.0f, 41, true },
        { "silence", 0.0f, 0.0f, 0, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ToneBins bins;
        bins.left[41] = c.toneLeft;
        bins.right[41] = c.toneRight;
        // The leakage is added only when a tone plays, so the silence case keeps every bin at
        // zero.
        if (c.toneLeft + c.toneRight > 0.0f)
        {
            // Low-level leakage in the neighbouring bins, louder on the right.
            bins.right[40] = 0.5f;
            bins.left[43] = 0.25f;
        }

        SelectionBand band;
        band.firstRow = 0;
        band.lastRow = 4;
        const auto centre = selectZoomCentreBin (band, bins.peakLeft, bins.peakRight,
                                                 bins.left.data(), bins.right.data(), bins.left.size());
        EXPECT_EQ (centre.bin, c.expectedBin);
        EXPECT_EQ (centre.leftLouder, c.leftLouder);
    }
}

// The band-row sums are 9 at row 1 (bin 40) and 6 at row 3 (bin 43), so row 1 is the peak. Left is
// louder there, 5 against 4. The search then scans all five left bins, and bin 43, at 6, wins over
// bin 40, at 5.
TEST (ZoomCentre, SearchesTheWholeBandOfTheChosenChannel)
{
    // The peak row is row 1 (left louder there), but the loudest left bin of the band is in row 3.
    ToneBins bins;
    bins.left[40] = 5.0f;
    bins.right[40] = 4.0f;
    bins.left[43] = 6.0f;
    SelectionBand band;
    band.firstRow = 0;
    band.lastRow = 4;

    const auto centre = selectZoomCentreBin (band, bins.peakLeft, bins.peakRight,
                                             bins.left.data(), bins.right.data(), bins.left.size());

    EXPECT_EQ (centre.peakRow, 1);
    EXPECT_TRUE (centre.leftLouder);
    EXPECT_EQ (centre.bin, 43u);
}

TEST (ZoomCentre, EmptyBandAndBinsBeyondTheBufferGiveBinZero)
{
    ToneBins bins;
    bins.left[41] = 1.0f;
    const auto empty = computeSelectionBand (600, 10, 5);
    EXPECT_EQ (selectZoomCentreBin (empty, bins.peakLeft, bins.peakRight, bins.left.data(), bins.right.data(),
                                    bins.left.size()).bin, 0u);

    SelectionBand band;
    band.firstRow = 0;
    band.lastRow = 4;
    // Bin indices past the 64-bin buffers are not read as a centre, and the result falls back to
    // bin 0.
    bins.peakLeft = { 1000, 1000, 1000, 1000, 1000 };
    bins.peakRight = bins.peakLeft;
    EXPECT_EQ (selectZoomCentreBin (band, bins.peakLeft, bins.peakRight, bins.left.data(), bins.right.data(),
                                    bins.left.size()).bin, 0u);
}

TEST (ZoomSpan, IsFifteenHertzEachSideWithinTheDisplayRange)
{
    struct Case
    {
        const char* what;
        std::size_t bin;
        double sampleRate;
        float lower, upper;
    };

    // The centre is bin times sampleRate over 16384. The lower limit is clamped to 20 Hz and the
    // upper to 20480 Hz. Bin 41 at 44100 Hz is about 110.36 Hz, giving 95.36 to 125.36. Bin 6990
    // at 48000 Hz is about 20478.5 Hz, so its upper limit of 20493.5 is clamped to 20480.
    const Case cases[] = {
        // An empty band: the upper limit lies below the lower one.
        { "bin 0", 0, 44100.0, 20.0f, 15.0f },
        { "110 Hz tone", 41, 44100.0, 41.0f * 44100.0f / 16384.0f - 15.0f, 41.0f * 44100.0f / 16384.0f + 15.0f },
        { "top of the range", 6990, 48000.0, 6990.0f * 48000.0f / 16384.0f - 15.0f, 20480.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto span = computeZoomSpan (c.bin, c.sampleRate);
        EXPECT_FLOAT_EQ (span.lowerHz, c.lower);
        EXPECT_FLOAT_EQ (span.upperHz, c.upper);
    }
}

} // namespace
