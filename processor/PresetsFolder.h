#pragma once

#include <juce_core/juce_core.h>

namespace draxlin
{
// "DRAXLIN_Presets" inside the user's Documents folder.
juce::File presetsFolderLocation();

enum class PresetsFolderStatus
{
    exists,
    created,
    failed
};

// Makes sure the folder exists and writes one line about it to the error
// stream. A plain file in the way is not a folder, so it counts as a failure;
// so does a missing or unusable home folder (HOME empty, not a folder, or the
// root of the file system), in which case nothing is created.
PresetsFolderStatus ensurePresetsFolder (const juce::File& folder);
} // namespace draxlin
