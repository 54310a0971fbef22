#pragma once

#include "editor/analysis/RowRecord.h"

#include <juce_graphics/juce_graphics.h>

#include <cstddef>
#include <cstdint>
#include <vector>

// The shape of the cell grid of both grid views and of the sidebar strip:
// one definition, used by painting and by whatever hit-tests or measures a
// cell. Single precision throughout, as painting draws it.
namespace draxlin::grid
{
constexpr int minGridColumns = 5;
constexpr int minGridRows = 10;
constexpr int gridRowStep = 10;      // the row count is a whole number of tenths
constexpr float preferredGap = 6.0f; // px between cells, while there is room
constexpr float minCellSize = 1.0f;  // px; a cell never vanishes

// Column count as the slider gives it -> the grid's, odd so there is a centre column.
int gridColumnsFor (int columnCount) noexcept;

// Row count as the slider gives it -> the grid's, a multiple of ten (one note-label group per tenth).
int gridRowsFor (int rowCount) noexcept;

// The gap and cell size along one axis of `extent` px holding `count` cells,
// with a gap before every cell and after the last.
struct GapAndCell
{
    float gap = 0.0f;
    float cell = minCellSize;
};
GapAndCell gapAndCellFor (float extent, int count) noexcept;

struct GridGeometry
{
    int columns = 0;
    int rows = 0;
    float gapX = 0.0f;
    float gapY = 0.0f;
    float cellWidth = minCellSize;
    float cellHeight = minCellSize;
    float top = 0.0f;       // the display area's top edge in editor coordinates
    float areaWidth = 0.0f; // the display area's width (its left edge is x 0)
};

GridGeometry computeGridGeometry (float areaWidth, float areaHeight, float top, int columns, int rows) noexcept;

// Cell (row, column); row 0 is the top row, the highest frequencies.
juce::Rectangle<float> cellBounds (const GridGeometry&, int row, int column) noexcept;

// The grid row a frequency falls into: below the displayed range (0 Hz and
// anything that is not a number included) the bottom row, above it the top
// row. The position is clamped while still a float, so an infinite or NaN
// value (log10 of 0, an empty range) never reaches the integer conversion.
int gridRowForFrequency (float frequencyHz, float logMinFrequency, float logMaxFrequency, int rows) noexcept;

// The column of a record's centre across the display area, halves away from zero.
int peakColumnFor (float xStart, float xEnd, float areaWidth, int columns) noexcept;

// Per grid row: the index of its loudest record (-1: no record fell into the
// row) and that record's column (-1 likewise). Records are scanned in order,
// so of equal levels the earlier (higher) record wins; a row whose levels are
// all NaN takes its first record.
void findGridRowPeaks (const RowRecord* records, std::size_t recordCount, const GridGeometry&,
                       float logMinFrequency, float logMaxFrequency,
                       std::vector<int>& peakRecord, std::vector<int>& peakColumn);

// Grid lines: the quarter and centre columns, and the first row of every tenth.
std::vector<int> gridLineColumns (int columns);
std::vector<int> gridLineRows (int rows);

// The same sets as one flag per column or row, for the cell loops.
std::vector<std::uint8_t> gridLineFlags (const std::vector<int>& lines, int count);

// One grid row's peak cell on screen with the grid's gaps; all zero for a row
// without a peak.
struct HighlightedRectangle
{
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f, gapY = 0.0f, gapX = 0.0f;

    bool hasArea() const noexcept { return width > 0.0f && height > 0.0f; }
    float centreY() const noexcept { return y + height / 2.0f; }
};

// The first entry whose centre is nearest to y (a later entry must be strictly
// nearer to replace it); -1 for an empty list. Rows without a peak take part
// with their centre at 0.
int nearestHighlightedRow (const std::vector<HighlightedRectangle>&, float y) noexcept;

// The sidebar strip: the grid's rows in one narrow column centred on stripX
// (the display geometry's strip centre line).
constexpr float maxStripCellWidth = 7.0f;
juce::Rectangle<float> stripCellBounds (const GridGeometry&, float stripX, int row) noexcept;

// Strip cells are rounded when both sides exceed 4 px; 0 means a plain rectangle.
float stripCornerSize (juce::Rectangle<float> cell) noexcept;
} // namespace draxlin::grid
