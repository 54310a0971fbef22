#include "editor/frame/PluginEditor.h"

// The grid lines of the bar view and the two cell-grid views.
void DRAXLINAudioProcessorEditor::drawMiniSpecGridLines (juce::Graphics&) {}
void DRAXLINAudioProcessorEditor::drawCellGrid (juce::Graphics&, float) {}
