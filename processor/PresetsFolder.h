#pragma once

#include "processor/FolderFlush.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace draxlin
{
// "DRAXLIN_Presets" inside the user's Documents folder.
juce::File presetsFolderLocation();

// The folders missing on the way to `folder`, innermost first: those that
// creating it makes, each of which a flush of its holder makes last.
std::vector<juce::File> missingFoldersOf (const juce::File& folder);

enum class PresetsFolderStatus
{
    exists,
    created,
    failed
};

// Makes sure the folder exists and writes one line about it to the error
// stream. A plain file in the way is not a folder, so it counts as a failure;
// so does a missing or unusable home folder (HOME empty, not a folder, or the
// root of the file system), in which case nothing is created. Says it created
// the folder only where this call made it; instances starting at the same
// moment share the levels any of them made. The folder holding each folder
// this call made is flushed through `flushFolder` (as flushFolderToDisk), so
// that the new folders outlast a power cut.
PresetsFolderStatus ensurePresetsFolder (const juce::File& folder, int (*flushFolder) (const char* path) = flushFolderToDisk);
} // namespace draxlin
