#pragma once

#include <juce_core/juce_core.h>

#include <sys/types.h>

// Writing a preset file on the message thread. A preset is replaced whole or
// not at all, and a failed save leaves its folder as it found it: the bytes go
// into a new file beside the target, every write's result is checked, the file
// is flushed to the disk and only then renamed over the target. The library's
// own file writing cannot be used for this: its stream takes a short write (a
// full disk) for success, and its rename, when refused, is retried for half a
// second and more on the message thread.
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
};

// The calls as the operating system makes them.
PresetFileCalls& systemPresetFileCalls();

struct PresetWrite
{
    bool ok = false;
    juce::String reason; // what failed, when not ok
};

// Writes `bytes` as the file `target`, through `calls`.
// - Refused before anything is created: a name longer than its folder's file
//   system takes, and a target that is a folder or anything else but a file or
//   a link.
// - A link with the target's name is replaced by the preset itself; what it
//   leads to is never written.
// - Missing folders on the way are made, and removed again if the save fails.
// - On failure the old file is as it was and nothing new is left behind.
PresetWrite writePresetFile (const juce::File& target, const juce::MemoryBlock& bytes, PresetFileCalls& calls);
} // namespace draxlin::presets
