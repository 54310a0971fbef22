#include "editor/frame/PluginEditor.h"

void DRAXLINAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
}
