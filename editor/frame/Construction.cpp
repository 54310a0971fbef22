#include "editor/frame/PluginEditor.h"

#include "BinaryData.h"

namespace
{
constexpr int minimumWindowSize = 300;
constexpr int maximumWindowSize = 10000;
constexpr int frameTimerId = 1;
constexpr int frameTimerIntervalMs = 8;
constexpr int minimumDisplayHeight = 120;

int integerParameter (DRAXLINAudioProcessor& processor, const char* id)
{
    return static_cast<int> (processor.valueTreeState.getParameterAsValue (id).getValue());
}

// The logo recoloured for light backgrounds: dark grey at the logo's alpha.
juce::Image makeTintedLogo (const juce::Image& logo)
{
    constexpr juce::uint32 tintRgb = 0x282828;
    juce::Image tinted (juce::Image::ARGB, logo.getWidth(), logo.getHeight(), true);
    if (! logo.isValid())
        return tinted;

    const juce::Image::BitmapData source (logo, juce::Image::BitmapData::readOnly);
    juce::Image::BitmapData target (tinted, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < logo.getHeight(); ++y)
        for (int x = 0; x < logo.getWidth(); ++x)
            target.setPixelColour (x, y, juce::Colour ((source.getPixelColour (x, y).getARGB() & 0xFF000000u) | tintRgb));
    return tinted;
}

int barHeightParameter (DRAXLINAudioProcessor& processor, const char* id)
{
    if (auto* parameter = dynamic_cast<juce::AudioParameterInt*> (processor.valueTreeState.getParameter (id)))
        return parameter->get();
    return integerParameter (processor, id);
}
} // namespace

DRAXLINAudioProcessorEditor::DRAXLINAudioProcessorEditor (DRAXLINAudioProcessor& p)
    : AudioProcessorEditor (&p),
      audioProcessor (p),
      fontMetrics9Bold (juce::Font (9.0f, juce::Font::bold))
{
    customLookAndFeel = std::make_unique<CustomLookAndFeel>();
    setLookAndFeel (customLookAndFeel.get());

    setResizable (true, true);
    // Constrains the still empty editor to 300 x 300 and runs one layout pass,
    // which must not save that size (suppressNextSizeSave).
    setResizeLimits (minimumWindowSize, minimumWindowSize, maximumWindowSize, maximumWindowSize);

    // An image that failed to load stays null and painting skips it.
    logoImage = juce::ImageCache::getFromMemory (BinaryData::logo_png, BinaryData::logo_pngSize);
    tintedLogoImage = logoImage.isValid() ? makeTintedLogo (logoImage) : juce::Image();

    setOpaque (true);
    startTimer (frameTimerId, frameTimerIntervalMs);

    setSize (integerParameter (p, "guiWidthState"), integerParameter (p, "guiHeightState"));

    // Bar heights come after the size: the bottom bar must leave the display
    // area 120 px of the window's height.
    topBarHeight = barHeightParameter (p, "topBar");
    const int savedBottomBar = barHeightParameter (p, "bottomBar");
    const int bottomRoom = getHeight() - topBarHeight - minimumDisplayHeight;
    bottomBarHeight = (savedBottomBar < 0 || bottomRoom < 0) ? 0 : juce::jmin (savedBottomBar, bottomRoom);

    // Children as the window opens: the top bar's fields and buttons, the
    // icons of the current bar, the transparent labels; the placement routines
    // decide the rest.
    for (auto* field : { &minFreqField, &maxFreqField })
        addAndMakeVisible (field);
    for (auto* field : { &bufferSpeedField, &masterTuningField, &maxWidthPixelField, &latencyField })
        addChildComponent (field);
    for (auto* button : { &monoToggleButton, &freezeButton, &displayModeButton })
        addAndMakeVisible (button);
    for (auto* button : { &loadPresetButton, &savePresetButton, &resetButton })
        addChildComponent (button);

    for (juce::Component* control : std::initializer_list<juce::Component*> { &miniSpecButton, &widthModeButton,
                                      &oscFilledInButton, &oscShadedButton, &oscNormalizedButton,
                                      &oscChannelSeparatedButton, &oscPeakButton, &oscMidSideButton,
                                      &colorOneButton, &colorTwoButton, &hueSlider, &shadeSliderLeft,
                                      &shadeSliderRight, &brightnessFloorSlider, &dynamicRangeSlider,
                                      &inputGainSlider, &slopeWeightSlider, &leftAmpOscSliderGroup.slider,
                                      &rightAmpOscSliderGroup.slider, &stereoAmpOscSliderGroup.slider,
                                      &numColumnsSliderGroup.slider, &numRowsSliderGroup.slider,
                                      &alphaDecaySliderGroup.slider, &oscWindowSliderGroup.slider,
                                      &labelPositionButton, &exitFullscreenButton, &settingsButton })
        addChildComponent (control);

    for (auto* label : { &colorPickerLabel, &inputGainValueLabel, &slopeWeightValueLabel, &brightnessFloorValueLabel,
                         &dynamicRangeValueLabel, &numColumnsValueLabel, &numRowsValueLabel, &alphaDecayValueLabel,
                         &oscWindowValueLabel, &leftAmpOscValueLabel, &stereoAmpOscValueLabel,
                         &rightAmpOscValueLabel, &frequencyReadoutLabel, &levelReadoutLabel, &noteReadoutLabel })
    {
        label->setAlpha (0.0f);
        addAndMakeVisible (label);
    }

    exitFullscreenButton.setVisible (topBarHeight == 0);
    if (topBarHeight == 0)
        exitFullscreenButton.setBounds (getWidth() - 25, 5, 20, 20);
    settingsButton.setVisible (topBarHeight != 0);
    if (topBarHeight != 0)
        settingsButton.setBounds (getWidth() - 25, 11, 18, 18);

    updateMonoButtonPosition();
    updateFreezeButtonPosition();
    updateLabelPositionArrowButtonPosition();
    updateColorSliderPosition();
    updateAmpSlidersPosition();
    updateOscSlidersPosition();
    updateGridSlidersPosition();
    updateInputGainSliderPosition();
    updateSlopeWeightSliderPosition();
    updateBrightnessFloorSliderPosition();
    updateDynamicRangeSliderPosition();
    updateSidebarDisplayButtonPosition();
    updateColorButtonPositions();
}
