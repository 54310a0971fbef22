#pragma once

#include "au_standin/PluginInstance.h"
#include "au_standin/host/HostOptions.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <functional>
#include <ostream>

namespace draxlin::host
{
// Plays `audio` (two channels) through `instance` in place, `blockSize`
// frames per render call, the last call taking what is left. Stops at the
// first failing call and returns its status; `blocks` counts the calls made.
// `afterEachBlock`, when given, runs after every successful call with the
// number of frames rendered so far.
au::Status renderInBlocks (au::PluginInstance& instance, juce::AudioBuffer<float>& audio, int blockSize, int& blocks,
                           const std::function<void (int framesDone)>& afterEachBlock = nullptr);

// One line for a status, for messages.
const char* describeStatus (au::Status status);

// The whole command-line host: reads or generates the input, creates one
// instance through the exported factory, initialises it, renders the input
// followed by as many silent frames as the reported latency (so the whole
// input comes out), writes the output and prints what it did on `out`. With
// a window picture requested it also opens the plug-in window while the input
// plays and writes a picture of it taken at the end of the input. Outputs
// must be regular files (or not exist yet) in folders that exist; they are
// replaced only when the whole run has worked.
// Problems go to `err` as one line. Returns the process exit code.
int runHost (const HostOptions& options, std::ostream& out, std::ostream& err);
} // namespace draxlin::host
