/*
 * Guards the host's output files with POSIX calls. stat checks what a path names, device and inode
 * or resolved folders decide whether two paths meet, and rename puts a finished file in place.
 */
#include "au_standin/host/OutputFiles.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace draxlin::host
{
bool checkOutputPath (const juce::File& output, const juce::String& what, juce::String& error)
{
    const auto folder = output.getParentDirectory();

    if (! folder.isDirectory())
    {
        error = "The folder of the " + what + " does not exist: " + folder.getFullPathName();
        return false;
    }

    // Follows links: what counts is the thing the path names.
    struct stat status {};
    // A failing stat, as for a file not yet created, is accepted; only an existing target that is
    // not a regular file is refused.
    if (::stat (output.getFullPathName().toRawUTF8(), &status) == 0 && ! S_ISREG (status.st_mode))
    {
        error = "The " + what + " must be a regular file, but " + output.getFullPathName()
                + (S_ISDIR (status.st_mode) ? " is a folder" : " is not a regular file");
        return false;
    }

    return true;
}

bool namesSameOutput (const juce::File& first, const juce::File& second)
{
    struct stat firstStatus {}, secondStatus {};
    // When both exist, equal device and inode mean one file, so a hard link or a symbolic link to
    // it matches.
    if (::stat (first.getFullPathName().toRawUTF8(), &firstStatus) == 0
        && ::stat (second.getFullPathName().toRawUTF8(), &secondStatus) == 0)
        return firstStatus.st_dev == secondStatus.st_dev && firstStatus.st_ino == secondStatus.st_ino;

    // Otherwise the folders are compared after realpath; where realpath fails, the folder path is
    // used unresolved.
    const auto resolvedFolder = [] (const juce::File& file)
    {
        const auto folder = file.getParentDirectory().getFullPathName();
        char resolved[PATH_MAX];
        return ::realpath (folder.toRawUTF8(), resolved) != nullptr ? juce::String::fromUTF8 (resolved) : folder;
    };

    return first.getFileName() == second.getFileName() && resolvedFolder (first) == resolvedFolder (second);
}

bool moveOverTarget (const juce::TemporaryFile& finished, const juce::String& what, juce::String& error)
{
    const auto& target = finished.getTargetFile();

    // The target is checked again just before the move, because it may have changed during the
    // run.
    if (! checkOutputPath (target, what, error))
        return false;

    // rename replaces an existing target; on failure errno gives the reason.
    if (std::rename (finished.getFile().getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) != 0)
    {
        error = "Cannot replace " + target.getFullPathName() + ": " + juce::String (std::strerror (errno));
        return false;
    }

    return true;
}
} // namespace draxlin::host
