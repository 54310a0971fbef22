#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <string_view>
#include <sys/types.h>
#include <sys/vfs.h>

// Writing a preset file on the message thread. A preset is replaced whole or
// not at all, and a failed save leaves its folder as it found it: the bytes go
// into a new file beside the target, every write's result is checked, the file
// is flushed to the disk and only then renamed over the target, and the folder
// is flushed after the rename so that the new name outlasts a power cut. The
// library's own file writing cannot be used for this: its stream takes a short
// write (a full disk) for success, and its rename, when refused, is retried for
// half a second and more on the message thread.
namespace draxlin::presets
{
// The system calls a save makes, each as its POSIX namesake: it returns what
// that returns and sets errno as that does. A test overrides one to make it
// fail as a full or broken disk would.
class PresetFileCalls
{
public:
    virtual ~PresetFileCalls() = default;

    // Creates a file that did not exist, for writing (open with O_CREAT |
    // O_EXCL, which also never follows a link).
    virtual int createNew (const char* path);
    virtual ssize_t write (int fileDescriptor, const void* bytes, size_t size);
    virtual int flushToDisk (int fileDescriptor); // fsync
    virtual int close (int fileDescriptor);
    virtual int rename (const char* from, const char* to);
    virtual int remove (const char* path); // unlink
    virtual int removeIn (int folderDescriptor, const char* name); // unlinkat
    virtual int makeFolder (const char* path, mode_t mode);          // mkdir
    virtual int describeFileSystem (int fileDescriptor, struct statfs* status); // fstatfs
    virtual int changeOwner (int fileDescriptor, uid_t owner, gid_t group); // fchown
    virtual int changeMode (int fileDescriptor, mode_t mode);               // fchmod
    // Opens the folder and fsyncs it, so that the names in it last; -1 with
    // the errno of whichever of the two failed.
    virtual int flushFolder (const char* path);
};

// The calls as the operating system makes them.
PresetFileCalls& systemPresetFileCalls();

struct PresetWrite
{
    bool ok = false;
    // Not ok, yet the new preset has replaced the target: only the flush of
    // its folder failed, so whether the new name outlasts a power cut is
    // unknown.
    bool inPlace = false;
    juce::String reason; // what failed, when not ok: the step and the system's words
    juce::String words;  // the same for a person, without the step ("no space left on the device")
};

// Writes `bytes` as the file `target`, through `calls`.
// - Refused before anything is created: a name longer than its folder's file
//   system takes, and a target that is a folder or anything else but a file or
//   a link.
// - A link with the target's name is replaced by the preset itself; what it
//   leads to is never written.
// - A file replaced keeps its permissions, and its owner and group where the
//   process may give them; a new file has the mode files are made with.
// - Missing folders on the way are made, and removed again if the save fails.
//   A folder that another save made meanwhile serves as well (it is not this
//   save's to remove); anything else that took its name meanwhile fails the
//   save.
// - The temporary files of saves that were killed are removed from the folder
//   (see isTemporaryPresetName): only regular files of this user that no
//   running save holds, never what a link leads to, and only on a file system
//   whose locks tell a running save (see locksShowRunningSavesOn).
// - Saves that meet in one folder, from this process or from others, all go
//   through: a save whose new file a clean-up took before the save could lock
//   it starts again under another name.
// - On a failure before the rename the old file is as it was and nothing new
//   is left behind.
// - After the rename the folder is flushed, and so is the folder holding each
//   folder that was missing when the save began, whichever save made it; a
//   file system that cannot flush a folder is taken at its word. A flush that
//   fails leaves the new preset in place (inPlace).
PresetWrite writePresetFile (const juce::File& target, const juce::MemoryBlock& bytes, PresetFileCalls& calls);

// Whether a file's name is one a save gives its temporary file:
// ".draxlin-preset-", 1 to 16 lower-case hexadecimal digits, ".tmp".
bool isTemporaryPresetName (std::string_view name);

// Whether a running save's lock is seen by every save on a file system of
// this type (statfs's f_type): only then are files without a lock taken for
// killed saves' and removed. So it is on the disks of this machine, where the
// kernel keeps the locks itself, one per open file, until the last descriptor
// of that open file closes. Not on network or cluster file systems (NFS,
// CIFS and SMB, FUSE, 9p, Ceph, AFS and others): there a lock may be kept by
// a server as a record lock, which needs a descriptor open for writing and
// goes at the save's first close, or only on this machine while another
// writes the same folder. Nor on any type not known: there stale files stay.
bool locksShowRunningSavesOn (std::uint32_t fileSystemType) noexcept;
} // namespace draxlin::presets
