/*
 * Turns slider counts and a display area into the cell grid's layout and maps analysis records
 * onto its cells. The counts are normalised first; then each axis gets a gap and a cell size, and
 * cellBounds and stripCellBounds place cells from the resulting GridGeometry. findGridRowPeaks
 * maps each record's frequency to a row on a log scale, keeps one peak record per row, and derives
 * that record's column from its horizontal centre. The grid-line helpers build sorted,
 * duplicate-free index lists, which gridLineFlags turns into per-index flags for the cell loops.
 */
#include "editor/rendering/CellGridGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace draxlin::grid
{
namespace
{
constexpr float roundedStripMinSide = 4.0f;     // px; thinner strip cells stay plain
constexpr float stripCornerDivisor = 6.0f;
} // namespace

int gridColumnsFor (int columnCount) noexcept
{
    const int columns = std::max (minGridColumns, columnCount);
    // An even count becomes the next odd one, so 8 gives 9 and 9 stays 9; anything below
    // minGridColumns gives 5.
    return columns % 2 == 0 ? columns + 1 : columns;
}

int gridRowsFor (int rowCount) noexcept
{
    const int rows = std::max (minGridRows, rowCount);
    // Rounds up to a whole multiple of gridRowStep: 23 gives 30 and 30 stays 30; anything below
    // minGridRows gives 10.
    return (rows + gridRowStep - 1) / gridRowStep * gridRowStep;
}

GapAndCell gapAndCellFor (float extent, int count) noexcept
{
    const auto n = static_cast<float> (count);
    const float gapCount = n + 1.0f;

    // 6-px gaps while the cells keep at least 1 px; then the gaps shrink until
    // the cells are exactly 1 px, and at worst vanish.
    const float gap = extent - gapCount * preferredGap >= n ? preferredGap
                                                            : std::max (0.0f, (extent - n) / gapCount);
    // With extent 100 and 10 cells, 100 - 66 = 34 >= 10 keeps the 6 px gap and makes cells 3.4 px.
    // With extent 20, the gap is (20 - 10) / 11, about 0.91, and cells are exactly 1 px. With
    // extent 5, the gap is 0 and the 0.5 px cell is raised to minCellSize, so the cells then run
    // past the extent.
    return { gap, std::max (minCellSize, (extent - gapCount * gap) / n) };
}

GridGeometry computeGridGeometry (float areaWidth, float areaHeight, float top, int columns, int rows) noexcept
{
    const auto across = gapAndCellFor (areaWidth, columns);
    const auto down = gapAndCellFor (areaHeight, rows);
    // The two axes are solved independently, so gapX may differ from gapY; the area's height is
    // used only here and is not stored.
    return { columns, rows, across.gap, down.gap, across.cell, down.cell, top, areaWidth };
}

juce::Rectangle<float> cellBounds (const GridGeometry& g, int row, int column) noexcept
{
    const auto r = static_cast<float> (row);
    const auto c = static_cast<float> (column);
    // Column c starts after c + 1 gaps and c cells. With gap 6 and cell 3.4, column 2 starts at x
    // = 18 + 6.8 = 24.8, measured from the area's left edge at 0; rows are offset by top.
    return { g.gapX * (c + 1.0f) + g.cellWidth * c,
             g.top + g.gapY * (r + 1.0f) + g.cellHeight * r,
             g.cellWidth,
             g.cellHeight };
}

int gridRowForFrequency (float frequencyHz, float logMinFrequency, float logMaxFrequency, int rows) noexcept
{
    // The position runs from 0 at logMin to rows at logMax. With 10 rows, a log range of 1 to 4
    // and 1000 Hz, it is (3 - 1) * 10 / 3, about 6.67, which truncates to 6, so the record lands
    // in row 10 - 1 - 6 = 3.
    const float position = (std::log10 (frequencyHz) - logMinFrequency) * static_cast<float> (rows)
                           / (logMaxFrequency - logMinFrequency);
    const float highest = static_cast<float> (rows - 1);
    // NaN is tested first because std::clamp would pass it through unchanged; negative infinity
    // from log10 of 0 clamps to 0, the bottom row.
    const float clamped = std::isnan (position) ? 0.0f : std::clamp (position, 0.0f, highest);
    return rows - 1 - static_cast<int> (clamped);
}

int peakColumnFor (float xStart, float xEnd, float areaWidth, int columns) noexcept
{
    // A zero areaWidth gives infinity, which clamps to 1, or NaN from 0 / 0, which becomes 0.
    float t = ((xStart + xEnd) * 0.5f) / areaWidth;
    t = std::isnan (t) ? 0.0f : std::clamp (t, 0.0f, 1.0f);
    // Rounds to the nearest column: with 9 columns, t 0.3 gives 2.4, so column 2, and t 0.5 gives
    // 4, the centre column.
    const int column = static_cast<int> (std::round (t * static_cast<float> (columns - 1)));
    return std::clamp (column, 0, columns - 1);
}

void findGridRowPeaks (const RowRecord* records, std::size_t recordCount, const GridGeometry& g,
                       float logMinFrequency, float logMaxFrequency,
                       std::vector<int>& peakRecord, std::vector<int>& peakColumn)
{
    const auto rows = static_cast<std::size_t> (std::max (0, g.rows));
    peakRecord.assign (rows, -1);
    // Both outputs get one entry per row, reset to -1, so the same vectors can be reused from
    // paint to paint.
    peakColumn.assign (rows, -1);
    if (rows == 0)
        return;

    // The best level so far per row, starting from the lowest finite float:
    // a NaN level never beats it, so a row of NaN levels keeps its first record.
    constexpr float lowest = std::numeric_limits<float>::lowest();
    std::vector<float> bestLevel (rows, lowest);

    for (std::size_t i = 0; i < recordCount; ++i)
    {
        const auto& record = records[i];
        // For rows above 0 the returned row always lies in 0..rows-1, so it indexes the per-row
        // vectors directly.
        const auto row = static_cast<std::size_t> (
            gridRowForFrequency (record.frequencyHz, logMinFrequency, logMaxFrequency, g.rows));

        if (peakRecord[row] < 0 || record.level > bestLevel[row])
        {
            peakRecord[row] = static_cast<int> (i);
            // The best level is raised only when it actually rises. A NaN first record therefore
            // leaves it at lowest, and any finite level that follows still replaces that record.
            if (record.level > bestLevel[row])
                bestLevel[row] = record.level;
        }
    }

    // Columns are computed once per row after the scan, and only from the winning record's span.
    for (std::size_t row = 0; row < rows; ++row)
        if (peakRecord[row] >= 0)
        {
            const auto& peak = records[static_cast<std::size_t> (peakRecord[row])];
            peakColumn[row] = peakColumnFor (peak.xStart, peak.xEnd, g.areaWidth, g.columns);
        }
}

namespace
{
void addLine (std::vector<int>& lines, int line)
{
    // Inserts at the sorted position unless the value is already present, so the list stays
    // ascending and free of duplicates.
    if (std::find (lines.begin(), lines.end(), line) == lines.end())
        lines.insert (std::upper_bound (lines.begin(), lines.end(), line), line);
}
} // namespace

std::vector<int> gridLineColumns (int columns)
{
    std::vector<int> lines;
    for (const float fraction : { 0.25f, 0.5f, 0.75f })
        addLine (lines, std::clamp (static_cast<int> (static_cast<float> (columns) * fraction), 0, columns));
    return lines;
}

std::vector<int> gridLineRows (int rows)
{
    constexpr int tenths = 10;
    std::vector<int> lines;
    for (int k = 0; k < tenths; ++k)
        addLine (lines, std::clamp (rows * k / tenths, 0, rows));
    return lines;
}

std::vector<std::uint8_t> gridLineFlags (const std::vector<int>& lines, int count)
{
    // A negative count gives an empty vector; lines outside 0..count-1 set no flag.
    std::vector<std::uint8_t> flags (static_cast<std::size_t> (std::max (0, count)), 0);
    for (const int line : lines)
        if (line >= 0 && line < count)
            flags[static_cast<std::size_t> (line)] = 1;
    return flags;
}

int nearestHighlightedRow (const std::vector<HighlightedRectangle>& entries, float y) noexcept
{
    int nearest = -1;
    float nearestDistance = 0.0f;
    for (std::size_t i = 0; i < entries.size(); ++i)
    {
        const float distance = std::abs (entries[i].centreY() - y);
        if (nearest < 0 || distance < nearestDistance)
        {
            nearest = static_cast<int> (i);
            nearestDistance = distance;
        }
    }
    return nearest;
}

juce::Rectangle<float> stripCellBounds (const GridGeometry& g, float stripX, int row) noexcept
{
    // The width is capped at maxStripCellWidth but follows narrower grid cells; the vertical
    // placement matches cellBounds for the same row.
    const float width = std::min (g.cellWidth, maxStripCellWidth);
    const auto r = static_cast<float> (row);
    return { stripX - width / 2.0f, g.top + g.gapY * (r + 1.0f) + g.cellHeight * r, width, g.cellHeight };
}

float stripCornerSize (juce::Rectangle<float> cell) noexcept
{
    const float w = cell.getWidth();
    const float h = cell.getHeight();
    if (w > roundedStripMinSide && h > roundedStripMinSide)
        return (w / stripCornerDivisor) * std::max (w, h) / h;
    return 0.0f;
}
} // namespace draxlin::grid
