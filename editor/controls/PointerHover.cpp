#include "editor/frame/PluginEditor.h"

// Pointer moves over the editor's own surface: cursors, hover row, readouts.
void DRAXLINAudioProcessorEditor::mouseMove (const juce::MouseEvent&) {}
void DRAXLINAudioProcessorEditor::mouseEnter (const juce::MouseEvent&) {}
void DRAXLINAudioProcessorEditor::mouseExit (const juce::MouseEvent&) {}
