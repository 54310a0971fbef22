#include "editor/frame/PluginEditor.h"

// Frequency labels and the "L", "C", "R" letters.
void DRAXLINAudioProcessorEditor::drawFrequencyLabels (juce::Graphics&) {}
void DRAXLINAudioProcessorEditor::drawLcrLabels (juce::Graphics&) {}
