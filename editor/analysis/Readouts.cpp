#include "editor/analysis/ReadoutTexts.h"
#include "editor/analysis/SpectrumWorkBuffers.h"
#include "editor/frame/PlatformSeam.h"
#include "editor/frame/PluginEditor.h"

#include <algorithm>

// The analysis frame's share of the hover readouts (see AnalysisFrame.cpp for
// the order). Message thread, inside drawNextLineOfSpectrogram, after the FFT
// workers have joined; none of these runs in a frame without a sample rate.

// Live frames, between the row grid and the zoom grid: sets the band's pixel
// rows for painting and returns the band, whose analysis rows (empty when
// firstRow > lastRow) the zoom centre is searched over. The mapping workers
// have not run yet.
draxlin::SelectionBand DRAXLINAudioProcessorEditor::updateSelectionBand (const AnalysisFrameValues& frame)
{
    const auto band = draxlin::computeSelectionBand (hoverY.load(), selectionBandHalfHeight, frame.analysisRows);
    selectionBandTop = band.top;
    selectionBandBottom = band.bottom;
    return band;
}

// Live frames, right after updateSelectionBand: the bin the zoom span is centred
// on, from this frame's row grid (rowGrid) and bin magnitudes as the display
// shows them: the loudest peak bin of the band in the channel that is louder at
// the band's peak row, so a tone panned left is refined around its own bin, and
// of two tones the one the band peak row takes. 0 for an empty or silent band.
std::size_t DRAXLINAudioProcessorEditor::chooseZoomCentreBin (const draxlin::SelectionBand& band,
                                                              const draxlin::FrameSpectra& spectra)
{
    return draxlin::selectZoomCentreBin (band, rowGrid.rowPeakBinLeft, rowGrid.rowPeakBinRight,
                                         spectra.tilted.leftMagnitudes, spectra.tilted.rightMagnitudes,
                                         draxlin::spectrumWorkBufferSize)
        .bin;
}

// Live frames, after the records have been built (step 18) and before the
// per-row pass: finds bandPeakRow over the band's rows in the row buffers,
// raising their non-positive magnitudes, and refines frameRowFrequencies at an
// interior peak from the zoom rows (zoom buffers and zoomRowFrequencies).
// The band rows are compared as the display shows them, so the readouts, the
// highlight and the level readout take the row that looks brightest; the zoom
// rows, which only refine that row's frequency, carry no tilt.
// An empty band takes no row: bandPeakRow is -1 and the readouts keep their
// values, rather than reading a pixel row as if it were an analysis row.
void DRAXLINAudioProcessorEditor::findBandPeakRow (const AnalysisFrameValues& frame, const draxlin::SelectionBand& band)
{
    auto& rowBuffers = draxlin::SpectrumWorkBuffers::rowBuffers();

    // The band never reaches past the frame's rows, which fit the buffers.
    auto searched = band;
    searched.lastRow = std::min (searched.lastRow, frame.analysisRows - 1);

    const auto peak = draxlin::findBandPeak (searched, selectionBandHalfHeight,
                                             rowBuffers.interpolated_L_absFreqSpectrum.data(),
                                             rowBuffers.interpolated_R_absFreqSpectrum.data());
    bandPeakRow = peak.row;

    const auto zoomRows = static_cast<int> (std::min (zoomRowFrequencies.size(), draxlin::spectrumWorkBufferSize));
    const auto zoomPeakRow = draxlin::findZoomPeakRow (rowBuffers.interpolated_L_absFreqSpectrum_Zoom.data(),
                                                       rowBuffers.interpolated_R_absFreqSpectrum_Zoom.data(), zoomRows);
    draxlin::applyZoomRefinement (peak, frameRowFrequencies, zoomRowFrequencies, zoomPeakRow);

    if (bandPeakRow != lastBandPeakRow)
    {
        const auto pointer = draxlin::platform().pointerPositionRelativeTo (*this);
        updateLabelPositions (pointer.x, pointer.y, false, false);
        lastBandPeakRow = bandPeakRow;
    }
}

// Live frames: during the per-row pass at the row equal to bandPeakRow, with
// that row's magnitudes and its (refined) frequency, after its level and before
// the display-mode change. Replay frames call it with the captured values.
void DRAXLINAudioProcessorEditor::updateReadouts (float leftMagnitude, float rightMagnitude, float frequencyHz)
{
    auto& owner = audioProcessor;

    if (historyResetRequest)
    {
        readoutAverager.clear (owner.noteHistory);
        historyResetRequest = false;
    }

    const draxlin::NoteReadoutServices services {
        [&owner] (float f) { return owner.frequencyToNoteAndCents_12TET (f); },
        [&owner] { return owner.getMostFrequentNote(); },
        owner.noteHistory
    };
    const auto& means = readoutAverager.update ({ leftMagnitude, rightMagnitude, frequencyHz },
                                               { bufferSpeed, numericPitchMode, owner.masterTuningHz }, services,
                                               frameSteps);

    readoutLevelMean = means.level;
    frequencyMean = means.frequency;
    noteCentsMean = means.noteCents;
    octaveFractionMean = means.octaveFraction;
    mostFrequentNoteText = means.mostFrequentNote;

    // A replayed frozen frame is the only caller while a complete capture is held.
    const auto source = isFrozen && captureComplete ? draxlin::LevelTextSource::frozenReplayOrPointer
                                                    : draxlin::LevelTextSource::liveFrame;
    const auto texts = draxlin::formatReadoutTexts (means, numericPitchMode,
                                                    { getWidth(), sidebarMode, topBarHeight == 0 }, source);

    levelReadoutLabel.setText (texts.level, juce::dontSendNotification);
    noteReadoutLabel.setText (texts.note, juce::dontSendNotification);
    frequencyReadoutLabel.setText (texts.frequency, juce::dontSendNotification);
}
