#include "editor/frame/PluginEditor.h"

CustomLookAndFeel::~CustomLookAndFeel() = default;

// Draws nothing: the corner stays invisible but still resizes the window.
void CustomLookAndFeel::drawCornerResizer (juce::Graphics&, int, int, bool, bool) {}

void DRAXLINAudioProcessorEditor::drawButtonBackground (juce::Graphics& g, juce::Button& button,
                                                        const juce::Colour& backgroundColour,
                                                        bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    LookAndFeel_V4::drawButtonBackground (g, button, backgroundColour, shouldDrawButtonAsHighlighted,
                                          shouldDrawButtonAsDown);
}

void DRAXLINAudioProcessorEditor::fillTextEditorBackground (juce::Graphics& g, int width, int height,
                                                            juce::TextEditor& field)
{
    LookAndFeel_V4::fillTextEditorBackground (g, width, height, field);
}

void DRAXLINAudioProcessorEditor::drawTextEditorOutline (juce::Graphics& g, int width, int height,
                                                         juce::TextEditor& field)
{
    LookAndFeel_V4::drawTextEditorOutline (g, width, height, field);
}

void DRAXLINAudioProcessorEditor::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height,
                                                    float sliderPos, float minSliderPos, float maxSliderPos,
                                                    juce::Slider::SliderStyle style, juce::Slider& slider)
{
    LookAndFeel_V4::drawLinearSlider (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos, style, slider);
}

juce::Font DRAXLINAudioProcessorEditor::getTextButtonFont (juce::TextButton& button, int buttonHeight)
{
    return LookAndFeel_V4::getTextButtonFont (button, buttonHeight);
}

void DRAXLINAudioProcessorEditor::drawButtonText (juce::Graphics& g, juce::TextButton& button,
                                                  bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    LookAndFeel_V4::drawButtonText (g, button, shouldDrawButtonAsHighlighted, shouldDrawButtonAsDown);
}
