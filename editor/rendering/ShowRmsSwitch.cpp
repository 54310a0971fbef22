#include "editor/frame/PluginEditor.h"

// The eye-shaped "Show RMS" switch and its animation.
void DRAXLINAudioProcessorEditor::drawShowRmsSwitch (juce::Graphics&) {}
