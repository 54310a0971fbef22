#include "editor/frame/PluginEditor.h"

// The sidebar strip: the grid repeated in one narrow column.
void DRAXLINAudioProcessorEditor::drawSidebarStrip (juce::Graphics&) {}
