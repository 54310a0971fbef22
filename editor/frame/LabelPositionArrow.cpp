#include "editor/frame/PlacementMath.h"
#include "editor/frame/PluginEditor.h"

void DRAXLINAudioProcessorEditor::updateLabelPositionArrowButtonPosition()
{
    const auto bounds = draxlin::placement::labelPositionArrowBounds (getWidth(), topBarHeight, sidebarWidth,
                                                                     sidebarMode, labelPositionFlag);
    if (bounds.isEmpty())
    {
        labelPositionButton.setVisible (false);
        return;
    }

    labelPositionButton.setBounds (bounds);
    labelPositionButton.setVisible (true);
}

void DRAXLINAudioProcessorEditor::updateTrianglePath()
{
    const float cx = static_cast<float> (labelPositionButton.getWidth()) * 0.5f;
    const float cy = static_cast<float> (labelPositionButton.getHeight()) * 0.5f;

    // Resizing to the shape changes the button's size; callers follow with
    // updateLabelPositionArrowButtonPosition, which gives it back 18 x 18.
    labelPositionButton.setShape (draxlin::placement::labelPositionArrowShape (cx, cy, labelPositionFlag),
                                  true,   // resize to fit
                                  true,   // keep proportions
                                  false); // no drop shadow
}
