#include "editor/frame/PluginEditor.h"

// Slider icons, colour legend or colour picker backdrop, colour-button bars.
void DRAXLINAudioProcessorEditor::drawSidebarIconsAndLegend (juce::Graphics&) {}
void DRAXLINAudioProcessorEditor::drawColorButtonBars (juce::Graphics&) {}
