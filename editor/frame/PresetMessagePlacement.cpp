#include "editor/frame/PlacementMath.h"
#include "editor/frame/PluginEditor.h"

void DRAXLINAudioProcessorEditor::showPresetMessage (const juce::String& text)
{
    presetMessage.show (text, draxlin::placement::presetMessageRoom (getWidth(), getHeight(), topBarHeight,
                                                                      sidebarWidth, sidebarMode));
}

// Called on every resize and every tick: the bars and the layout also change
// in the frame's requests (full screen, a reset, a preset load, the sidebar
// switch) and in the re-read after a restore. The message moves only when its
// room changed, and does nothing while it is hidden.
void DRAXLINAudioProcessorEditor::placePresetMessage()
{
    presetMessage.placeWithin (draxlin::placement::presetMessageRoom (getWidth(), getHeight(), topBarHeight,
                                                                       sidebarWidth, sidebarMode));
}
