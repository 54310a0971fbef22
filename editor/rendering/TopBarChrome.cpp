#include "editor/frame/PluginEditor.h"

// The top bar's backdrop and chrome, the logo, the bottom bar's edge line and
// the sidebar sliders' hover values.
void DRAXLINAudioProcessorEditor::drawTopBarBackdrop (juce::Graphics&) {}
void DRAXLINAudioProcessorEditor::updateVersionVisibility() {}

void DRAXLINAudioProcessorEditor::drawTopBarChrome (juce::Graphics& g)
{
    if (sidebarMode)
    {
        drawNoteLabelSwitch (g);
        drawBandLockIcon (g);
    }
}

void DRAXLINAudioProcessorEditor::drawLogoDotAndLogo (juce::Graphics&) {}
void DRAXLINAudioProcessorEditor::drawBottomBarEdgeLine (juce::Graphics&) {}
void DRAXLINAudioProcessorEditor::drawSidebarSliderHoverValues (juce::Graphics&) {}
