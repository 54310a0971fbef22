#include "editor/controls/PointerMath.h"
#include "editor/frame/DisplayGeometry.h"
#include "editor/frame/LabelSwitches.h"
#include "editor/frame/PluginEditor.h"
#include "processor/ParameterAccess.h"

namespace pointer = draxlin::pointer;
namespace paramId = draxlin::paramId;

void DRAXLINAudioProcessorEditor::toggleFadedSwitch (const draxlin::LabelSwitch& labelSwitch)
{
    // The parameter, not the editor's mirror, says what the switch is now: the
    // host may have changed it since.
    const auto& parameters = audioProcessor.parameters;
    const bool switchedOn = ! parameters.flag (labelSwitch.switchId);
    this->*labelSwitch.targetAlpha = switchedOn ? 1.0f : 0.0f;
    if (labelSwitch.enabled != nullptr)
        this->*labelSwitch.enabled = switchedOn;
    parameters.set (labelSwitch.switchId, switchedOn);
    parameters.set (labelSwitch.targetId, switchedOn ? 1.0 : 0.0);
    this->*labelSwitch.fading = true;
}

// A press tests every painted target in order, with no early return: one press
// may hit several. Most only arm a flag that painting shows as pressed; the
// release carries them out. What the press, the drags and the release change
// is one edit, told to the host after the release.
void DRAXLINAudioProcessorEditor::mouseDown (const juce::MouseEvent& e)
{
    const draxlin::PersonEdits::HandlerSpan edit (personEdits);
    personEdits.pressStarted();
    const auto position = e.position;
    const int x = e.x, y = e.y, w = getWidth(), h = getHeight();
    const bool topBarShown = topBarHeight != 0;

    mouseDownPosition = position;

    if (topBarShown)
        gridPanelClickArmed = draxlin::geometry::hitsGridPanel (gridPanelOrigin, gridPanelWidth, gridPanelHeight, position);

    if (topBarShown && pointer::isOnHeadphoneIcon (x, y, w))
        headphoneToggleArmed = true;

    if (sidebarMode && std::any_of (noteLabelRects.begin(), noteLabelRects.end(),
                                    [position] (const auto& r) { return pointer::containsHalfOpen (r, position); }))
        noteModeToggleArmed = true;

    if (topBarShown && ! settingsPanelOpen
        && (pointer::containsHalfOpen (showRmsSwitchBoundsLeft, position)
            || pointer::containsHalfOpen (showRmsSwitchBoundsRight, position)))
        showRmsSwitchArmed = true;

    if (sidebarMode && draxlin::geometry::hitsBandLock (colorOneButton.getBounds(), position))
    {
        selectionBandLockArmed = true;
        repaint();
    }

    if (pointer::isInPinZone (x, y, w, h, topBarHeight, bottomBarHeight, sidebarWidth, sidebarMode))
    {
        readoutPinned = ! readoutPinned;
        readoutPinnedWhileFrozen = isFrozen;
    }

    dragLastY = static_cast<float> (y);

    if (pointer::isInLcrLabelBand (x, y, w, h, bottomBarHeight, sidebarWidth, sidebarMode))
    {
        toggleFadedSwitch (draxlin::lcrLabelsSwitch());
        repaint();
    }

    if (pointer::isInFrequencyLabelStrip (x, y, h, topBarHeight, bottomBarHeight))
    {
        toggleFadedSwitch (draxlin::frequencyLabelsSwitch());
        repaint();
    }

    if (topBarShown && pointer::isOnLogoDot (x, y))
        logoDotPressed = true;

    // A field being edited loses the focus and commits its text. Only a window
    // on the screen can take the focus; the library refuses it otherwise.
    fieldPress.pressed = nullptr;
    setWantsKeyboardFocus (true);
    if (isShowing())
        grabKeyboardFocus();

    if (colorPickerOpen)
    {
        colorPickerOpen = false;
        updateColorSliderPosition();
        updateInputGainSliderPosition();
        updateSlopeWeightSliderPosition();
    }

    if (noteLabelToggleBounds.contains (x, y))
    {
        noteLabelToggleArmed = true;
        repaint();
    }
}

// The release carries out what the press armed, wherever the pointer is now.
void DRAXLINAudioProcessorEditor::mouseUp (const juce::MouseEvent&)
{
    const draxlin::PersonEdits::HandlerSpan edit (personEdits);
    personEdits.pressEnded();

    if (std::exchange (noteModeToggleArmed, false))
        noteModeFadeOut = true;

    bottomBarDragActive = false;

    if (std::exchange (showRmsSwitchArmed, false))
        showRmsSwitchReleased = true;

    if (std::exchange (gridPanelClickArmed, false))
    {
        isMiniSpecActive = false;
        audioProcessor.parameters.set (paramId::isMiniSpecActive, false);
        updateGridSlidersPosition();
    }

    if (std::exchange (headphoneToggleArmed, false))
    {
        const bool headphones = ! audioProcessor.headphoneMode.load();
        audioProcessor.headphoneMode.store (headphones);
        audioProcessor.parameters.set (paramId::headphoneModeActive, headphones);
    }

    // The analysis frame clears the dot's press once it has entered full
    // screen, which it stores.
    if (logoDotPressed)
    {
        enterFullscreenRequest = true;
        personEdits.noteEdit();
    }

    if (std::exchange (selectionBandLockArmed, false))
        selectionBandLocked = ! selectionBandLocked;

    if (std::exchange (noteLabelToggleArmed, false))
    {
        noteLabelsShown = ! noteLabelsShown;
        noteLabelsFadeIn = noteLabelsShown;
        noteLabelsFading = true;
        repaint();
    }
}
