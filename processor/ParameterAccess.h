#pragma once

#include "processor/ParameterIds.h"

#include <juce_audio_processors/juce_audio_processors.h>

// Typed reads and writes of the 66 host parameters by ID (the constants of
// ParameterIds.h). Message thread only; the audio thread keeps its own pointers.
//
// Two ways in, for two moments:
// - Through the parameter's value object (`getParameterAsValue`): what the
//   editor writes, and what it reads back after a state restore, a preset
//   load or its own writes. Setting it notifies the host.
// - Through the parameter object itself (`live…`): what the window reads as it
//   opens. The state tree follows a change that the host made to a parameter
//   only on the parameter set's next timer tick; a window opened in between
//   would otherwise show the previous value.
// Defaults come from the parameter objects, so nothing copies the layout's numbers.
namespace draxlin
{
class ParameterAccess
{
public:
    explicit ParameterAccess (juce::AudioProcessorValueTreeState& parameterTree) noexcept : state (parameterTree) {}

    //==============================================================================
    // Through the value object.
    juce::Value value (const char* id) const;

    bool flag (const char* id) const;
    // Integer settings drop the stored value's fraction.
    int integer (const char* id) const;
    float number (const char* id) const;
    double real (const char* id) const;

    void set (const char* id, bool v) const;
    void set (const char* id, int v) const;
    void set (const char* id, double v) const;

    //==============================================================================
    // Through the parameter object.
    float live (const char* id) const;
    bool liveFlag (const char* id) const;
    int liveInteger (const char* id) const;
    double liveReal (const char* id) const;

    //==============================================================================
    // The default that the layout gave the parameter, in its own units.
    float defaultValue (const char* id) const;
    bool defaultFlag (const char* id) const;
    int defaultInteger (const char* id) const; // whole parameters only: rounded, not truncated
    double defaultReal (const char* id) const;

    juce::AudioProcessorValueTreeState& tree() const noexcept { return state; }

private:
    juce::RangedAudioParameter& parameter (const char* id) const;

    juce::AudioProcessorValueTreeState& state;
};
} // namespace draxlin
