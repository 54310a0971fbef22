#pragma once

#include "editor/analysis/RowRecord.h"
#include "editor/analysis/WorkerPool.h"
#include "editor/rendering/CellGridGeometry.h"

#include <juce_graphics/juce_graphics.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

// The cell work of one grid paint, split by grid rows over workers. Each worker
// applies the cell rule to its own rows, writes only those rows of the cell
// state and collects the rectangles to draw in maps of its own, keyed by
// quantised colour; painting then merges the maps in worker order and fills
// every key after one colour change, keys in ascending order, so the pixels
// never depend on the worker count. Workers never touch the graphics context.
namespace draxlin::grid
{
// Rectangles to fill, batched by their quantised colour, in insertion order.
using RectangleBatchMap = std::unordered_map<juce::uint32, std::vector<juce::Rectangle<float>>>;

// How lit each cell is, its colour and its size in the shrinking view;
// rows x columns each, persistent between paints.
struct CellState
{
    std::vector<std::vector<float>>& alpha;
    std::vector<std::vector<juce::Colour>>& color;
    std::vector<std::vector<float>>& size;
};

// Brings the three arrays to rows x columns. Existing entries keep their
// values and indices; new ones start out unlit, unlit-coloured and full size.
// Returns whether anything was reshaped.
bool shapeCellState (CellState&, int rows, int columns);

// Everything the workers read; nothing writes it while they run.
struct CellWorkInputs
{
    const GridGeometry& geometry;
    const std::vector<int>& peakRecord;        // per grid row, -1: no peak
    const std::vector<int>& peakColumn;        // per grid row, -1: no peak
    const std::vector<std::uint8_t>& isGridLineRow;
    const std::vector<std::uint8_t>& isGridLineColumn;
    const RowRecord* records;
    bool showGridLines = false;
    float gridLinesAlpha = 0.0f;
    float decay = 1.0f;   // this paint's fade of an unlit cell: the per-tick factor over the ticks since the last paint
};

struct RowRange
{
    int first = 0;
    int end = 0;
};

// Worker count from the hardware's thread count; 4 when it reports none.
int cellWorkerCount (unsigned int hardwareThreads) noexcept;

// Worker t gets rows / workers rows from t * (rows / workers); the last one
// also takes the remainder. With fewer rows than workers all but the last are empty.
std::vector<RowRange> splitRows (int rows, int workers);

// The full-size view: every cell drawn, lit or not.
void gridCellWorker (const CellWorkInputs&, CellState&, RowRange, RectangleBatchMap& cells);

// The shrinking view: only lit cells, shrunk about their centres, over a
// backdrop rectangle on grid-line cells while grid lines are shown.
void scaledCellWorker (const CellWorkInputs&, CellState&, RowRange, RectangleBatchMap& gridLines,
                       RectangleBatchMap& cells);

// The sidebar strip: one cell per row that has a peak this paint, full
// strength, no state.
void sidebarRowWorker (const CellWorkInputs&, float stripX, RowRange, RectangleBatchMap& gridLines,
                       RectangleBatchMap& cells);

// Empties every batch, keeping the keys that the last paint used (with their
// vectors' capacity), so a paint allocates only for colours new since then.
void clearBatches (RectangleBatchMap&);

// Appends every worker's rectangles, worker by worker, to `merged`.
void mergeBatches (const std::vector<RectangleBatchMap>& perWorker, RectangleBatchMap& merged);

// How a batch map is filled: in its keys' colours, or with the grid lines'
// alpha in place of the key's; as plain or as the strip's rounded rectangles.
struct BatchFillStyle
{
    bool gridLineAlpha = false;
    float alpha = 1.0f;
    bool stripCells = false;
};
void fillBatches (juce::Graphics&, const RectangleBatchMap&, BatchFillStyle);

// The expected single-thread cost of one cell's work, for the pool's decision
// to hand a phase out or run it inline. BM_GridPaint put a whole view-B paint at
// the default grid (1350 cells), fills included, at about 160 us on the
// development machine, so a cell's own work is well below 0.1 us; 0.05 us
// keeps every grid up to the sliders' limits inline there, where the pool's
// hand-off would cost more than it saves, and lets larger work go out.
constexpr double expectedMicrosecondsPerCell = 0.05;

// Runs the row-range tasks of one phase on the worker pool and returns when all
// have finished; the pool runs them inline when the work is too small.
void runCellRangeTasks (const std::function<void()>* tasks, std::size_t count, TaskRunner& runner,
                        double expectedWorkMicroseconds);
} // namespace draxlin::grid
