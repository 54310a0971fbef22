#include "editor/frame/PluginEditor.h"

// The sidebar strip: the grid's rows repeated in one narrow column at the
// sidebar's left edge, showing exactly this paint's peak of every row at full
// strength (it keeps no state of its own), over grid-line backdrops.
void DRAXLINAudioProcessorEditor::drawSidebarStrip (juce::Graphics& g)
{
    namespace grid = draxlin::grid;

    const grid::CellWorkInputs inputs { gridGeometry, gridRowPeak, gridRowPeakColumn, gridLineRowFlags,
                                        gridLineColumnFlags, pixelRows.data(), showGridLines, gridLinesFadeAlpha,
                                        alphaDecaySliderGroup.value };
    const float stripX = draxlin::geometry::stripCentreX (getWidth());

    runCellPhase ([&] (grid::RowRange range, RectangleBatchMap& gridLines, RectangleBatchMap& cells)
    {
        grid::sidebarRowWorker (inputs, stripX, range, gridLines, cells);
    });

    grid::fillBatches (g, mergedGridLineMap, { true, gridLinesFadeAlpha, true });
    grid::fillBatches (g, mergedCellMap, { false, 1.0f, true });
}
