/*
 * Turns an errno value into words a person can read: a fixed table of the errors a save is likely
 * to meet is searched first, and any other value falls back to the system's own description with
 * only its first letter lowered.
 */
#include "editor/controls/PlainErrorWords.h"

#include <cerrno>
#include <cstring>

namespace draxlin::presets
{
namespace
{
struct ErrorWords
{
    int error;
    const char* words;
};

// The errors a save can meet on a desktop's disks, network folders and
// removable media.
constexpr ErrorWords plainErrorWords[] = {
    { ENOSPC, "no space left on the device" },
    { EDQUOT, "your share of the disk (quota) is used up" },
    { EROFS, "the disk is read-only" },
    { EACCES, "no permission to write there" },
    { EPERM, "the file or folder is protected against changes" },
    { EIO, "the disk reported an input/output error" },
    { ENOTDIR, "a file stands where a folder is needed" },
    { ENOENT, "the folder is no longer there" },
    { EISDIR, "a folder has that name" },
    { EEXIST, "something else already has that name" },
    { ENAMETOOLONG, "the name is too long" },
    { ELOOP, "the path has too many links" },
    { EMFILE, "too many files are open" },
    { ENFILE, "too many files are open" },
    { ENOMEM, "not enough memory" },
    { EFBIG, "the file is too large for the disk" },
    { EBUSY, "the file is in use" },
    { ETXTBSY, "the file is in use" },
    { ESTALE, "the network folder is no longer reachable" },
    { ENOTCONN, "the disk is not connected" },
    { ENODEV, "the disk is not connected" },
    { EINTR, "the writing was interrupted" },
};
} // namespace

juce::String plainWordsForError (int error)
{
    // The search is linear and returns the first entry whose error matches, so the table's order
    // decides if two constants ever share a value.
    for (const auto& entry : plainErrorWords)
        if (entry.error == error)
            return entry.words;

    const auto system = juce::String (std::strerror (error));
    // Only the first character is lowered, so a description such as "Bad thing" becomes "bad
    // thing"; an empty description stays empty.
    return system.substring (0, 1).toLowerCase() + system.substring (1);
}
} // namespace draxlin::presets
