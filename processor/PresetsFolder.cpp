#include "processor/PresetsFolder.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <iostream>

namespace draxlin
{
juce::File presetsFolderLocation()
{
    return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory).getChildFile ("DRAXLIN_Presets");
}

// The root of the file system (also through links), which is no one's home:
// a service started with HOME=/ has none.
static bool isFileSystemRoot (const juce::File& folder)
{
    char resolved[PATH_MAX];
    return ::realpath (folder.getFullPathName().toRawUTF8(), resolved) != nullptr && std::strcmp (resolved, "/") == 0;
}

// Without a home folder the Documents folder resolves against nothing (an
// empty HOME gives "/Documents", and so does HOME=/); nothing is created then.
static bool hasUsableHomeFolder()
{
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);
    return home.getFullPathName().isNotEmpty() && home.isDirectory() && ! isFileSystemRoot (home);
}

static PresetsFolderStatus findOrCreate (const juce::File& folder)
{
    if (folder.isDirectory())
        return PresetsFolderStatus::exists;

    if (folder.exists())
        return PresetsFolderStatus::failed;

    return folder.createDirectory().wasOk() && folder.isDirectory() ? PresetsFolderStatus::created
                                                                    : PresetsFolderStatus::failed;
}

PresetsFolderStatus ensurePresetsFolder (const juce::File& folder)
{
    const auto status = folder.getFullPathName().isEmpty() || ! hasUsableHomeFolder() ? PresetsFolderStatus::failed
                                                                                       : findOrCreate (folder);

    const char* prefix = status == PresetsFolderStatus::exists    ? "Presets directory exists at: "
                         : status == PresetsFolderStatus::created ? "Created presets directory at: "
                                                                  : "Failed to create presets directory at: ";

    std::cerr << prefix << folder.getFullPathName() << std::endl;
    return status;
}
} // namespace draxlin
