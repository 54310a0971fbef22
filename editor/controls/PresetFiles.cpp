#include "editor/frame/PluginEditor.h"

// Completions of the preset dialogs; an empty file means the user cancelled.
void DRAXLINAudioProcessorEditor::loadPresetCallback (const juce::File&) {}
void DRAXLINAudioProcessorEditor::savePresetCallback (const juce::File&) {}
