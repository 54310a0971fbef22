#include "editor/frame/PluginEditor.h"

// Presses arm the painted targets; releases carry their actions out.
void DRAXLINAudioProcessorEditor::mouseDown (const juce::MouseEvent&) {}
void DRAXLINAudioProcessorEditor::mouseUp (const juce::MouseEvent&) {}
