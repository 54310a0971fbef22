/*
 * Builds the editor at a fixed 714 by 595 pixels, paints its whole surface black on every repaint,
 * and places nothing when resized.
 */
#include "editor/frame/PluginEditor.h"

DRAXLINAudioProcessorEditor::DRAXLINAudioProcessorEditor (DRAXLINAudioProcessor& p)
    : AudioProcessorEditor (&p), audioProcessor (p)
{
    setSize (714, 595);
}

DRAXLINAudioProcessorEditor::~DRAXLINAudioProcessorEditor() = default;

void DRAXLINAudioProcessorEditor::paint (juce::Graphics& g) { g.fillAll (juce::Colours::black); }
void DRAXLINAudioProcessorEditor::resized() {}
