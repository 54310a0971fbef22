/*
 * Checks the pure geometry and bookkeeping helpers behind the cell grid. Slider values become
 * column and row counts, and an area with those counts becomes gaps and cell rectangles.
 * Frequencies and x spans become a row and a column, and per-row peaks, grid-line sets, hover
 * lookup and sidebar strip cells are built from those results. The worker tests check that rows
 * split into contiguous ranges, that per-worker rectangle batches merge in worker order, and that
 * tasks run exactly once whether a pool uses threads, has its launches refused or runs inline.
 * Each test feeds literal inputs and compares them with hand-derived numbers.
 */
#include "editor/rendering/CellGridGeometry.h"
#include "editor/rendering/CellRule.h"
#include "editor/rendering/CellWorkers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace draxlin::grid
{
namespace
{
// Non-finite inputs for the clamping cases below.
constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr float inf = std::numeric_limits<float>::infinity();
// Log10 bounds of the frequency range used by the row tests; the cases below treat 20 Hz as the
// lower edge, so it lands in the bottom row.
constexpr float logMin = 1.30103f;
constexpr float logMax = 4.31133f;

TEST (CellGridGeometry, ColumnAndRowCounts)
{
    struct Case { int slider; int columns; int rows; };
    // The table expects odd column counts of at least 5, with an even slider rounding up (6 gives
    // 7, 90 gives 91), and row counts rounded up to a multiple of 10 with 10 as the least (11
    // gives 20, 90 stays 90).
    for (const auto& c : { Case { 4, 5, 10 }, Case { 5, 5, 10 }, Case { 6, 7, 10 }, Case { 9, 9, 10 },
                           Case { 11, 11, 20 }, Case { 15, 15, 20 }, Case { 27, 27, 30 }, Case { 49, 49, 50 },
                           Case { 90, 91, 90 } })
    {
        EXPECT_EQ (gridColumnsFor (c.slider), c.columns) << c.slider;
        EXPECT_EQ (gridRowsFor (c.slider), c.rows) << c.slider;
    }
}

TEST (CellGridGeometry, DefaultGridAt714x595)
{
    // Display area 714 x (595 - 90 - 90): 6-px gaps fit both ways.
    const auto g = computeGridGeometry (714.0f, 415.0f, 90.0f, 27, 50);
    // 27 columns have 28 gaps and 50 rows have 51, so 6-px gaps leave 714 - 168 = 546 px for cells
    // (about 20.2 each) and 415 - 306 = 109 px (2.18 each).
    EXPECT_EQ (g.gapX, 6.0f);
    EXPECT_EQ (g.gapY, 6.0f);
    EXPECT_FLOAT_EQ (g.cellWidth, (714.0f - 28.0f * 6.0f) / 27.0f);
    EXPECT_FLOAT_EQ (g.cellHeight, (415.0f - 51.0f * 6.0f) / 50.0f);

    // The first cell starts one gap in from the left and one gap below the 90-px top offset, hence
    // y 96; the last cell ends one gap before the right and bottom edges.
    const auto first = cellBounds (g, 0, 0);
    EXPECT_EQ (first.getX(), 6.0f);
    EXPECT_EQ (first.getY(), 96.0f);
    const auto last = cellBounds (g, 49, 26);
    EXPECT_FLOAT_EQ (last.getRight(), 714.0f - 6.0f);
    EXPECT_FLOAT_EQ (last.getBottom(), 90.0f + 415.0f - 6.0f);
}

TEST (CellGridGeometry, GapsShrinkUntilCellsAreOnePixel)
{
    struct Case { float extent; int count; float gap; float cell; };
    // Each case has count + 1 gaps around count cells. At 100 px, 11 six-px gaps take 66 px and
    // the cells get 3.4 each. At 65 px the cells are held at 1 px and the gaps share the rest, (65
    // - 10) / 11 = 5. When even 1-px cells do not fit, the gaps drop to 0 and the cells stay at 1
    // px, overflowing the extent.
    for (const auto& c : { Case { 100.0f, 10, 6.0f, (100.0f - 66.0f) / 10.0f },
                           Case { 76.0f, 10, 6.0f, 1.0f },               // exactly room for 6-px gaps
                           Case { 65.0f, 10, 5.0f, 1.0f },               // gaps shrink, cells exactly 1 px
                           Case { 5.0f, 10, 0.0f, 1.0f },                // no room: no gaps, cells overflow
                           Case { -20.0f, 10, 0.0f, 1.0f } })
    {
        const auto r = gapAndCellFor (c.extent, c.count);
        EXPECT_FLOAT_EQ (r.gap, c.gap) << c.extent;
        EXPECT_FLOAT_EQ (r.cell, c.cell) << c.extent;
    }
}

TEST (CellGridGeometry, FrequencyToGridRowClampsBeforeConverting)
{
    struct Case { float hz; float lo; float hi; int row; };
    const float topEdge = std::pow (10.0f, logMax);
    // Rows count from the top: row = rows - 1 - p, where p is the truncated position of log10(hz)
    // in [lo, hi] scaled to rows. For 1000 Hz, p = 1.699 * 50 / 3.010, about 28.2, which gives row
    // 21. The cases show NaN and negative infinity landing in the bottom row and positive infinity
    // in the top row.
    for (const auto& c : { Case { 1000.0f, logMin, logMax, 50 - 1 - static_cast<int> ((3.0f - logMin) * 50.0f / (logMax - logMin)) },
                           Case { topEdge, logMin, logMax, 0 },        // p = rows, clamped to the top row
                           Case { 20.0f, logMin, logMax, 49 },         // the lower edge: bottom row
                           Case { 5.0f, logMin, logMax, 49 },          // below the range
                           Case { 30000.0f, logMin, logMax, 0 },       // above the range
                           Case { 0.0f, logMin, logMax, 49 },          // log10(0) = -inf
                           Case { -3.0f, logMin, logMax, 49 },         // log10 of a negative is NaN
                           Case { nan, logMin, logMax, 49 },
                           Case { inf, logMin, logMax, 0 },
                           Case { 1000.0f, 3.0f, 3.0f, 49 },           // empty range, 0/0: NaN
                           Case { 2000.0f, 3.0f, 3.0f, 0 },            // empty range: +inf
                           Case { 500.0f, 3.0f, 3.0f, 49 } })          // empty range: -inf
    {
        EXPECT_EQ (gridRowForFrequency (c.hz, c.lo, c.hi, 50), c.row) << c.hz << " " << c.lo << " " << c.hi;
    }
}

TEST (CellGridGeometry, PeakColumnAcrossTheArea)
{
    struct Case { float xStart; float xEnd; float width; int column; };
    // The column is the centre of the x span as a fraction of the width, scaled by columns - 1 and
    // rounded. For example, 357 of 714 gives 0.5 * 26 = 13. A centre left of the area clamps to 0
    // and one right of it clamps to 26.
    for (const auto& c : { Case { 357.0f, 357.0f, 714.0f, 13 },   // centre of 27 columns
                           Case { 0.0f, 0.0f, 714.0f, 0 },
                           Case { -50.0f, -10.0f, 714.0f, 0 },   // left of the area
                           Case { 900.0f, 900.0f, 714.0f, 26 },  // right of it
                           Case { 0.0f, 714.0f, 714.0f, 13 },    // a wide row: its centre
                           Case { nan, 3.0f, 714.0f, 0 },        // not a number counts as 0
                           Case { 5.0f, 5.0f, 0.0f, 26 },        // no width: +inf clamps to the right
                           Case { 0.0f, 0.0f, 0.0f, 0 },         // 0/0
                           Case { 13.5f / 26.0f * 714.0f, 13.5f / 26.0f * 714.0f, 714.0f, 14 } }) // a half rounds away
    {
        EXPECT_EQ (peakColumnFor (c.xStart, c.xEnd, c.width, 27), c.column) << c.xStart << " " << c.width;
    }
}

TEST (CellGridGeometry, RowPeaksTakeTheFirstOfEqualLevelsAndTheFirstOfNaNs)
{
    // Ten rows here, so 18000 to 20000 Hz all fall in row 0 while 24 and 25 Hz fall in row 9.
    const auto g = computeGridGeometry (714.0f, 415.0f, 90.0f, 27, 10);
    auto rec = [] (float hz, float level, float x)
    {
        RowRecord r;
        r.frequencyHz = hz;
        r.level = level;
        r.xStart = r.xEnd = x;
        return r;
    };
    // Rows at 10 rows: 20480 Hz and 18000 Hz share the top row, 25 Hz the bottom row.
    const std::vector<RowRecord> records { rec (20000.0f, 0.5f, 0.0f), rec (18000.0f, 0.5f, 714.0f),
                                           rec (19000.0f, 0.2f, 357.0f), rec (25.0f, nan, 714.0f),
                                           rec (24.0f, nan, 0.0f) };
    // peak[r] receives the index of the winning record for row r and column[r] its grid column,
    // with -1 for rows no record reached.
    std::vector<int> peak, column;
    findGridRowPeaks (records.data(), records.size(), g, logMin, logMax, peak, column);

    ASSERT_EQ (peak.size(), 10u);
    // Records 0 and 1 tie at level 0.5 in row 0, so the first one wins, and its x of 0 gives
    // column 0; record 2 has a lower level.
    EXPECT_EQ (peak[0], 0);
    EXPECT_EQ (column[0], 0);
    // Both row-9 levels are NaN; the first such record, index 3, wins, and its x of 714 gives
    // column 26.
    EXPECT_EQ (peak[9], 3);
    EXPECT_EQ (column[9], 26);
    for (int r = 1; r < 9; ++r)
    {
        EXPECT_EQ (peak[static_cast<size_t> (r)], -1);
        EXPECT_EQ (column[static_cast<size_t> (r)], -1);
    }

    // An empty input still sizes the outputs to the row count and sets every entry to -1,
    // overwriting the previous results.
    findGridRowPeaks (nullptr, 0, g, logMin, logMax, peak, column);
    EXPECT_EQ (peak, std::vector<int> (10, -1));
}

TEST (CellGridGeometry, GridLineSets)
{
    // Column lines fall at a quarter, a half and three quarters of the count, truncated: 27 gives
    // 6.75, 13.5 and 20.25, so 6, 13 and 20; 5 gives 1, 2 and 3.
    EXPECT_EQ (gridLineColumns (27), (std::vector<int> { 6, 13, 20 }));
    EXPECT_EQ (gridLineColumns (5), (std::vector<int> { 1, 2, 3 }));
    // Row lines fall every rows / 10 rows from row 0, so every fifth row at 50 rows and every row
    // at 10.
    EXPECT_EQ (gridLineRows (50), (std::vector<int> { 0, 5, 10, 15, 20, 25, 30, 35, 40, 45 }));
    EXPECT_EQ (gridLineRows (10), (std::vector<int> { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 }));

    // The flags turn the line list into one 0-or-1 entry per column.
    const auto flags = gridLineFlags ({ 6, 13, 20 }, 27);
    ASSERT_EQ (flags.size(), 27u);
    EXPECT_EQ (flags[6] + flags[13] + flags[20], 3);
    EXPECT_EQ (flags[7], 0);
}

TEST (CellGridGeometry, NearestHighlightedRowIsTheFirstNearest)
{
    // Entries are compared by their vertical centre. Entries 0 and 2 stay default-constructed yet
    // still take part, since y 2 picks row 0. At y 115, rows 1 and 3 are both 10 px away and the
    // lower index wins.
    std::vector<HighlightedRectangle> entries (4);
    entries[1] = { 10.0f, 100.0f, 5.0f, 10.0f, 6.0f, 6.0f }; // centre 105
    entries[3] = { 10.0f, 120.0f, 5.0f, 10.0f, 6.0f, 6.0f }; // centre 125
    struct Case { float y; int row; };
    for (const auto& c : { Case { 104.0f, 1 }, Case { 115.0f, 1 }, Case { 116.0f, 3 }, Case { 2.0f, 0 } })
        EXPECT_EQ (nearestHighlightedRow (entries, c.y), c.row) << c.y;
    // No entries at all gives -1.
    EXPECT_EQ (nearestHighlightedRow ({}, 50.0f), -1);
}

TEST (CellGridGeometry, StripCells)
{
    // Strip cells are 7 px wide, centred on the given x, and aligned vertically with the grid
    // cells of the same row.
    const auto g = computeGridGeometry (594.0f, 415.0f, 90.0f, 27, 50);
    const auto cell = stripCellBounds (g, 613.0f, 2);
    EXPECT_EQ (cell.getWidth(), 7.0f);
    EXPECT_EQ (cell.getCentreX(), 613.0f);
    EXPECT_EQ (cell.getY(), cellBounds (g, 2, 0).getY());

    // The corner is width / 6 while the cell is taller than it is wide; at height 5 it grows by
    // width / height, giving 7/6 * 7/5; a side of 4 px gives no rounding.
    EXPECT_FLOAT_EQ (stripCornerSize ({ 0.0f, 0.0f, 7.0f, 10.0f }), 7.0f / 6.0f);
    EXPECT_FLOAT_EQ (stripCornerSize ({ 0.0f, 0.0f, 7.0f, 5.0f }), 7.0f / 6.0f * 7.0f / 5.0f);
    EXPECT_EQ (stripCornerSize ({ 0.0f, 0.0f, 7.0f, 4.0f }), 0.0f);
    EXPECT_EQ (stripCornerSize ({ 0.0f, 0.0f, 4.0f, 10.0f }), 0.0f);
}

TEST (CellWorkerSplit, RowRangesPerWorker)
{
    // A reported count of 0 falls back to 4 workers.
    EXPECT_EQ (cellWorkerCount (0), 4);
    EXPECT_EQ (cellWorkerCount (8), 8);

    struct Case { int rows; int workers; std::vector<std::pair<int, int>> ranges; };
    // Each worker gets rows / workers rows and the last one also takes the remainder. For example,
    // 10 over 8 gives 1 each plus 3 to the last, and 10 over 16 gives empty ranges with all 10
    // rows going to the last worker.
    for (const auto& c : { Case { 10, 8, { { 0, 1 }, { 1, 2 }, { 2, 3 }, { 3, 4 }, { 4, 5 }, { 5, 6 }, { 6, 7 }, { 7, 10 } } },
                           Case { 50, 4, { { 0, 12 }, { 12, 24 }, { 24, 36 }, { 36, 50 } } },
                           Case { 10, 16, { { 0, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 },
                                            { 0, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 }, { 0, 10 } } },
                           Case { 20, 1, { { 0, 20 } } } })
    {
        const auto ranges = splitRows (c.rows, c.workers);
        ASSERT_EQ (ranges.size(), c.ranges.size());
        for (size_t t = 0; t < ranges.size(); ++t)
        {
            EXPECT_EQ (ranges[t].first, c.ranges[t].first) << c.rows << "/" << c.workers << " worker " << t;
            EXPECT_EQ (ranges[t].end, c.ranges[t].second) << c.rows << "/" << c.workers << " worker " << t;
        }
    }
}

TEST (CellWorkerSplit, MergeKeepsWorkerOrderPerKey)
{
    const juce::Rectangle<float> a (1, 1, 1, 1), b (2, 2, 1, 1), c (3, 3, 1, 1);
    std::vector<RectangleBatchMap> perWorker (3);
    // Workers 0 and 2 both batch under one key, so the merge must append a, then b and c, in
    // worker order.
    perWorker[0][0xF0101010] = { a };
    perWorker[1][0xF0202020] = { c };
    perWorker[2][0xF0101010] = { b, c };

    RectangleBatchMap merged;
    // Keys already in the merged map are appended to, and keys found only in a worker's map are
    // added.
    merged[0xF0101010] = {};
    merged[0xF0F0F0F0] = {};
    mergeBatches (perWorker, merged);
    EXPECT_EQ (merged[0xF0101010], (std::vector<juce::Rectangle<float>> { a, b, c }));
    EXPECT_EQ (merged[0xF0202020], (std::vector<juce::Rectangle<float>> { c }));

    clearBatches (merged);
    EXPECT_TRUE (merged[0xF0101010].empty());
}

TEST (CellWorkerSplit, EveryTaskRunsOnceHowEverThePoolRunsThem)
{
    // Each task counts its runs; three runners each run all three tasks, so every count must end
    // at 3.
    int ran[3] = {};
    std::vector<std::function<void()>> tasks;
    for (int i = 0; i < 3; ++i)
        tasks.emplace_back ([&ran, i] { ++ran[i]; });

    int launches = 0;
    // This launcher refuses every thread; the pool still calls it once per worker at construction,
    // and the tasks must run anyway.
    WorkerPool refusing (2, [&launches] (std::thread&, std::function<void()>)
    {
        ++launches;
        return false;
    }, 0.0);
    EXPECT_EQ (launches, 2);
    WorkerPool threads (2, launchWorkerThread, 0.0);
    WorkerPool small (2);  // below its threshold: inline

    // The same task list runs through each runner in turn, so a task that any runner skips or runs
    // twice shows up in the final counts.
    for (TaskRunner* runner : { static_cast<TaskRunner*> (&refusing), static_cast<TaskRunner*> (&threads),
                                static_cast<TaskRunner*> (&small) })
        runCellRangeTasks (tasks.data(), tasks.size(), *runner, 1.0);
    for (int count : ran)
        EXPECT_EQ (count, 3);
}
} // namespace
} // namespace draxlin::grid
