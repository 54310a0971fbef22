/*
 * Positions the frequency, level and note readouts around the pointer and starts their fade in or
 * out. The pointer's row in the display area feeds the stored hover row and hover frequency. The
 * editor's bar, sidebar and mode state goes into ReadoutInputs for layoutReadouts, whose result
 * sets the label bounds and the note label's justification. readoutsShouldHide then picks the fade
 * target.
 */
#include "editor/analysis/TimerFades.h"
#include "editor/frame/PlacementMath.h"
#include "editor/frame/PluginEditor.h"

using namespace draxlin::placement;

void DRAXLINAudioProcessorEditor::updateLabelPositions (int mouseX, int mouseY, bool, bool)
{
    const int width = getWidth();
    const int height = getHeight();

    // Display area and the pointer's row in it.
    const int areaHeight = topBarHeight != 0 ? height - topBarHeight - bottomBarHeight : height;
    // With a 30 px top bar, a pointer at y = 130 gives row 100.
    const int row = topBarHeight != 0 ? mouseY - topBarHeight : mouseY;

    // While pinned, the layout below keeps using the stored row, but the hover frequency still
    // follows the pointer.
    if (! readoutPinned)
        hoverY.store (row);

    hoverFrequencyHz.store (pixelRowFrequencyHz (row, areaHeight, logMinFrequency, logMaxFrequency));

    levelReadoutLabel.setText (levelReadoutText (readoutLevelMean, sidebarMode, width), juce::dontSendNotification);

    ReadoutInputs in;
    in.width = width;
    in.height = height;
    in.topBar = topBarHeight;
    in.bottomBar = bottomBarHeight;
    in.sidebarWidth = sidebarWidth;
    in.sidebarMode = sidebarMode;
    in.labelPositionFlag = labelPositionFlag;
    in.isFrozen = isFrozen;
    in.lcrLabelsEnabled = lcrLabelsEnabled;
    in.hoverY = hoverY.load();
    in.bandPeakRow = bandPeakRow;
    in.monoButtonTop = monoToggleButton.getY();

    const auto layout = layoutReadouts (in);
    frequencyReadoutLabel.setBounds (layout.frequency);
    levelReadoutLabel.setBounds (layout.level);
    noteReadoutLabel.setBounds (layout.note);

    const auto justification = layout.inTopBarRow ? juce::Justification::centredLeft
                                                  : juce::Justification::centredRight;
    if (noteReadoutLabel.getJustificationType() != justification)
        noteReadoutLabel.setJustificationType (justification);

    if (readoutsShouldHide (layout, in, mouseX, mouseY, readoutPinned))
    {
        // A fade still at least fadeSettledBelow above its target is left running.
        if (hoverFadeAlpha - hoverFadeTarget < draxlin::fadeSettledBelow)
        {
            hoverFadeTarget = 0.0f;
            hoverFadeAuxTarget = 0.0f;
            hoverFadeActive = true;
        }
    }
    else if (hoverFadeAlpha != 0.0f && hoverFadeAuxAlpha < draxlin::fadeSettledBelow)
    {
        hoverFadeTarget = 1.0f;
        hoverFadeAuxTarget = 1.0f;
        hoverFadeActive = true;
    }
}
