#include "editor/frame/PluginEditor.h"

// The analysis frame's share of the hover readouts (see AnalysisFrame.cpp for
// the order). Message thread, inside drawNextLineOfSpectrogram, after the FFT
// workers have joined; none of these runs in a frame without a sample rate.

// Live frames, between the row grid and the zoom grid: sets the band's pixel
// rows for painting and returns the band, whose analysis rows (empty when
// firstRow > lastRow) the zoom centre is searched over. The mapping workers
// have not run yet.
draxlin::SelectionBand DRAXLINAudioProcessorEditor::updateSelectionBand (const AnalysisFrameValues&)
{
    return {};
}

// Live frames, right after updateSelectionBand: the bin the zoom span is centred
// on, from this frame's row grid (rowGrid) and bin magnitudes. The loudest
// right-channel peak bin of the band; 0 for an empty or silent band.
std::size_t DRAXLINAudioProcessorEditor::chooseZoomCentreBin (const draxlin::SelectionBand& band,
                                                              const draxlin::RowMappingSpectra& spectra)
{
    return draxlin::findZoomCentreBin (rowGrid.rowPeakBinRight, spectra.rightMagnitudes, band.firstRow, band.lastRow);
}

// Live frames, after the records have been built (step 18) and before the
// per-row pass: finds bandPeakRow over the band's rows in the row buffers,
// raising their non-positive magnitudes, and refines frameRowFrequencies at an
// interior peak from the zoom rows (zoom buffers and zoomRowFrequencies).
void DRAXLINAudioProcessorEditor::findBandPeakRow (const AnalysisFrameValues&, const draxlin::SelectionBand&) {}

// Live frames: during the per-row pass at the row equal to bandPeakRow, with
// that row's magnitudes and its (refined) frequency, after its level and before
// the display-mode change. Replay frames call it with the captured values.
void DRAXLINAudioProcessorEditor::updateReadouts (float, float, float) {}
