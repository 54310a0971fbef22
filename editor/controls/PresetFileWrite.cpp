#include "editor/controls/PresetFileWrite.h"

#include "editor/controls/PlainErrorWords.h"
#include "processor/FolderFlush.h"
#include "processor/PresetsFolder.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace draxlin::presets
{
int PresetFileCalls::createNew (const char* path)
{
    constexpr mode_t presetFileMode = 0644; // as the library's file streams create files, less the umask
    return ::open (path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, presetFileMode);
}

ssize_t PresetFileCalls::write (int fileDescriptor, const void* bytes, size_t size)
{
    return ::write (fileDescriptor, bytes, size);
}

int PresetFileCalls::flushToDisk (int fileDescriptor) { return ::fsync (fileDescriptor); }
int PresetFileCalls::close (int fileDescriptor) { return ::close (fileDescriptor); }
int PresetFileCalls::rename (const char* from, const char* to) { return std::rename (from, to); }
int PresetFileCalls::remove (const char* path) { return ::unlink (path); }
int PresetFileCalls::changeOwner (int fileDescriptor, uid_t owner, gid_t group) { return ::fchown (fileDescriptor, owner, group); }
int PresetFileCalls::changeMode (int fileDescriptor, mode_t mode) { return ::fchmod (fileDescriptor, mode); }
int PresetFileCalls::flushFolder (const char* path) { return flushFolderToDisk (path); }

PresetFileCalls& systemPresetFileCalls()
{
    static PresetFileCalls calls;
    return calls;
}

namespace
{
constexpr mode_t folderMode = 0777;      // less the umask, as the library makes folders
constexpr int temporaryNameAttempts = 8; // names are random: a second clash is already unlikely

// A temporary file's name: the prefix, a random 64-bit number in hexadecimal
// (juce::String::toHexString: lower case, no leading zeros), the suffix.
constexpr std::string_view temporaryNamePrefix = ".draxlin-preset-";
constexpr std::string_view temporaryNameSuffix = ".tmp";
constexpr size_t temporaryNameMostDigits = 16;

// Set-user and set-group bits stay only on a file whose owner and group were
// kept: on a file that now belongs to this process they would lend out its
// identity.
constexpr mode_t permissionBits = 07777;
constexpr mode_t permissionBitsWithoutSetIds = 01777;

// What failed: the step and the system's words for the error stream, plain
// words for the window.
struct SaveFailure
{
    juce::String reason;
    juce::String words;
};

SaveFailure failedAt (const juce::String& step, int error)
{
    return { step + ": " + juce::String (std::strerror (error)), plainWordsForError (error) };
}

// The longest file name the folder's file system takes. The folder may not
// exist yet, so the nearest folder on the way to it that does is asked.
size_t longestNameIn (juce::File folder)
{
    for (;; folder = folder.getParentDirectory())
    {
        if (const auto limit = ::pathconf (folder.getFullPathName().toRawUTF8(), _PC_NAME_MAX); limit > 0)
            return static_cast<size_t> (limit);
        if (folder.isRoot())
            return NAME_MAX;
    }
}

// Whatever has the preset's name already: a file or a link may be replaced
// (rename replaces the link itself), a folder or a device or pipe may not.
std::optional<SaveFailure> refusalOfWhatIsThere (const struct stat& status)
{
    if (S_ISDIR (status.st_mode))
        return SaveFailure { "a folder has this name", "a folder has that name" };
    if (! S_ISREG (status.st_mode) && ! S_ISLNK (status.st_mode))
        return SaveFailure { "something that is not a file has this name", "something that is not a file has that name" };
    return std::nullopt;
}

// Hidden, short and unlike a preset's name: it never shows among the "*.xml"
// files of the preset dialogs, and it fits beside a target whose own name is
// as long as the file system allows.
juce::String temporaryPathIn (const juce::File& folder)
{
    const auto name = std::string (temporaryNamePrefix) + juce::String::toHexString (juce::Random().nextInt64()).toStdString()
                      + std::string (temporaryNameSuffix);
    return folder.getChildFile (name).getFullPathName();
}

// Removes the file at `path` if a save that was killed left it: a regular
// file of this user (the name itself, not what a link leads to) whose lock no
// running save holds. A save holds the lock on its temporary file until its
// rename, and the system lets go of it when the save's process ends.
void removeIfLeftByKilledSave (const std::string& path, PresetFileCalls& calls)
{
    struct stat named {};
    if (::lstat (path.c_str(), &named) != 0 || ! S_ISREG (named.st_mode) || named.st_uid != ::geteuid())
        return;

    // Not following a link, nor waiting on a pipe, put in its place meanwhile;
    // the descriptor must still be the file looked at.
    const int fd = ::open (path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat opened {};
    if (::fstat (fd, &opened) == 0 && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino
        && ::flock (fd, LOCK_EX | LOCK_NB) == 0)
        calls.remove (path.c_str());
    ::close (fd);
}

// The temporary files in `folder` that saves killed before their rename left
// behind (at their flush, most likely: it is the step that waits on the disk).
// Nothing here can fail the save: a file that cannot be looked at stays.
void removeTemporaryFilesLeftIn (const juce::File& folder, PresetFileCalls& calls)
{
    const auto folderPath = folder.getFullPathName().toStdString();
    DIR* listing = ::opendir (folderPath.c_str());
    if (listing == nullptr)
        return;

    // The names as the file system holds them, bytes and all.
    std::vector<std::string> leftOver;
    while (const auto* entry = ::readdir (listing))
        if (isTemporaryPresetName (entry->d_name))
            leftOver.push_back (folderPath + "/" + entry->d_name);
    ::closedir (listing);

    for (const auto& path : leftOver)
        removeIfLeftByKilledSave (path, calls);
}

// What one save made, taken away again unless the save went through.
class SaveAttempt
{
public:
    explicit SaveAttempt (PresetFileCalls& fileCalls) : calls (fileCalls) {}

    ~SaveAttempt()
    {
        if (fileDescriptor >= 0)
            calls.close (fileDescriptor);
        if (lockHolder >= 0)
            ::close (lockHolder);
        if (finished)
            return;
        if (temporaryPath.isNotEmpty())
            calls.remove (temporaryPath.toRawUTF8());
        for (auto folder = madeFolders.rbegin(); folder != madeFolders.rend(); ++folder)
            ::rmdir (folder->getFullPathName().toRawUTF8());
    }

    SaveAttempt (const SaveAttempt&) = delete;
    SaveAttempt& operator= (const SaveAttempt&) = delete;

    // Makes the folders missing on the way to `folder`, outermost first.
    std::optional<SaveFailure> makeMissingFolders (const juce::File& folder)
    {
        const auto missing = missingFoldersOf (folder);
        for (auto f = missing.rbegin(); f != missing.rend(); ++f)
        {
            if (::mkdir (f->getFullPathName().toRawUTF8(), folderMode) != 0)
                return failedAt ("creating the folder " + f->getFullPathName(), errno);
            madeFolders.push_back (*f);
        }
        return std::nullopt;
    }

    std::optional<SaveFailure> createTemporaryFileIn (const juce::File& folder)
    {
        for (int attempt = 0; attempt < temporaryNameAttempts; ++attempt)
        {
            const auto path = temporaryPathIn (folder);
            fileDescriptor = calls.createNew (path.toRawUTF8());
            if (fileDescriptor >= 0)
            {
                temporaryPath = path;
                holdLock();
                return std::nullopt;
            }
            if (errno != EEXIST)
                break;
        }
        return failedAt ("creating a temporary file", errno);
    }

    // A replaced preset keeps who may read and change it: its owner and group
    // where this process may give them (only root gives a file away; a user
    // may give it a group of their own), and its permissions. Both are set
    // before any byte is written, so the preset's text is never readable
    // under laxer permissions than the old file had.
    std::optional<SaveFailure> keepOwnerAndMode (const struct stat& old)
    {
        bool ownerKept = true;
        if (calls.changeOwner (fileDescriptor, old.st_uid, old.st_gid) != 0)
        {
            // EINVAL: an owner this process cannot even name (another user namespace's).
            if (errno != EPERM && errno != EINVAL)
                return failedAt ("keeping the file's owner", errno);
            ownerKept = false;
        }

        const auto mode = old.st_mode & (ownerKept ? permissionBits : permissionBitsWithoutSetIds);
        if (calls.changeMode (fileDescriptor, mode) != 0)
            return failedAt ("keeping the file's permissions", errno);
        return std::nullopt;
    }

    // Every byte, or the reason why not. A short write is allowed and the rest
    // follows; on a full disk the next write then fails and says so.
    std::optional<SaveFailure> writeAll (const juce::MemoryBlock& bytes)
    {
        const auto* next = static_cast<const char*> (bytes.getData());
        auto left = bytes.getSize();
        while (left > 0)
        {
            const auto written = calls.write (fileDescriptor, next, left);
            if (written < 0 && errno == EINTR)
                continue;
            if (written < 0)
                return failedAt ("writing", errno);
            if (written == 0 || static_cast<size_t> (written) > left)
                return SaveFailure { "writing: the disk took no more bytes", "the disk took no more bytes" };
            next += written;
            left -= static_cast<size_t> (written);
        }
        return std::nullopt;
    }

    std::optional<SaveFailure> flushAndClose()
    {
        if (calls.flushToDisk (fileDescriptor) != 0)
            return failedAt ("flushing to disk", errno);

        // The descriptor is gone after close whatever it returns.
        const auto closed = calls.close (std::exchange (fileDescriptor, -1));
        if (closed != 0 && errno != EINTR)
            return failedAt ("closing", errno);
        return std::nullopt;
    }

    std::optional<SaveFailure> renameOver (const juce::File& target)
    {
        // One attempt: a refusal (an immutable file, a folder that appeared
        // meanwhile) does not go away by waiting on the message thread.
        if (calls.rename (temporaryPath.toRawUTF8(), target.getFullPathName().toRawUTF8()) != 0)
            return failedAt ("renaming into place", errno);
        finished = true;
        return std::nullopt;
    }

    // After the rename: the folder that now holds the preset's name, then the
    // folder holding each folder this save made, innermost first.
    std::optional<SaveFailure> flushFolders (const juce::File& folder)
    {
        std::vector<juce::File> holders { folder };
        for (auto made = madeFolders.rbegin(); made != madeFolders.rend(); ++made)
            holders.push_back (made->getParentDirectory());

        for (const auto& holder : holders)
            if (calls.flushFolder (holder.getFullPathName().toRawUTF8()) != 0 && ! isFolderFlushUnavailable (errno))
                return failedAt ("flushing the folder " + holder.getFullPathName() + " to disk after the rename", errno);
        return std::nullopt;
    }

private:
    // Tells a running save from a killed one (removeIfLeftByKilledSave). The
    // lock is taken through a second descriptor of the same open file, so it
    // lasts past the checked close of the first until the rename is done. A
    // file system without locks saves as well; its left-over files then stay.
    void holdLock()
    {
        if (::flock (fileDescriptor, LOCK_EX | LOCK_NB) == 0)
            lockHolder = ::fcntl (fileDescriptor, F_DUPFD_CLOEXEC, 0);
    }

    PresetFileCalls& calls;
    int fileDescriptor = -1;
    int lockHolder = -1;                 // shares the temporary file's lock; closed last
    juce::String temporaryPath;          // set once this save has created it
    std::vector<juce::File> madeFolders; // outermost first
    bool finished = false;               // renamed into place: nothing is taken back
};
} // namespace

bool isTemporaryPresetName (std::string_view name)
{
    if (name.size() <= temporaryNamePrefix.size() + temporaryNameSuffix.size()
        || name.substr (0, temporaryNamePrefix.size()) != temporaryNamePrefix
        || name.substr (name.size() - temporaryNameSuffix.size()) != temporaryNameSuffix)
        return false;

    const auto digits = name.substr (temporaryNamePrefix.size(),
                                     name.size() - temporaryNamePrefix.size() - temporaryNameSuffix.size());
    return digits.size() <= temporaryNameMostDigits
           && digits.find_first_not_of ("0123456789abcdef") == std::string_view::npos;
}

PresetWrite writePresetFile (const juce::File& target, const juce::MemoryBlock& bytes, PresetFileCalls& calls)
{
    const auto folder = target.getParentDirectory();
    const auto failed = [] (const SaveFailure& failure) { return PresetWrite { false, false, failure.reason, failure.words }; };

    // Refusals come before anything is created.
    const auto nameBytes = std::strlen (target.getFileName().toRawUTF8());
    if (const auto longest = longestNameIn (folder); nameBytes > longest)
        return failed ({ "the name is " + juce::String (nameBytes) + " bytes long, more than the "
                             + juce::String (longest) + " its folder takes",
                         "the name is longer than its folder's disk takes" });

    // Nothing there, or nothing reachable: the writing will tell.
    struct stat existing {};
    const bool somethingThere = ::lstat (target.getFullPathName().toRawUTF8(), &existing) == 0;
    if (somethingThere)
        if (auto refusal = refusalOfWhatIsThere (existing))
            return failed (*refusal);

    SaveAttempt attempt (calls);
    auto failure = attempt.makeMissingFolders (folder);
    if (! failure)
    {
        removeTemporaryFilesLeftIn (folder, calls);
        failure = attempt.createTemporaryFileIn (folder);
    }
    if (! failure && somethingThere && S_ISREG (existing.st_mode))
        failure = attempt.keepOwnerAndMode (existing);
    if (! failure)
        failure = attempt.writeAll (bytes);
    if (! failure)
        failure = attempt.flushAndClose();
    if (! failure)
        failure = attempt.renameOver (target);
    if (failure)
        return failed (*failure);

    // The new preset is in place whatever follows; a folder that cannot be
    // flushed leaves only its lasting in doubt, which is still said.
    if (const auto unflushed = attempt.flushFolders (folder))
        return { false, true, unflushed->reason, unflushed->words };
    return { true, false, {}, {} };
}
} // namespace draxlin::presets
