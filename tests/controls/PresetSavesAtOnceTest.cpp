#include "editor/controls/PresetFileWrite.h"
#include "tests/controls/PresetFilesFixture.h"
#include "tests/support/ChildProcesses.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <linux/magic.h>
#include <set>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

// Two saves into one folder at the same moment: the Standalone and a host's
// instance, or two instances, each a process of its own. Each save removes
// the temporary files that killed saves left in the folder, and neither may
// take the other's file for one of those.
namespace draxlin::test
{
namespace
{
using PresetSavesAtOnce = PresetFilesFixture;

const std::string otherSavesText = "<PARAMETERS/>\r\n";

presets::PresetWrite saveOtherPreset (const std::string& target)
{
    juce::MemoryBlock bytes (otherSavesText.data(), otherSavesText.size());
    return presets::writePresetFile (juce::File (target), bytes, presets::systemPresetFileCalls());
}

// A second save in a process of its own: writes its argument's file, prints
// why it failed if it did, and exits 0 only if the save went through.
const ChildProgram saveInAnotherProcess ("save-a-preset", [] (const std::vector<std::string>& arguments)
{
    const auto written = saveOtherPreset (arguments.at (0));
    if (! written.ok)
        std::printf ("%s\n", written.reason.toRawUTF8());
    return written.ok ? 0 : 1;
});

// The error stream of a save without the line a debug build of the library
// writes as it starts: a save in another process starts one, and shares the
// stream the test captures.
std::string withoutLibraryBanner (const std::string& err)
{
    std::string kept;
    for (std::size_t start = 0; start < err.size();)
    {
        const auto end = std::min (err.find ('\n', start), err.size() - 1) + 1;
        const auto line = err.substr (start, end - start);
        if (line.rfind ("JUCE v", 0) != 0)
            kept += line;
        start = end;
    }
    return kept;
}

// The system's calls, with something else done once at one moment of the
// save: just after its temporary file is made (before it can be locked), or
// at its first write (the file locked and checked by then).
class SaveWithCompany : public presets::PresetFileCalls
{
public:
    enum class Moment
    {
        betweenCreateAndLock,
        whileItHoldsItsFile
    };

    SaveWithCompany (Moment m, std::function<void (const std::string& temporaryPath)> what)
        : moment (m), meanwhile (std::move (what))
    {
    }

    int createNew (const char* path) override
    {
        const int fd = PresetFileCalls::createNew (path);
        if (fd >= 0)
        {
            created.emplace_back (path);
            if (moment == Moment::betweenCreateAndLock)
                runOnce (path);
        }
        return fd;
    }

    ssize_t write (int fd, const void* bytes, size_t size) override
    {
        if (moment == Moment::whileItHoldsItsFile)
            runOnce (created.back());
        return PresetFileCalls::write (fd, bytes, size);
    }

    std::vector<std::string> created; // the temporary files made, in order

private:
    void runOnce (const std::string& path)
    {
        if (std::exchange (done, true))
            return;
        const int saved = errno;
        meanwhile (path);
        errno = saved;
    }

    const Moment moment;
    const std::function<void (const std::string&)> meanwhile;
    bool done = false;
};

struct stat statusOfPresetFile (const std::string& path)
{
    struct stat status {};
    ::lstat (path.c_str(), &status);
    return status;
}
} // namespace

// A second save that runs between the first's creation of its temporary file
// and its lock (here, or in another process) finds that file unlocked and
// removes it as a killed save's; one that runs while the first holds its file
// leaves it alone. Either way both saves go through, and nothing is left
// besides the two presets. A clean-up that holds the new file's lock is
// removing it: the save starts again under another name and leaves that file
// to the clean-up.
TEST_F (PresetSavesAtOnce, TwoSavesIntoOneFolderBothGoThrough)
{
    using Moment = SaveWithCompany::Moment;
    enum class Company
    {
        saveInThisProcess,
        saveInAnotherProcess,
        cleanUpHoldingTheLock
    };
    struct Case
    {
        const char* name;
        Moment moment;
        Company company;
    };
    const Case cases[] = {
        { "a save in this process between create and lock", Moment::betweenCreateAndLock, Company::saveInThisProcess },
        { "a save in another process between create and lock", Moment::betweenCreateAndLock, Company::saveInAnotherProcess },
        { "a clean-up that has locked the new file", Moment::betweenCreateAndLock, Company::cleanUpHoldingTheLock },
        { "a save in this process while the file is held", Moment::whileItHoldsItsFile, Company::saveInThisProcess },
        { "a save in another process while the file is held", Moment::whileItHoldsItsFile, Company::saveInAnotherProcess },
    };

    const auto expected = plainSave();
    const auto first = folder.getChildFile ("first.xml");
    const auto second = folder.getChildFile ("second.xml");
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        int cleanUpsLock = -1;
        std::string secondSaysWhy;
        bool secondSaved = true;
        SaveWithCompany company (c.moment, [&] (const std::string& temporaryPath) {
            switch (c.company)
            {
                case Company::saveInThisProcess:
                {
                    const auto written = saveOtherPreset (path (second));
                    secondSaved = written.ok;
                    secondSaysWhy = written.reason.toStdString();
                    break;
                }
                case Company::saveInAnotherProcess:
                {
                    const auto child = saveInAnotherProcess.run ({ path (second) });
                    secondSaved = child.exitedNormally && child.exitCode == 0;
                    secondSaysWhy = child.output;
                    break;
                }
                case Company::cleanUpHoldingTheLock:
                    cleanUpsLock = ::open (temporaryPath.c_str(), O_RDONLY | O_CLOEXEC);
                    ASSERT_GE (cleanUpsLock, 0);
                    ASSERT_EQ (::flock (cleanUpsLock, LOCK_EX | LOCK_NB), 0);
                    break;
            }
        });

        EXPECT_EQ (withoutLibraryBanner (saveThrough (company, first).err), success (first));
        EXPECT_FALSE (editor().presetMessage.isVisible()) << editor().presetMessage.getText();
        EXPECT_TRUE (fileBytes (first) == expected) << "the first preset is not whole";

        if (c.company == Company::cleanUpHoldingTheLock)
        {
            // The clean-up's file is not the one that became the preset; it
            // removes it as it would have.
            ASSERT_GE (cleanUpsLock, 0);
            ASSERT_GE (company.created.size(), 1u);
            struct stat held {};
            ASSERT_EQ (::fstat (cleanUpsLock, &held), 0);
            EXPECT_NE (held.st_ino, statusOfPresetFile (path (first)).st_ino);
            EXPECT_EQ (::unlink (company.created.front().c_str()), 0);
            ::close (cleanUpsLock);
            EXPECT_EQ (namesIn(), std::set<std::string> { "first.xml" });
        }
        else
        {
            EXPECT_TRUE (secondSaved) << secondSaysWhy;
            EXPECT_EQ (fileBytes (second), otherSavesText);
            EXPECT_EQ (namesIn(), (std::set<std::string> { "first.xml", "second.xml" }));
        }
        first.deleteFile();
        second.deleteFile();
    }
}

namespace
{
// The system's calls, with something done once just before the save's first
// mkdir: the moment between its look for missing folders and their making.
// Every folder flush is noted.
class FolderTakenMeanwhile : public presets::PresetFileCalls
{
public:
    explicit FolderTakenMeanwhile (std::function<void (const std::string& folderPath)> what) : meanwhile (std::move (what)) {}

    int makeFolder (const char* path, mode_t mode) override
    {
        if (! std::exchange (done, true))
            meanwhile (path);
        return PresetFileCalls::makeFolder (path, mode);
    }

    int flushFolder (const char* path) override
    {
        flushed.emplace_back (path);
        return PresetFileCalls::flushFolder (path);
    }

    std::vector<std::string> flushed;

private:
    const std::function<void (const std::string&)> meanwhile;
    bool done = false;
};
} // namespace

// Two saves into a folder that does not exist yet both find it missing; the
// one that comes second to the mkdir finds the folder made. That folder is
// this save's too, and so is a link to a folder; anything else that took the
// name meanwhile fails the save with the mkdir's own words, as before. The
// save that met the folder flushes its holder as well as its own folder.
TEST_F (PresetSavesAtOnce, TwoSavesMakingOneFolderBothGoThrough)
{
    const auto made = folder.getChildFile ("new");
    const auto elsewhere = folder.getChildFile ("elsewhere");
    const auto first = made.getChildFile ("inner").getChildFile ("first.xml");
    const auto second = made.getChildFile ("inner").getChildFile ("second.xml");
    const auto aFile = folder.getChildFile ("a-file");

    struct Case
    {
        const char* name;
        std::function<void (const std::string& folderPath)> meanwhile;
        bool saved;
    };
    bool secondSaved = false;
    std::string secondSaysWhy;
    const Case cases[] = {
        { "a save in this process",
          [&] (const std::string&) {
              const auto written = saveOtherPreset (path (second));
              secondSaved = written.ok;
              secondSaysWhy = written.reason.toStdString();
          },
          true },
        { "a save in another process",
          [&] (const std::string&) {
              const auto child = saveInAnotherProcess.run ({ path (second) });
              secondSaved = child.exitedNormally && child.exitCode == 0;
              secondSaysWhy = child.output;
          },
          true },
        { "a link to a folder",
          [&] (const std::string& folderPath) {
              ASSERT_TRUE (elsewhere.createDirectory());
              ASSERT_EQ (::symlink (path (elsewhere).c_str(), folderPath.c_str()), 0);
          },
          true },
        { "a file", [&] (const std::string& folderPath) { ASSERT_TRUE (juce::File (folderPath).create()); }, false },
        { "a link to a file",
          [&] (const std::string& folderPath) {
              ASSERT_TRUE (aFile.create());
              ASSERT_EQ (::symlink (path (aFile).c_str(), folderPath.c_str()), 0);
          },
          false },
        { "a link to nothing",
          [&] (const std::string& folderPath) { ASSERT_EQ (::symlink (path (aFile).c_str(), folderPath.c_str()), 0); },
          false },
    };

    const auto expected = plainSave();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        secondSaved = true;
        FolderTakenMeanwhile disk (c.meanwhile);
        const auto err = withoutLibraryBanner (saveThrough (disk, first).err);
        if (c.saved)
        {
            EXPECT_EQ (err, success (first));
            EXPECT_FALSE (editor().presetMessage.isVisible()) << editor().presetMessage.getText();
            EXPECT_TRUE (fileBytes (first) == expected) << "the first preset is not whole";
            EXPECT_TRUE (secondSaved) << secondSaysWhy;
            const std::vector<std::string> flushes { path (first.getParentDirectory()), path (made), path (folder) };
            EXPECT_EQ (disk.flushed, flushes);
        }
        else
        {
            EXPECT_EQ (err, failure (first, "creating the folder " + path (made) + ": File exists"));
            EXPECT_TRUE (editor().presetMessage.isVisible());
            EXPECT_EQ (editor().presetMessage.getText(), "Preset not saved: something else already has that name");
            EXPECT_TRUE (disk.flushed.empty());
        }
        std::filesystem::remove_all (path (made));
        std::filesystem::remove_all (path (elsewhere));
        std::filesystem::remove (path (aFile));
        editor().presetMessage.dismiss();
    }
}
} // namespace draxlin::test

namespace draxlin::test
{
namespace
{
using KilledSavesFiles = PresetFilesFixture;

// The system's calls, but the folder's file system reported as `type` (or
// not at all), and the folder swapped for another just before a removal if
// asked to.
class FileSystemOfAKind : public presets::PresetFileCalls
{
public:
    explicit FileSystemOfAKind (std::optional<std::uint32_t> t) : type (t) {}

    int describeFileSystem (int fd, struct statfs* status) override
    {
        if (! type)
        {
            errno = ENOSYS;
            return -1;
        }
        const int described = PresetFileCalls::describeFileSystem (fd, status);
        status->f_type = static_cast<decltype (status->f_type)> (*type);
        return described;
    }

    int removeIn (int folderDescriptor, const char* name) override
    {
        if (beforeRemoval)
            std::exchange (beforeRemoval, nullptr) (name);
        return PresetFileCalls::removeIn (folderDescriptor, name);
    }

    std::function<void (const char* name)> beforeRemoval;

private:
    const std::optional<std::uint32_t> type;
};

constexpr const char* killedSavesFile = ".draxlin-preset-5eed.tmp";
} // namespace

// A killed save's file goes only where a lock shows every running save: on
// this machine's disks. On a network or cluster file system a running save's
// lock may not show (a record lock that went at the save's first close, or
// one kept on another machine), and on a type not known, or when the type
// cannot be told, stale files stay rather than risk a running save's.
TEST_F (KilledSavesFiles, GoOnlyWhereLocksShowRunningSaves)
{
    struct Case
    {
        const char* name;
        std::optional<std::uint32_t> type;
        bool removed;
    };
    const Case cases[] = {
        { "ext4", EXT4_SUPER_MAGIC, true },
        { "XFS", XFS_SUPER_MAGIC, true },
        { "Btrfs", BTRFS_SUPER_MAGIC, true },
        { "tmpfs", TMPFS_MAGIC, true },
        { "an overlay", OVERLAYFS_SUPER_MAGIC, true },
        { "NFS", NFS_SUPER_MAGIC, false },
        { "CIFS", CIFS_SUPER_MAGIC, false },
        { "SMB2", SMB2_SUPER_MAGIC, false },
        { "SMB", SMB_SUPER_MAGIC, false },
        { "FUSE (sshfs, ntfs-3g, gvfs)", FUSE_SUPER_MAGIC, false },
        { "9p", V9FS_MAGIC, false },
        { "Ceph", CEPH_SUPER_MAGIC, false },
        { "AFS", AFS_SUPER_MAGIC, false },
        { "OCFS2", OCFS2_SUPER_MAGIC, false },
        { "a type not known", 0x12345678u, false },
        { "a file system that cannot be told", std::nullopt, false },
    };
    const auto preset = folder.getChildFile ("p.xml");
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        writeFile (killedSavesFile, "<PARAMETERS>\r\n  <PARAM id=\"bu");
        FileSystemOfAKind disk (c.type);
        EXPECT_EQ (saveThrough (disk, preset).err, success (preset));
        const auto expected = c.removed ? std::set<std::string> { "p.xml" } : std::set<std::string> { killedSavesFile, "p.xml" };
        EXPECT_EQ (namesIn(), expected);
        folder.getChildFile (killedSavesFile).deleteFile();
    }
}

// The clean-up removes through the folder it looked in: a folder put in its
// place meanwhile (renamed away, another made with its name) keeps what it
// holds, here a running save's file with the same name.
TEST_F (KilledSavesFiles, GoFromTheFolderLookedInEvenIfAnotherTookItsPlace)
{
    writeFile (killedSavesFile, "<PARAMETERS>\r\n  <PARAM id=\"bu");
    const auto lookedIn = folder.getSiblingFile (folder.getFileName() + "-looked-in");
    int runningSave = -1;

    FileSystemOfAKind disk (EXT4_SUPER_MAGIC);
    disk.beforeRemoval = [&] (const char* name) {
        ASSERT_TRUE (folder.moveFileTo (lookedIn));
        ASSERT_TRUE (folder.createDirectory());
        const auto itsFile = writeFile (name, "a running save's");
        runningSave = ::open (itsFile.getFullPathName().toRawUTF8(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE (runningSave, 0);
        ASSERT_EQ (::flock (runningSave, LOCK_EX | LOCK_NB), 0);
    };

    const auto preset = folder.getChildFile ("p.xml");
    EXPECT_EQ (saveThrough (disk, preset).err, success (preset));
    ::close (runningSave);
    EXPECT_EQ (namesIn (lookedIn), std::set<std::string> {});
    EXPECT_EQ (namesIn(), (std::set<std::string> { killedSavesFile, "p.xml" }));
    EXPECT_EQ (fileBytes (folder.getChildFile (killedSavesFile)), "a running save's");
    lookedIn.deleteRecursively();
}
} // namespace draxlin::test
