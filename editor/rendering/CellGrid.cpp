#include "editor/frame/PlatformSeam.h"
#include "editor/frame/PluginEditor.h"
#include "editor/rendering/CellRule.h"
#include "processor/ParameterIds.h"

// The grid lines of the bar view and the two cell-grid views: the full-size
// view (every cell drawn) and the shrinking view (lit cells only, shrinking as
// they fade). Both light, in every grid row, the cell at the stereo position
// of the row's loudest record, and fade the rest once per paint.
namespace
{
constexpr float gridLinesVisibleFrom = 0.01f;  // a fading grid line below this is not drawn
constexpr float gridLineThickness = 1.0f;
constexpr float outlineThickness = 1.0f;
constexpr float bandMarkHeight = 1.0f;
constexpr int miniSpecHorizontalLines = 10;    // lines at every tenth of the height but the ends
constexpr juce::uint32 miniSpecGridLineRgb = 0xFF141414;
constexpr std::size_t mergedMapBuckets = 4096;

} // namespace

void DRAXLINAudioProcessorEditor::drawMiniSpecGridLines (juce::Graphics& g)
{
    // The parameter objects' values: read without a lookup in the state tree,
    // and never older than the tree's copy.
    const bool switchedOn = audioProcessor.parameters.liveFlag (draxlin::paramId::gridLines);
    const float alpha = audioProcessor.parameters.live (draxlin::paramId::currentGridLinesAlpha);
    if (! (switchedOn || alpha >= gridLinesVisibleFrom) || getWidth() <= 0 || getHeight() <= 0)
        return;

    const auto area = draxlin::geometry::displayArea (getWidth(), getHeight(), topBarHeight, bottomBarHeight, sidebarMode)
                          .toFloat();
    const float areaWidth = area.getWidth();
    const float top = area.getY();
    const float bottom = area.getBottom();
    const float areaHeight = area.getHeight();

    g.setColour (juce::Colour (miniSpecGridLineRgb).withAlpha (alpha));
    for (const float fraction : { 0.25f, 0.5f, 0.75f })
        g.drawLine (areaWidth * fraction, top, areaWidth * fraction, bottom, gridLineThickness);

    for (int k = 1; k < miniSpecHorizontalLines; ++k)
    {
        const float y = top + areaHeight * static_cast<float> (k) / static_cast<float> (miniSpecHorizontalLines);
        g.drawLine (0.0f, y, areaWidth, y, gridLineThickness);
    }
}

// Order: geometry, row peaks, cell-state shape, the rows' note texts, the
// highlight rectangles, the hover outline and band marks (both in the gaps, so
// the cells drawn last never cover them), then the cells.
void DRAXLINAudioProcessorEditor::drawCellGrid (juce::Graphics& g, float highlightRow, const PaintSteps& steps)
{
    namespace grid = draxlin::grid;

    const auto area = draxlin::geometry::displayArea (getWidth(), getHeight(), topBarHeight, bottomBarHeight, sidebarMode)
                          .toFloat();
    gridGeometry = grid::computeGridGeometry (area.getWidth(), area.getHeight(), area.getY(),
                                              grid::gridColumnsFor (numColumnsSliderGroup.value),
                                              grid::gridRowsFor (numRowsSliderGroup.value));

    grid::findGridRowPeaks (pixelRows.data(), pixelRows.size(), gridGeometry, logMinFrequency, logMaxFrequency,
                            gridRowPeak, gridRowPeakColumn);

    grid::CellState state { cellAlpha, cellColor, cellSize };
    grid::shapeCellState (state, gridGeometry.rows, gridGeometry.columns);

    prepareGridRowNoteTexts (steps);
    buildHighlightedRectangles();
    drawGridHoverOutlines (g, highlightRow);
    drawSelectionBandMarks (g);
    updateGridLineSets();
    drawGridCells (g, steps);
}

void DRAXLINAudioProcessorEditor::buildHighlightedRectangles()
{
    const auto rows = static_cast<std::size_t> (gridGeometry.rows);
    highlightedRectangles.assign (rows, HighlightedRectangle {});
    for (std::size_t r = 0; r < rows; ++r)
    {
        const int column = gridRowPeakColumn[r];
        if (column < 0)
            continue;

        const auto cell = draxlin::grid::cellBounds (gridGeometry, static_cast<int> (r), column);
        highlightedRectangles[r] = { cell.getX(), cell.getY(), cell.getWidth(), cell.getHeight(),
                                     gridGeometry.gapY, gridGeometry.gapX };
    }
}

// The outline runs through the gaps around the peak cell of the row nearest
// the highlighted row; rows without a peak take part with their centre at 0,
// so with the top bar hidden such a row can win and then nothing is drawn.
void DRAXLINAudioProcessorEditor::drawGridHoverOutlines (juce::Graphics& g, float highlightRow)
{
    const int nearest = draxlin::grid::nearestHighlightedRow (highlightedRectangles,
                                                              static_cast<float> (topBarHeight) + highlightRow);
    if (nearest < 0 || ! highlightedRectangles[static_cast<std::size_t> (nearest)].hasArea())
        return;

    const auto& e = highlightedRectangles[static_cast<std::size_t> (nearest)];
    g.setColour (juce::Colours::white.withAlpha (hoverFadeAlpha));
    g.drawRect (juce::Rectangle<float> (e.x - e.gapX / 2.0f, e.y - e.gapY / 2.0f, e.width + e.gapX, e.height + e.gapY),
                outlineThickness);

    if (sidebarMode)
    {
        const float stripX = draxlin::geometry::stripCentreX (getWidth());
        const float s = std::min (e.width, draxlin::grid::maxStripCellWidth);
        g.drawRect (juce::Rectangle<float> (stripX - s / 2.0f - e.gapX / 2.0f, e.y - e.gapY / 2.0f,
                                            s + e.gapX, e.height + e.gapY),
                    outlineThickness);
    }
}

// The band's two edges as dashed lines through the column gaps, each on the
// peak row nearest to it.
void DRAXLINAudioProcessorEditor::drawSelectionBandMarks (juce::Graphics& g)
{
    const auto top = static_cast<float> (topBarHeight);
    const int first = draxlin::grid::nearestHighlightedRow (highlightedRectangles, top + static_cast<float> (selectionBandTop));
    const int second = draxlin::grid::nearestHighlightedRow (highlightedRectangles, top + static_cast<float> (selectionBandBottom));
    if (first < 0 || second < 0 || gridGeometry.gapX == 0.0f)
        return;

    const auto drawMark = [&] (int row)
    {
        const auto& e = highlightedRectangles[static_cast<std::size_t> (row)];
        if (! e.hasArea())
            return;

        g.setColour (juce::Colours::white.withAlpha (selectionBandAlpha));
        const auto y = static_cast<float> (static_cast<int> (e.centreY()));
        for (int c = 0; c <= gridGeometry.columns; ++c)
            g.fillRect (juce::Rectangle<float> ((gridGeometry.cellWidth + gridGeometry.gapX) * static_cast<float> (c), y,
                                                gridGeometry.gapX, bandMarkHeight));
    };

    const int a = std::min (first, second);
    const int b = std::max (first, second);
    drawMark (a);
    if (b != a)
        drawMark (b);
}

void DRAXLINAudioProcessorEditor::updateGridLineSets()
{
    const auto rows = static_cast<std::size_t> (gridGeometry.rows);
    const auto columns = static_cast<std::size_t> (gridGeometry.columns);
    if (gridLineRowFlags.size() != rows)
        gridLineRowFlags = draxlin::grid::gridLineFlags (draxlin::grid::gridLineRows (gridGeometry.rows), gridGeometry.rows);
    if (gridLineColumnFlags.size() != columns)
        gridLineColumnFlags = draxlin::grid::gridLineFlags (draxlin::grid::gridLineColumns (gridGeometry.columns),
                                                            gridGeometry.columns);

    gridLinesFadeAlpha = audioProcessor.parameters.live (draxlin::paramId::currentGridLinesAlpha);
    showGridLines = audioProcessor.parameters.liveFlag (draxlin::paramId::gridLines)
                    || gridLinesFadeAlpha >= gridLinesVisibleFrom;
}

void DRAXLINAudioProcessorEditor::drawGridCells (juce::Graphics& g, const PaintSteps& steps)
{
    namespace grid = draxlin::grid;

    grid::CellState state { cellAlpha, cellColor, cellSize };
    const grid::CellWorkInputs inputs { gridGeometry, gridRowPeak, gridRowPeakColumn, gridLineRowFlags,
                                        gridLineColumnFlags, pixelRows.data(), showGridLines, gridLinesFadeAlpha,
                                        grid::decayOverTicks (alphaDecaySliderGroup.value, steps.elapsed) };
    const bool fullView = widthModeActive;

    runCellPhase ([&] (grid::RowRange range, RectangleBatchMap& gridLines, RectangleBatchMap& cells)
    {
        if (fullView)
            grid::gridCellWorker (inputs, state, range, cells);
        else
            grid::scaledCellWorker (inputs, state, range, gridLines, cells);
    });

    grid::fillBatches (g, mergedGridLineMap, { true, gridLinesFadeAlpha, false });
    grid::fillBatches (g, mergedCellMap, {});
}

void DRAXLINAudioProcessorEditor::runCellPhase (
    const std::function<void (draxlin::grid::RowRange, RectangleBatchMap&, RectangleBatchMap&)>& work)
{
    namespace grid = draxlin::grid;

    // Each phase asks the platform again: the count may differ between calls.
    const int workers = grid::cellWorkerCount (draxlin::platform().hardwareThreadCount());
    const auto ranges = grid::splitRows (gridGeometry.rows, workers);
    const auto count = ranges.size();

    cellWorkerGridLineMaps.resize (count);
    cellWorkerCellMaps.resize (count);
    std::vector<std::function<void()>> tasks;
    tasks.reserve (count);
    for (std::size_t t = 0; t < count; ++t)
    {
        grid::clearBatches (cellWorkerGridLineMaps[t]);
        grid::clearBatches (cellWorkerCellMaps[t]);
        tasks.emplace_back ([&work, range = ranges[t], &gridLines = cellWorkerGridLineMaps[t], &cells = cellWorkerCellMaps[t]]
                            { work (range, gridLines, cells); });
    }

    const double expectedWork = grid::expectedMicrosecondsPerCell * gridGeometry.rows * gridGeometry.columns;
    grid::runCellRangeTasks (tasks.data(), tasks.size(), *workerPool, expectedWork);

    // One reservation up front (as many buckets as keys, at most), so the merge never rehashes.
    if (mergedCellMap.bucket_count() < mergedMapBuckets)
    {
        mergedCellMap.max_load_factor (1.0f);
        mergedCellMap.reserve (mergedMapBuckets);
        mergedGridLineMap.max_load_factor (1.0f);
        mergedGridLineMap.reserve (mergedMapBuckets);
    }
    grid::clearBatches (mergedGridLineMap);
    grid::clearBatches (mergedCellMap);
    grid::mergeBatches (cellWorkerGridLineMaps, mergedGridLineMap);
    grid::mergeBatches (cellWorkerCellMaps, mergedCellMap);
}
