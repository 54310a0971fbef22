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
// Called where a host may hold none or stale values: once the instance is
// prepared, and after a state restore or a preset load. Message thread (or the
// host's state thread); the audio thread only picks the marks up. Other formats
// read the values from the plug-in themselves, so for them this does nothing.
void announceParametersToLv2Host (juce::AudioProcessor&);
} // namespace draxlin
