#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace draxlin::test
{
// Points HOME at a new empty temporary folder and returns it. The folder goes
// when the test program finishes.
juce::File useTemporaryHome();

// The folder HOME points at now.
juce::File currentHome();

// What the test program does as it finishes, however it finishes: ends and
// reaps its remaining child processes (ChildProcesses.h) and removes every
// temporary home.
void leaveNothingBehind();
} // namespace draxlin::test
