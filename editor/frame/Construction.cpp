#include "editor/controls/NumericFieldTable.h"
#include "editor/controls/SliderValueMath.h"
#include "editor/frame/ChromeGeometry.h"
#include "editor/frame/DisplayGeometry.h"
#include "editor/frame/LabelSwitches.h"
#include "editor/frame/PluginEditor.h"
#include "editor/frame/WindowSize.h"
#include "editor/rendering/ChromeMaths.h"

#include "BinaryData.h"

#include <cmath>

// The order of construction matters in three places: the layout pass that the
// resize limits cause runs before any saved value is known (and must not save
// its 300 x 300 size), the window size is set before the bar heights are
// limited against it, and every slider's value-change handler is installed
// before its attachment, whose first update can reach it at once.
namespace
{
constexpr int frameTimerId = 1;
constexpr int frameTimerIntervalMs = 8;

// Text buttons draw their own background through the look-and-feel; the
// colour they carry is dark grey with no alpha.
const juce::Colour buttonColour { 0x00282828 };
constexpr float valueLabelFontHeight = 15.0f;
constexpr double versionNumber = 1.51;

// Slider text boxes are never shown; their size only matters to the library.
constexpr int hiddenTextBoxWidth = 90;
constexpr int hiddenTextBoxHeight = 0;
constexpr int sidebarTextBoxWidth = 80;
constexpr int sidebarTextBoxHeight = 20;

namespace id = draxlin::paramId;

// The parameters that the timer's fades write on their own, tick after tick.
std::vector<juce::String> fadeParameterIds()
{
    std::vector<juce::String> ids;
    for (const auto& labelSwitch : draxlin::labelSwitches())
        ids.emplace_back (labelSwitch.currentId);
    return ids;
}

// Settings are read from the parameter objects (the live reads) rather than
// from the state tree: a window opened right after the host changed a
// parameter would otherwise open with the previous size or settings.
std::vector<juce::uint8> colourBytes (const draxlin::ParameterAccess& p, const char* redId, const char* greenId,
                                      const char* blueId)
{
    return { static_cast<juce::uint8> (p.liveInteger (redId)),
             static_cast<juce::uint8> (p.liveInteger (greenId)),
             static_cast<juce::uint8> (p.liveInteger (blueId)) };
}

juce::Colour opaqueColour (const std::vector<juce::uint8>& rgb)
{
    return juce::Colour (rgb[0], rgb[1], rgb[2]);
}

// The logo recoloured for light backgrounds: dark grey at the logo's alpha.
juce::Image makeTintedLogo (const juce::Image& logo)
{
    constexpr juce::uint32 tintRgb = 0x282828;
    constexpr juce::uint32 alphaMask = 0xFF000000u;
    juce::Image tinted (juce::Image::ARGB, logo.getWidth(), logo.getHeight(), true);

    const juce::Image::BitmapData source (logo, juce::Image::BitmapData::readOnly);
    juce::Image::BitmapData target (tinted, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < logo.getHeight(); ++y)
        for (int x = 0; x < logo.getWidth(); ++x)
            target.setPixelColour (x, y, juce::Colour ((source.getPixelColour (x, y).getARGB() & alphaMask) | tintRgb));
    return tinted;
}

// A cross of two rounded bars turned by +45 and -45 degrees into an 18 px square.
juce::Path makeExitCross()
{
    constexpr float barWidth = 4.0f;
    constexpr float barLength = 18.0f;
    constexpr float barCorner = 2.0f;
    constexpr float c = 0.7071068f; // cos 45 degrees
    const juce::AffineTransform turns[] = { { c, -c, 6.949747f, c, c, 1.2218256f },
                                            { c, c, -5.778174f, -c, c, 4.050253f } };
    juce::Path cross;
    for (const auto& turn : turns)
    {
        juce::Path bar;
        bar.addRoundedRectangle (0.0f, 0.0f, barWidth, barLength, barCorner);
        bar.applyTransform (turn);
        cross.addPath (bar);
    }
    return cross;
}

// An equilateral triangle of side 18 on (cx, cy), turned to point left, its
// corners rounded.
juce::Path makeLabelPositionArrow (float cx, float cy)
{
    constexpr float halfHeight = 7.7942286f; // 9 * sqrt(3) / 2
    constexpr float halfSide = 9.0f;
    constexpr float cornerRadius = 4.0f;
    juce::Path triangle;
    triangle.startNewSubPath (cx, cy - halfHeight);
    triangle.lineTo (cx - halfSide, cy + halfHeight);
    triangle.lineTo (cx + halfSide, cy + halfHeight);
    triangle.closeSubPath();
    triangle.applyTransform (juce::AffineTransform::rotation (juce::MathConstants<float>::pi / 6.0f, cx, cy));
    return triangle.createPathWithRoundedCorners (cornerRadius);
}

// A gear of six teeth around (cx, cy), each tooth a four-sided outline between
// radius 7 and 11.
juce::Path makeGear (float cx, float cy)
{
    constexpr int teeth = 6;
    constexpr float outerRadius = 11.0f;
    constexpr float innerRadius = 7.0f;
    constexpr float toothAngles[] = { 0.2735988f, 0.3735988f, 0.6735988f, 0.7735988f };
    constexpr float radii[] = { outerRadius, innerRadius, innerRadius, outerRadius };

    juce::Path gear;
    for (int k = 0; k < teeth; ++k)
    {
        const float theta = static_cast<float> (k) * juce::MathConstants<float>::pi / 3.0f;
        for (int corner = 0; corner < 4; ++corner)
        {
            const float angle = theta + toothAngles[corner];
            const float x = cx + radii[corner] * std::cos (angle);
            const float y = cy + radii[corner] * std::sin (angle);
            if (corner == 0)
                gear.startNewSubPath (x, y);
            else
                gear.lineTo (x, y);
        }
        gear.closeSubPath();
    }
    return gear;
}

struct SliderSetup
{
    juce::Slider::SliderStyle style;
    double minimum, maximum, interval;
    int textBoxWidth = hiddenTextBoxWidth;
    int textBoxHeight = hiddenTextBoxHeight;
};

void applySliderSetup (juce::Slider& slider, const SliderSetup& setup)
{
    slider.setSliderStyle (setup.style);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, setup.textBoxWidth, setup.textBoxHeight);
    slider.setRange (setup.minimum, setup.maximum, setup.interval);
}

constexpr auto vertical = juce::Slider::LinearVertical;
constexpr auto horizontal = juce::Slider::LinearHorizontal;
} // namespace

DRAXLINAudioProcessorEditor::DRAXLINAudioProcessorEditor (DRAXLINAudioProcessor& p)
    : AudioProcessorEditor (&p),
      audioProcessor (p),
      fontMetrics9Bold (juce::Font (9.0f, juce::Font::bold)),
      personEdits (p, fadeParameterIds())
{
    const auto& parameters = p.parameters;
    const juce::Font valueLabelFont (valueLabelFontHeight, juce::Font::bold);
    const juce::Colour white = juce::Colours::white;
    const juce::Colour lightGrey = juce::Colours::lightgrey;

    auto registerSlider = [this] (juce::Slider& slider)
    {
        slider.setLookAndFeel (this);
        slider.addListener (this);
    };
    auto showValueLabel = [this, &valueLabelFont] (juce::Label& label)
    {
        label.setFont (valueLabelFont);
        addAndMakeVisible (label);
    };
    auto registerButton = [this] (juce::Button& button)
    {
        button.addListener (this);
        button.setLookAndFeel (this);
    };

    // Look-and-feel of the editor component itself: hides the resize corner.
    customLookAndFeel = std::make_unique<CustomLookAndFeel>();
    setLookAndFeel (customLookAndFeel.get());

    setResizable (true, true);
    // Constrains the still empty editor to 300 x 300 and runs one layout pass,
    // which must not save that size (suppressNextSizeSave).
    setResizeLimits (draxlin::window::minimumSize, draxlin::window::minimumSize, draxlin::window::maximumSize,
                     draxlin::window::maximumSize);

    // An image that failed to load stays null and painting skips it.
    logoImage = juce::ImageCache::getFromMemory (BinaryData::logo_png, BinaryData::logo_pngSize);
    tintedLogoImage = logoImage.isValid() ? makeTintedLogo (logoImage) : juce::Image();

    setOpaque (true);
    startTimer (frameTimerId, frameTimerIntervalMs); // first tick after the constructor returns

    // Runs the layout pass again (unless the saved size is 300 x 300), which
    // writes the same size back.
    setSize (parameters.liveInteger (id::guiWidthState), parameters.liveInteger (id::guiHeightState));

    // Bar heights, limited against the size just set. No layout pass follows;
    // the placement routines below use the new heights.
    const auto bars = draxlin::geometry::barHeightsAtOpen (parameters.liveInteger (id::topBar),
                                                           parameters.liveInteger (id::bottomBar), getHeight());
    topBarHeight = bars.top;
    bottomBarHeight = bars.bottom;

    // Settings taken as the window opens. Not the label and grid-line
    // switches and not the headphone flag: those keep their state.
    isMiniSpecActive = parameters.liveFlag (id::isMiniSpecActive);
    widthModeActive = parameters.liveFlag (id::widthModeActive);
    showRmsTextValues = parameters.liveFlag (id::showRMS_TextValues);
    if (! showRmsTextValues)
    {
        rmsTextAlpha = 0.0f;
        showRmsHoverAlpha = 0.0f;
        showRmsPupilAlpha = 0.0f;
        rmsBoxAlpha = 0.0f;
        showRmsHoverFrames = 0;
        showRmsHoverLatched = false;
    }
    isOscFilledIn = parameters.liveFlag (id::isOscFilledIn);
    isOscShaded = parameters.liveFlag (id::isOscShaded);
    isOscNormalized = parameters.liveFlag (id::isOscNormalized);
    isOscChannelSeparated = parameters.liveFlag (id::isOscChannelSeparated);
    isOscPeakActive = parameters.liveFlag (id::isOscPeakActive);
    isOscMidSideActive = parameters.liveFlag (id::isOscMidSideActive);
    // The settings panel's numbers, each into the copy that works with it.
    // The latency's tells the host at once when the saved latency differs
    // from the one in force; the processor's next block resizes its delay line.
    for (const auto& entry : draxlin::numericFields())
        if (entry.setting != nullptr)
            entry.setting->take (*this, parameters.liveInteger (entry.parameterId));
    resetInitColorSlider = parameters.liveFlag (id::resetInitColorSlider);

    // Mono.
    addAndMakeVisible (monoToggleButton);
    monoToggleButton.setColour (juce::TextButton::buttonColourId, buttonColour);
    p.monoActive.store (parameters.liveFlag (id::monoButton));
    updateMonoButtonPosition();
    registerButton (monoToggleButton);

    // Load and Save live in the settings panel.
    addChildComponent (loadPresetButton);
    loadPresetButton.setColour (juce::TextButton::buttonColourId, buttonColour);
    loadPresetButton.setColour (juce::TextButton::textColourOffId, white);
    updateMonoButtonPosition();
    registerButton (loadPresetButton);
    loadPresetButton.setVisible (false);

    addChildComponent (savePresetButton);
    savePresetButton.setColour (juce::TextButton::buttonColourId, buttonColour);
    savePresetButton.setColour (juce::TextButton::textColourOffId, white);
    updateFreezeButtonPosition();
    registerButton (savePresetButton);
    savePresetButton.setVisible (false);

    // The exit cross, shown only in full screen.
    addChildComponent (exitFullscreenButton);
    if (topBarHeight == 0)
        exitFullscreenButton.setBounds (draxlin::chrome::exitButtonBounds (getWidth()));
    exitFullscreenButton.setVisible (topBarHeight == 0);
    repaint();
    exitFullscreenButton.setShape (makeExitCross(), false, true, false);
    exitFullscreenButton.addListener (this);

    // The label-position arrow, pointing left while the readouts sit in the top bar.
    addChildComponent (labelPositionButton);
    updateLabelPositionArrowButtonPosition();
    labelPositionButton.setShape (makeLabelPositionArrow (static_cast<float> (labelPositionButton.getWidth()) * 0.5f,
                                                          static_cast<float> (labelPositionButton.getHeight()) * 0.5f),
                                  true, true, false);
    labelPositionButton.setColours (lightGrey, lightGrey, lightGrey);
    labelPositionButton.addListener (this);
    updateLabelPositionArrowButtonPosition();

    // The settings gear, hidden in full screen.
    addChildComponent (settingsButton);
    if (topBarHeight != 0)
        settingsButton.setBounds (draxlin::chrome::settingsButtonBounds (getWidth()));
    settingsButton.setVisible (topBarHeight != 0);
    settingsButton.setShape (makeGear (static_cast<float> (getWidth() - 15), 20.0f), false, true, false);
    settingsButton.addListener (this);

    // Value labels start transparent and hidden; each comes back, still
    // transparent, with its slider.
    for (auto* label : { &inputGainValueLabel, &slopeWeightValueLabel, &brightnessFloorValueLabel,
                         &dynamicRangeValueLabel, &colorPickerLabel, &numColumnsValueLabel, &numRowsValueLabel,
                         &alphaDecayValueLabel, &oscWindowValueLabel, &leftAmpOscValueLabel,
                         &stereoAmpOscValueLabel, &rightAmpOscValueLabel })
    {
        label->setAlpha (0.0f);
        label->setVisible (false);
    }

    // The version is painted with the top bar; the label holds its text.
    versionLabel.setText ("v" + draxlin::chrome::defaultNumberText (versionNumber), juce::dontSendNotification);

    // Colour picker: hue, then the two shade sliders, which are twins.
    addChildComponent (hueSlider);
    applySliderSetup (hueSlider, { vertical, 0.0, 1.0, 0.0 });
    updateColorSliderPosition();
    registerSlider (hueSlider);
    colorPickerLabel.setFont (valueLabelFont);
    addAndMakeVisible (colorPickerLabel);
    colorPickerLabel.setJustificationType (juce::Justification::centredRight);

    for (auto* shade : { &shadeSliderLeft, &shadeSliderRight })
    {
        addChildComponent (*shade);
        applySliderSetup (*shade, { vertical, 0.0, 1.0, 0.0 });
        registerSlider (*shade);
        shade->setDoubleClickReturnValue (true, 0.5);
    }
    updateColorSliderPosition();

    // Each slider below gets its listener and handler before its attachment:
    // a saved value that differs from the slider's reaches both inside the
    // constructor. Values set here that the attachment finds equal to the
    // parameter are notified asynchronously, after the constructor returns.
    //
    // A change must reach the editor's handler before the attachment: the
    // handler puts the value on the slider's step (the attachment's own range
    // is the parameter's, without one), and the attachment then writes that
    // value to the parameter. The library calls a slider's listeners from the
    // last added to the first, so the editor is added again after the
    // attachment, which keeps it the only listener ahead of the attachment.
    auto attach = [this] (juce::Slider& slider, const char* parameterId)
    {
        auto attachment = std::make_unique<SliderAttachment> (audioProcessor.valueTreeState, parameterId, slider);
        slider.removeListener (this);
        slider.addListener (this);
        return attachment;
    };

    struct GainSlider
    {
        ParameterSliderGroup<float>& group;
        juce::Label& label;
        void (DRAXLINAudioProcessorEditor::*handler)();
        const char* parameterId;
    };
    const GainSlider gainSliders[] = {
        { leftAmpOscSliderGroup, leftAmpOscValueLabel, &DRAXLINAudioProcessorEditor::applyLeftAmpOscSliderValue, id::leftAmpOsc },
        { rightAmpOscSliderGroup, rightAmpOscValueLabel, &DRAXLINAudioProcessorEditor::applyRightAmpOscSliderValue, id::rightAmpOsc },
        { stereoAmpOscSliderGroup, stereoAmpOscValueLabel, &DRAXLINAudioProcessorEditor::applyStereoAmpOscSliderValue, id::stereoAmpOsc },
    };
    for (const auto& gain : gainSliders)
    {
        auto& slider = gain.group.slider;
        addChildComponent (slider);
        applySliderSetup (slider, { vertical, -48.0, 48.0, 1.0 });
        slider.setValue (0.0);
        slider.setDoubleClickReturnValue (true, 0.0);
        if (&gain.group == &stereoAmpOscSliderGroup)
            updateAmpSlidersPosition();
        registerSlider (slider);
        showValueLabel (gain.label);
        slider.onValueChange = [this, handler = gain.handler] { (this->*handler)(); };
        gain.group.attachment = attach (slider, gain.parameterId);
    }

    struct PanelSlider
    {
        juce::Slider& slider;
        std::unique_ptr<SliderAttachment>& attachment;
        juce::Label& label;
        void (DRAXLINAudioProcessorEditor::*handler)();
        const char* parameterId;
        double minimum, maximum, interval, initialValue;
    };
    const PanelSlider panelSliders[] = {
        { oscWindowSliderGroup.slider, oscWindowSliderGroup.attachment, oscWindowValueLabel, &DRAXLINAudioProcessorEditor::applyOscWindowSliderValue,
          id::oscWindow, 512.0, 8192.0, 512.0, 8192.0 },
        { numColumnsSliderGroup.slider, numColumnsSliderGroup.attachment, numColumnsValueLabel, &DRAXLINAudioProcessorEditor::applyNumColumnsSliderValue,
          id::numColumns, 5.0, 49.0, 2.0, 27.0 },
        { numRowsSliderGroup.slider, numRowsSliderGroup.attachment, numRowsValueLabel, &DRAXLINAudioProcessorEditor::applyNumRowsSliderValue,
          id::numRows, 10.0, 90.0, 10.0, 50.0 },
        { alphaDecaySliderGroup.slider, alphaDecaySliderGroup.attachment, alphaDecayValueLabel, &DRAXLINAudioProcessorEditor::applyAlphaDecaySliderValue,
          id::alphaDecay, 0.0, 1.0, 0.05, 0.5 },
    };
    for (const auto& panel : panelSliders)
    {
        addChildComponent (panel.slider);
        applySliderSetup (panel.slider, { horizontal, panel.minimum, panel.maximum, panel.interval });
        panel.slider.setValue (panel.initialValue);
        panel.slider.setDoubleClickReturnValue (true, panel.initialValue);
        if (&panel.slider == &oscWindowSliderGroup.slider)
            updateOscSlidersPosition();
        registerSlider (panel.slider);
        showValueLabel (panel.label);
        panel.slider.onValueChange = [this, handler = panel.handler] { (this->*handler)(); };
        panel.attachment = attach (panel.slider, panel.parameterId);
    }

    // Icon buttons of the grid panel and of the oscilloscope; the look-and-feel
    // draws their icons over the background.
    for (auto* button : { &miniSpecButton, &widthModeButton })
    {
        addChildComponent (*button);
        button->setColour (juce::TextButton::buttonColourId, buttonColour);
        button->setColour (juce::TextButton::textColourOnId, buttonColour);
        updateGridSlidersPosition();
        registerButton (*button);
    }
    for (auto* button : { &oscFilledInButton, &oscShadedButton, &oscNormalizedButton, &oscChannelSeparatedButton,
                          &oscPeakButton, &oscMidSideButton })
    {
        addChildComponent (*button);
        button->setColour (juce::TextButton::buttonColourId, buttonColour);
        button->setColour (juce::TextButton::textColourOnId, buttonColour);
        updateOscSlidersPosition();
        registerButton (*button);
    }

    // Input gain and spectral tilt of the analysis.
    addChildComponent (inputGainSlider);
    applySliderSetup (inputGainSlider, { vertical, -48.0, 48.0, 1.0 });
    inputGainSlider.setValue (0.0);
    inputGainSlider.setDoubleClickReturnValue (true, 0.0);
    updateInputGainSliderPosition();
    registerSlider (inputGainSlider);
    showValueLabel (inputGainValueLabel);
    inputGainSlider.onValueChange = [this] { applyInputGainSliderValue(); };
    inputGainAttachment = attach (inputGainSlider, id::inputGain);

    constexpr double defaultSlopeWeight = 4.5;
    addChildComponent (slopeWeightSlider);
    applySliderSetup (slopeWeightSlider, { vertical, 3.0, 6.0, 0.1 });
    slopeWeightSlider.setValue (defaultSlopeWeight);
    slopeWeightValue = static_cast<float> (defaultSlopeWeight);
    slopeWeightSlider.setDoubleClickReturnValue (true, defaultSlopeWeight);
    updateSlopeWeightSliderPosition();
    registerSlider (slopeWeightSlider);
    showValueLabel (slopeWeightValueLabel);
    slopeWeightSlider.onValueChange = [this] { applySlopeWeightSliderValue(); };
    slopeWeightAttachment = attach (slopeWeightSlider, id::slopeWeight);

    // Brightness and dynamic range have no attachment: their saved values are
    // set without a notification, so their handlers first run on a change.
    addChildComponent (brightnessFloorSlider);
    applySliderSetup (brightnessFloorSlider,
                      { vertical, 0.0, 1.0, 0.01, sidebarTextBoxWidth, sidebarTextBoxHeight });
    brightnessFloorSlider.setValue (parameters.liveReal (id::brightnessFloorSliderValue), juce::dontSendNotification);
    brightnessFloorValue = static_cast<float> (parameters.liveReal (id::brightnessFloor));
    brightnessFloorSlider.setDoubleClickReturnValue (true, 0.5);
    updateBrightnessFloorSliderPosition();
    registerSlider (brightnessFloorSlider);
    showValueLabel (brightnessFloorValueLabel);
    brightnessFloorSlider.onValueChange = [this] { applyBrightnessFloorSliderValue(); };

    constexpr double defaultDynamicRange = -8.5;
    addChildComponent (dynamicRangeSlider);
    applySliderSetup (dynamicRangeSlider,
                      { vertical, -16.0, -1.0, 0.5, sidebarTextBoxWidth, sidebarTextBoxHeight });
    const double savedDynamicRange = parameters.liveReal (id::dynamicRangeSliderValue);
    dynamicRangeSlider.setValue (savedDynamicRange, juce::dontSendNotification);
    dynamicRangeLinear = draxlin::sliders::dynamicRangeLinearFor (savedDynamicRange);
    dynamicRangeDb = draxlin::sliders::truncatedDynamicRangeDbFor (dynamicRangeLinear);
    dynamicRangeSlider.setDoubleClickReturnValue (true, defaultDynamicRange);
    updateDynamicRangeSliderPosition();
    registerSlider (dynamicRangeSlider);
    showValueLabel (dynamicRangeValueLabel);
    dynamicRangeSlider.onValueChange = [this] { applyDynamicRangeSliderValue(); };

    // The layout switch, and Reset of the settings panel.
    addAndMakeVisible (displayModeButton);
    displayModeButton.setColour (juce::TextButton::buttonColourId, buttonColour);
    displayModeButton.setColour (juce::TextButton::textColourOffId, white);
    updateSidebarDisplayButtonPosition();
    displayModeButton.addListener (this);
    displayModeButton.setLookAndFeel (this);

    addChildComponent (resetButton);
    resetButton.setColour (juce::TextButton::buttonColourId, buttonColour);
    resetButton.setColour (juce::TextButton::textColourOffId, white);
    updateSidebarDisplayButtonPosition();
    resetButton.addListener (this);
    resetButton.setLookAndFeel (this);
    resetButton.setVisible (false);

    // Hover readouts: transparent until the pointer is seen.
    for (auto* readout : { &frequencyReadoutLabel, &levelReadoutLabel, &noteReadoutLabel })
    {
        addAndMakeVisible (*readout);
        readout->setColour (juce::Label::textColourId, white);
        readout->setJustificationType (readout == &noteReadoutLabel ? juce::Justification::centredLeft
                                                                     : juce::Justification::centredRight);
        readout->setAlpha (0.0f);
        readout->setFont (valueLabelFont);
    }

    // Colour swatches of the sidebar, coloured with the saved hues.
    addChildComponent (colorOneButton);
    addChildComponent (colorTwoButton);
    updateColorButtonPositions();
    {
        constexpr float swatchCorner = 4.0f;
        juce::Path swatch;
        swatch.addRoundedRectangle (-7.0f, -7.0f, 14.0f, 14.0f, swatchCorner);
        colorOneButton.setShape (swatch, true, true, false);
        colorTwoButton.setShape (swatch, true, true, false);
    }
    colorOneButton.addListener (this);
    colorTwoButton.addListener (this);

    colorOneRgb = colourBytes (parameters, id::c1_r, id::c1_g, id::c1_b);
    colorTwoRgb = colourBytes (parameters, id::c2_r, id::c2_g, id::c2_b);
    colorOneButtonRgb = colourBytes (parameters, id::c1ButtonColor_r, id::c1ButtonColor_g, id::c1ButtonColor_b);
    colorTwoButtonRgb = colourBytes (parameters, id::c2ButtonColor_r, id::c2ButtonColor_g, id::c2ButtonColor_b);
    const auto hueOne = opaqueColour (colorOneButtonRgb);
    const auto hueTwo = opaqueColour (colorTwoButtonRgb);
    colorOneButton.setColours (hueOne, hueOne, hueOne);
    colorTwoButton.setColours (hueTwo, hueTwo, hueTwo);

    addAndMakeVisible (freezeButton);
    freezeButton.setColour (juce::TextButton::buttonColourId, buttonColour);
    freezeButton.setColour (juce::TextButton::textColourOffId, white);
    freezeButton.addListener (this);
    freezeButton.setLookAndFeel (this);
    updateFreezeButtonPosition();

    // Numeric fields: the saved values as whole numbers, which their copies
    // take again. Only the frequency fields stay shown; the others belong to
    // the settings panel.
    constexpr int fieldLeftIndent = 4;
    constexpr int fieldTopIndent = 2;
    for (const auto& entry : draxlin::numericFields())
    {
        auto& field = this->*entry.field;
        field.setLookAndFeel (this);
        addAndMakeVisible (field);
        field.setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
        field.setColour (juce::TextEditor::textColourId, white);
        field.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
        field.addListener (this);
        field.addMouseListener (&fieldPress, false);
        field.setIndents (fieldLeftIndent, fieldTopIndent);
        field.setJustification (juce::Justification::right);
        // All six fields share the caret colour of the editor's look-and-feel.
        if (&field == &minFreqField)
            juce::LookAndFeel_V4::setColour (juce::CaretComponent::caretColourId, white);

        const int saved = parameters.liveInteger (entry.parameterId);
        field.setText (juce::String (saved), false);
        // The displayed range is the whole-hertz value shown in the fields.
        // The latency's request was made above and is not made twice.
        if (entry.rangeEnd != nullptr)
            this->*entry.rangeEnd->logFrequency = std::log10 (static_cast<float> (saved));
        else if (! entry.setting->reportedToHost)
            entry.setting->take (*this, saved);
    }
    for (const auto& entry : draxlin::numericFields())
        if (entry.setting != nullptr)
            (this->*entry.field).setVisible (false);

    // Added last, so that it lies over every other child while it is shown.
    addChildComponent (presetMessage);

    // A window that opens in full screen shows the top bar's controls as every
    // later layout pass does (the pass that sized the window ran with the top
    // bar still at its initial height).
    if (topBarHeight == 0)
        adjustButtonAndTextboxPositions();
}
