#include "editor/controls/NumericFieldTable.h"
#include "editor/frame/ChromeGeometry.h"
#include "editor/frame/DisplayGeometry.h"
#include "editor/frame/LabelSwitches.h"
#include "editor/frame/PlatformSeam.h"
#include "editor/frame/PluginEditor.h"

#include <cmath>

// The one-shot requests that the analysis frame carries out at fixed points of
// its order (see AnalysisFrame.cpp). Message thread, inside
// drawNextLineOfSpectrogram; the handlers that raise them run on the same
// thread, so the flags need no synchronisation.

namespace
{
using Editor = DRAXLINAudioProcessorEditor;
using Parameters = draxlin::ParameterAccess;
namespace id = draxlin::paramId;
namespace geometry = draxlin::geometry;

constexpr int initialBandDivisor = 8;         // the band starts at 1/8 of the display height each way
constexpr int smallestBandDivisor = 64;       // the rescaled band keeps at least 1/64 of the window height
constexpr int windowedTopBarHeight = geometry::windowedTopBarHeight;
constexpr int minimumDisplayHeight = geometry::minimumDisplayHeight;

const char* const oscOptionIds[] = { id::isOscFilledIn, id::isOscShaded, id::isOscNormalized,
                                     id::isOscChannelSeparated, id::isOscPeakActive, id::isOscMidSideActive };

// The colour parameters, red, green and blue of each.
struct ColorIds
{
    const char* red;
    const char* green;
    const char* blue;
};
constexpr ColorIds colorOneIds { id::c1_r, id::c1_g, id::c1_b };
constexpr ColorIds colorTwoIds { id::c2_r, id::c2_g, id::c2_b };
constexpr ColorIds colorOneButtonIds { id::c1ButtonColor_r, id::c1ButtonColor_g, id::c1ButtonColor_b };
constexpr ColorIds colorTwoButtonIds { id::c2ButtonColor_r, id::c2ButtonColor_g, id::c2ButtonColor_b };

juce::uint8 colorByte (int value) { return static_cast<juce::uint8> (value & 0xff); }

std::vector<juce::uint8> storedColor (const Parameters& p, const ColorIds& ids)
{
    return { colorByte (p.integer (ids.red)), colorByte (p.integer (ids.green)), colorByte (p.integer (ids.blue)) };
}

std::vector<juce::uint8> defaultColor (const Parameters& p, const ColorIds& ids)
{
    return { colorByte (p.defaultInteger (ids.red)), colorByte (p.defaultInteger (ids.green)),
             colorByte (p.defaultInteger (ids.blue)) };
}

void storeColorBytes (const Parameters& p, const ColorIds& ids, const std::vector<juce::uint8>& rgb)
{
    p.set (ids.red, static_cast<int> (rgb[0]));
    p.set (ids.green, static_cast<int> (rgb[1]));
    p.set (ids.blue, static_cast<int> (rgb[2]));
}

std::array<bool*, 6> oscOptionFlags (Editor& e)
{
    return { &e.isOscFilledIn, &e.isOscShaded, &e.isOscNormalized,
             &e.isOscChannelSeparated, &e.isOscPeakActive, &e.isOscMidSideActive };
}

void showNumber (juce::TextEditor& field, int value)
{
    field.setText (juce::String (value), false);
}

// The rendered colours, not the button colours that a state restore uses.
void colourTheColorButtons (Editor& e)
{
    const auto one = juce::Colour (e.colorOneRgb[0], e.colorOneRgb[1], e.colorOneRgb[2]);
    const auto two = juce::Colour (e.colorTwoRgb[0], e.colorTwoRgb[1], e.colorTwoRgb[2]);
    e.colorOneButton.setColours (one, one, one);
    e.colorTwoButton.setColours (two, two, two);
}

void placeGridPanelHome (Editor& e)
{
    e.gridPanelOrigin = geometry::gridPanelOrigin;
    e.gridPanelHeight = geometry::gridPanelHeight;
    e.gridPanelWidth = e.computeGridPanelWidth();
}

void hideRmsTexts (Editor& e)
{
    e.rmsTextAlpha = 0.0f;
    e.showRmsHoverAlpha = 0.0f;
    e.showRmsPupilAlpha = 0.0f;
    e.rmsBoxAlpha = 0.0f;
    e.showRmsHoverFrames = 0;
    e.showRmsHoverLatched = false;
}

void placeAfterSettingsReload (Editor& e)
{
    e.updateGridSlidersPosition();
    e.updateOscSlidersPosition();
    e.updateAmpSlidersPosition();
    e.updateColorButtonPositions();
    e.updateColorSliderPosition();
    e.updateGradientCache();
}

// One label or grid-line switch, with its fade, set to `on`: the fade starts
// from the other end and runs toward the new target.
void fadeSwitchTo (Editor& e, const Parameters& p, const draxlin::LabelSwitch& fade, bool on)
{
    if (fade.enabled != nullptr)
        e.*fade.enabled = on;
    e.*fade.alpha = on ? 0.0f : 1.0f;
    e.*fade.targetAlpha = on ? 1.0f : 0.0f;
    p.set (fade.switchId, on);
    p.set (fade.targetId, static_cast<double> (e.*fade.targetAlpha));
    e.*fade.fading = true;
}

// The end of a preset load and of a reset: the label and grid-line switches
// back to their defaults (frequency labels on, the rest off) with a fade, and
// the headphone mode on, whatever the parameters held. A switch already at its
// default is left alone, fade and editor copy included.
void restoreLabelSwitchDefaults (Editor& e, const Parameters& p)
{
    for (const auto& fade : draxlin::labelSwitches())
    {
        const bool on = p.defaultFlag (fade.switchId);
        if (p.flag (fade.switchId) != on)
            fadeSwitchTo (e, p, fade, on);
    }
    if (! e.audioProcessor.headphoneMode.load())
    {
        e.audioProcessor.headphoneMode.store (true);
        p.set (id::headphoneModeActive, true);
    }
}

// After a preset load the parameters already hold the preset's values. The
// frequency range is not taken: the display keeps its range until the window
// opens again or a state restore. Slider-bound settings follow through their
// attachments; the two sliders without one are set with an asynchronous
// notification, so their handlers run after the frame.
void pullPresetSettings (Editor& e, const Parameters& p)
{
    auto& processor = e.audioProcessor;

    for (const auto& entry : draxlin::numericFields())
    {
        if (const auto* setting = entry.setting)
        {
            setting->take (e, p.integer (entry.parameterId));
            showNumber (e.*entry.field, setting->value (e));
        }
    }

    e.brightnessFloorSlider.setValue (p.real (id::brightnessFloorSliderValue), juce::sendNotificationAsync);
    e.brightnessFloorValue = p.number (id::brightnessFloor);
    e.dynamicRangeSlider.setValue (p.real (id::dynamicRangeSliderValue), juce::sendNotificationAsync);
    e.dynamicRangeLinear = p.number (id::dynamicRange);
    e.dynamicRangeDb = p.number (id::dynamicRangeDB);

    processor.monoActive.store (p.flag (id::monoButton));

    e.setBounds (e.getX(), e.getY(), p.integer (id::guiWidthState), p.integer (id::guiHeightState));
    // A top bar taller than the window less the display's minimum would leave no display.
    const auto bars = geometry::barHeightsAtOpen (p.integer (id::topBar), p.integer (id::bottomBar), e.getHeight());
    e.topBarHeight = bars.top;
    e.bottomBarHeight = bars.bottom;

    e.isMiniSpecActive = p.flag (id::isMiniSpecActive);
    e.widthModeActive = p.flag (id::widthModeActive);
    processor.headphoneMode.store (p.flag (id::headphoneModeActive));

    e.showRmsTextValues = p.flag (id::showRMS_TextValues);
    if (! e.showRmsTextValues)
        hideRmsTexts (e);

    e.colorOneRgb = storedColor (p, colorOneIds);
    e.colorTwoRgb = storedColor (p, colorTwoIds);
    e.colorOneButtonRgb = storedColor (p, colorOneButtonIds);
    e.colorTwoButtonRgb = storedColor (p, colorTwoButtonIds);
    e.colorPickerOpen = false;
    colourTheColorButtons (e);
    placeGridPanelHome (e);

    const auto options = oscOptionFlags (e);
    for (std::size_t i = 0; i < options.size(); ++i)
        *options[i] = p.flag (oscOptionIds[i]);

    restoreLabelSwitchDefaults (e, p);
    placeAfterSettingsReload (e);
    p.set (id::resetInitColorSlider, false);
}

// A setting shown in a numeric field, reset to its parameter's default.
int resetNumber (const Parameters& p, const char* parameterId, juce::TextEditor& field)
{
    const int value = p.defaultInteger (parameterId);
    showNumber (field, value);
    p.set (parameterId, value);
    return value;
}

// The reset button: the settings it covers back to the defaults of their
// parameters. The view mode, the colour picker's slider positions and the
// background alpha stay.
void resetToDefaults (Editor& e, const Parameters& p)
{
    auto& processor = e.audioProcessor;
    auto resetSlider = [&p] (juce::Slider& slider, const char* parameterId)
    { slider.setValue (p.defaultReal (parameterId), juce::sendNotificationAsync); };

    resetSlider (e.inputGainSlider, id::inputGain);
    resetSlider (e.slopeWeightSlider, id::slopeWeight);
    resetSlider (e.brightnessFloorSlider, id::brightnessFloorSliderValue);
    resetSlider (e.dynamicRangeSlider, id::dynamicRangeSliderValue);

    const int minFrequencyHz = p.defaultInteger (id::minFreq);
    const int maxFrequencyHz = p.defaultInteger (id::maxFreq);
    e.logMinFrequency = std::log10 (static_cast<float> (minFrequencyHz));
    e.logMaxFrequency = std::log10 (static_cast<float> (maxFrequencyHz));
    e.minFreqField.setText (juce::String (std::pow (10.0f, e.logMinFrequency), 0), false);
    e.maxFreqField.setText (juce::String (std::pow (10.0f, e.logMaxFrequency), 0), false);
    p.set (id::minFreq, minFrequencyHz);
    p.set (id::maxFreq, maxFrequencyHz);

    for (const auto& entry : draxlin::numericFields())
        if (const auto* setting = entry.setting)
            setting->take (e, resetNumber (p, entry.parameterId, e.*entry.field));

    const bool mono = p.defaultFlag (id::monoButton);
    processor.monoActive.store (mono);
    p.set (id::monoButton, mono);

    e.setBounds (e.getX(), e.getY(), p.defaultInteger (id::guiWidthState), p.defaultInteger (id::guiHeightState));
    p.set (id::guiWidthState, e.getWidth());
    p.set (id::guiHeightState, e.getHeight());
    e.topBarHeight = p.defaultInteger (id::topBar);
    p.set (id::topBar, e.topBarHeight);
    e.bottomBarHeight = p.defaultInteger (id::bottomBar);
    p.set (id::bottomBar, e.bottomBarHeight);

    e.colorOneRgb = defaultColor (p, colorOneIds);
    e.colorTwoRgb = defaultColor (p, colorTwoIds);
    storeColorBytes (p, colorOneIds, e.colorOneRgb);
    storeColorBytes (p, colorTwoIds, e.colorTwoRgb);
    e.colorOneButtonRgb = defaultColor (p, colorOneButtonIds);
    e.colorTwoButtonRgb = defaultColor (p, colorTwoButtonIds);
    storeColorBytes (p, colorOneButtonIds, e.colorOneButtonRgb);
    storeColorBytes (p, colorTwoButtonIds, e.colorTwoButtonRgb);
    e.colorPickerOpen = false;
    colourTheColorButtons (e);

    // Not the parameter's default: a reset asks the colour picker to start over.
    e.resetInitColorSlider = true;
    p.set (id::resetInitColorSlider, true);
    placeGridPanelHome (e);

    resetSlider (e.leftAmpOscSliderGroup.slider, id::leftAmpOsc);
    resetSlider (e.rightAmpOscSliderGroup.slider, id::rightAmpOsc);
    resetSlider (e.stereoAmpOscSliderGroup.slider, id::stereoAmpOsc);
    resetSlider (e.oscWindowSliderGroup.slider, id::oscWindow);
    resetSlider (e.numColumnsSliderGroup.slider, id::numColumns);
    resetSlider (e.numRowsSliderGroup.slider, id::numRows);
    resetSlider (e.alphaDecaySliderGroup.slider, id::alphaDecay);

    placeAfterSettingsReload (e);

    const auto options = oscOptionFlags (e);
    for (std::size_t i = 0; i < options.size(); ++i)
    {
        *options[i] = p.defaultFlag (oscOptionIds[i]);
        p.set (oscOptionIds[i], *options[i]);
    }

    // The RMS texts go back to their default in the window and the parameter
    // alike, so the two never disagree after a reset.
    const bool showRms = p.defaultFlag (id::showRMS_TextValues);
    p.set (id::showRMS_TextValues, showRms);
    if (e.showRmsTextValues != showRms)
    {
        e.showRmsTextValues = showRms;
        e.rmsTextAlpha = showRms ? 1.0f : 0.0f;
        e.rmsBoxAlpha = e.rmsTextAlpha;
    }

    restoreLabelSwitchDefaults (e, p);
}

void enterFullscreen (Editor& e, const Parameters& p)
{
    e.topBarHeight = 0;
    e.bottomBarHeight = e.bottomBarHeight < 0 ? 0 : juce::jmax (0, juce::jmin (e.bottomBarHeight,
                                                                              e.getHeight() - minimumDisplayHeight));
    p.set (id::topBar, 0);
    p.set (id::bottomBar, e.bottomBarHeight);

    e.isFrozen = false;
    e.sidebarMode = false;
    e.readoutPinned = false;
    e.selectionBandLockedSaved = e.selectionBandLocked;
    e.selectionBandLocked = false;

    for (juce::Component* control : std::initializer_list<juce::Component*> {
             &e.minFreqField, &e.maxFreqField, &e.bufferSpeedField, &e.masterTuningField, &e.maxWidthPixelField,
             &e.latencyField, &e.monoToggleButton, &e.freezeButton, &e.loadPresetButton, &e.savePresetButton,
             &e.resetButton, &e.displayModeButton })
        control->setVisible (false);

    e.updateColorButtonPositions();
    e.updateColorSliderPosition();
    e.updateBrightnessFloorSliderPosition();
    e.updateDynamicRangeSliderPosition();
    e.updateInputGainSliderPosition();
    e.updateSlopeWeightSliderPosition();
    e.updateGridSlidersPosition();
    e.updateOscSlidersPosition();
    e.updateAmpSlidersPosition();
    e.updateGradientCache();

    e.exitFullscreenButton.setBounds (draxlin::chrome::exitButtonBounds (e.getWidth()));
    e.exitFullscreenButton.setVisible (true);
    e.repaint();
    e.settingsButton.setVisible (false);

    e.updateLabelPositionArrowButtonPosition();
    e.labelPositionFlag = false;
    e.updateTrianglePath();
    e.repaint();
}

void leaveFullscreen (Editor& e, const Parameters& p)
{
    e.labelPositionFlag = true;
    e.updateTrianglePath();
    e.settingsPanelOpen = false;

    e.readoutPinned = false;
    e.frequencyReadoutLabel.setVisible (false);
    e.levelReadoutLabel.setVisible (false);
    e.noteReadoutLabel.setVisible (false);
    e.fullscreenExitedNotice = true;

    e.topBarHeight = windowedTopBarHeight;
    e.bottomBarHeight = e.bottomBarHeight < 0
                            ? 0
                            : juce::jmax (0, juce::jmin (e.bottomBarHeight,
                                                         e.getHeight() - windowedTopBarHeight - minimumDisplayHeight));
    p.set (id::topBar, windowedTopBarHeight);
    p.set (id::bottomBar, e.bottomBarHeight);
    e.selectionBandLocked = e.selectionBandLockedSaved;

    e.exitFullscreenButton.setVisible (false);
    e.repaint();
    e.settingsButton.setBounds (draxlin::chrome::settingsButtonBounds (e.getWidth()));
    e.settingsButton.setVisible (true);
    e.updateLabelPositionArrowButtonPosition();

    e.monoToggleButton.setVisible (true);
    e.freezeButton.setVisible (true);
    e.displayModeButton.setVisible (true);
    e.adjustButtonAndTextboxPositions();
    e.updateVersionLabelVisibleFlag();

    placeGridPanelHome (e);
    e.updateGridSlidersPosition();
    e.updateOscSlidersPosition();
    e.updateAmpSlidersPosition();
    e.repaint();
}
} // namespace

// Every frame, first of all, before the frame values are computed: the
// first-call set-up of the selection band, then the preset pull, the reset,
// entering full screen and leaving full screen, each when requested. The bar
// heights it leaves are the ones the frame's display area is computed from.
// A preset load and a reset pending together both run, the reset last; both
// full-screen requests together enter and leave within the frame.
void DRAXLINAudioProcessorEditor::carryOutFrameStartRequests()
{
    const auto& parameters = audioProcessor.parameters;

    if (! selectionBandInitialized)
    {
        selectionBandHalfHeight = (getHeight() - topBarHeight - bottomBarHeight) / initialBandDivisor;
        selectionBandInitialized = true;
    }

    if (presetLoadPending)
    {
        pullPresetSettings (*this, parameters);
        presetLoadPending = false;
    }

    if (resetRequest)
    {
        resetToDefaults (*this, parameters);
        resetRequest = false;
    }

    // Both stay set until the end of the frame (the mapping caches look at them).
    if (enterFullscreenRequest)
        enterFullscreen (*this, parameters);
    if (exitFullscreenRequest)
        leaveFullscreen (*this, parameters);
}

// Every frame, after analysisWidth, rowsPerPixel, displayAreaHeight and
// inputGainLinear, before analysisRows and the freeze decision. Applied once
// per request: it is consumed here, because a display frozen again before the
// next frame would otherwise rescale the band on every replayed frame until
// it reached a limit.
void DRAXLINAudioProcessorEditor::rescaleSelectionBandIfRequested()
{
    if (! selectionBandScaleRequest)
        return;

    const auto scaled = static_cast<float> (selectionBandHalfHeight) * (1.0f + selectionBandScale);
    const auto lower = static_cast<float> (getHeight() / smallestBandDivisor);
    const auto upper = static_cast<float> (getHeight());
    selectionBandHalfHeight = static_cast<juce::int32> (juce::jlimit (lower, upper, scaled));
    selectionBandScaleRequest = false;
}

// Live frames with rows, during the per-row pass, while displayModeRequest is
// set (after row r's level and readouts, before its colour); it clears the
// request, so it runs on the first row.
void DRAXLINAudioProcessorEditor::carryOutDisplayModeChange()
{
    audioProcessor.monoActive.store (false);
    if (isFrozen)
    {
        isFrozen = false;
        updateFreezeButtonPosition();
    }

    sidebarMode = ! sidebarMode;
    updateSidebarDisplayButtonPosition();

    const auto pointer = draxlin::platform().pointerPositionRelativeTo (*this);
    updateLabelPositions (pointer.x, pointer.y, false, false);
    layoutChangedNotice = true;

    updateMonoButtonPosition();
    updateBrightnessFloorSliderPosition();
    updateDynamicRangeSliderPosition();
    updateColorButtonPositions();
    updateColorSliderPosition();
    updateInputGainSliderPosition();
    updateGridSlidersPosition();
    updateOscSlidersPosition();
    updateAmpSlidersPosition();
    updateSlopeWeightSliderPosition();
    updateGradientCache();
    updateLabelPositionArrowButtonPosition();

    sidebarHintText = juce::String();
    displayModeRequest = false;
    sidebarHintAlpha = 0.0f;
    sidebarHintHoldFrames = 0;
    sidebarHintFadingIn = false;
}

// Last step of a live frame, after the capture bookkeeping. Replay frames end
// without it.
void DRAXLINAudioProcessorEditor::clearEndOfFrameRequests()
{
    if (enterFullscreenRequest)
    {
        logoDotPressed = false;
        enterFullscreenRequest = false;
    }
    exitFullscreenRequest = false;
    selectionBandScaleRequest = false;
}
