#include "editor/controls/PresetFileWrite.h"
#include "tests/controls/PresetFileFaults.h"
#include "tests/controls/PresetFilesFixture.h"
#include "tests/support/StateBlocks.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <linux/fs.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

// Saving a preset on a troubled disk: whatever fails, the old preset stays as
// it was byte for byte, nothing new is left in its folder, and the message
// says what failed.
namespace draxlin::test
{
namespace
{
// The fixture's name is the suite's.
using PresetFileWrites = PresetFilesFixture;

// A file flag (chattr +i) set for the scope's lifetime, so that the folder
// can be removed after the test whatever it found.
class ScopedImmutable
{
public:
    explicit ScopedImmutable (const juce::File& f) : file (f) { set = change (true); }
    ~ScopedImmutable()
    {
        if (set)
            change (false);
    }

    bool set = false;
    int error = 0;

private:
    bool change (bool on)
    {
        const int fd = ::open (file.getFullPathName().toRawUTF8(), O_RDONLY | O_CLOEXEC);
        int flags = 0;
        bool done = fd >= 0 && ::ioctl (fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = done && ::ioctl (fd, FS_IOC_SETFLAGS, &flags) == 0;
        error = done ? 0 : errno;
        if (fd >= 0)
            ::close (fd);
        return done;
    }

    const juce::File file;
};

} // namespace

// Every step of the writing can fail; each failure names its step and the
// system's reason, keeps the old preset, and leaves no file behind. A write
// that takes only part of its bytes is allowed: the rest follows.
TEST_F (PresetFileWrites, AFailureAtAnyStepKeepsTheOldPresetAndLeavesNothing)
{
    using Fault = TroubledDisk::Fault;
    struct Case
    {
        Fault fault;
        const char* name;
        const char* reason;
    };
    const Case cases[] = {
        { Fault::createRefused, "old", "creating a temporary file: Read-only file system" },
        { Fault::shortWriteThenFull, "old", "writing: No space left on device" },
        { Fault::shortWriteThenFull, "new", "writing: No space left on device" },
        { Fault::writeFails, "old", "writing: Input/output error" },
        { Fault::writeFails, "made/for/it", "writing: Input/output error" }, // its folders go again too
        { Fault::nothingWritten, "old", "writing: the disk took no more bytes" },
        { Fault::flushFails, "old", "flushing to disk: Input/output error" },
        { Fault::closeFails, "old", "closing: Input/output error" },
        { Fault::renameRefused, "old", "renaming into place: Operation not permitted" },
        { Fault::renameRefused, "new", "renaming into place: Operation not permitted" },
        { Fault::ownerFails, "old", "keeping the file's owner: Input/output error" },
        { Fault::modeRefused, "old", "keeping the file's permissions: Operation not permitted" },
    };
    const auto old = writeFile ("old.xml", oldPreset);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (c.name) + ": " + c.reason);
        TroubledDisk disk (c.fault);
        const auto target = folder.getChildFile (std::string (c.name) + ".xml");

        EXPECT_EQ (saveThrough (disk, folder.getChildFile (c.name)).err, failure (target, c.reason));
        EXPECT_EQ (fileBytes (old), oldPreset);
        EXPECT_EQ (namesIn(), std::set<std::string> { "old.xml" });
        EXPECT_LE (disk.renames, 1); // a refusal is not waited out
    }

    // Writes that each take part of their bytes end in the whole preset.
    const auto expected = plainSave();
    TroubledDisk pieces (Fault::shortWritesOnly);
    EXPECT_EQ (saveThrough (pieces, old).err, success (old));
    EXPECT_EQ (fileBytes (old), expected);
    EXPECT_GT (pieces.writes, 2);
    EXPECT_EQ (namesIn(), std::set<std::string> { "old.xml" });

    // Folders missing on the way are made, as they always were.
    const auto deeper = folder.getChildFile ("made/for/it.xml");
    EXPECT_EQ (saveAs (deeper.withFileExtension ("")).err, success (deeper));
    EXPECT_EQ (fileBytes (deeper), expected);
}

// What already has the chosen name: a link is replaced by the preset and what
// it leads to is never written; a folder or a pipe is refused and stays.
TEST_F (PresetFileWrites, WhatHasThePresetsNameDecidesWhatIsReplaced)
{
    const auto elsewhere = folder.getChildFile ("elsewhere");
    ASSERT_TRUE (elsewhere.createDirectory());
    const auto kept = elsewhere.getChildFile ("kept.xml");
    ASSERT_TRUE (kept.replaceWithText ("kept"));
    ASSERT_EQ (::symlink ("elsewhere/missing.xml", folder.getChildFile ("dangling.xml").getFullPathName().toRawUTF8()), 0);
    ASSERT_EQ (::symlink ("elsewhere/kept.xml", folder.getChildFile ("live.xml").getFullPathName().toRawUTF8()), 0);
    ASSERT_TRUE (folder.getChildFile ("empty.xml").createDirectory());
    ASSERT_EQ (::mkfifo (folder.getChildFile ("pipe.xml").getFullPathName().toRawUTF8(), 0644), 0);
    const auto expected = plainSave();

    for (const char* link : { "dangling.xml", "live.xml" })
    {
        SCOPED_TRACE (link);
        const auto file = folder.getChildFile (link);
        EXPECT_EQ (saveAs (file).err, success (file));
        struct stat status {};
        ASSERT_EQ (::lstat (file.getFullPathName().toRawUTF8(), &status), 0);
        EXPECT_TRUE (S_ISREG (status.st_mode));
        EXPECT_EQ (fileBytes (file), expected);
    }
    EXPECT_EQ (namesIn (elsewhere), std::set<std::string> { "kept.xml" });
    EXPECT_EQ (fileBytes (kept), "kept");

    struct Refusal
    {
        const char* name;
        const char* reason;
    };
    for (const auto& r : { Refusal { "empty.xml", "a folder has this name" },
                           Refusal { "pipe.xml", "something that is not a file has this name" } })
    {
        SCOPED_TRACE (r.name);
        const auto file = folder.getChildFile (r.name);
        EXPECT_EQ (saveAs (file).err, failure (file, r.reason));
    }
    EXPECT_TRUE (folder.getChildFile ("empty.xml").isDirectory());
    EXPECT_EQ (namesIn (folder.getChildFile ("empty.xml")), std::set<std::string> {});
    EXPECT_EQ (namesIn(), (std::set<std::string> { "dangling.xml", "elsewhere", "empty.xml", "live.xml", "pipe.xml" }));
}

// Any name the folder's file system takes is saved; a longer one is refused
// before anything is made. The temporary file's name does not depend on the
// preset's, so a name near the limit fits too.
TEST_F (PresetFileWrites, NamesUpToTheFileSystemsLimitAreSavedLongerOnesRefused)
{
    const auto longest = static_cast<size_t> (::pathconf (folder.getFullPathName().toRawUTF8(), _PC_NAME_MAX));
    ASSERT_GE (longest, 255u);
    const auto extension = std::string (".xml");
    for (const size_t length : { size_t { 239 }, size_t { 245 }, size_t { 251 }, longest, longest + 1, longest + 45 })
    {
        SCOPED_TRACE (length);
        const auto file = folder.getChildFile (std::string (length - extension.size(), 'n') + extension);
        const auto err = saveAs (file.withFileExtension ("")).err;
        if (length <= longest)
        {
            EXPECT_EQ (err, success (file));
            EXPECT_TRUE (file.existsAsFile());
            EXPECT_TRUE (file.deleteFile());
        }
        else
        {
            EXPECT_EQ (err, failure (file, "the name is " + std::to_string (length) + " bytes long, more than the "
                                               + std::to_string (longest) + " its folder takes"));
        }
        EXPECT_EQ (namesIn(), std::set<std::string> {});
    }
}

// A folder chosen in the load dialog is refused as other things that are not
// files are, and changes nothing.
TEST_F (PresetFileWrites, LoadingAFolderSaysItWasNotLoaded)
{
    const auto before = allParameterValues();
    const auto chosen = folder.getChildFile ("folder.xml");
    ASSERT_TRUE (chosen.createDirectory());
    EXPECT_EQ (load (chosen).err, "Failed to load preset file as string: " + path (chosen) + "\n");
    EXPECT_FALSE (editor().presetLoadPending);
    EXPECT_EQ (allParameterValues(), before);
}

// An immutable preset (chattr +i) refuses to be replaced; the save says so at
// once. Setting the flag needs the right to (CAP_LINUX_IMMUTABLE) and a file
// system that has it.
TEST_F (PresetFileWrites, AnImmutablePresetIsReportedAndKept)
{
    const auto old = writeFile ("old.xml", oldPreset);
    const ScopedImmutable immutable (old);
    if (! immutable.set)
        GTEST_SKIP() << "cannot make a file immutable here: " << std::strerror (immutable.error);

    EXPECT_EQ (saveAs (old).err, failure (old, "renaming into place: Operation not permitted"));
    EXPECT_EQ (fileBytes (old), oldPreset);
    EXPECT_EQ (namesIn(), std::set<std::string> { "old.xml" });
}

// A real full disk: a tmpfs of four pages. A preset of two pages with one page
// free takes its first page and then finds no room; with no page free not even
// that. The old preset stays, and no file is left behind.
TEST_F (PresetFileWrites, AFullFileSystemKeepsTheOldPresetAndLeavesNothing)
{
    const SmallFileSystem disk (folder.getChildFile ("small"), 4 * tmpfsPage);
    if (! disk.mounted)
        GTEST_SKIP() << "the test " << disk.whyNot << "; the file seam's cases cover a full disk";
    const auto small = disk.mountPoint;

    // A restored state keeps its root's other properties: this one makes the
    // preset about two pages long.
    const auto note = std::string (tmpfsPage, 'x');
    const auto state = stateBlock ("<PARAMETERS note=\"" + note + "\"/>");
    processor->setStateInformation (state.getData(), static_cast<int> (state.getSize()));
    pumpMessages();

    const auto old = small.getChildFile ("old.xml");
    ASSERT_TRUE (old.replaceWithText (oldPreset));                                          // one page
    ASSERT_TRUE (small.getChildFile ("filler").replaceWithText (std::string (2 * tmpfsPage, 'f'))); // two pages

    EXPECT_EQ (saveAs (old).err, failure (old, "writing: No space left on device"));
    EXPECT_EQ (fileBytes (old), oldPreset);
    EXPECT_EQ (namesIn (small), (std::set<std::string> { "filler", "old.xml" }));
    EXPECT_TRUE (editor().presetMessage.isVisible());
    EXPECT_EQ (editor().presetMessage.getText(), "Preset not saved: no space left on the device");

    ASSERT_TRUE (small.getChildFile ("last page").replaceWithText (std::string (tmpfsPage, 'f')));
    const auto fresh = small.getChildFile ("new.xml");
    EXPECT_EQ (saveAs (fresh).err, failure (fresh, "writing: No space left on device"));
    EXPECT_EQ (namesIn (small), (std::set<std::string> { "filler", "last page", "old.xml" }));

    // With the room back the same save goes through, whole.
    small.getChildFile ("filler").deleteFile();
    small.getChildFile ("last page").deleteFile();
    EXPECT_EQ (saveAs (old).err, success (old));
    EXPECT_NE (fileBytes (old).find (note), std::string::npos);
    EXPECT_EQ (namesIn (small), std::set<std::string> { "old.xml" });
    EXPECT_FALSE (editor().presetMessage.isVisible());
}
} // namespace draxlin::test
