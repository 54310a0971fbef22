#include "processor/PresetsFolder.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <vector>

#include <sys/stat.h>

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

// Makes one folder whose holder is there. A folder that another instance
// starting at the same moment made between the look and this mkdir ("File
// exists") is there all the same, but not made here.
enum class FolderMade
{
    here,
    elsewhere,
    nowhere
};

static FolderMade makeOneFolder (const juce::File& folder)
{
    if (::mkdir (folder.getFullPathName().toRawUTF8(), 0777) == 0)
        return FolderMade::here;
    return errno == EEXIST && folder.isDirectory() ? FolderMade::elsewhere : FolderMade::nowhere;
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

    // Each missing level in turn, outermost first. Other instances starting at
    // the same moment make the same levels: a level one of them made serves
    // this one too, at any depth, and only the instance whose mkdir made the
    // folder itself says it created it.
    const auto missing = missingFoldersOf (folder);
    std::vector<juce::File> madeHere;
    for (auto level = missing.rbegin(); level != missing.rend(); ++level)
    {
        const auto made = makeOneFolder (*level);
        if (made == FolderMade::nowhere)
            return PresetsFolderStatus::failed;
        if (made == FolderMade::here)
            madeHere.insert (madeHere.begin(), *level);
    }
    if (! folder.isDirectory())
        return PresetsFolderStatus::failed;

    for (const auto& f : madeHere)
        flushFolder (f.getParentDirectory().getFullPathName().toRawUTF8());
    const bool folderMadeHere = ! madeHere.empty() && madeHere.front() == folder;
    return folderMadeHere ? PresetsFolderStatus::created : PresetsFolderStatus::exists;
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
