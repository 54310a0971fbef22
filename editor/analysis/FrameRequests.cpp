#include "editor/frame/PluginEditor.h"

// The one-shot requests that the analysis frame carries out at fixed points of
// its order (see AnalysisFrame.cpp). Message thread, inside
// drawNextLineOfSpectrogram.

// Every frame, first of all, before the frame values are computed: the
// first-call set-up of the selection band, then the preset pull, the reset,
// entering full screen and leaving full screen, each when requested. The bar
// heights it leaves are the ones the frame's display area is computed from.
void DRAXLINAudioProcessorEditor::carryOutFrameStartRequests() {}

// Every frame, after analysisWidth, rowsPerPixel, displayAreaHeight and
// inputGainLinear, before analysisRows and the freeze decision.
void DRAXLINAudioProcessorEditor::rescaleSelectionBandIfRequested() {}

// Live frames with rows, during the per-row pass, while displayModeRequest is
// set (after row r's level and readouts, before its colour); it clears the
// request, so it runs on the first row.
void DRAXLINAudioProcessorEditor::carryOutDisplayModeChange() {}

// Last step of a live frame, after the capture bookkeeping. Replay frames end
// without it.
void DRAXLINAudioProcessorEditor::clearEndOfFrameRequests() {}
