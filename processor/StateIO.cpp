#include "processor/PluginProcessor.h"

void DRAXLINAudioProcessor::getStateInformation (juce::MemoryBlock&) {}
void DRAXLINAudioProcessor::setStateInformation (const void*, int) { stateRestored = true; }
