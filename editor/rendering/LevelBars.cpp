#include "editor/frame/PluginEditor.h"

// The top bar's level boxes, level bars and RMS readouts.
void DRAXLINAudioProcessorEditor::drawRoundedRectangles (juce::Graphics&) {}
