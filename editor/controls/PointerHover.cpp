#include "editor/analysis/TimerFades.h"
#include "editor/controls/PointerMath.h"
#include "editor/frame/DisplayGeometry.h"
#include "editor/frame/PluginEditor.h"

using draxlin::PointerCursor;
namespace pointer = draxlin::pointer;

void DRAXLINAudioProcessorEditor::showCursor (PointerCursor wanted)
{
    // Setting the same cursor again would make the platform swap it for nothing.
    if (wanted == currentCursor)
        return;
    currentCursor = wanted;
    draxlin::platform().setCursor (*this, wanted);
}

// The hand over the note labels wins over the resize arrow on the bar's edge;
// the edge highlight still follows the zone.
void DRAXLINAudioProcessorEditor::updatePointerCursor (juce::Point<float> position, int x, int y)
{
    if (sidebarMode)
    {
        const bool onNoteLabel = std::any_of (noteLabelRects.begin(), noteLabelRects.end(),
                                              [position] (const auto& r) { return pointer::containsHalfOpen (r, position); });
        showCursor (onNoteLabel ? PointerCursor::pointingHand : PointerCursor::normal);
    }

    resizeCursorShown = draxlin::geometry::isOverBottomBarEdge ({ x, y }, getWidth(), getHeight(), bottomBarHeight,
                                                                sidebarMode);
    if (currentCursor != PointerCursor::pointingHand)
        showCursor (resizeCursorShown ? PointerCursor::upDownResize : PointerCursor::normal);
}

void DRAXLINAudioProcessorEditor::updateLegendHover (juce::Point<float> position)
{
    if (sidebarMode && pointer::isOverLegendStrip (position, getWidth(), getHeight(), topBarHeight, sidebarWidth))
    {
        legendHoverActive = true;
        const auto now = draxlin::platform().wallClockMs();
        if (legendHoverStartMs == 0)
            legendHoverStartMs = now;
        else if (now - legendHoverStartMs >= draxlin::legendHintHideAfterMs)
            colorPickerLabel.setVisible (false);
        return;
    }

    legendHoverActive = false;
    legendHoverStartMs = 0;
    colorPickerLabel.setVisible (false);
}

// The readouts show while the pointer is over the display between the bars and
// not on one of them; pinned, they hide only under the pointer.
bool DRAXLINAudioProcessorEditor::readoutsHiddenForPointer (int x, int y) const
{
    const juce::Point<int> p { x, y };
    const bool onLabel = frequencyReadoutLabel.getBounds().contains (p) || levelReadoutLabel.getBounds().contains (p)
                         || noteReadoutLabel.getBounds().contains (p);
    if (readoutPinned || onLabel)
        return onLabel;

    const int w = getWidth(), h = getHeight();
    constexpr int stripReachWithTopRow = 36;
    const int sidebarEdge = w - sidebarWidth + (labelPositionFlag ? stripReachWithTopRow : 0);
    return (topBarHeight != 0 && y < topBarHeight) || (bottomBarHeight != 0 && y > h - bottomBarHeight)
           || (sidebarMode && x > sidebarEdge);
}

void DRAXLINAudioProcessorEditor::mouseMove (const juce::MouseEvent& e)
{
    const auto position = e.position;
    const int x = e.x, y = e.y;

    updatePointerCursor (position, x, y);

    // In full screen or with the settings panel open the switch keeps its state.
    if (topBarHeight != 0 && ! settingsPanelOpen)
        mouseOverShowRmsSwitch = draxlin::geometry::isOverShowRmsStrip (position, levelBarMinX, getWidth());

    updateLegendHover (position);

    // Hover row, level text and the readouts' places.
    updateLabelPositions (x, y, false, false);

    const bool hide = readoutsHiddenForPointer (x, y);

    if (fullscreenExitedNotice || layoutChangedNotice)
        for (auto* label : { &frequencyReadoutLabel, &levelReadoutLabel, &noteReadoutLabel })
            label->setVisible (true);

    if (hide)
    {
        // A fade that has all but ended stops at once instead of creeping on.
        if (hoverFadeAlpha < draxlin::fadeSettledBelow)
        {
            hoverFadeAlpha = hoverFadeAuxAlpha = 0.0f;
            hoverFadeTarget = hoverFadeAuxTarget = 0.0f;
        }
        hoverFadeTarget = hoverFadeAuxTarget = 0.0f;
    }
    else
    {
        hoverFadeTarget = hoverFadeAuxTarget = 1.0f;
    }
    hoverFadeActive = true;
}

void DRAXLINAudioProcessorEditor::mouseEnter (const juce::MouseEvent&)
{
    // The next move corrects the targets if the pointer is not over the display.
    hoverFadeTarget = hoverFadeAuxTarget = 1.0f;
    fadeColorTarget = juce::Colours::lightgrey;
    hoverFadeActive = true;
}

void DRAXLINAudioProcessorEditor::mouseExit (const juce::MouseEvent&)
{
    hoverFadeTarget = hoverFadeAuxTarget = readoutPinned ? 1.0f : 0.0f;

    // Moving onto a child control keeps the presence colour.
    if (! draxlin::platform().isPointerOver (*this, true))
        fadeColorTarget = juce::Colours::transparentBlack;

    hoverFadeActive = true;
}
