#include "editor/frame/PluginEditor.h"

// The mini-spectrum bar view: one bar per record, the silence fade, edge shading.
void DRAXLINAudioProcessorEditor::drawRecordBars (juce::Graphics&, float) {}
void DRAXLINAudioProcessorEditor::drawDisplayEdgeShading (juce::Graphics&) {}
