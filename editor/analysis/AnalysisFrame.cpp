#include "editor/frame/PluginEditor.h"

// One analysis frame: the frame requests, the FFTs, the row mapping, the
// per-row records, the readouts, freeze and the oscilloscope paths.
void DRAXLINAudioProcessorEditor::drawNextLineOfSpectrogram() {}
