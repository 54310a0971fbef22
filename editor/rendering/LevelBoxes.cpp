#include "editor/frame/PluginEditor.h"

// The overload pulse and the level boxes under the visible top-bar controls.
DRAXLINAudioProcessorEditor::LevelMeterGeometry DRAXLINAudioProcessorEditor::paintLevelBoxesAndOverloadPulse (juce::Graphics&)
{
    return {};
}
