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
#include <linux/magic.h>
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
int PresetFileCalls::removeIn (int folderDescriptor, const char* name) { return ::unlinkat (folderDescriptor, name, 0); }
int PresetFileCalls::makeFolder (const char* path, mode_t mode) { return ::mkdir (path, mode); }
int PresetFileCalls::describeFileSystem (int fileDescriptor, struct statfs* status) { return ::fstatfs (fileDescriptor, status); }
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
// Names are random, and a save loses its new file to another save's clean-up
// only in a race of a moment: a second clash or loss is already unlikely.
constexpr int temporaryNameAttempts = 8;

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

// A folder, or a link that leads to one.
bool isFolderNow (const juce::String& path)
{
    struct stat status {};
    return ::stat (path.toRawUTF8(), &status) == 0 && S_ISDIR (status.st_mode);
}

bool isSameFileOnDisk (const struct stat& a, const struct stat& b) noexcept
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Removes the file `name` in the folder open as `folderDescriptor` if a save
// that was killed left it: a regular file of this user (the name itself, not
// what a link leads to) whose lock no running save holds. A save holds the
// lock on its temporary file until its rename, and the system lets go of it
// when the save's process ends. Everything goes through the folder's
// descriptor, so a folder put in the place of the one looked at is never
// touched.
void removeIfLeftByKilledSave (int folderDescriptor, const char* name, PresetFileCalls& calls)
{
    struct stat named {};
    if (::fstatat (folderDescriptor, name, &named, AT_SYMLINK_NOFOLLOW) != 0 || ! S_ISREG (named.st_mode)
        || named.st_uid != ::geteuid())
        return;

    // Not following a link, nor waiting on a pipe, put in its place meanwhile;
    // the descriptor must still be the file looked at.
    const int fd = ::openat (folderDescriptor, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat opened {};
    if (::fstat (fd, &opened) == 0 && isSameFileOnDisk (opened, named) && ::flock (fd, LOCK_EX | LOCK_NB) == 0)
    {
        // Locked by this clean-up, the file can no longer become a running
        // save's (a save that finds it locked starts again under another
        // name); only the name must still lead to it.
        struct stat stillNamed {};
        if (::fstatat (folderDescriptor, name, &stillNamed, AT_SYMLINK_NOFOLLOW) == 0 && isSameFileOnDisk (stillNamed, opened))
            calls.removeIn (folderDescriptor, name);
    }
    ::close (fd);
}

// The temporary files in `folder` that saves killed before their rename left
// behind (at their flush, most likely: it is the step that waits on the disk).
// Nothing here can fail the save: a file that cannot be looked at stays, and
// so does every file where a lock cannot tell a running save.
void removeTemporaryFilesLeftIn (const juce::File& folder, PresetFileCalls& calls)
{
    DIR* listing = ::opendir (folder.getFullPathName().toRawUTF8());
    if (listing == nullptr)
        return;

    const int folderDescriptor = ::dirfd (listing);
    struct statfs fileSystem {};
    if (folderDescriptor >= 0 && calls.describeFileSystem (folderDescriptor, &fileSystem) == 0
        && locksShowRunningSavesOn (static_cast<std::uint32_t> (fileSystem.f_type)))
    {
        // The names as the file system holds them, bytes and all; all of them
        // first, as removing while reading may skip or repeat entries.
        std::vector<std::string> leftOver;
        while (const auto* entry = ::readdir (listing))
            if (isTemporaryPresetName (entry->d_name))
                leftOver.emplace_back (entry->d_name);

        for (const auto& name : leftOver)
            removeIfLeftByKilledSave (folderDescriptor, name.c_str(), calls);
    }
    ::closedir (listing);
}

// What one save made, taken away again unless the save went through.
class SaveAttempt
{
public:
    explicit SaveAttempt (PresetFileCalls& fileCalls) : calls (fileCalls) {}

    ~SaveAttempt()
    {
        // The file goes while its lock is still held: a clean-up cannot take
        // the name for a killed save's meanwhile.
        if (! finished && temporaryPath.isNotEmpty())
            calls.remove (temporaryPath.toRawUTF8());
        if (fileDescriptor >= 0)
            calls.close (fileDescriptor);
        if (lockHolder >= 0)
            ::close (lockHolder);
        if (finished)
            return;
        for (auto folder = madeFolders.rbegin(); folder != madeFolders.rend(); ++folder)
            ::rmdir (folder->getFullPathName().toRawUTF8());
    }

    SaveAttempt (const SaveAttempt&) = delete;
    SaveAttempt& operator= (const SaveAttempt&) = delete;

    // Makes the folders missing on the way to `folder`, outermost first.
    // Another save into the same new folder may make one between the look
    // and the mkdir; what it made serves this save too. Only a folder does (a
    // link to one, as if it had been there before): a file, or a link to
    // anything else or to nothing, is refused as the mkdir found it.
    std::optional<SaveFailure> makeMissingFolders (const juce::File& folder)
    {
        const auto missing = missingFoldersOf (folder);
        for (auto f = missing.rbegin(); f != missing.rend(); ++f)
        {
            const auto path = f->getFullPathName();
            if (calls.makeFolder (path.toRawUTF8(), folderMode) == 0)
                madeFolders.push_back (*f);
            else if (const int error = errno; error != EEXIST || ! isFolderNow (path))
                return failedAt ("creating the folder " + path, error);
            newFolders.push_back (*f);
        }
        return std::nullopt;
    }

    // Another save's clean-up may run between the creation and the lock, find
    // the new file unlocked and remove it as a killed save's: a file lost so
    // is left to that clean-up, and the save starts again under a new name.
    std::optional<SaveFailure> createTemporaryFileIn (const juce::File& folder)
    {
        for (int attempt = 0; attempt < temporaryNameAttempts; ++attempt)
        {
            const auto path = temporaryPathIn (folder);
            const int created = calls.createNew (path.toRawUTF8());
            if (created < 0)
            {
                if (errno != EEXIST)
                    return failedAt ("creating a temporary file", errno);
                continue;
            }

            fileDescriptor = created;
            if (holdLock (path))
            {
                temporaryPath = path;
                return std::nullopt;
            }
            // Closed without a check: nothing was written to it, and it is no
            // longer this save's.
            calls.close (std::exchange (fileDescriptor, -1));
        }
        return SaveFailure { "creating a temporary file: other saves into the folder took each one away",
                             "other saves into the same folder kept getting in the way" };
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
    // folder holding each new folder on the way, innermost first. A new folder
    // that another save made is flushed here too: that save may yet fail, and
    // the preset must last whatever becomes of it.
    std::optional<SaveFailure> flushFolders (const juce::File& folder)
    {
        std::vector<juce::File> holders { folder };
        for (auto made = newFolders.rbegin(); made != newFolders.rend(); ++made)
            holders.push_back (made->getParentDirectory());

        for (const auto& holder : holders)
            if (calls.flushFolder (holder.getFullPathName().toRawUTF8()) != 0 && ! isFolderFlushUnavailable (errno))
                return failedAt ("flushing the folder " + holder.getFullPathName() + " to disk after the rename", errno);
        return std::nullopt;
    }

private:
    // Tells a running save from a killed one (removeIfLeftByKilledSave). The
    // lock is kept through a second descriptor of the same open file, so it
    // lasts past the checked close of the first until the rename is done. A
    // file system without locks saves as well; its left-over files then stay.
    // False when the new file at `path` is no longer this save's: a clean-up
    // holds its lock (and is removing it), or has removed it already.
    bool holdLock (const juce::String& path)
    {
        const bool locked = ::flock (fileDescriptor, LOCK_EX | LOCK_NB) == 0;
        if (! locked && errno == EWOULDBLOCK)
            return false;

        struct stat held {}, named {};
        if (::fstat (fileDescriptor, &held) != 0 || ::lstat (path.toRawUTF8(), &named) != 0 || ! isSameFileOnDisk (held, named))
            return false;

        if (locked)
            lockHolder = ::fcntl (fileDescriptor, F_DUPFD_CLOEXEC, 0);
        return true;
    }

    PresetFileCalls& calls;
    int fileDescriptor = -1;
    int lockHolder = -1;                 // shares the temporary file's lock; closed last
    juce::String temporaryPath;          // set once this save has created it
    std::vector<juce::File> madeFolders; // by this save, outermost first: removed if it fails
    std::vector<juce::File> newFolders;  // missing when it looked, by whichever save made them, outermost first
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

bool locksShowRunningSavesOn (std::uint32_t fileSystemType) noexcept
{
    // Types without a name in the system's headers, as their makers give them.
    constexpr std::uint32_t zfsMagic = 0x2FC12FC1;
    constexpr std::uint32_t bcachefsMagic = 0xCA451A4E;

    // The disks of this machine (ext2 and ext3 share ext4's type, vfat
    // msdos's). An overlay (a container's root) keeps its locks in this
    // kernel, on its own files.
    constexpr std::uint32_t localFileSystems[] = {
        EXT4_SUPER_MAGIC, XFS_SUPER_MAGIC, BTRFS_SUPER_MAGIC, F2FS_SUPER_MAGIC, TMPFS_MAGIC,
        OVERLAYFS_SUPER_MAGIC, zfsMagic, bcachefsMagic, MSDOS_SUPER_MAGIC, EXFAT_SUPER_MAGIC,
    };
    for (const auto local : localFileSystems)
        if (fileSystemType == local)
            return true;
    return false;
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
