#include "editor/frame/PluginEditor.h"

// Double-clicks switch the grid lines and the oscilloscope grid lines.
void DRAXLINAudioProcessorEditor::mouseDoubleClick (const juce::MouseEvent&) {}
