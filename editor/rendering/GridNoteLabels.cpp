#include "editor/frame/PluginEditor.h"

// Note labels of the grid's row groups in the sidebar strip.
void DRAXLINAudioProcessorEditor::drawGridNoteLabels (juce::Graphics&) {}
void DRAXLINAudioProcessorEditor::stepNoteLabelsFade() {}
void DRAXLINAudioProcessorEditor::drawNoteLabelSwitch (juce::Graphics&) {}
