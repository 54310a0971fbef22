/*
 * Carries out the per-row cell work of one grid paint. shapeCellState sizes the persistent alpha,
 * colour and size arrays, and splitRows divides the rows into one range per worker. Each worker
 * updates its own rows' state from the row peaks and pushes rectangles into its own maps, keyed by
 * quantised colour. After all workers finish, mergeBatches combines their maps and fillBatches
 * draws the keys in ascending order; clearBatches empties the maps for the next paint while
 * keeping the keys that were in use.
 */
#include "editor/rendering/CellWorkers.h"

#include "editor/rendering/CellRule.h"

#include <algorithm>

namespace draxlin::grid
{
namespace
{
constexpr int workersWhenUnknown = 4;

template <typename T>
bool hasShape (const std::vector<std::vector<T>>& cells, std::size_t rows, std::size_t columns)
{
    // True only when the outer size equals rows and every inner row holds exactly columns entries.
    return cells.size() == rows
           && std::all_of (cells.begin(), cells.end(), [columns] (const auto& row) { return row.size() == columns; });
}

template <typename T>
void reshape (std::vector<std::vector<T>>& cells, std::size_t rows, std::size_t columns, T initial)
{
    // resize keeps existing entries, so only new rows and new trailing cells receive the initial
    // value.
    cells.resize (rows);
    for (auto& row : cells)
        row.resize (columns, initial);
}

std::size_t index (int i) noexcept
{
    return static_cast<std::size_t> (i);
}

// The peak record of a row, or nullptr for a row without one.
const RowRecord* peakOf (const CellWorkInputs& in, int row) noexcept
{
    const int record = in.peakRecord[index (row)];
    // A non-negative peak index is used directly as an index into records.
    return record >= 0 ? &in.records[index (record)] : nullptr;
}
} // namespace

bool shapeCellState (CellState& state, int rows, int columns)
{
    const auto r = index (std::max (0, rows));
    const auto c = index (std::max (0, columns));
    // Each array is checked on its own; if any one is off, all three are reshaped, which leaves
    // the correctly shaped ones untouched.
    if (hasShape (state.alpha, r, c) && hasShape (state.color, r, c) && hasShape (state.size, r, c))
        return false;

    reshape (state.alpha, r, c, 0.0f);
    reshape (state.color, r, c, juce::Colour (unlitCellArgb));
    reshape (state.size, r, c, 1.0f);
    return true;
}

int cellWorkerCount (unsigned int hardwareThreads) noexcept
{
    return hardwareThreads == 0 ? workersWhenUnknown : static_cast<int> (hardwareThreads);
}

std::vector<RowRange> splitRows (int rows, int workers)
{
    // At least one worker, so the division below is defined and a last range always exists.
    workers = std::max (1, workers);
    rows = std::max (0, rows);
    // With 30 rows and 4 workers, rowsPer is 7 and the ranges are 0-7, 7-14, 14-21 and 21-30.
    const int rowsPer = rows / workers;

    std::vector<RowRange> ranges (index (workers));
    for (int t = 0; t < workers; ++t)
        ranges[index (t)] = { t * rowsPer, t == workers - 1 ? rows : (t + 1) * rowsPer };
    return ranges;
}

void gridCellWorker (const CellWorkInputs& in, CellState& state, RowRange range, RectangleBatchMap& cells)
{
    const auto& g = in.geometry;
    const juce::Colour plainBase = fullViewBaseColor (false, in.gridLinesAlpha);
    // Both base colours depend only on the grid-line alpha, so they are computed once per call
    // rather than once per cell.
    const juce::Colour lineBase = fullViewBaseColor (true, in.gridLinesAlpha);

    for (int r = range.first; r < range.end; ++r)
    {
        auto& alphaRow = state.alpha[index (r)];
        auto& colorRow = state.color[index (r)];
        const bool rowOnLine = in.isGridLineRow[index (r)] != 0;
        const int hitColumn = in.peakColumn[index (r)];
        const RowRecord* peak = peakOf (in, r);

        for (int c = 0; c < g.columns; ++c)
        {
            const auto cell = index (c);
            const juce::Colour base = rowOnLine || in.isGridLineColumn[cell] != 0 ? lineBase : plainBase;

            // A hit sets full alpha and blends the peak's colour over this cell's base. Every
            // other cell keeps its stored colour and decays its alpha, so it fades out from the
            // colour of its last hit.
            if (c == hitColumn && peak != nullptr)
            {
                alphaRow[cell] = 1.0f;
                colorRow[cell] = hitColor (recordColor (peak->color), base);
            }
            else
            {
                alphaRow[cell] = decayStep (alphaRow[cell], in.decay);
            }

            const auto shown = displayedColor (colorRow[cell], alphaRow[cell], base);
            // Every cell is pushed, lit or not; an out cell goes under the key of its base colour.
            cells[quantizedColorKey (shown)].push_back (cellBounds (g, r, c));
        }
    }
}

void scaledCellWorker (const CellWorkInputs& in, CellState& state, RowRange range, RectangleBatchMap& gridLines,
                       RectangleBatchMap& cells)
{
    const auto& g = in.geometry;
    for (int r = range.first; r < range.end; ++r)
    {
        auto& alphaRow = state.alpha[index (r)];
        auto& colorRow = state.color[index (r)];
        auto& sizeRow = state.size[index (r)];
        const bool rowOnLine = in.isGridLineRow[index (r)] != 0;
        const int hitColumn = in.peakColumn[index (r)];
        const RowRecord* peak = peakOf (in, r);

        for (int c = 0; c < g.columns; ++c)
        {
            const auto cell = index (c);
            // When grid lines are hidden, onLine is false, so the base is the unlit colour.
            const bool onLine = in.showGridLines && (rowOnLine || in.isGridLineColumn[cell] != 0);
            const juce::Colour base = scaledViewBaseColor (onLine, in.showGridLines);
            const auto bounds = cellBounds (g, r, c);

            if (onLine)
                gridLines[gridLineBackdropKey].push_back (bounds);

            if (c == hitColumn && peak != nullptr)
            {
                alphaRow[cell] = 1.0f;
                colorRow[cell] = hitColor (recordColor (peak->color), base);
                // The size is set from the peak's level rather than to full: a level of 0.4 draws
                // the cell at 40% of its width and height.
                sizeRow[cell] = hitSize (peak->level);
            }
            else
            {
                alphaRow[cell] = decayStep (alphaRow[cell], in.decay);
                // Size fades by the same factor as alpha, so a cell that is no longer hit shrinks
                // while it fades.
                sizeRow[cell] = decayStep (sizeRow[cell], in.decay);
            }

            // Out cells are skipped only after their state update, so they keep decaying even
            // while not drawn.
            if (! isLit (alphaRow[cell]))
                continue;

            // Shrunk about the cell's centre.
            const float width = sizeRow[cell] * g.cellWidth;
            const float height = sizeRow[cell] * g.cellHeight;
            // A 10 px wide cell at size 0.4 is 4 px wide and starts 3 px inside the cell's left
            // edge.
            const juce::Rectangle<float> shrunk (bounds.getX() + (g.cellWidth - width) / 2.0f,
                                                 bounds.getY() + (g.cellHeight - height) / 2.0f,
                                                 width, height);
            cells[quantizedColorKey (displayedColor (colorRow[cell], alphaRow[cell], base))].push_back (shrunk);
        }
    }
}

void sidebarRowWorker (const CellWorkInputs& in, float stripX, RowRange range, RectangleBatchMap& gridLines,
                       RectangleBatchMap& cells)
{
    for (int r = range.first; r < range.end; ++r)
    {
        const auto bounds = stripCellBounds (in.geometry, stripX, r);
        const bool onLine = in.showGridLines && in.isGridLineRow[index (r)] != 0;
        if (onLine)
            gridLines[gridLineBackdropKey].push_back (bounds);

        const RowRecord* peak = peakOf (in, r);
        if (in.peakColumn[index (r)] < 0 || peak == nullptr)
            continue; // the strip shows only this paint's peaks

        const auto base = scaledViewBaseColor (onLine, in.showGridLines);
        // The strip reads no CellState; a cell is drawn only when its row has a peak this paint,
        // and rounding is applied later, at fill time.
        cells[quantizedColorKey (hitColor (recordColor (peak->color), base))].push_back (bounds);
    }
}

void clearBatches (RectangleBatchMap& map)
{
    // A key left empty by the last paint is dropped; the others keep their
    // vector's capacity. So the map holds the colours of the last paint only.
    for (auto it = map.begin(); it != map.end();)
    {
        if (it->second.empty())
        {
            // erase returns the next iterator, so the loop advances without ++it.
            it = map.erase (it);
        }
        else
        {
            it->second.clear();
            ++it;
        }
    }
}

void mergeBatches (const std::vector<RectangleBatchMap>& perWorker, RectangleBatchMap& merged)
{
    // Runs on the paint thread after every worker has finished, so it needs no lock.
    for (const auto& map : perWorker)
        for (const auto& [key, rectangles] : map)
            if (! rectangles.empty())
            {
                // operator[] creates the key on first use; empty worker entries are skipped, so
                // merged gains no empty keys from them.
                auto& batch = merged[key];
                batch.insert (batch.end(), rectangles.begin(), rectangles.end());
            }
}

void fillBatches (juce::Graphics& g, const RectangleBatchMap& map, BatchFillStyle style)
{
    // The keys are filled in ascending order, not in the map's: where rows lie
    // less than a pixel apart, neighbouring cells share an anti-aliased pixel
    // row and the later fill shows there, and the map's order follows the order
    // in which the merge met the keys, which depends on the worker count.
    std::vector<const RectangleBatchMap::value_type*> batches;
    // Pointers into the map stay valid because nothing is inserted while filling.
    batches.reserve (map.size());
    for (const auto& batch : map)
        if (! batch.second.empty())
            batches.push_back (&batch);
    std::sort (batches.begin(), batches.end(), [] (const auto* a, const auto* b) { return a->first < b->first; });

    for (const auto* batch : batches)
    {
        const auto& [key, rectangles] = *batch;
        const juce::Colour keyColor (key);
        // With gridLineAlpha, style.alpha replaces the key's alpha byte; otherwise the quantised
        // key, alpha included, is the fill colour.
        g.setColour (style.gridLineAlpha ? keyColor.withAlpha (style.alpha) : keyColor);

        for (const auto& r : rectangles)
        {
            // Only strip cells can be rounded; a corner of 0 from stripCornerSize falls back to
            // fillRect.
            const float corner = style.stripCells ? stripCornerSize (r) : 0.0f;
            if (corner > 0.0f)
                g.fillRoundedRectangle (r, corner);
            else
                g.fillRect (r);
        }
    }
}

void runCellRangeTasks (const std::function<void()>* tasks, std::size_t count, TaskRunner& runner,
                        double expectedWorkMicroseconds)
{
    // Delegates the phase to runOnWorkerPool, passing along the caller's expected work cost.
    runOnWorkerPool (tasks, count, runner, expectedWorkMicroseconds);
}
} // namespace draxlin::grid
