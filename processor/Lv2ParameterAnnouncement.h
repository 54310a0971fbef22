#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace draxlin
{
// An LV2 host learns a parameter's value only from the patch:Set messages on
// the plug-in's output port, and the library's LV2 wrapper sends one only for
// a parameter that changed since its last block; until then hosts show 0 (or
// the minimum) and send that back when the control is touched. This marks
// every parameter as changed with its present value, so that the wrapper's
// next block sends them all. The values themselves stay as they are.
//
// Called where a host may hold none or stale values: each time the host
// activates the instance (lv2_entry/Lv2Entry.cpp), and after a state restore
// or a preset load. Never on the audio thread (it takes the listeners' locks);
// the audio thread only picks the marks up. Other formats read the values
// from the plug-in themselves, so for them this does nothing.
void announceParametersToLv2Host (juce::AudioProcessor&);

// The library's LV2 wrapper keeps its processor to itself, yet the plug-in's
// LV2 entry point announces the parameters each time the host activates an
// instance. Every processor made for LV2 notes itself while it is constructed;
// the entry point takes the note on the same thread right after the wrapper's
// instantiate returns (null when no LV2 processor was made since the last take).
void noteLv2ProcessorCreated (juce::AudioProcessor&);
juce::AudioProcessor* takeLv2ProcessorCreatedOnThisThread();
} // namespace draxlin
