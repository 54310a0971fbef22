/*
 * Tests what the editor sets up when it opens. A test that needs saved settings closes the editor,
 * writes parameters, opens a new editor with reopenCapturingStdout and then reads the new editor's
 * fields, the processor's members, the controls' visibility, bounds and text, their look-and-feel
 * and their slider ranges. Some tests pump the message loop before checking, so that the sliders'
 * asynchronous notifications have arrived and any change they make is visible. The other tests
 * inspect the editor as the fixture first opened it, with every parameter at its default.
 */
#include "tests/editor_construction/ConstructionFixture.h"

#include <cmath>

using draxlin::test::ConstructionFixture;

namespace
{
// Adds nothing to the fixture; the tests call its helpers and reach its editor and processor
// directly.
class Opening : public ConstructionFixture
{
};
} // namespace

// Every label switch, label alpha and mode parameter is set to the opposite of its default before
// the editor is built. The test then checks that opening writes none of them back, copies none of
// them into the editor, and does not touch the processor's headphone flag.
TEST_F (Opening, LeavesTheHeadphoneFlagAndTheLabelSwitchesAlone)
{
    struct Switch
    {
        const char* id;
        double value; // the opposite of each default
    };
    const Switch switches[] = {
        { "frequencyLabels", 0.0 },          { "lcrLabels", 1.0 },
        { "gridLines", 1.0 },                { "oscGridLines", 1.0 },
        { "targetFrequencyLabelsAlpha", 1.0 }, { "currentFrequencyLabelsAlpha", 0.25 },
        { "targetLCRLabelsAlpha", 0.0 },     { "currentLCRLabelsAlpha", 0.75 },
        { "targetGridLinesAlpha", 0.0 },     { "currentGridLinesAlpha", 0.5 },
        { "targetOscGridLinesAlpha", 0.0 },  { "currentOscGridLinesAlpha", 0.5 },
        { "lcrActive", 0.0 },                { "headphoneModeActive", 0.0 },
    };
    // The lambda runs after the old editor is closed and before the new one is opened, so the
    // constructor sees these values.
    reopenCapturingStdout ([&] {
        for (const auto& s : switches)
            setParameter (s.id, s.value);
        processor->headphoneMode = false;
    });
    // Pumping lets the new sliders' pending notifications run, so a handler that changed the flag
    // would be caught here and not missed.
    pumpMessages();
    EXPECT_FALSE (processor->headphoneMode.load());

    // The processor flag is now the reverse of the parameter, which is still 0. A copy of the
    // parameter would turn it false, so this check tells "left alone" apart from "copied", which
    // the first check cannot do.
    closeEditor();
    processor->headphoneMode = true;
    openEditor();
    pumpMessages();
    EXPECT_TRUE (processor->headphoneMode.load()) << "opening does not copy the parameter either";

    // The parameters still hold the values written before opening, so neither the constructor nor
    // the pumped handlers overwrote them.
    for (const auto& s : switches)
        EXPECT_NEAR (doubleParameter (s.id), s.value, 1e-6) << s.id;

    // The editor's copies keep their initial values.
    auto& e = editor();
    // For example, lcrLabels was saved as 1.0 and lcrActive as 0.0, yet the editor still reports
    // false and 1.
    EXPECT_FALSE (e.lcrLabelsEnabled);
    EXPECT_EQ (e.lcrActive, 1);
    EXPECT_FLOAT_EQ (e.frequencyLabelsAlpha, 1.0f);
    EXPECT_FLOAT_EQ (e.lcrLabelsAlpha, 0.0f);
    EXPECT_FLOAT_EQ (e.gridLinesAlpha, 0.0f);
    EXPECT_FLOAT_EQ (e.oscGridLinesAlpha, 0.0f);
    EXPECT_FALSE (e.frequencyLabelsFading || e.lcrLabelsFading || e.gridLinesFading || e.oscGridLinesFading);
}

// One reopen with many saved settings. The test checks each one in the editor member, processor
// member or text field that shows it, and checks the colour swatches.
TEST_F (Opening, TakesTheSavedSettingsIntoTheEditorAndTheProcessor)
{
    reopenCapturingStdout ([this] {
        setParameter ("isMiniSpecActive", false);
        setParameter ("widthModeActive", true);
        setParameter ("isOscFilledIn", true);
        setParameter ("isOscNormalized", true);
        setParameter ("isOscMidSideActive", true);
        // Each of these four numbers is checked twice below: in the member that uses it and in the
        // text of its field.
        setParameter ("bufferSpeed", 12);
        setParameter ("masterTuning", 432);
        setParameter ("maxWidthPixel", 40);
        setParameter ("latencySamples", 4096);
        setParameter ("monoButton", true);
        setParameter ("resetInitColorSlider", true);
        // The fractions are dropped, not rounded: 20.7 would round to 21, but the field shows "20"
        // and the log uses 20.
        setParameter ("minFreq", 20.7);
        setParameter ("maxFreq", 15000.4);
        setParameter ("c1_r", 10);
        setParameter ("c1_g", 20);
        setParameter ("c1_b", 30);
        // Only the second button colour follows these parameters. colorTwoRgb stays {255, 0, 0},
        // while colorTwoButtonRgb becomes {0, 0, 255}.
        setParameter ("c2ButtonColor_r", 0);
        setParameter ("c2ButtonColor_g", 0);
        setParameter ("c2ButtonColor_b", 255);
    });
    auto& e = editor();
    auto& p = *processor;

    // isOscShaded, isOscChannelSeparated and isOscPeakActive were not written and must stay false.
    // This shows that setting the neighbouring flags does not switch them on.
    EXPECT_FALSE (e.isMiniSpecActive);
    EXPECT_TRUE (e.widthModeActive);
    EXPECT_TRUE (e.isOscFilledIn);
    EXPECT_FALSE (e.isOscShaded);
    EXPECT_TRUE (e.isOscNormalized);
    EXPECT_FALSE (e.isOscChannelSeparated);
    EXPECT_FALSE (e.isOscPeakActive);
    EXPECT_TRUE (e.isOscMidSideActive);
    EXPECT_EQ (e.bufferSpeed, 12);
    EXPECT_EQ (p.masterTuningHz, 432);
    EXPECT_EQ (e.maxWidthPixel, 40);
    EXPECT_EQ (p.requestedLatency.load(), 4096);
    EXPECT_EQ (p.getLatencySamples(), 4096) << "the host is told the saved latency as the window opens";
    EXPECT_TRUE (p.monoActive.load());
    EXPECT_TRUE (e.resetInitColorSlider);

    // The frequency range as whole hertz, in the fields and in the analysis.
    EXPECT_EQ (e.minFreqField.getText(), "20");
    EXPECT_EQ (e.maxFreqField.getText(), "15000");
    // Both bounds are compared against the log of the whole-hertz value, so the dropped fraction
    // never reaches the analysis.
    EXPECT_FLOAT_EQ (e.logMinFrequency, std::log10 (20.0f));
    EXPECT_FLOAT_EQ (e.logMaxFrequency, std::log10 (15000.0f));
    EXPECT_EQ (e.bufferSpeedField.getText(), "12");
    EXPECT_EQ (e.masterTuningField.getText(), "432");
    EXPECT_EQ (e.maxWidthPixelField.getText(), "40");
    EXPECT_EQ (e.latencyField.getText(), "4096");

    EXPECT_EQ (e.colorOneRgb, (std::vector<juce::uint8> { 10, 20, 30 }));
    EXPECT_EQ (e.colorTwoRgb, (std::vector<juce::uint8> { 255, 0, 0 }));
    // colorOneButtonRgb is {255, 0, 255} although no button-colour parameter for colour one was
    // written above.
    EXPECT_EQ (e.colorOneButtonRgb, (std::vector<juce::uint8> { 255, 0, 255 }));
    EXPECT_EQ (e.colorTwoButtonRgb, (std::vector<juce::uint8> { 0, 0, 255 }));

    // The swatches show the pure hues, and do not change when hovered or pressed.
    auto swatchCentre = [] (juce::ShapeButton& swatch, bool over, bool down)
    {
        juce::Image image (juce::Image::ARGB, swatch.getWidth(), swatch.getHeight(), true);
        juce::Graphics g (image);
        swatch.paintButton (g, over, down);
        return image.getPixelAt (swatch.getWidth() / 2, swatch.getHeight() / 2);
    };
    // The first pass paints at rest. The second passes true for both hover and press, so equal
    // results show that neither state alters the hue.
    for (const bool over : { false, true })
    {
        EXPECT_EQ (swatchCentre (e.colorOneButton, over, over), juce::Colour (255, 0, 255));
        EXPECT_EQ (swatchCentre (e.colorTwoButton, over, over), juce::Colour (0, 0, 255));
    }
}

TEST_F (Opening, HiddenRmsTextsStartTransparent)
{
    // With the default setting both alphas start at 1. This baseline shows that the zeros below
    // come from the saved "showRMS_TextValues", not from a fixed start value.
    EXPECT_FLOAT_EQ (editor().rmsTextAlpha, 1.0f);
    EXPECT_FLOAT_EQ (editor().rmsBoxAlpha, 1.0f);

    reopenCapturingStdout ([this] { setParameter ("showRMS_TextValues", false); });
    auto& e = editor();
    EXPECT_FALSE (e.showRmsTextValues);
    // Every fade value and the hover counter and latch start at zero, so hidden texts do not flash
    // in on the first frame.
    EXPECT_FLOAT_EQ (e.rmsTextAlpha, 0.0f);
    EXPECT_FLOAT_EQ (e.rmsBoxAlpha, 0.0f);
    EXPECT_FLOAT_EQ (e.showRmsHoverAlpha, 0.0f);
    EXPECT_FLOAT_EQ (e.showRmsPupilAlpha, 0.0f);
    EXPECT_EQ (e.showRmsHoverFrames, 0);
    EXPECT_FALSE (e.showRmsHoverLatched);
}

// What a new instance shows: the wide layout, its top bar at 714 px, every
// sidebar and panel control hidden, the value and readout labels transparent.
TEST_F (Opening, DefaultWindowShowsTheWideLayout)
{
    auto& e = editor();
    const std::pair<const char*, juce::Component*> shown[] = {
        { "minFreqField", &e.minFreqField },       { "maxFreqField", &e.maxFreqField },
        { "monoToggleButton", &e.monoToggleButton }, { "freezeButton", &e.freezeButton },
        { "displayModeButton", &e.displayModeButton }, { "settingsButton", &e.settingsButton },
        { "labelPositionButton", &e.labelPositionButton }, { "frequencyReadoutLabel", &e.frequencyReadoutLabel },
        { "levelReadoutLabel", &e.levelReadoutLabel }, { "noteReadoutLabel", &e.noteReadoutLabel },
        { "colorPickerLabel", &e.colorPickerLabel },
    };
    const std::pair<const char*, juce::Component*> hidden[] = {
        { "bufferSpeedField", &e.bufferSpeedField },   { "masterTuningField", &e.masterTuningField },
        { "maxWidthPixelField", &e.maxWidthPixelField }, { "latencyField", &e.latencyField },
        { "loadPresetButton", &e.loadPresetButton },   { "savePresetButton", &e.savePresetButton },
        { "resetButton", &e.resetButton },             { "exitFullscreenButton", &e.exitFullscreenButton },
        { "miniSpecButton", &e.miniSpecButton },       { "widthModeButton", &e.widthModeButton },
        { "oscFilledInButton", &e.oscFilledInButton }, { "oscMidSideButton", &e.oscMidSideButton },
        { "colorOneButton", &e.colorOneButton },       { "colorTwoButton", &e.colorTwoButton },
        { "hueSlider", &e.hueSlider },                 { "shadeSliderLeft", &e.shadeSliderLeft },
        { "shadeSliderRight", &e.shadeSliderRight },   { "brightnessFloorSlider", &e.brightnessFloorSlider },
        { "dynamicRangeSlider", &e.dynamicRangeSlider }, { "inputGainSlider", &e.inputGainSlider },
        { "slopeWeightSlider", &e.slopeWeightSlider }, { "numColumns", &e.numColumnsSliderGroup.slider },
        { "numRows", &e.numRowsSliderGroup.slider },   { "alphaDecay", &e.alphaDecaySliderGroup.slider },
        { "oscWindow", &e.oscWindowSliderGroup.slider }, { "leftAmpOsc", &e.leftAmpOscSliderGroup.slider },
        { "rightAmpOsc", &e.rightAmpOscSliderGroup.slider }, { "stereoAmpOsc", &e.stereoAmpOscSliderGroup.slider },
    };
    // Shown and hidden controls alike must be children of the editor. Hidden ones are added and
    // made invisible, not left out, so later code only needs to toggle visibility.
    for (const auto& [name, control] : shown)
    {
        EXPECT_TRUE (control->isVisible()) << name;
        EXPECT_EQ (control->getParentComponent(), &e) << name;
    }
    for (const auto& [name, control] : hidden)
    {
        EXPECT_FALSE (control->isVisible()) << name;
        EXPECT_EQ (control->getParentComponent(), &e) << name;
    }

    // The top bar at 714 px: five 80 px columns from x 239.
    EXPECT_EQ (e.minFreqField.getBounds(), juce::Rectangle<int> (239, 10, 80, 20));
    // The columns are 90 px apart, 80 px wide plus a 10 px gap: 239 + 4 × 90 = 599 for the fifth
    // column.
    EXPECT_EQ (e.displayModeButton.getBounds(), juce::Rectangle<int> (599, 10, 80, 20));
    EXPECT_EQ (e.settingsButton.getBounds(), juce::Rectangle<int> (689, 11, 18, 18));
    EXPECT_EQ (e.labelPositionButton.getBounds(), juce::Rectangle<int> (688, 66, 18, 18));
    EXPECT_EQ (e.monoToggleButton.getButtonText(), "Mono");
    EXPECT_EQ (e.freezeButton.getButtonText(), "Freeze");
    EXPECT_EQ (e.displayModeButton.getButtonText(), "Widescreen");
    EXPECT_EQ (e.loadPresetButton.getButtonText(), "Load");
    EXPECT_EQ (e.savePresetButton.getButtonText(), "Save");
    EXPECT_EQ (e.resetButton.getButtonText(), "Reset");

    // Readout and value labels start fully transparent, so nothing shows before the first reading
    // or slider move.
    for (auto* label : { &e.frequencyReadoutLabel, &e.levelReadoutLabel, &e.noteReadoutLabel, &e.colorPickerLabel,
                         &e.numColumnsValueLabel, &e.dynamicRangeValueLabel, &e.stereoAmpOscValueLabel })
        EXPECT_EQ (label->getAlpha(), 0.0f);
    EXPECT_EQ (e.noteReadoutLabel.getJustificationType(), juce::Justification::centredLeft);
    EXPECT_EQ (e.levelReadoutLabel.getJustificationType(), juce::Justification::centredRight);
    EXPECT_EQ (e.levelReadoutLabel.findColour (juce::Label::textColourId), juce::Colours::white);
    EXPECT_TRUE (e.levelReadoutLabel.getFont().isBold());
    EXPECT_FLOAT_EQ (e.levelReadoutLabel.getFont().getHeight(), 15.0f);
}

TEST_F (Opening, ControlsCarryTheirLookAndTheirListeners)
{
    auto& e = editor();
    // The editor is itself a look-and-feel. The listed controls are set to use it directly, while
    // the editor component uses customLookAndFeel, which the controls not set explicitly inherit.
    juce::LookAndFeel* own = &e;

    for (juce::Component* control : std::initializer_list<juce::Component*> { &e.monoToggleButton, &e.freezeButton,
             &e.loadPresetButton, &e.savePresetButton, &e.displayModeButton, &e.resetButton, &e.miniSpecButton,
             &e.widthModeButton, &e.oscPeakButton, &e.hueSlider, &e.shadeSliderLeft, &e.inputGainSlider,
             &e.dynamicRangeSlider, &e.numRowsSliderGroup.slider, &e.minFreqField, &e.latencyField })
        EXPECT_EQ (&control->getLookAndFeel(), own) << control->getName();

    // Labels and shape buttons inherit the editor component's own look-and-feel.
    EXPECT_EQ (&e.getLookAndFeel(), e.customLookAndFeel.get());
    EXPECT_EQ (&e.settingsButton.getLookAndFeel(), e.customLookAndFeel.get());
    EXPECT_EQ (&e.levelReadoutLabel.getLookAndFeel(), e.customLookAndFeel.get());

    // Text buttons carry a colour with no alpha: the look-and-feel draws them.
    EXPECT_EQ (e.freezeButton.findColour (juce::TextButton::buttonColourId), juce::Colour (0x00282828));
    EXPECT_EQ (e.freezeButton.findColour (juce::TextButton::textColourOffId), juce::Colours::white);
    // The peak button's "on" text colour has zero alpha, so no text is drawn over its icon when
    // toggled.
    EXPECT_EQ (e.oscPeakButton.findColour (juce::TextButton::textColourOnId), juce::Colour (0x00282828));

    // Numeric fields.
    for (auto* field : { &e.minFreqField, &e.maxFreqField, &e.bufferSpeedField, &e.masterTuningField,
                         &e.maxWidthPixelField, &e.latencyField })
    {
        EXPECT_EQ (field->getJustificationType(), juce::Justification::right);
        EXPECT_EQ (field->getLeftIndent(), 4);
        EXPECT_EQ (field->getTopIndent(), 2);
        EXPECT_EQ (field->findColour (juce::TextEditor::backgroundColourId), juce::Colours::transparentBlack);
        EXPECT_EQ (field->findColour (juce::TextEditor::textColourId), juce::Colours::white);
        // Every numeric field shows the up-down resize cursor in place of the text cursor.
        EXPECT_EQ (field->getMouseCursor(), juce::MouseCursor (juce::MouseCursor::UpDownResizeCursor));
    }
    EXPECT_EQ (e.minFreqField.findColour (juce::CaretComponent::caretColourId), juce::Colours::white);
}

TEST_F (Opening, SlidersHaveTheirRangesAndDoubleClickValues)
{
    auto& e = editor();
    struct Case
    {
        const char* name;
        juce::Slider& slider;
        double minimum, maximum, interval, doubleClick;
        bool vertical;
    };
    // For the sliders that keep the constructor's settings, the double-click value lies midway in
    // the range: (-16 + -1) / 2 = -8.5, and (0 + 1) / 2 = 0.5.
    const Case cases[] = {
        // Attached sliders take the parameter's range and default.
        { "numColumns", e.numColumnsSliderGroup.slider, 5, 49, 0, 27, false },
        { "numRows", e.numRowsSliderGroup.slider, 10, 90, 0, 50, false },
        { "alphaDecay", e.alphaDecaySliderGroup.slider, 0, 1, 0, 0.5, false },
        { "oscWindow", e.oscWindowSliderGroup.slider, 512, 8192, 0, 8192, false },
        { "leftAmpOsc", e.leftAmpOscSliderGroup.slider, -48, 48, 0, 0, true },
        { "inputGain", e.inputGainSlider, -48, 48, 0, 0, true },
        { "slopeWeight", e.slopeWeightSlider, 3, 6, 0, 4.5, true },
        // The others keep the constructor's.
        { "brightnessFloor", e.brightnessFloorSlider, 0, 1, 0.01, 0.5, true },
        { "dynamicRange", e.dynamicRangeSlider, -16, -1, 0.5, -8.5, true },
        { "shadeSliderLeft", e.shadeSliderLeft, 0, 1, 0, 0.5, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_DOUBLE_EQ (c.slider.getMinimum(), c.minimum);
        EXPECT_DOUBLE_EQ (c.slider.getMaximum(), c.maximum);
        EXPECT_NEAR (c.slider.getInterval(), c.interval, 1e-9);
        // Every slider in the table returns to a value on double-click and has no text box. The
        // hue slider is the one checked without a double-click value.
        EXPECT_TRUE (c.slider.isDoubleClickReturnEnabled());
        EXPECT_DOUBLE_EQ (c.slider.getDoubleClickReturnValue(), c.doubleClick);
        EXPECT_EQ (c.slider.isVertical(), c.vertical);
        EXPECT_EQ (c.slider.getTextBoxPosition(), juce::Slider::NoTextBox);
    }
    EXPECT_FALSE (e.hueSlider.isDoubleClickReturnEnabled());
}

TEST_F (Opening, FullScreenShowsTheExitCrossAndNoTopBarControls)
{
    // A top bar of 0 selects the full-screen state, and the saved width of 800 sets where the exit
    // cross sits.
    reopenCapturingStdout ([this] {
        setParameter ("topBar", 0);
        setParameter ("guiWidthState", 800);
    });
    auto& e = editor();
    EXPECT_EQ (e.topBarHeight, 0);
    EXPECT_TRUE (e.exitFullscreenButton.isVisible());
    // The cross is 20 px square and 5 px in from the top-right corner: 800 − 20 − 5 = 775.
    EXPECT_EQ (e.exitFullscreenButton.getBounds(), juce::Rectangle<int> (775, 5, 20, 20));
    EXPECT_FALSE (e.settingsButton.isVisible());
    EXPECT_FALSE (e.labelPositionButton.isVisible());
    // With no top bar, its frequency fields and buttons are all hidden, as are the settings and
    // label-position buttons checked above.
    for (auto* control : std::initializer_list<juce::Component*> { &e.minFreqField, &e.maxFreqField,
                                                                    &e.monoToggleButton, &e.freezeButton,
                                                                    &e.displayModeButton })
        EXPECT_FALSE (control->isVisible());
}
