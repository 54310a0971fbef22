#include "processor/PresetsFolder.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <vector>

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

std::vector<juce::File> missingFoldersOf (const juce::File& folder)
{
    std::vector<juce::File> missing;
    for (auto f = folder; ! f.exists() && ! f.isRoot(); f = f.getParentDirectory())
        missing.push_back (f);
    return missing;
}

// The new folders are flushed so that a power cut soon after does not take
// them away again. A failed flush is not reported: the folders are there,
// which is what the constructor's one line says, and nothing else can be done
// about it here; a preset saved into them later reports its own.
static PresetsFolderStatus findOrCreate (const juce::File& folder, int (*flushFolder) (const char*))
{
    if (folder.isDirectory())
        return PresetsFolderStatus::exists;

    // A plain file in the way; or the folder, made just now by another instance.
    if (folder.exists())
        return folder.isDirectory() ? PresetsFolderStatus::exists : PresetsFolderStatus::failed;

    // Another instance starting at the same moment may make one of these
    // folders between the look above and its own mkdir, which then fails
    // with "File exists". What it made serves this one too: a second try
    // makes only what is still missing, and a folder that is there in the
    // end is no failure.
    const auto missing = missingFoldersOf (folder);
    const bool made = folder.createDirectory().wasOk() || (! folder.isDirectory() && folder.createDirectory().wasOk());
    if (! folder.isDirectory())
        return PresetsFolderStatus::failed;

    for (const auto& f : missing)
        flushFolder (f.getParentDirectory().getFullPathName().toRawUTF8());
    return made ? PresetsFolderStatus::created : PresetsFolderStatus::exists;
}

PresetsFolderStatus ensurePresetsFolder (const juce::File& folder, int (*flushFolder) (const char*))
{
    const auto status = folder.getFullPathName().isEmpty() || ! hasUsableHomeFolder() ? PresetsFolderStatus::failed
                                                                                       : findOrCreate (folder, flushFolder);

    const char* prefix = status == PresetsFolderStatus::exists    ? "Presets directory exists at: "
                         : status == PresetsFolderStatus::created ? "Created presets directory at: "
                                                                  : "Failed to create presets directory at: ";

    std::cerr << prefix << folder.getFullPathName() << std::endl;
    return status;
}
} // namespace draxlin
