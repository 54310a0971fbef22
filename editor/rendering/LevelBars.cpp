#include "editor/frame/PluginEditor.h"

// The top bar's meters: the controls are laid out again first (the boxes sit
// under them), then the level boxes, then the level bars on their geometry.
void DRAXLINAudioProcessorEditor::drawRoundedRectangles (juce::Graphics& g)
{
    adjustButtonAndTextboxPositions();
    const auto geometry = paintLevelBoxesAndOverloadPulse (g);
    paintLevelBars (g, geometry);
}

void DRAXLINAudioProcessorEditor::paintLevelBars (juce::Graphics&, const LevelMeterGeometry&) {}
