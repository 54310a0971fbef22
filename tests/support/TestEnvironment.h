#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace draxlin::test
{
// Points HOME at a new empty temporary folder and returns it.
juce::File useTemporaryHome();

// The folder HOME points at now.
juce::File currentHome();
} // namespace draxlin::test
