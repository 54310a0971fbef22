#include "editor/frame/PluginEditor.h"

// Value changes of every slider: steps, the colour picker and the brightness
// and dynamic-range mirrors.
void DRAXLINAudioProcessorEditor::sliderValueChanged (juce::Slider*) {}
