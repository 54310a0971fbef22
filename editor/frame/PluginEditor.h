#pragma once

#include "processor/PluginProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

class DRAXLINAudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
    explicit DRAXLINAudioProcessorEditor (DRAXLINAudioProcessor&);
    ~DRAXLINAudioProcessorEditor() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    DRAXLINAudioProcessor& audioProcessor;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DRAXLINAudioProcessorEditor)
};
