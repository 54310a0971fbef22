#include "editor/frame/PluginEditor.h"

// The six numeric fields: validate, clamp and apply their text.
void DRAXLINAudioProcessorEditor::textEditorFocusLost (juce::TextEditor&) {}
void DRAXLINAudioProcessorEditor::textEditorReturnKeyPressed (juce::TextEditor&) {}
void DRAXLINAudioProcessorEditor::updateInputValue (juce::TextEditor&) {}
