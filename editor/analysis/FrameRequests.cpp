#include "editor/frame/BarHeights.h"
#include "editor/frame/PlatformSeam.h"
#include "editor/frame/PluginEditor.h"
#include "editor/frame/ChromeGeometry.h"

#include <cmath>

// The one-shot requests that the analysis frame carries out at fixed points of
// its order (see AnalysisFrame.cpp). Message thread, inside
// drawNextLineOfSpectrogram; the handlers that raise them run on the same
// thread, so the flags need no synchronisation.

namespace
{
using Editor = DRAXLINAudioProcessorEditor;

constexpr int initialBandDivisor = 8;         // the band starts at 1/8 of the display height each way
constexpr int smallestBandDivisor = 64;       // the rescaled band keeps at least 1/64 of the window height
constexpr int windowedTopBarHeight = 90;
constexpr int defaultBottomBarHeight = 90;
constexpr int minimumDisplayHeight = draxlin::bars::minimumDisplayHeight;
constexpr int resetWidth = 714;
constexpr int resetHeight = 595;

// Reset defaults.
constexpr float defaultLogMinFrequency = 1.30103f;   // log10 20
constexpr float defaultLogMaxFrequency = 4.3113298f; // log10 20480
constexpr int defaultMinFrequencyHz = 20;
constexpr int defaultMaxFrequencyHz = 20480;
constexpr int defaultBufferSpeed = 50;
constexpr int defaultTuningHz = 440;
constexpr int defaultMaxWidthPixel = 8;
constexpr int defaultLatencySamples = 16384;
constexpr double defaultInputGainDb = 0.0;
constexpr double defaultSlopeDbPerOctave = 4.5;
constexpr double defaultBrightnessFloor = 0.5;
constexpr double defaultDynamicRangeExponent = -8.5;
constexpr double defaultOscGainDb = 0.0;
constexpr double defaultOscWindow = 8192.0;
constexpr double defaultColumns = 27.0;
constexpr double defaultRows = 50.0;
constexpr double defaultDecay = 0.5;
const std::vector<juce::uint8> defaultColorOne { 255, 0, 255 }; // magenta
const std::vector<juce::uint8> defaultColorTwo { 255, 0, 0 };   // red

const char* const oscOptionIds[] = { "isOscFilledIn", "isOscShaded", "isOscNormalized",
                                     "isOscChannelSeparated", "isOscPeakActive", "isOscMidSideActive" };

juce::uint8 lowByte (int value) { return static_cast<juce::uint8> (value & 0xff); }

// Reads and writes of the parameter set by ID.
struct Parameters
{
    juce::AudioProcessorValueTreeState& state;

    juce::Value value (const char* id) const { return state.getParameterAsValue (id); }
    // Integer settings drop the stored value's fraction.
    int integer (const char* id) const { return static_cast<int> (static_cast<double> (value (id).getValue())); }
    float number (const char* id) const { return static_cast<float> (static_cast<double> (value (id).getValue())); }
    double real (const char* id) const { return static_cast<double> (value (id).getValue()); }
    bool flag (const char* id) const { return static_cast<bool> (value (id).getValue()); }
    void set (const char* id, const juce::var& v) const { value (id).setValue (v); }
};

std::array<bool*, 6> oscOptions (Editor& e)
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
    e.gridPanelOrigin = draxlin::chrome::gridPanelHomeOrigin;
    e.gridPanelHeight = draxlin::chrome::gridPanelHomeHeight;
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
struct SwitchFade
{
    const char* switchId;
    const char* targetId;
    float& alpha;
    float& targetAlpha;
    bool& fading;
};

void fadeSwitchTo (const Parameters& p, const SwitchFade& fade, bool on)
{
    fade.alpha = on ? 0.0f : 1.0f;
    fade.targetAlpha = on ? 1.0f : 0.0f;
    p.set (fade.switchId, on);
    p.set (fade.targetId, fade.targetAlpha);
    fade.fading = true;
}

// The end of a preset load and of a reset: the label and grid-line switches
// back to their defaults (frequency labels on, the rest off) with a fade, and
// the headphone mode on, whatever the parameters held. A switch already at its
// default is left alone, fade and editor copy included.
void restoreLabelSwitchDefaults (Editor& e, const Parameters& p)
{
    if (! p.flag ("frequencyLabels"))
        fadeSwitchTo (p, { "frequencyLabels", "targetFrequencyLabelsAlpha", e.frequencyLabelsAlpha,
                           e.frequencyLabelsTargetAlpha, e.frequencyLabelsFading }, true);
    if (p.flag ("lcrLabels"))
    {
        e.lcrLabelsEnabled = false;
        fadeSwitchTo (p, { "lcrLabels", "targetLCRLabelsAlpha", e.lcrLabelsAlpha,
                           e.lcrLabelsTargetAlpha, e.lcrLabelsFading }, false);
    }
    if (p.flag ("gridLines"))
        fadeSwitchTo (p, { "gridLines", "targetGridLinesAlpha", e.gridLinesAlpha,
                           e.gridLinesTargetAlpha, e.gridLinesFading }, false);
    if (p.flag ("oscGridLines"))
        fadeSwitchTo (p, { "oscGridLines", "targetOscGridLinesAlpha", e.oscGridLinesAlpha,
                           e.oscGridLinesTargetAlpha, e.oscGridLinesFading }, false);
    if (! e.audioProcessor.headphoneMode.load())
    {
        e.audioProcessor.headphoneMode.store (true);
        p.set ("headphoneModeActive", true);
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

    e.bufferSpeed = p.integer ("bufferSpeed");
    showNumber (e.bufferSpeedField, e.bufferSpeed);
    processor.masterTuningHz = p.integer ("masterTuning");
    showNumber (e.masterTuningField, processor.masterTuningHz);
    e.maxWidthPixel = p.integer ("maxWidthPixel");
    showNumber (e.maxWidthPixelField, e.maxWidthPixel);
    processor.requestLatency (p.integer ("latencySamples"));
    showNumber (e.latencyField, processor.requestedLatency.load());

    e.brightnessFloorSlider.setValue (p.real ("brightnessFloorSliderValue"), juce::sendNotificationAsync);
    e.brightnessFloorValue = p.number ("brightnessFloor");
    e.dynamicRangeSlider.setValue (p.real ("dynamicRangeSliderValue"), juce::sendNotificationAsync);
    e.dynamicRangeLinear = p.number ("dynamicRange");
    e.dynamicRangeDb = p.number ("dynamicRangeDB");

    processor.monoActive.store (p.flag ("monoButton"));

    e.setBounds (e.getX(), e.getY(), p.integer ("guiWidthState"), p.integer ("guiHeightState"));
    // A top bar taller than the window less the display's minimum would leave no display.
    e.topBarHeight = draxlin::bars::limitTopBarHeight (p.integer ("topBar"), e.getHeight());
    const int bottomBar = p.integer ("bottomBar");
    e.bottomBarHeight = bottomBar < 0 ? 0
                                      : juce::jmax (0, juce::jmin (bottomBar, e.getHeight() - e.topBarHeight
                                                                                  - minimumDisplayHeight));

    e.isMiniSpecActive = p.flag ("isMiniSpecActive");
    e.widthModeActive = p.flag ("widthModeActive");
    processor.headphoneMode.store (p.flag ("headphoneModeActive"));

    e.showRmsTextValues = p.flag ("showRMS_TextValues");
    if (! e.showRmsTextValues)
        hideRmsTexts (e);

    e.colorOneRgb = { lowByte (p.integer ("c1_r")), lowByte (p.integer ("c1_g")), lowByte (p.integer ("c1_b")) };
    e.colorTwoRgb = { lowByte (p.integer ("c2_r")), lowByte (p.integer ("c2_g")), lowByte (p.integer ("c2_b")) };
    e.colorOneButtonRgb = { lowByte (p.integer ("c1ButtonColor_r")), lowByte (p.integer ("c1ButtonColor_g")),
                            lowByte (p.integer ("c1ButtonColor_b")) };
    e.colorTwoButtonRgb = { lowByte (p.integer ("c2ButtonColor_r")), lowByte (p.integer ("c2ButtonColor_g")),
                            lowByte (p.integer ("c2ButtonColor_b")) };
    e.colorPickerOpen = false;
    colourTheColorButtons (e);
    placeGridPanelHome (e);

    const auto options = oscOptions (e);
    for (std::size_t i = 0; i < options.size(); ++i)
        *options[i] = p.flag (oscOptionIds[i]);

    restoreLabelSwitchDefaults (e, p);
    placeAfterSettingsReload (e);
    p.set ("resetInitColorSlider", false);
}

// The reset button: the settings it covers back to their defaults. The view
// mode, the colour picker's slider positions and the background alpha stay.
void resetToDefaults (Editor& e, const Parameters& p)
{
    auto& processor = e.audioProcessor;

    e.inputGainSlider.setValue (defaultInputGainDb, juce::sendNotificationAsync);
    e.slopeWeightSlider.setValue (defaultSlopeDbPerOctave, juce::sendNotificationAsync);
    e.brightnessFloorSlider.setValue (defaultBrightnessFloor, juce::sendNotificationAsync);
    e.dynamicRangeSlider.setValue (defaultDynamicRangeExponent, juce::sendNotificationAsync);

    e.logMinFrequency = defaultLogMinFrequency;
    e.logMaxFrequency = defaultLogMaxFrequency;
    e.minFreqField.setText (juce::String (std::pow (10.0f, e.logMinFrequency), 0), false);
    e.maxFreqField.setText (juce::String (std::pow (10.0f, e.logMaxFrequency), 0), false);
    p.set ("minFreq", defaultMinFrequencyHz);
    p.set ("maxFreq", defaultMaxFrequencyHz);

    e.bufferSpeed = defaultBufferSpeed;
    showNumber (e.bufferSpeedField, e.bufferSpeed);
    p.set ("bufferSpeed", defaultBufferSpeed);
    processor.masterTuningHz = defaultTuningHz;
    showNumber (e.masterTuningField, defaultTuningHz);
    p.set ("masterTuning", defaultTuningHz);
    e.maxWidthPixel = defaultMaxWidthPixel;
    showNumber (e.maxWidthPixelField, defaultMaxWidthPixel);
    p.set ("maxWidthPixel", defaultMaxWidthPixel);
    processor.requestLatency (defaultLatencySamples);
    showNumber (e.latencyField, defaultLatencySamples);
    p.set ("latencySamples", defaultLatencySamples);

    processor.monoActive.store (false);
    p.set ("monoButton", false);

    e.setBounds (e.getX(), e.getY(), resetWidth, resetHeight);
    p.set ("guiWidthState", e.getWidth());
    p.set ("guiHeightState", e.getHeight());
    e.topBarHeight = windowedTopBarHeight;
    p.set ("topBar", windowedTopBarHeight);
    e.bottomBarHeight = defaultBottomBarHeight;
    p.set ("bottomBar", defaultBottomBarHeight);

    e.colorOneRgb = defaultColorOne;
    e.colorTwoRgb = defaultColorTwo;
    const char* const colourIds[] = { "c1_r", "c1_g", "c1_b", "c2_r", "c2_g", "c2_b" };
    const char* const buttonColourIds[] = { "c1ButtonColor_r", "c1ButtonColor_g", "c1ButtonColor_b",
                                            "c2ButtonColor_r", "c2ButtonColor_g", "c2ButtonColor_b" };
    for (std::size_t i = 0; i < 3; ++i)
    {
        p.set (colourIds[i], defaultColorOne[i]);
        p.set (colourIds[i + 3], defaultColorTwo[i]);
    }
    e.colorOneButtonRgb = defaultColorOne;
    e.colorTwoButtonRgb = defaultColorTwo;
    for (std::size_t i = 0; i < 3; ++i)
    {
        p.set (buttonColourIds[i], defaultColorOne[i]);
        p.set (buttonColourIds[i + 3], defaultColorTwo[i]);
    }
    e.colorPickerOpen = false;
    colourTheColorButtons (e);

    e.resetInitColorSlider = true;
    p.set ("resetInitColorSlider", true);
    placeGridPanelHome (e);

    for (auto* group : { &e.leftAmpOscSliderGroup, &e.rightAmpOscSliderGroup, &e.stereoAmpOscSliderGroup })
        group->slider.setValue (defaultOscGainDb, juce::sendNotificationAsync);
    e.oscWindowSliderGroup.slider.setValue (defaultOscWindow, juce::sendNotificationAsync);
    e.numColumnsSliderGroup.slider.setValue (defaultColumns, juce::sendNotificationAsync);
    e.numRowsSliderGroup.slider.setValue (defaultRows, juce::sendNotificationAsync);
    e.alphaDecaySliderGroup.slider.setValue (defaultDecay, juce::sendNotificationAsync);

    placeAfterSettingsReload (e);

    for (auto* option : oscOptions (e))
        *option = false;
    for (const auto* id : oscOptionIds)
        p.set (id, false);

    // The RMS texts go back to their default, shown, in the window and the
    // parameter alike, so the two never disagree after a reset.
    p.set ("showRMS_TextValues", true);
    if (! e.showRmsTextValues)
    {
        e.showRmsTextValues = true;
        e.rmsTextAlpha = 1.0f;
        e.rmsBoxAlpha = 1.0f;
    }

    restoreLabelSwitchDefaults (e, p);
}

void enterFullscreen (Editor& e, const Parameters& p)
{
    e.topBarHeight = 0;
    e.bottomBarHeight = e.bottomBarHeight < 0 ? 0 : juce::jmax (0, juce::jmin (e.bottomBarHeight,
                                                                              e.getHeight() - minimumDisplayHeight));
    p.set ("topBar", 0);
    p.set ("bottomBar", e.bottomBarHeight);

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
    p.set ("topBar", windowedTopBarHeight);
    p.set ("bottomBar", e.bottomBarHeight);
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
    const Parameters parameters { audioProcessor.valueTreeState };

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
