#include "editor/controls/SliderValueMath.h"
#include "editor/frame/PlatformSeam.h"
#include "editor/frame/PluginEditor.h"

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
} // namespace

// Value changes of every slider: steps, the colour picker and the brightness
// and dynamic-range mirrors. Runs before the slider's attachment and its
// onValueChange handler.
void DRAXLINAudioProcessorEditor::sliderValueChanged (juce::Slider* slider)
{
    using namespace draxlin::sliders;
    const bool shift = draxlin::platform().isShiftDown();
    auto& parameters = audioProcessor.valueTreeState;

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
        parameters.getParameterAsValue ("brightnessFloorSliderValue").setValue (stepped);
        parameters.getParameterAsValue ("brightnessFloor").setValue (stepped);
    }
    else if (slider == &dynamicRangeSlider)
    {
        dynamicRangeLinear = dynamicRangeLinearFor (dynamicRangeSlider.getValue());
        dynamicRangeDb = truncatedDynamicRangeDbFor (dynamicRangeLinear);
        updateGradientCache();
        applySteps (dynamicRangeSlider, dynamicRangeSteps, shift);
        parameters.getParameterAsValue ("dynamicRangeSliderValue").setValue (dynamicRangeSlider.getValue());
        parameters.getParameterAsValue ("dynamicRange").setValue (static_cast<double> (dynamicRangeLinear));
        parameters.getParameterAsValue ("dynamicRangeDB").setValue (static_cast<double> (dynamicRangeDb));
    }
}
