#pragma once

#include <juce_core/juce_core.h>

namespace draxlin::host
{
// Refuses an output path that cannot end up as a plain file: one whose folder
// does not exist (nothing is created on the way), or one that names a folder,
// a device, a pipe or anything else but a regular file. On refusal returns
// false with a one-line reason in `error`.
bool checkOutputPath (const juce::File& output, const juce::String& what, juce::String& error);

// True when two output paths would end up as one file: the same file where
// both exist (through links too), or the same name in the same folder (after
// links in the folders are resolved) where they do not.
bool namesSameOutput (const juce::File& first, const juce::File& second);

// Moves a finished temporary file over its target in one step, so the target
// is either as it was or complete. Checks the target again first: it may have
// changed since the run began.
bool moveOverTarget (const juce::TemporaryFile& finished, const juce::String& what, juce::String& error);
} // namespace draxlin::host
