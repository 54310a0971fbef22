#include "editor/controls/ColorPickerMath.h"
#include "editor/controls/SliderValueMath.h"
#include "editor/frame/PlatformSeam.h"
#include "editor/frame/PluginEditor.h"
#include "processor/ParameterIds.h"

#include <iostream>

namespace
{
// Range and step of a slider, and the coarser step while Shift is held.
struct SliderSteps
{
    double minimum, maximum, step, shiftStep;
};

constexpr SliderSteps columnSteps { 5.0, 49.0, 2.0, 2.0 };
constexpr SliderSteps rowSteps { 10.0, 90.0, 10.0, 10.0 };
constexpr SliderSteps decaySteps { 0.0, 1.0, 0.05, 0.05 };
constexpr SliderSteps oscWindowSteps { 512.0, 8192.0, 512.0, 512.0 };
constexpr SliderSteps gainSteps { -48.0, 48.0, 1.0, 1.0 };
constexpr SliderSteps inputGainSteps { -48.0, 48.0, 1.0, 3.0 };
constexpr SliderSteps slopeSteps { 3.0, 6.0, 0.1, 0.5 };
constexpr SliderSteps brightnessSteps { 0.0, 1.0, draxlin::sliders::brightnessFloorStep,
                                        draxlin::sliders::brightnessFloorShiftStep };
constexpr SliderSteps dynamicRangeSteps { -16.0, -1.0, draxlin::sliders::dynamicRangeStep,
                                          draxlin::sliders::dynamicRangeShiftStep };

// Re-applying the range snaps the value to the step of the current Shift
// state without another notification, so every change ends on that grid and
// the attachment and the slider's own handler, which run next, see it there.
void applySteps (juce::Slider& slider, const SliderSteps& steps, bool shift)
{
    slider.setRange (steps.minimum, steps.maximum, shift ? steps.shiftStep : steps.step);
}

// The parameters and controls of one of the two display colours.
struct ColorTarget
{
    std::vector<juce::uint8> DRAXLINAudioProcessorEditor::*buttonRgb; // the pure hue
    std::vector<juce::uint8> DRAXLINAudioProcessorEditor::*rgb;       // the hue at its shade, as drawn
    juce::ShapeButton DRAXLINAudioProcessorEditor::*button;
    const char* huePositionId;
    const char* shadePositionId;
    std::array<const char*, 3> buttonRgbIds;
    std::array<const char*, 3> rgbIds;
};

using Editor = DRAXLINAudioProcessorEditor;
namespace id = draxlin::paramId;

const ColorTarget colorOneTarget { &Editor::colorOneButtonRgb, &Editor::colorOneRgb, &Editor::colorOneButton,
                                   id::lastSliderPositionColorOne, id::lastBRGBWSliderPositionColorOne,
                                   { id::c1ButtonColor_r, id::c1ButtonColor_g, id::c1ButtonColor_b },
                                   { id::c1_r, id::c1_g, id::c1_b } };
const ColorTarget colorTwoTarget { &Editor::colorTwoButtonRgb, &Editor::colorTwoRgb, &Editor::colorTwoButton,
                                   id::lastSliderPositionColorTwo, id::lastBRGBWSliderPositionColorTwo,
                                   { id::c2ButtonColor_r, id::c2ButtonColor_g, id::c2ButtonColor_b },
                                   { id::c2_r, id::c2_g, id::c2_b } };

// The colour that the open picker edits; none until a colour button opened it.
const ColorTarget* selectedColor (const Editor& e)
{
    if (e.selectedColorButton == &e.colorOneButton)
        return &colorOneTarget;
    if (e.selectedColorButton == &e.colorTwoButton)
        return &colorTwoTarget;
    return nullptr;
}

void storeRgb (Editor& e, std::vector<juce::uint8>& rgb, const std::array<const char*, 3>& ids, juce::Colour colour)
{
    rgb = { colour.getRed(), colour.getGreen(), colour.getBlue() };
    for (size_t i = 0; i < ids.size(); ++i)
        e.audioProcessor.parameters.set (ids[i], static_cast<int> (rgb[i]));
}

// Both forms of a colour from its hue: the pure hue for the button and the
// level bars, the hue at the picker's shade for drawing.
void storeColor (Editor& e, const ColorTarget& target, juce::Colour hue)
{
    storeRgb (e, e.*target.buttonRgb, target.buttonRgbIds, hue);
    const auto shaded = draxlin::picker::shadeOf (hue, e.shadeSliderLeft.getValue());
    storeRgb (e, e.*target.rgb, target.rgbIds, shaded);
}

// The button shows its hue whatever the pointer does.
void colourButton (Editor& e, const ColorTarget& target)
{
    const auto& rgb = e.*target.buttonRgb;
    const juce::Colour hue (rgb[0], rgb[1], rgb[2]);
    (e.*target.button).setColours (hue, hue, hue);
    e.repaint();
}

// Snaps a picker slider to its grid; the change comes back through the
// notification, finds the value on the grid and changes nothing more.
void snapPickerSlider (juce::Slider& slider, bool shift)
{
    const auto step = draxlin::picker::snapStep (slider.getMinimum(), slider.getMaximum(), shift, slider.getHeight());
    slider.setValue (draxlin::picker::snapToGrid (slider.getValue(), slider.getMinimum(), step),
                     juce::sendNotificationAsync);
}
} // namespace

// Value changes of every slider: steps, the colour picker and the brightness
// and dynamic-range mirrors. Runs before the slider's attachment and its
// onValueChange handler.
void DRAXLINAudioProcessorEditor::sliderValueChanged (juce::Slider* slider)
{
    const draxlin::PersonEdits::SliderChange change (personEdits, *slider);
    using namespace draxlin::sliders;
    const bool shift = draxlin::platform().isShiftDown();
    const auto& parameters = audioProcessor.parameters;

    const std::pair<juce::Slider*, const SliderSteps*> steppedOnly[] = {
        { &numColumnsSliderGroup.slider, &columnSteps },
        { &numRowsSliderGroup.slider, &rowSteps },
        { &alphaDecaySliderGroup.slider, &decaySteps },
        { &oscWindowSliderGroup.slider, &oscWindowSteps },
        { &leftAmpOscSliderGroup.slider, &gainSteps },
        { &stereoAmpOscSliderGroup.slider, &gainSteps },
        { &rightAmpOscSliderGroup.slider, &gainSteps },
        { &inputGainSlider, &inputGainSteps },
        { &slopeWeightSlider, &slopeSteps },
    };
    for (const auto& [stepped, steps] : steppedOnly)
    {
        if (slider == stepped)
        {
            applySteps (*stepped, *steps, shift);
            return;
        }
    }

    if (slider == &brightnessFloorSlider)
    {
        brightnessFloorValue = static_cast<float> (brightnessFloorSlider.getValue());
        updateGradientCache();
        applySteps (brightnessFloorSlider, brightnessSteps, shift);
        const double stepped = brightnessFloorSlider.getValue();
        parameters.set (id::brightnessFloorSliderValue, stepped);
        parameters.set (id::brightnessFloor, stepped);
    }
    else if (slider == &dynamicRangeSlider)
    {
        dynamicRangeLinear = dynamicRangeLinearFor (dynamicRangeSlider.getValue());
        dynamicRangeDb = truncatedDynamicRangeDbFor (dynamicRangeLinear);
        updateGradientCache();
        applySteps (dynamicRangeSlider, dynamicRangeSteps, shift);
        parameters.set (id::dynamicRangeSliderValue, dynamicRangeSlider.getValue());
        parameters.set (id::dynamicRange, static_cast<double> (dynamicRangeLinear));
        parameters.set (id::dynamicRangeDB, static_cast<double> (dynamicRangeDb));
    }
    else if (slider == &shadeSliderLeft || slider == &shadeSliderRight)
    {
        // The two shade sliders are twins: the other one follows.
        auto& twin = slider == &shadeSliderLeft ? shadeSliderRight : shadeSliderLeft;
        snapPickerSlider (*slider, shift);
        twin.setValue (slider->getValue(), juce::sendNotificationAsync);

        if (const auto* target = selectedColor (*this))
        {
            const double huePosition = parameters.stored (target->huePositionId);
            storeColor (*this, *target, draxlin::picker::hueAt (huePosition));
            parameters.set (target->shadePositionId, shadeSliderLeft.getValue());
            colourButton (*this, *target);
        }
        updateGradientCache();
    }
    else if (slider == &hueSlider)
    {
        snapPickerSlider (hueSlider, shift);
        const double huePosition = hueSlider.getValue();
        const auto* target = selectedColor (*this);
        if (target != nullptr)
            parameters.set (target->huePositionId, huePosition);

        const auto hue = draxlin::picker::hueAt (huePosition);
        std::cout << draxlin::picker::hueConsoleLine (hue) << std::endl;

        if (target != nullptr)
        {
            storeColor (*this, *target, hue);
            colourButton (*this, *target);
        }
        updateGradientCache();
    }
}

// A person moves a slider only inside the slider's drag notifications: a drag,
// a wheel step or a double-click on it. Values that the window or the host set
// (a restore, a preset, automation through an attachment) come without them.
void DRAXLINAudioProcessorEditor::sliderDragStarted (juce::Slider* slider)
{
    personEdits.sliderDragStarted (*slider);
}

void DRAXLINAudioProcessorEditor::sliderDragEnded (juce::Slider* slider)
{
    personEdits.sliderDragEnded (*slider);
}
