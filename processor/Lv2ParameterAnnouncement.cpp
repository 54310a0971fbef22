#include "processor/Lv2ParameterAnnouncement.h"

namespace draxlin
{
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
} // namespace draxlin
