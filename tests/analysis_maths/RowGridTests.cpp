/*
 * Tests the logarithmic row grid, in which row 0 is the highest-frequency row. A tone must light
 * the row that a double-precision model of the grid predicts. Below roughly 390 Hz, rows narrower
 * than one bin must be left without bins. Peak bins must prefer the lower bin on ties and fall
 * back to a row's first bin when it has no signal. At low sample rates, bin indices must never
 * read past the work buffers. The zoom helpers must place a 30 Hz span around a centre bin and
 * pick that bin from the loudest row of a band.
 */
#include "AnalysisTestPipeline.h"

#include "editor/analysis/AnalysisConstants.h"
#include "editor/analysis/RowGrid.h"
#include "editor/analysis/RowMapping.h"
#include "editor/analysis/RowMappingCaches.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace draxlin;

namespace
{
const float defaultLogMin = std::log10 (20.0f);
const float defaultLogMax = std::log10 (20480.0f);

// The row whose frequency range (lower edge excluded, upper included) holds
// frequencyHz, from the grid's definition evaluated in double precision; also
// how far the frequency sits from the nearest row edge, in rows.
struct RowPrediction
{
    int row;
    double distanceFromEdge;
};

RowPrediction predictRow (double frequencyHz, int rows, double logMin, double logMax)
{
    // rowsFromBottom is how many rows the frequency sits above logMin, and its ceiling is the
    // row's upper edge. Rows are numbered down from the top, so with 830 rows a value of 829.4
    // gives edge 830, row 0, and distance 0.4. A value of exactly 829 gives edge 829, row 1: an
    // upper edge is included and a lower edge excluded.
    const double rowsFromBottom = (std::log10 (frequencyHz) - logMin) / ((logMax - logMin) / rows);
    const double edge = std::ceil (rowsFromBottom);
    return { rows - static_cast<int> (edge), std::min (edge - rowsFromBottom, rowsFromBottom - (edge - 1.0)) };
}

int loudestRow (const std::vector<RowRecord>& records)
{
    // std::max_element returns the first of equal maxima, so a tie goes to the row with the lower
    // index, which is the higher frequency.
    return static_cast<int> (std::max_element (records.begin(), records.end(),
                                               [] (const RowRecord& a, const RowRecord& b) { return a.level < b.level; })
                             - records.begin());
}
} // namespace

TEST (RowGrid, SineLightsTheRowThatTheGridPredicts)
{
    struct Case
    {
        double sampleRate;
        int bin;
        int rows;
    };
    // Each tone sits exactly on a bin. The assert below makes sure it also sits at least 0.01 rows
    // away from a row edge, so float rounding in the grid cannot move it to a neighbour.
    const Case cases[] = {
        { 44100.0, 372, 830 },    // about 1 kHz at the default window
        { 48000.0, 1500, 830 },   // about 4.4 kHz
        { 44100.0, 45, 1800 },    // about 121 Hz at 1920 x 1080
        { 96000.0, 3000, 1800 },  // about 17.6 kHz
    };
    for (const auto& c : cases)
    {
        const double frequencyHz = test::binHz (c.bin, c.sampleRate);
        const auto prediction = predictRow (frequencyHz, c.rows, std::log10 (20.0), std::log10 (20480.0));
        ASSERT_GT (prediction.distanceFromEdge, 0.01) << "pick a tone away from a row edge";

        test::PipelineSettings settings;
        settings.sampleRate = c.sampleRate;
        settings.rows = c.rows;
        const auto tone = test::sine (frequencyHz, c.sampleRate, 0.5f);
        const auto frame = test::analyse (tone, tone, settings);

        const int row = loudestRow (frame.records);
        EXPECT_EQ (row, prediction.row) << frequencyHz << " Hz";
        EXPECT_TRUE (frame.records[static_cast<std::size_t> (row)].hasBin);
        // The lit row's left peak must be the tone's own bin, and its frequency that bin's
        // frequency.
        EXPECT_EQ (frame.grid.rowPeakBinLeft[static_cast<std::size_t> (row)], static_cast<std::size_t> (c.bin));
        EXPECT_FLOAT_EQ (frame.rowFrequenciesHz[static_cast<std::size_t> (row)], static_cast<float> (frequencyHz));
    }
}

TEST (RowGrid, RowsBelowAboutThreeHundredNinetyHertzAreNarrowerThanABin)
{
    RowGridLayout layout;
    // prepare returns true when it builds the layout and false when called again with identical
    // arguments.
    ASSERT_TRUE (layout.prepare (1000, defaultLogMin, defaultLogMax, 44100.0));
    EXPECT_FALSE (layout.prepare (1000, defaultLogMin, defaultLogMax, 44100.0)) << "kept while nothing changes";

    // Every magnitude is 1, so any row that owns a bin gets a peak. A row with a zero bin count
    // can only come from the layout.
    std::vector<float> magnitudes (spectrumWorkBufferSize, 1.0f);
    RowGrid grid;
    findRowPeakBins (layout, magnitudes.data(), magnitudes.data(), grid);

    for (int row = 0; row < 1000; ++row)
    {
        // This uses the same upper-edge formula as predictRow. Rows whose upper edge is above 400
        // Hz must own at least one bin.
        const double upperEdgeHz = std::pow (10.0, std::log10 (20.0) + (1000 - row) * (std::log10 (20480.0) - std::log10 (20.0)) / 1000);
        if (upperEdgeHz > 400.0)
        {
            ASSERT_GT (grid.rowBinCounts[static_cast<std::size_t> (row)], 0) << "row " << row << " at " << upperEdgeHz << " Hz";
        }
    }
    EXPECT_TRUE (hasGapRow (grid));
    const auto firstGap = static_cast<int> (std::find (grid.rowBinCounts.begin(), grid.rowBinCounts.end(), 0) - grid.rowBinCounts.begin());
    // Each of the 1000 rows spans a ratio of 1024^(1/1000) ≈ 1.0069. At about 390 Hz that is
    // roughly 2.7 Hz, close to the bin spacing 44100/16384 ≈ 2.69 Hz. This is why the first gap
    // row is expected near 390 Hz.
    const double firstGapHz = std::pow (10.0, std::log10 (20.0) + (1000 - firstGap) * std::log10 (1024.0) / 1000);
    EXPECT_NEAR (firstGapHz, 390.0, 40.0);
}

TEST (RowGrid, PeakBinsPreferTheLowerBinOnTiesAndKeepTheFirstBinWithoutSignal)
{
    RowGridLayout layout;
    // Four rows over 1000 to 2000 Hz each span a ratio of 2^(1/4) ≈ 1.189, and row 3 is the lowest
    // of them.
    layout.prepare (4, std::log10 (1000.0f), std::log10 (2000.0f), 16384.0); // one bin per Hz at 16384 Hz
    std::vector<float> left (spectrumWorkBufferSize, 0.0f), right (spectrumWorkBufferSize, 0.0f);

    // Row 3 holds bins above 1000 Hz up to about 1189 Hz: a tie at 1100 and
    // 1150 Hz in the left channel, nothing in the right one.
    left[1100] = 2.0f;
    left[1150] = 2.0f;
    RowGrid grid;
    findRowPeakBins (layout, left.data(), right.data(), grid);
    // Two equal peaks give the lower bin, 1100.
    EXPECT_EQ (grid.rowPeakBinLeft[3], 1100u);
    // An all-zero row keeps its first bin, one above binLow, because the lower edge is excluded.
    EXPECT_EQ (grid.rowPeakBinRight[3], static_cast<std::size_t> (layout.binLow (3)) + 1);
}

TEST (RowGrid, BinIndicesStayInsideTheWorkBuffersAtLowSampleRates)
{
    // At 8000 Hz the top rows' edges (up to 20480 Hz) name bins up to about
    // 41943, past the 32768-entry buffers. Entries past the buffer are poisoned:
    // any read of them shows up in the results.
    constexpr float poison = 1.0e30f;
    // The 16384 extra entries hold a huge value, so a read past the real buffer would push a
    // magnitude far above the limit checked below.
    const std::size_t paddedSize = spectrumWorkBufferSize + 16384;
    std::vector<float> left (paddedSize, poison), right (paddedSize, poison);
    std::fill (left.begin(), left.begin() + spectrumWorkBufferSize, 0.0f);
    std::fill (right.begin(), right.begin() + spectrumWorkBufferSize, 0.0f);
    // Values vary slightly from bin to bin, and the two channels differ, so peaks are well
    // defined. Bin 0 stays zero.
    for (std::size_t bin = 1; bin <= lastSpectrumBin; ++bin)
    {
        left[bin] = 1.0f + 0.001f * static_cast<float> (bin % 17);
        right[bin] = 1.0f + 0.001f * static_cast<float> (bin % 13);
    }

    constexpr double sampleRate = 8000.0;
    constexpr int rows = 830;
    RowGridLayout layout;
    layout.prepare (rows, defaultLogMin, defaultLogMax, sampleRate);
    // At 8000 Hz, 20480 Hz lies at about 41943 bins, since bins are spaced sampleRate/16384 apart.
    ASSERT_GT (layout.binHigh (0), static_cast<int32_t> (spectrumWorkBufferSize)) << "the case needs edges past the buffer";

    RowGrid grid;
    findRowPeakBins (layout, left.data(), right.data(), grid);
    markFirstAndLastRows (grid);
    EXPECT_EQ (grid.rowPeakBinLeft[0], static_cast<std::size_t> (layout.binLow (0)) + 1)
        << "a row with nothing but zeros keeps its first bin, even past the buffer";

    MainLanczosCaches caches;
    const auto plan = caches.decide (firstGapRowPosition (grid), { defaultLogMin, defaultLogMax, 714, 595, 90, false, sampleRate });
    std::vector<float> magL (rows), magR (rows), phL (rows), phR (rows), frequencies;
    auto leftWeights = caches.leftWeights (plan);
    auto rightWeights = caches.rightWeights (plan);
    mapBinsOntoRows (grid, { left.data(), right.data(), BinPhaseSource::silent(), BinPhaseSource::silent(), sampleRate },
                     leftWeights, rightWeights, { magL.data(), magR.data(), phL.data(), phR.data(), &frequencies });

    for (int row = 0; row < rows; ++row)
    {
        const auto r = static_cast<std::size_t> (row);
        // Real magnitudes here are about 1, so any value of 10 or more can only come from the
        // poisoned padding.
        ASSERT_LT (magL[r], 10.0f) << row;
        ASSERT_LT (magR[r], 10.0f) << row;
        ASSERT_TRUE (std::isfinite (frequencies[r])) << row;
    }
    EXPECT_EQ (magL[0], 0.0f) << "the top row lies above the Nyquist bin";
    // The top row's frequency still follows its first bin index, (binLow(0) + 1) · 8000 / 16384,
    // even though that bin is outside the buffer.
    EXPECT_FLOAT_EQ (frequencies[0], static_cast<float> ((layout.binLow (0) + 1) * sampleRate / 16384.0));

    // The centre bin is searched over every row, including rows whose peak bins lie past the
    // buffer, and must still land inside the spectrum.
    const std::size_t centre = findZoomCentreBin (grid.rowPeakBinRight, right.data(), 0, rows - 1);
    EXPECT_LE (centre, lastSpectrumBin);
}

TEST (ZoomSpan, CentresFifteenHertzEitherSideWithinTheDisplayLimits)
{
    struct Case
    {
        std::size_t centreBin;
        double sampleRate;
        float lowerHz;
        float upperHz;
    };
    const Case cases[] = {
        { 0, 44100.0, 20.0f, 15.0f },                       // silence: an inverted 15..20 Hz span
        { 100, 44100.0, 254.16504f, 284.16504f },
        { 5, 44100.0, 20.0f, 28.458252f },                  // the lower limit holds at 20 Hz
        { 7605, 44100.0, 20455.001f, 20480.0f },            // the upper limit holds at 20480 Hz
        { 512, 40960.0, 1265.0f, 1295.0f },
    };
    for (const auto& c : cases)
    {
        // The span is the centre bin's frequency, bin · sampleRate / 16384, plus and minus 15 Hz,
        // with the lower end raised to at least 20 Hz and the upper end held to at most 20480 Hz.
        // For example, 512 at 40960 Hz gives 1280 Hz and so 1265 to 1295 Hz. Bin 0 gives 0 Hz, so
        // the lower end rises to 20 Hz while the upper end is 15 Hz.
        const auto span = zoomSpanAroundBin (c.centreBin, c.sampleRate);
        EXPECT_FLOAT_EQ (span.lowerHz, c.lowerHz) << c.centreBin;
        EXPECT_FLOAT_EQ (span.upperHz, c.upperHz) << c.centreBin;
    }

    // The inverted span still makes a grid; its counts are zero or negative.
    const auto silent = zoomSpanAroundBin (0, 44100.0);
    RowGridLayout layout;
    // The inverted span passes a log range whose lower value is larger than its upper one, and
    // prepare still accepts it.
    layout.prepare (830, silent.logLower(), silent.logUpper(), 44100.0);
    std::vector<float> zeros (spectrumWorkBufferSize, 0.0f);
    RowGrid grid;
    findRowPeakBins (layout, zeros.data(), zeros.data(), grid);
    for (const auto count : grid.rowBinCounts)
        ASSERT_LE (count, 0);
}

TEST (ZoomSpan, CentreBinIsTheLoudestPeakBinOfTheBand)
{
    // Peak bins are listed per row from row 0 down. The magnitudes tie at bins 20 and 10, which
    // belong to rows 2 and 3.
    const std::vector<std::size_t> peakBins { 40, 30, 20, 10, 5 };
    std::vector<float> magnitudes (spectrumWorkBufferSize, 0.0f);
    magnitudes[30] = 2.0f;
    magnitudes[20] = 3.0f;
    magnitudes[10] = 3.0f;

    struct Case
    {
        int first, last;
        std::size_t expected;
    };
    // first and last are row indices, clamped to the grid. Among equal magnitudes the row with the
    // lower index wins. A band with no positive magnitude, or with first after last, gives bin 0.
    const Case cases[] = {
        { 0, 4, 20 },   // equal magnitudes: the upper row wins
        { 0, 1, 30 },
        { 3, 4, 10 },
        { 4, 4, 0 },    // no positive magnitude in the band
        { 3, 2, 0 },    // empty band
        { -5, 99, 20 }, // limits beyond the grid are kept to it
    };
    for (const auto& c : cases)
        EXPECT_EQ (findZoomCentreBin (peakBins, magnitudes.data(), c.first, c.last), c.expected) << c.first << ".." << c.last;
}
