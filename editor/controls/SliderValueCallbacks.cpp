#include "editor/frame/PluginEditor.h"

// The sliders' onValueChange handlers: the values other parts read and the
// value labels.
void DRAXLINAudioProcessorEditor::applyLeftAmpOscSliderValue() {}
void DRAXLINAudioProcessorEditor::applyRightAmpOscSliderValue() {}
void DRAXLINAudioProcessorEditor::applyStereoAmpOscSliderValue() {}
void DRAXLINAudioProcessorEditor::applyOscWindowSliderValue() {}
void DRAXLINAudioProcessorEditor::applyNumColumnsSliderValue() {}
void DRAXLINAudioProcessorEditor::applyNumRowsSliderValue() {}
void DRAXLINAudioProcessorEditor::applyAlphaDecaySliderValue() {}
void DRAXLINAudioProcessorEditor::applyInputGainSliderValue() {}
void DRAXLINAudioProcessorEditor::applySlopeWeightSliderValue() {}
void DRAXLINAudioProcessorEditor::applyBrightnessFloorSliderValue() {}
void DRAXLINAudioProcessorEditor::applyDynamicRangeSliderValue() {}
