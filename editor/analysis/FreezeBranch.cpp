#include "editor/analysis/FreezeCapture.h"
#include "editor/frame/PluginEditor.h"

// Freeze branch of the analysis frame: the first frame after the freeze
// begins records a capture, later frames replay it (see AnalysisFrame.cpp for
// the order). Message thread, inside drawNextLineOfSpectrogram.
//
// The capture is captureArmed, captureComplete, capturedMagnitudeLeft/Right
// and rowFrequencies: one entry per analysis row of the capture frame, row 0
// first. Outside a freeze the vectors are empty and both flags clear.

// Every frame, after the frame values: returns true when this frame replays
// the capture instead of analysing (no worker, no records, no requests
// cleared).
bool DRAXLINAudioProcessorEditor::takeFreezeReplayPath()
{
    if (! isFrozen)
    {
        // The freeze has ended: release the capture once.
        if (captureArmed)
        {
            capturedMagnitudeLeft = {};
            capturedMagnitudeRight = {};
            rowFrequencies = {};
            captureArmed = false;
            captureComplete = false;
        }
        return false;
    }

    captureArmed = true;
    if (captureComplete)
        return true;

    // This frame records. It starts from an empty capture, so rows left by a
    // recording that did not finish (a freeze ended and begun again within
    // one frame) can never shift the row indices.
    capturedMagnitudeLeft.clear();
    capturedMagnitudeRight.clear();
    rowFrequencies.clear();
    return false;
}

// Replay frames only, instead of everything from the FFT on: the readouts of
// the pinned row (the capture frame's band peak) or of the row under the
// pointer, from the captured values. A row outside this frame's rows or
// outside the capture (the bar heights can change during a freeze without a
// resize) leaves the readouts as they are.
void DRAXLINAudioProcessorEditor::replayFrozenCapture (const AnalysisFrameValues& frame)
{
    // A capture taken without a sample rate holds no readout values.
    if (! (frame.sampleRate > 0.0))
        return;

    const int row = draxlin::FreezeCapture::replayReadoutRow (readoutPinned, bandPeakRow, hoverY.load());
    if (row < 0 || row >= frame.analysisRows)
        return;

    const auto r = static_cast<std::size_t> (row);
    if (r >= capturedMagnitudeLeft.size() || r >= capturedMagnitudeRight.size() || r >= rowFrequencies.size())
        return;

    updateReadouts (capturedMagnitudeLeft[r], capturedMagnitudeRight[r], rowFrequencies[r]);
}

// Live frames, once the mapping workers have joined (and in a frame without a
// sample rate, once the rows have been given the values of silence):
// frameRowFrequencies holds one mapped frequency per row, before the readouts
// refine the band peak's. While the frame records a capture, they are its row
// frequencies.
void DRAXLINAudioProcessorEditor::captureRowFrequenciesForFreeze()
{
    if (isFrozen && captureArmed)
        rowFrequencies.insert (rowFrequencies.end(), frameRowFrequencies.begin(), frameRowFrequencies.end());
}

// Live frames, for every row in row order, before the row's level: the row's
// magnitudes after the band-peak step. Records them while the frame records a
// capture (tested per row: the display-mode change on row 0 can end a freeze).
void DRAXLINAudioProcessorEditor::captureRowForFreeze (int, float leftMagnitude, float rightMagnitude)
{
    if (isFrozen && captureArmed)
    {
        capturedMagnitudeLeft.push_back (leftMagnitude);
        capturedMagnitudeRight.push_back (rightMagnitude);
    }
}

// Live frames, after the per-row pass, before the end-of-frame requests. A
// freeze that ended during the frame leaves the capture incomplete, and the
// next frame discards it.
void DRAXLINAudioProcessorEditor::finishFreezeCapture()
{
    if (isFrozen && captureArmed)
        captureComplete = true;
}
