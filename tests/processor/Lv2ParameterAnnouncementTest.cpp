#include "processor/Lv2ParameterAnnouncement.h"
#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

namespace
{
// What the LV2 wrapper hears: parameter changes reported to the processor's listeners.
struct HeardChanges : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override { heard[index] = value; }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    std::map<int, float> heard;
};

std::unique_ptr<DRAXLINAudioProcessor> makeProcessor (juce::AudioProcessor::WrapperType type)
{
    juce::AudioProcessor::setTypeOfNextNewPlugin (type);
    auto processor = std::make_unique<DRAXLINAudioProcessor>();
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    return processor;
}

struct Trigger
{
    const char* what;
    std::function<void (DRAXLINAudioProcessor&, const juce::MemoryBlock& state)> run;
};

const Trigger triggers[] = {
    { "announcement", [] (DRAXLINAudioProcessor& p, const juce::MemoryBlock&) { draxlin::announceParametersToLv2Host (p); } },
    { "restore of the same state", [] (DRAXLINAudioProcessor& p, const juce::MemoryBlock& state)
      { p.setStateInformation (state.getData(), static_cast<int> (state.getSize())); } },
    { "program load", [] (DRAXLINAudioProcessor& p, const juce::MemoryBlock&) { p.setCurrentProgram (0); } },
};
} // namespace

// A parameter an LV2 host has not heard of shows 0 there. An announcement, a
// state restore and a program load tell the LV2 wrapper every parameter's
// value even where nothing changed, and leave the values as they were.
TEST (Lv2ParameterAnnouncement, EveryParameterIsAnnouncedWithItsValue)
{
    for (const auto& trigger : triggers)
    {
        SCOPED_TRACE (trigger.what);
        auto processor = makeProcessor (juce::AudioProcessor::wrapperType_LV2);
        const auto& parameters = processor->getParameters();
        for (int i = 0; i < parameters.size(); ++i)
            parameters[i]->setValueNotifyingHost (static_cast<float> (i % 5 + 1) / 8.0f);
        juce::MemoryBlock state;
        processor->getStateInformation (state);

        std::vector<float> before;
        for (auto* p : parameters)
            before.push_back (p->getValue());

        HeardChanges listener;
        processor->addListener (&listener);
        trigger.run (*processor, state);
        processor->removeListener (&listener);

        ASSERT_EQ (listener.heard.size(), 66u);
        for (int i = 0; i < parameters.size(); ++i)
        {
            SCOPED_TRACE (i);
            EXPECT_EQ (parameters[i]->getValue(), before[(size_t) i]);
            EXPECT_EQ (listener.heard[i], before[(size_t) i]);
        }
    }
}

// Other formats read values from the plug-in: they hear only real changes.
TEST (Lv2ParameterAnnouncement, OtherFormatsHearNothingExtra)
{
    for (const auto& trigger : triggers)
    {
        SCOPED_TRACE (trigger.what);
        auto processor = makeProcessor (juce::AudioProcessor::wrapperType_VST3);
        juce::MemoryBlock state;
        processor->getStateInformation (state);

        HeardChanges listener;
        processor->addListener (&listener);
        trigger.run (*processor, state);
        processor->removeListener (&listener);

        EXPECT_TRUE (listener.heard.empty());
    }
}

// The LV2 entry point finds the processor the wrapper made through a note
// taken once on the creating thread; processors of other formats leave none.
TEST (Lv2ParameterAnnouncement, OnlyAnLv2ProcessorIsNotedOnce)
{
    draxlin::takeLv2ProcessorCreatedOnThisThread();
    auto other = makeProcessor (juce::AudioProcessor::wrapperType_VST3);
    EXPECT_EQ (draxlin::takeLv2ProcessorCreatedOnThisThread(), nullptr);

    auto lv2 = makeProcessor (juce::AudioProcessor::wrapperType_LV2);
    EXPECT_EQ (draxlin::takeLv2ProcessorCreatedOnThisThread(), lv2.get());
    EXPECT_EQ (draxlin::takeLv2ProcessorCreatedOnThisThread(), nullptr);
}
