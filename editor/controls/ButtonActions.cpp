#include "editor/controls/NumericFieldTable.h"
#include "editor/frame/PlatformSeam.h"
#include "editor/frame/PluginEditor.h"
#include "processor/ParameterIds.h"

// Clicks of every text, icon and shape button. Each action flips its editor
// state, writes its parameters or raises a request for the next analysis
// frame, and calls the layout routines that make the controls follow the new
// state at once. Slider positions set here send no notification, so no slider
// handler runs because of a click. A click that changes a saved setting is an
// edit the host is told of; so are the requests whose frame writes them.
namespace
{
using Editor = DRAXLINAudioProcessorEditor;
using namespace draxlin;

void write (Editor& e, const char* id, const juce::var& value)
{
    e.audioProcessor.parameters.set (id, value);
}

juce::var stored (Editor& e, const char* id)
{
    return e.audioProcessor.parameters.stored (id);
}

void unfreeze (Editor& e)
{
    e.isFrozen = false;
    e.updateFreezeButtonPosition();
}

void flipLabelPosition (Editor& e)
{
    e.labelPositionFlag = ! e.labelPositionFlag;
    e.updateTrianglePath();
    e.updateLabelPositionArrowButtonPosition();
    const auto pointer = platform().pointerPositionRelativeTo (e);
    e.updateLabelPositions (pointer.x, pointer.y, false, false);
}

// The panel trades the two frequency fields for the four settings fields and
// Load, Save and Reset. The narrow top bar has room for no field: there the
// fields keep the visibility the layout gave them.
void toggleSettingsPanel (Editor& e)
{
    e.settingsPanelOpen = ! e.settingsPanelOpen;
    const bool open = e.settingsPanelOpen;

    e.monoToggleButton.setVisible (true);
    e.freezeButton.setVisible (true);
    if (e.wideTopBar)
        for (const auto& entry : draxlin::numericFields())
            (e.*entry.field).setVisible (draxlin::shownWithPanel (entry, open));
    for (auto* button : { &e.loadPresetButton, &e.savePresetButton, &e.resetButton })
        button->setVisible (open);

    e.repaint();
    e.updateLabelPositionArrowButtonPosition();
    e.updateGradientCache();
}

void toggleFreeze (Editor& e)
{
    e.isFrozen = ! e.isFrozen;
    e.updateFreezeButtonPosition();
}

// In the sidebar layout mono stays as it is (the timer keeps the button
// disabled there); the parameter is written in either layout.
void toggleMono (Editor& e)
{
    auto& mono = e.audioProcessor.monoActive;
    if (! e.sidebarMode)
    {
        mono.store (! mono.load());
        unfreeze (e);
    }
    write (e, paramId::monoButton, mono.load());
}

// Mono goes off at once, before the next frame switches the layout.
void requestDisplayModeSwitch (Editor& e)
{
    e.displayModeRequest = true;
    e.audioProcessor.monoActive.store (false);
    write (e, paramId::monoButton, false);
    if (e.isFrozen)
        unfreeze (e);
}

// Opens the picker on one colour. The first click after a reset (or after a
// preset or the window asked for it) puts the sliders at their home positions
// and stores those for both colours; later clicks bring back what was stored
// for the clicked colour. Moving a slider afterwards makes the colour.
void openColorPicker (Editor& e, juce::ShapeButton& button)
{
    constexpr double shadeHome = 0.5;
    const bool colorOne = &button == &e.colorOneButton;

    e.selectedColorButton = &button;
    e.colorPickerOpen = true;

    if (e.resetInitColorSlider)
    {
        e.hueSlider.setValue (colorOne ? 0.0 : 1.0, juce::dontSendNotification);
        write (e, paramId::lastSliderPositionColorOne, 0);
        write (e, paramId::lastSliderPositionColorTwo, 1);
        for (auto* shade : { &e.shadeSliderLeft, &e.shadeSliderRight })
        {
            shade->setValue (shadeHome, juce::dontSendNotification);
            write (e, paramId::lastBRGBWSliderPositionColorOne, shadeHome);
            write (e, paramId::lastBRGBWSliderPositionColorTwo, shadeHome);
        }
        e.resetInitColorSlider = false;
        write (e, paramId::resetInitColorSlider, false);
    }
    else
    {
        const double hue = stored (e, colorOne ? paramId::lastSliderPositionColorOne
                                               : paramId::lastSliderPositionColorTwo);
        const double shade = stored (e, colorOne ? paramId::lastBRGBWSliderPositionColorOne
                                                 : paramId::lastBRGBWSliderPositionColorTwo);
        e.hueSlider.setValue (hue, juce::dontSendNotification);
        e.shadeSliderLeft.setValue (shade, juce::dontSendNotification);
        e.shadeSliderRight.setValue (shade, juce::dontSendNotification);
    }

    e.updateColorSliderPosition();
}

void openColorOnePicker (Editor& e) { openColorPicker (e, e.colorOneButton); }
void openColorTwoPicker (Editor& e) { openColorPicker (e, e.colorTwoButton); }
void requestFullscreenExit (Editor& e)
{
    e.exitFullscreenRequest = true;
    e.personEdits.noteEdit();
}

void openLoadDialog (Editor& e) { e.launchPresetDialog (false); }
void openSaveDialog (Editor& e) { e.launchPresetDialog (true); }

void requestReset (Editor& e)
{
    e.resetRequest = true;
    e.personEdits.noteEdit();
}

// The bar view also drops the full-brightness grid mode, so leaving the bar
// view later shows the grid with scaled cells.
void showBarView (Editor& e)
{
    e.isMiniSpecActive = true;
    write (e, paramId::isMiniSpecActive, true);
    e.widthModeActive = false;
    write (e, paramId::widthModeActive, false);
    e.updateGridSlidersPosition();
}

void toggleWidthMode (Editor& e)
{
    e.widthModeActive = ! e.widthModeActive;
    write (e, paramId::widthModeActive, e.widthModeActive);
    e.updateGridSlidersPosition();
}

// The oscilloscope options: each button flips its editor mirror and writes
// the parameter of the same name.
struct OscOption
{
    juce::TextButton Editor::*button;
    bool Editor::*option;
    const char* parameterId;
};

const OscOption oscOptions[] = {
    { &Editor::oscFilledInButton, &Editor::isOscFilledIn, paramId::isOscFilledIn },
    { &Editor::oscShadedButton, &Editor::isOscShaded, paramId::isOscShaded },
    { &Editor::oscNormalizedButton, &Editor::isOscNormalized, paramId::isOscNormalized },
    { &Editor::oscChannelSeparatedButton, &Editor::isOscChannelSeparated, paramId::isOscChannelSeparated },
    { &Editor::oscPeakButton, &Editor::isOscPeakActive, paramId::isOscPeakActive },
    { &Editor::oscMidSideButton, &Editor::isOscMidSideActive, paramId::isOscMidSideActive },
};

void toggleOscOption (Editor& e, const OscOption& option)
{
    auto& flag = e.*option.option;
    flag = ! flag;
    write (e, option.parameterId, flag);
    e.updateOscSlidersPosition();
}
} // namespace

void DRAXLINAudioProcessorEditor::buttonClicked (juce::Button* button)
{
    const draxlin::PersonEdits::HandlerSpan edit (personEdits);
    const std::pair<juce::Button*, void (*) (Editor&)> actions[] = {
        { &labelPositionButton, flipLabelPosition },
        { &settingsButton, toggleSettingsPanel },
        { &freezeButton, toggleFreeze },
        { &monoToggleButton, toggleMono },
        { &displayModeButton, requestDisplayModeSwitch },
        { &colorOneButton, openColorOnePicker },
        { &colorTwoButton, openColorTwoPicker },
        { &exitFullscreenButton, requestFullscreenExit },
        { &loadPresetButton, openLoadDialog },
        { &savePresetButton, openSaveDialog },
        { &resetButton, requestReset },
        { &miniSpecButton, showBarView },
        { &widthModeButton, toggleWidthMode },
    };
    for (const auto& [candidate, action] : actions)
    {
        if (button == candidate)
        {
            action (*this);
            return;
        }
    }

    for (const auto& option : oscOptions)
    {
        if (button == &(this->*option.button))
        {
            toggleOscOption (*this, option);
            return;
        }
    }
}
