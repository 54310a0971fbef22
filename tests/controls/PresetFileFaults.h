#pragma once

#include "editor/controls/PresetFileWrite.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include <sched.h>
#include <sys/mount.h>

namespace draxlin::test
{
// The system's calls, one of them going wrong as a full or broken disk, or an
// immutable file, makes it go wrong. Every call is noted, in order.
class TroubledDisk : public presets::PresetFileCalls
{
public:
    enum class Fault
    {
        none,
        createRefused,          // a read-only file system
        shortWriteThenFull,     // part of the bytes taken, then no room for the rest
        writeFails,             // an I/O error
        nothingWritten,         // a write that takes no byte and names no error
        shortWritesOnly,        // every write takes part of its bytes: allowed, the rest follows
        flushFails,
        closeFails,
        renameRefused,          // the old preset is immutable
        ownerRefused,           // not the process's to give away (EPERM): the save goes on
        ownerFails,             // an I/O error while giving it
        modeRefused,            // a file system that keeps no such permissions
        folderFlushFails,       // the folder's flush meets an I/O error, after the rename
        folderFlushUnavailable  // a file system that does not flush folders (EINVAL)
    };

    explicit TroubledDisk (Fault f) : fault (f) {}

    int createNew (const char* path) override
    {
        log.push_back ("create");
        if (fault == Fault::createRefused)
            return failWith (EROFS);
        return PresetFileCalls::createNew (path);
    }

    ssize_t write (int fd, const void* bytes, size_t size) override
    {
        ++writes;
        if (log.empty() || log.back() != "write")
            log.push_back ("write");
        switch (fault)
        {
            case Fault::shortWriteThenFull:
                return writes == 1 ? PresetFileCalls::write (fd, bytes, size / 2) : failWith (ENOSPC);
            case Fault::writeFails: return failWith (EIO);
            case Fault::nothingWritten: return 0;
            case Fault::shortWritesOnly: return PresetFileCalls::write (fd, bytes, std::min<size_t> (size, 1000));
            default: return PresetFileCalls::write (fd, bytes, size);
        }
    }

    int flushToDisk (int fd) override
    {
        log.push_back ("flush");
        return fault == Fault::flushFails ? failWith (EIO) : PresetFileCalls::flushToDisk (fd);
    }

    int close (int fd) override
    {
        const auto closed = PresetFileCalls::close (fd);
        return fault == Fault::closeFails ? failWith (EIO) : closed;
    }

    int rename (const char* from, const char* to) override
    {
        ++renames;
        log.push_back ("rename");
        return fault == Fault::renameRefused ? failWith (EPERM) : PresetFileCalls::rename (from, to);
    }

    int changeOwner (int fd, uid_t owner, gid_t group) override
    {
        log.push_back ("owner");
        if (fault == Fault::ownerRefused)
            return failWith (EPERM);
        if (fault == Fault::ownerFails)
            return failWith (EIO);
        return PresetFileCalls::changeOwner (fd, owner, group);
    }

    int changeMode (int fd, mode_t mode) override
    {
        log.push_back ("mode");
        return fault == Fault::modeRefused ? failWith (EPERM) : PresetFileCalls::changeMode (fd, mode);
    }

    int flushFolder (const char* path) override
    {
        log.push_back (std::string ("flush folder ") + path);
        if (fault == Fault::folderFlushFails)
            return failWith (EIO);
        if (fault == Fault::folderFlushUnavailable)
            return failWith (EINVAL);
        return PresetFileCalls::flushFolder (path);
    }

    const Fault fault;
    int writes = 0;
    int renames = 0;
    std::vector<std::string> log; // "create", "owner", "mode", "write", "flush", "rename", "flush folder <path>"

private:
    static int failWith (int error)
    {
        errno = error;
        return -1;
    }
};

// A tmpfs of a few pages mounted in a mount namespace of the test's own, so
// that nobody outside the test process sees it and it goes with the process
// whatever happens to it. Needs the right to mount (CAP_SYS_ADMIN).
class SmallFileSystem
{
public:
    SmallFileSystem (const juce::File& where, size_t bytes) : mountPoint (where)
    {
        mountPoint.createDirectory();
        // The namespace belongs to the calling thread, the one the save runs on.
        if (::unshare (CLONE_NEWNS) != 0)
            whyNot = std::string ("cannot have a mount namespace of its own: ") + std::strerror (errno);
        else if (::mount (nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            whyNot = std::string ("cannot keep its mounts to itself: ") + std::strerror (errno);
        else if (::mount ("tmpfs", mountPoint.getFullPathName().toRawUTF8(), "tmpfs", 0,
                          ("size=" + std::to_string (bytes)).c_str()) != 0)
            whyNot = std::string ("cannot mount a tmpfs: ") + std::strerror (errno);
        else
            mounted = true;
    }

    ~SmallFileSystem()
    {
        if (mounted)
            ::umount2 (mountPoint.getFullPathName().toRawUTF8(), MNT_DETACH);
    }

    SmallFileSystem (const SmallFileSystem&) = delete;
    SmallFileSystem& operator= (const SmallFileSystem&) = delete;

    const juce::File mountPoint;
    bool mounted = false;
    std::string whyNot;
};

constexpr size_t tmpfsPage = 4096; // a tmpfs counts its room in pages

// A preset as a save writes one, with one parameter.
inline const std::string oldPreset = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<PARAMETERS>\r\n"
                                     "  <PARAM id=\"bufferSpeed\" value=\"33.0\"/>\r\n</PARAMETERS>\r\n";
} // namespace draxlin::test
