#include "editor/frame/PluginEditor.h"

// Builds the oscilloscope's line and fill paths from the snapshot.
void DRAXLINAudioProcessorEditor::calculateOscilloscope() {}
