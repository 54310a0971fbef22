/*
 * Checks the rule that rows at or above 2560 Hz are placed by their levels alone, so their phases
 * do not matter. The first test counts those rows from the top of a frequency list. The second
 * runs the bin-to-row mapping with phases equal to bin indices and checks which phase entries are
 * written. The third analyses a stereo mix of tones, overwrites the top rows' phases with values
 * no mapping gives, and rebuilds the records from them. Their x extents must match the pipeline's
 * own records exactly.
 */
#include "AnalysisTestPipeline.h"

#include "editor/analysis/AnalysisConstants.h"
#include "editor/analysis/RowMapping.h"
#include "editor/analysis/RowMappingCaches.h"
#include "editor/analysis/StereoPosition.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace draxlin;

// From 2560 Hz up a row is placed by its levels alone, so the mapping may
// leave those rows' phases unwritten: the records must come out the same.

TEST (PhaseRowLimit, CountsTheTopRowsAtOrAbove2560Hz)
{
    struct Case
    {
        std::vector<float> frequencies;
        int expected;
    };
    // The count runs from row 0 and stops at the first row below 2560 Hz; the limit itself counts,
    // so 20480, 5000 and 2560 give 3 and 2559.9 ends the run. The last case starts at 100 Hz and
    // so gives 0, even though 3000 Hz follows.
    const Case cases[] = {
        { { 20480.0f, 5000.0f, 2560.0f, 2559.9f, 100.0f }, 3 },
        { { 2000.0f, 1000.0f }, 0 },
        { { 3000.0f, 2600.0f }, 2 },
        { {}, 0 },
        { { 100.0f, 3000.0f }, 0 }, // an inverted range: rows rise, none is skipped
    };
    for (const auto& c : cases)
        EXPECT_EQ (rowsPlacedByLevelAlone (c.frequencies.data(), static_cast<int> (c.frequencies.size())), c.expected);
}

TEST (PhaseRowLimit, MappingLeavesThePhasesAboveTheLimitAlone)
{
    RowGrid grid;
    grid.rowBinCounts = { 1, 1, 1, 1 };
    // Peak bins fall from row 0 down, so row 0 is the highest row, as in the real grid.
    grid.rowPeakBinLeft = { 40, 30, 20, 10 };
    grid.rowPeakBinRight = { 40, 30, 20, 10 };
    // Every magnitude is 1, so every row maps to 1. Each phase equals its bin index, so a written
    // phase names the bin it came from.
    std::vector<float> magnitudes (spectrumWorkBufferSize, 1.0f), phases (spectrumWorkBufferSize);
    for (std::size_t bin = 0; bin < 64; ++bin)
        phases[bin] = static_cast<float> (bin);

    MainLanczosCaches caches;
    const auto plan = caches.decide (firstGapRowPosition (grid), { 1.3f, 4.3f, 714, 595, 90, false, 48000.0 });
    auto left = caches.leftWeights (plan);
    auto right = caches.rightWeights (plan);
    // Phases are preset to -5, a value no bin gives, so an untouched entry stays visible.
    std::vector<float> rowsL (4), rowsR (4), phL (4, -5.0f), phR (4, -5.0f), frequencies;
    // At 16384 Hz bins 40 and 30 lie far below 2560 Hz, yet the expectations below leave rows 0
    // and 1 at -5. The skipped rows here therefore follow the trailing 2 given with the outputs,
    // not the bin frequencies.
    RowMappingOutputs outputs { rowsL.data(), rowsR.data(), phL.data(), phR.data(), &frequencies, 2 };
    mapBinsOntoRows (grid, { magnitudes.data(), magnitudes.data(), BinPhaseSource::fromTable (phases.data()),
                             BinPhaseSource::fromTable (phases.data()), 16384.0 },
                     left, right, outputs);

    // Rows 2 and 3 take the phases of their peak bins, 20 and 10.
    EXPECT_EQ (phL, (std::vector<float> { -5.0f, -5.0f, 20.0f, 10.0f }));
    EXPECT_EQ (phR, (std::vector<float> { -5.0f, -5.0f, 20.0f, 10.0f }));
    EXPECT_EQ (rowsL, (std::vector<float> { 1.0f, 1.0f, 1.0f, 1.0f })) << "magnitudes of every row are mapped";
    EXPECT_EQ (frequencies.size(), 4u);
}

TEST (PhaseRowLimit, RowsAboveTheLimitArePlacedWithoutTheirPhases)
{
    // A stereo mix with a different phase offset per tone, over the whole range.
    std::vector<float> left (static_cast<std::size_t> (analysisFftSize), 0.0f), right (left);
    // Four tones lie below 2560 Hz and four above it, so the records depend on phases on one side
    // of the limit and not on the other.
    for (const double frequency : { 300.0, 1000.0, 1900.0, 2400.0, 2700.0, 4000.0, 9000.0, 15000.0 })
    {
        // Offsets grow with frequency and differ between channels, so every tone has its own left
        // and right phase.
        const auto l = test::sine (frequency, 48000.0, 0.1f, 0.3 + frequency * 1.0e-3);
        const auto r = test::sine (frequency, 48000.0, 0.07f, -0.5 + frequency * 2.0e-3);
        for (std::size_t n = 0; n < left.size(); ++n)
        {
            left[n] += l[n];
            right[n] += r[n];
        }
    }
    test::PipelineSettings settings;
    settings.sampleRate = 48000.0;
    const auto frame = test::analyse (left, right, settings);

    RowFrequencyTable table;
    table.prepare (settings.rows, settings.logMinFrequency, settings.logMaxFrequency);
    // The limit comes from the same row table the pipeline used, so it marks the same top rows.
    // More than 100 rows keeps the check meaningful.
    const int limit = rowsPlacedByLevelAlone (table.frequenciesHz(), settings.rows);
    ASSERT_GT (limit, 100);

    // Phases of the rows above the limit replaced by values no mapping gives.
    auto phasesLeft = frame.rowPhasesLeft;
    auto phasesRight = frame.rowPhasesRight;
    for (int row = 0; row < limit; ++row)
    {
        phasesLeft[static_cast<std::size_t> (row)] = 123.0f;
        // The right phases vary with the row and differ from the left ones, so any use of them
        // would show up as a change.
        phasesRight[static_cast<std::size_t> (row)] = -77.0f + static_cast<float> (row % 5);
    }
    std::vector<RowRecord> records;
    buildRowRecords ({ settings.rows, settings.analysisWidth, frame.grid.rowBinCounts.data(),
                       frame.rowMagnitudesLeft.data(), frame.rowMagnitudesRight.data(),
                       phasesLeft.data(), phasesRight.data(), table.frequenciesHz() },
                     records);

    // Only the x extents are compared, and they must match exactly, not just approximately.
    ASSERT_EQ (records.size(), frame.records.size());
    for (std::size_t row = 0; row < records.size(); ++row)
    {
        ASSERT_EQ (records[row].xStart, frame.records[row].xStart) << row;
        ASSERT_EQ (records[row].xEnd, frame.records[row].xEnd) << row;
    }
}
