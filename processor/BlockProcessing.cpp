#include "processor/PluginProcessor.h"

void DRAXLINAudioProcessor::prepareToPlay (double sampleRate, int)
{
    currentSampleRate = sampleRate;
}

void DRAXLINAudioProcessor::processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&)
{
    ++processBlockCounter;
}
