#include "editor/frame/ControlLook.h"
#include "editor/frame/OptionIcons.h"
#include "editor/frame/PluginEditor.h"

// The editor is the look-and-feel of its text buttons, sliders and text
// fields. Controls that look special are recognised by address; the option
// icons take their on or off form from the editor's mirror flags, so a button's
// own toggle state never decides what it shows. Message thread only, inside the
// library's painting of the controls.

CustomLookAndFeel::~CustomLookAndFeel() = default;

// Draws nothing: the corner stays invisible but still resizes the window.
void CustomLookAndFeel::drawCornerResizer (juce::Graphics&, int, int, bool, bool) {}

void DRAXLINAudioProcessorEditor::drawButtonBackground (juce::Graphics& g, juce::Button& button,
                                                        const juce::Colour& backgroundColour,
                                                        bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    namespace look = draxlin::look;
    const int w = button.getWidth();
    const int h = button.getHeight();
    const auto bounds = look::insetBounds (w, h);

    const auto base = look::adjustedBase (backgroundColour, button.hasKeyboardFocus (true), button.isEnabled());
    const auto ends = look::buttonGradient (base, shouldDrawButtonAsHighlighted, shouldDrawButtonAsDown);
    g.setGradientFill (juce::ColourGradient (ends.top, 0.0f, bounds.getY(), ends.bottom, 0.0f, bounds.getBottom(), false));
    g.fillRoundedRectangle (bounds, look::cornerRadius);

    // The text-field outline colour on purpose: buttons and fields share one edge.
    g.setColour (button.findColour (juce::TextEditor::outlineColourId));
    g.drawRoundedRectangle (bounds, look::cornerRadius, look::outlineThickness);

    if (! paintingChildPicture)
        drawOptionIcon (g, button, shouldDrawButtonAsHighlighted, shouldDrawButtonAsDown);
}

void DRAXLINAudioProcessorEditor::drawOptionIcon (juce::Graphics& g, juce::Button& button,
                                                  bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    const int w = button.getWidth();
    const int h = button.getHeight();
    namespace icons = draxlin::icons;
    if (&button == &oscFilledInButton)
        icons::drawFilledIn (g, w, h, isOscFilledIn);
    else if (&button == &oscShadedButton)
        icons::drawShaded (g, w, h, isOscShaded);
    else if (&button == &oscNormalizedButton)
        icons::drawNormalized (g, w, h, isOscNormalized);
    else if (&button == &oscChannelSeparatedButton)
        icons::drawChannelSeparated (g, w, h, isOscChannelSeparated);
    else if (&button == &oscMidSideButton)
        icons::drawMidSide (g, w, h, isOscMidSideActive);
    else if (&button == &oscPeakButton)
        icons::drawPeak (g, w, h, isOscPeakActive, shouldDrawButtonAsDown, shouldDrawButtonAsHighlighted);
    else if (&button == &miniSpecButton)
        icons::drawMiniSpec (g, w, h);
    else if (&button == &widthModeButton)
        icons::drawWidthMode (g, w, h, widthModeActive);
}

void DRAXLINAudioProcessorEditor::fillTextEditorBackground (juce::Graphics& g, int, int, juce::TextEditor& field)
{
    const bool focused = field.hasKeyboardFocus (true);
    g.setColour (draxlin::look::textFieldBackground (field.findColour (juce::TextEditor::backgroundColourId),
                                                     focused && ! field.isReadOnly(), focused, field.isEnabled()));
    g.fillRoundedRectangle (draxlin::look::insetBounds (field.getWidth(), field.getHeight()),
                            draxlin::look::cornerRadius);
}

void DRAXLINAudioProcessorEditor::drawTextEditorOutline (juce::Graphics& g, int, int, juce::TextEditor& field)
{
    if (! field.isEnabled())
        return;

    const bool focusedAndEditable = field.hasKeyboardFocus (true) && ! field.isReadOnly();
    g.setColour (field.findColour (focusedAndEditable ? juce::TextEditor::focusedOutlineColourId
                                                      : juce::TextEditor::outlineColourId));
    g.drawRoundedRectangle (draxlin::look::insetBounds (field.getWidth(), field.getHeight()),
                            draxlin::look::cornerRadius, draxlin::look::outlineThickness);
}

// Only a thumb marker: no track and no background.
void DRAXLINAudioProcessorEditor::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height,
                                                    float sliderPos, float minSliderPos, float maxSliderPos,
                                                    juce::Slider::SliderStyle style, juce::Slider& slider)
{
    // No slider of the editor uses a bar or a two- or three-value style.
    if (slider.isBar() || slider.isTwoValue() || slider.isThreeValue())
    {
        LookAndFeel_V4::drawLinearSlider (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos, style, slider);
        return;
    }

    const bool horizontal = slider.isHorizontal();
    const float kx = horizontal ? sliderPos : static_cast<float> (x) + 0.5f * static_cast<float> (width);
    const float ky = horizontal ? static_cast<float> (y) + 0.5f * static_cast<float> (height) : sliderPos;
    constexpr float dot = 6.0f;

    if (horizontal)
    {
        // The dot sits 3 px left of and above the thumb point.
        g.setColour (juce::Colours::white);
        g.fillEllipse (kx - dot, ky - dot, dot, dot);
        return;
    }

    const auto colourOne = juce::Colour (colorOneRgb[0], colorOneRgb[1], colorOneRgb[2]);
    const auto colourTwo = juce::Colour (colorTwoRgb[0], colorTwoRgb[1], colorTwoRgb[2]);
    auto thumbDot = [&] (juce::Colour colour)
    {
        g.setColour (colour);
        g.fillEllipse (kx - 0.5f * dot, ky - 0.5f * dot, dot, dot);
    };
    auto thumbTriangle = [&] (juce::Point<float> a, juce::Point<float> b, juce::Point<float> c)
    {
        constexpr float cornerRadius = 2.0f;
        juce::Path arrow;
        arrow.addTriangle (a, b, c);
        g.setColour (juce::Colours::lightgrey);
        g.fillPath (arrow.createPathWithRoundedCorners (cornerRadius));
    };

    if (&slider == &leftAmpOscSliderGroup.slider)
        thumbDot (colourOne);
    else if (&slider == &rightAmpOscSliderGroup.slider)
        thumbDot (colourTwo);
    else if (&slider == &stereoAmpOscSliderGroup.slider)
        thumbDot (colourOne.interpolatedWith (colourTwo, 0.5f));
    else if (&slider == &shadeSliderLeft)
        thumbTriangle ({ kx - 0.75f, ky - 5.0f }, { kx - 0.75f, ky + 5.0f }, { kx + 5.25f, ky });
    else if (&slider == &shadeSliderRight)
        thumbTriangle ({ kx + 2.0f, ky - 5.0f }, { kx + 2.0f, ky + 5.0f }, { kx - 4.0f, ky });
    else
    {
        constexpr float barWidth = 20.0f;
        constexpr float barHeight = 3.0f;
        constexpr float barCorner = 1.5f;
        g.setColour (juce::Colours::lightgrey);
        g.fillRoundedRectangle (kx - 0.5f * barWidth, ky - 0.5f * barHeight, barWidth, barHeight, barCorner);
    }
}

juce::Font DRAXLINAudioProcessorEditor::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    return juce::Font (draxlin::look::textButtonFontHeight (buttonHeight));
}

void DRAXLINAudioProcessorEditor::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    // A button too low or too narrow for text keeps its background and icon.
    const auto area = draxlin::look::buttonTextArea (button.getWidth(), button.getHeight());
    if (! area.has_value())
        return;

    g.setFont (getTextButtonFont (button, button.getHeight()));
    // Not dimmed when disabled: the colour is used with the alpha it has.
    g.setColour (button.findColour (button.getToggleState() ? juce::TextButton::textColourOnId
                                                            : juce::TextButton::textColourOffId));
    constexpr int maximumLines = 2;
    g.drawFittedText (button.getButtonText(), *area, juce::Justification::centred, maximumLines);
}
