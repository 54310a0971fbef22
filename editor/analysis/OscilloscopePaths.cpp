#include "editor/frame/PluginEditor.h"

// Builds the oscilloscope's line and fill paths. Live frames call it after the
// FFT workers have joined and before the row grid, while bottomBarHeight is
// not 0. Its input is the editor's copy of the last snapshot it consumed
// (scopeSnapshotCopyLeft, ...Right, ...Mid, ...Side), never the processor's
// buffers, which the audio thread may be writing.
void DRAXLINAudioProcessorEditor::calculateOscilloscope() {}
