#pragma once

#include <juce_events/juce_events.h>

namespace draxlin::test
{
// Lets the message thread deliver what the code under test posted.
inline void pumpMessageLoop()
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
}
} // namespace draxlin::test
