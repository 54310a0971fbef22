#include "au_standin/host/OutputFiles.h"

#include <cerrno>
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
    if (::stat (output.getFullPathName().toRawUTF8(), &status) == 0 && ! S_ISREG (status.st_mode))
    {
        error = "The " + what + " must be a regular file, but " + output.getFullPathName()
                + (S_ISDIR (status.st_mode) ? " is a folder" : " is not a regular file");
        return false;
    }

    return true;
}

bool moveOverTarget (const juce::TemporaryFile& finished, const juce::String& what, juce::String& error)
{
    const auto& target = finished.getTargetFile();

    if (! checkOutputPath (target, what, error))
        return false;

    if (std::rename (finished.getFile().getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) != 0)
    {
        error = "Cannot replace " + target.getFullPathName() + ": " + juce::String (std::strerror (errno));
        return false;
    }

    return true;
}
} // namespace draxlin::host
