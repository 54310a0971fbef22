#pragma once

#include "processor/ParameterIds.h"

#include <juce_audio_processors/juce_audio_processors.h>

// Typed reads and writes of the 66 host parameters by ID (the constants of
// ParameterIds.h). The audio thread keeps its own pointers and never comes here.
//
// The one door to the parameter tree. The host may save or restore the state
// on a thread of its own while the window reads and writes parameters on the
// message thread, and a restore swaps the whole tree (freeing the old one), so
// every read, write, copy and swap of the tree goes through here under one
// lock. The lock is held only for the tree operation itself (a value read, a
// write with the host notification it causes, a copy, a swap) and never while
// waiting for another thread, so no thread waits on the message loop. The set's
// own flush, copy and swap (its timer, preset files) take the set's lock, which
// the copy and swap here take too. Only the processor's instance guards the tree;
// one made elsewhere has a lock of its own and is for single-threaded use.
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

    ParameterAccess (const ParameterAccess&) = delete;
    ParameterAccess& operator= (const ParameterAccess&) = delete;

    //==============================================================================
    // Through the value object, under the tree lock.
    juce::var stored (const char* id) const;
    juce::String text (const char* id) const; // the stored value's own text form

    bool flag (const char* id) const;
    // Integer settings drop the stored value's fraction.
    int integer (const char* id) const;
    float number (const char* id) const;
    double real (const char* id) const;

    void set (const char* id, bool v) const;
    void set (const char* id, int v) const;
    void set (const char* id, double v) const;
    void set (const char* id, const juce::var& v) const;

    //==============================================================================
    // The whole tree, under the tree lock: a flushed deep copy (a save), and a
    // swap for a new tree whose values the parameters then take (a restore).
    juce::ValueTree copyState() const;
    void replaceState (const juce::ValueTree& newState) const;

    // For a sequence of reads and writes that must see one state, such as the
    // re-read after a restore: a restore waits until the sequence is done.
    // Recursive, so the calls above may be made while it is held.
    const juce::CriticalSection& treeLock() const noexcept { return lock; }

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
    juce::CriticalSection lock;
};
} // namespace draxlin
