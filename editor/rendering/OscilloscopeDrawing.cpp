#include "editor/frame/PluginEditor.h"

// Draws the oscilloscope paths of the last live frame in the bottom bar.
void DRAXLINAudioProcessorEditor::drawOscilloscope (juce::Graphics&) {}
