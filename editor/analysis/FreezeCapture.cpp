#include "editor/frame/PluginEditor.h"

// Freeze: the first frame after the freeze begins records a capture, later
// frames replay it (see AnalysisFrame.cpp for the order). Message thread,
// inside drawNextLineOfSpectrogram.

// Every frame, after the frame values: returns true when this frame replays
// the capture instead of analysing (no worker, no records, no requests
// cleared).
bool DRAXLINAudioProcessorEditor::takeFreezeReplayPath()
{
    return false;
}

// Replay frames only, instead of everything from the FFT on.
void DRAXLINAudioProcessorEditor::replayFrozenCapture (const AnalysisFrameValues&) {}

// Live frames, per row in row order while isFrozen and captureArmed are set,
// before the row's level: the row's magnitudes after the band-peak step. The
// row's mapped frequency is already in rowFrequencies by then.
void DRAXLINAudioProcessorEditor::captureRowForFreeze (int, float, float) {}

// Live frames, after the per-row pass, before the end-of-frame requests.
void DRAXLINAudioProcessorEditor::finishFreezeCapture() {}
