#include "editor/analysis/WorkerPool.h"
#include "editor/analysis/SpectrumWorkBuffers.h"
#include "editor/frame/PluginEditor.h"

#include <algorithm>

// Steps 15 to 17 of a live frame: the row grids on the message thread, then
// the two mapping workers (analysis rows and zoom rows).
//
// Both weight caches are decided here, before the workers start, so the zoom
// worker knows the main decision of the same frame without waiting for the
// main worker, and each worker then touches only its own caches.

namespace
{
// Mapping one analysis row and one zoom row on one thread (the mapping share of
// BM_LiveAnalysisFrame with the workers inline, about 36 us for 830 rows on the
// development machine); tells the pool how much work the step is.
constexpr double rowMappingMicrosecondsPerRow = 0.045;
} // namespace

draxlin::SelectionBand DRAXLINAudioProcessorEditor::buildRowGrids (const AnalysisFrameValues& frame, const draxlin::FrameSpectra& spectra)
{
    const int rows = frame.analysisRows;

    // The bin ranges depend only on the rows, the range and the sample rate;
    // the peak bins on this frame's magnitudes as the display shows them.
    rowGridLayout.prepare (rows, logMinFrequency, logMaxFrequency, frame.sampleRate);
    draxlin::findRowPeakBins (rowGridLayout, spectra.tilted.leftMagnitudes, spectra.tilted.rightMagnitudes, rowGrid);

    const auto band = updateSelectionBand (frame);

    // bandPeakRow is still the previous frame's here.
    bandPeakRowChanged = bandPeakRow != lastBandPeakRowForZoom;
    if (bandPeakRowChanged)
        lastBandPeakRowForZoom = bandPeakRow;

    // The zoom span: +-15 Hz around the band's loudest peak bin as the display
    // shows it. The zoom rows serve only to refine the readouts' frequency, so
    // they are found and mapped on the magnitudes without the tilt, which
    // across a low tone's wide bins would pull the peak upward.
    const auto centreBin = chooseZoomCentreBin (band, spectra);
    const auto span = draxlin::zoomSpanAroundBin (centreBin, frame.sampleRate);
    zoomRowGridLayout.prepare (rows, span.logLower(), span.logUpper(), frame.sampleRate);
    draxlin::findRowPeakBins (zoomRowGridLayout, spectra.untilted.leftMagnitudes, spectra.untilted.rightMagnitudes,
                              zoomRowGrid);

    return band;
}

void DRAXLINAudioProcessorEditor::runRowMappingWorkers (const AnalysisFrameValues& frame,
                                                        const draxlin::FrameSpectra& frameSpectra)
{
    pixelRows.clear();

    auto& rowBuffers = draxlin::SpectrumWorkBuffers::rowBuffers();
    const auto rows = static_cast<std::size_t> (frame.analysisRows);

    // Without a sample rate no bin has a frequency: every row gets the values
    // of silence, so the records, the level pass and a capture still see one
    // consistent entry per row.
    if (! (frame.sampleRate > 0.0))
    {
        for (auto* buffer : { &rowBuffers.interpolated_L_absFreqSpectrum, &rowBuffers.interpolated_R_absFreqSpectrum,
                              &rowBuffers.interpolated_L_PhaseSpectrum, &rowBuffers.interpolated_R_PhaseSpectrum })
            std::fill_n (buffer->begin(), rows, 0.0f);
        frameRowFrequencies.assign (rows, 0.0f);
        zoomRowFrequencies.clear();
        captureRowFrequenciesForFreeze();
        return;
    }

    // Both grids begin and end with a row that has a bin, so every run of gap
    // rows has two ends to interpolate between.
    draxlin::markFirstAndLastRows (rowGrid);
    draxlin::markFirstAndLastRows (zoomRowGrid);

    const auto mainPlan = mainLanczosCaches.decide (
        draxlin::firstGapRowPosition (rowGrid),
        { logMinFrequency, logMaxFrequency, spectrogramAreaImage.getWidth(), getHeight(), bottomBarHeight,
          enterFullscreenRequest || exitFullscreenRequest, frame.sampleRate });
    const auto zoomPlan = zoomLanczosCaches.decide (draxlin::hasGapRow (zoomRowGrid), mainPlan.cacheRebuilt,
                                                    bandPeakRowChanged, frame.sampleRate);

    // Phases only where a position uses them: rows below 2560 Hz.
    rowFrequencyTable.prepare (frame.analysisRows, logMinFrequency, logMaxFrequency);
    const int firstRowTakingPhases = draxlin::rowsPlacedByLevelAlone (rowFrequencyTable.frequenciesHz(), frame.analysisRows);

    // Zoom rows need no phases, and carry no tilt.
    const auto& spectra = frameSpectra.tilted;
    const auto& zoomSpectra = frameSpectra.untilted;

    auto mapAnalysisRows = [&] {
        auto left = mainLanczosCaches.leftWeights (mainPlan);
        auto right = mainLanczosCaches.rightWeights (mainPlan);
        draxlin::mapBinsOntoRows (rowGrid, spectra, left, right,
                                  { rowBuffers.interpolated_L_absFreqSpectrum.data(),
                                    rowBuffers.interpolated_R_absFreqSpectrum.data(),
                                    rowBuffers.interpolated_L_PhaseSpectrum.data(),
                                    rowBuffers.interpolated_R_PhaseSpectrum.data(), &frameRowFrequencies,
                                    firstRowTakingPhases });
    };
    auto mapZoomRows = [&] {
        auto left = zoomLanczosCaches.leftWeights (zoomPlan);
        auto right = zoomLanczosCaches.rightWeights (zoomPlan);
        draxlin::mapBinsOntoRows (zoomRowGrid, zoomSpectra, left, right,
                                  { rowBuffers.interpolated_L_absFreqSpectrum_Zoom.data(),
                                    rowBuffers.interpolated_R_absFreqSpectrum_Zoom.data(), nullptr, nullptr,
                                    &zoomRowFrequencies });
    };
    draxlin::runOnWorkerPool ({ mapAnalysisRows, mapZoomRows }, *workerPool,
                              static_cast<double> (rows) * rowMappingMicrosecondsPerRow);

    // The frame that records a capture keeps each row's mapped frequency, before
    // the readouts refine the band peak's.
    captureRowFrequenciesForFreeze();
}
