#include "processor/Lv2ParameterAnnouncement.h"

#include <utility>

namespace draxlin
{
namespace
{
thread_local juce::AudioProcessor* lv2ProcessorCreatedOnThisThread = nullptr;
}

void announceParametersToLv2Host (juce::AudioProcessor& processor)
{
    if (processor.wrapperType != juce::AudioProcessor::wrapperType_LV2)
        return;

    // The wrapper listens to the processor; each parameter's own listeners
    // (the parameter state, the editor's controls) see the value they already
    // hold and change nothing.
    for (auto* parameter : processor.getParameters())
        parameter->sendValueChangedMessageToListeners (parameter->getValue());
}

void noteLv2ProcessorCreated (juce::AudioProcessor& processor)
{
    if (processor.wrapperType == juce::AudioProcessor::wrapperType_LV2)
        lv2ProcessorCreatedOnThisThread = &processor;
}

juce::AudioProcessor* takeLv2ProcessorCreatedOnThisThread()
{
    return std::exchange (lv2ProcessorCreatedOnThisThread, nullptr);
}
} // namespace draxlin
