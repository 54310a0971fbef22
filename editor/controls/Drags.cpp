#include "editor/frame/PluginEditor.h"

// Drags: the bottom bar's height and the frequency range.
void DRAXLINAudioProcessorEditor::mouseDrag (const juce::MouseEvent&) {}
