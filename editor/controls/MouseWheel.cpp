#include "editor/frame/PluginEditor.h"

// The wheel: selection band, frequency zoom and the numeric fields.
void DRAXLINAudioProcessorEditor::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) {}
