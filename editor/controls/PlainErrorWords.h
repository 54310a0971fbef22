#pragma once

#include <juce_core/juce_core.h>

// What a system error means, said for a person rather than a programmer: the
// window tells why a preset was not saved ("no space left on the device"),
// where the error stream keeps the system's own words.
namespace draxlin::presets
{
// The plain words for an errno value; for one without words of its own, the
// system's description starting in lower case.
juce::String plainWordsForError (int error);
} // namespace draxlin::presets
