#include "editor/frame/PluginEditor.h"

// Freeze branch of the analysis frame: the first frame after the freeze
// begins records a capture, later frames replay it (see AnalysisFrame.cpp for
// the order). Message thread, inside drawNextLineOfSpectrogram.

// Every frame, after the frame values: returns true when this frame replays
// the capture instead of analysing (no worker, no records, no requests
// cleared).
bool DRAXLINAudioProcessorEditor::takeFreezeReplayPath()
{
    return false;
}

// Replay frames only, instead of everything from the FFT on.
void DRAXLINAudioProcessorEditor::replayFrozenCapture (const AnalysisFrameValues&) {}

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
void DRAXLINAudioProcessorEditor::captureRowForFreeze (int, float, float) {}

// Live frames, after the per-row pass, before the end-of-frame requests.
void DRAXLINAudioProcessorEditor::finishFreezeCapture() {}
