#include "editor/frame/PluginEditor.h"

// Clicks of every text, icon and shape button.
void DRAXLINAudioProcessorEditor::buttonClicked (juce::Button*) {}
