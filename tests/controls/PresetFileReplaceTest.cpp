#include "editor/controls/PresetFileWrite.h"
#include "tests/controls/PresetFileFaults.h"
#include "tests/controls/PresetFilesFixture.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// What a save leaves besides the preset's bytes: a replaced preset keeps who
// may read it, the names it made outlast a power cut, and the temporary files
// of saves that were killed go.
namespace draxlin::test
{
namespace
{
using PresetReplacement = PresetFilesFixture;

struct stat statusOf (const juce::File& file)
{
    struct stat status {};
    ::lstat (file.getFullPathName().toRawUTF8(), &status);
    return status;
}

mode_t modeOf (const juce::File& file) { return statusOf (file).st_mode & 07777; }

// An owner and a group that no one on a test machine is.
constexpr uid_t strangerUid = 4321;
constexpr gid_t strangerGid = 4322;
} // namespace

// A preset written over an existing one keeps its permissions (set before a
// byte is written); a new preset has the mode files are made with. Where the
// owner cannot be kept, set-id bits are not carried onto a file that now
// belongs to this process.
TEST_F (PresetReplacement, AReplacedPresetKeepsItsMode)
{
    using Fault = TroubledDisk::Fault;
    struct Case
    {
        mode_t before;
        Fault fault;
        mode_t after;
    };
    const Case cases[] = {
        { 0600, Fault::none, 0600 },         { 0640, Fault::none, 0640 },         { 0444, Fault::none, 0444 },
        { 0755, Fault::none, 0755 },         { 04755, Fault::none, 04755 },       { 0600, Fault::ownerRefused, 0600 },
        { 04755, Fault::ownerRefused, 0755 }, { 02770, Fault::ownerRefused, 0770 },
    };
    const auto expected = plainSave();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::to_string (c.before) + " -> " + std::to_string (c.after));
        const auto old = writeFile ("old.xml", oldPreset);
        ASSERT_EQ (::chmod (old.getFullPathName().toRawUTF8(), c.before), 0);

        TroubledDisk disk (c.fault);
        EXPECT_EQ (saveThrough (disk, old).err, success (old));
        EXPECT_EQ (modeOf (old), c.after);
        EXPECT_EQ (fileBytes (old), expected);
        // Who may read it is settled before the first byte.
        ASSERT_GE (disk.log.size(), 4u);
        EXPECT_EQ (std::vector<std::string> (disk.log.begin(), disk.log.begin() + 4),
                   (std::vector<std::string> { "create", "owner", "mode", "write" }));
        ASSERT_TRUE (old.deleteFile());
    }

    const auto mask = ::umask (0);
    ::umask (mask);
    const auto fresh = folder.getChildFile ("fresh.xml");
    saveAs (fresh);
    EXPECT_EQ (modeOf (fresh), 0644 & ~mask);
}

// Only a process that may give files away (root) keeps another user's
// preset theirs; any other keeps what it may, as the case above shows.
TEST_F (PresetReplacement, AReplacedPresetKeepsItsOwnerWhereTheProcessMay)
{
    const auto old = writeFile ("old.xml", oldPreset);
    ASSERT_EQ (::chmod (old.getFullPathName().toRawUTF8(), 0640), 0);
    if (::chown (old.getFullPathName().toRawUTF8(), strangerUid, strangerGid) != 0)
        GTEST_SKIP() << "this process may not give a file away: " << std::strerror (errno);

    EXPECT_EQ (saveAs (old).err, success (old));
    const auto status = statusOf (old);
    EXPECT_EQ (status.st_uid, strangerUid);
    EXPECT_EQ (status.st_gid, strangerGid);
    EXPECT_EQ (status.st_mode & 07777, 0640u);
}

// After the rename, the folder holding the preset's name is flushed, and so
// is the folder holding each folder the save made: a power cut cannot take
// back a save that was reported as done.
TEST_F (PresetReplacement, TheFoldersAreFlushedAfterTheRename)
{
    struct Case
    {
        const char* chosen;
        std::vector<std::string> flushed; // below the test's folder, in order
    };
    const Case cases[] = {
        { "top", { "" } },
        { "top", { "" } }, // over the one before
        { "a/b/deep", { "/a/b", "/a", "" } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.chosen);
        TroubledDisk disk (TroubledDisk::Fault::none);
        const auto chosen = folder.getChildFile (c.chosen);
        EXPECT_EQ (saveThrough (disk, chosen).err, success (chosen.withFileExtension ("xml")));

        std::vector<std::string> expected { "rename" };
        for (const auto& below : c.flushed)
            expected.push_back ("flush folder " + path (folder) + below);
        const auto renamed = std::find (disk.log.begin(), disk.log.end(), "rename");
        EXPECT_EQ (std::vector<std::string> (renamed, disk.log.end()), expected);
    }
}

// A folder's flush that fails comes after the rename: the new preset is in
// place and cannot be taken back, but whether it lasts is unknown, so the
// save is not reported as done. A file system that cannot flush folders at
// all is taken at its word.
TEST_F (PresetReplacement, AFailedFolderFlushIsReportedWithThePresetInPlace)
{
    const auto expected = plainSave();
    const auto old = writeFile ("old.xml", oldPreset);

    TroubledDisk unavailable (TroubledDisk::Fault::folderFlushUnavailable);
    EXPECT_EQ (saveThrough (unavailable, old).err, success (old));
    EXPECT_FALSE (editor().presetMessage.isVisible());

    ASSERT_TRUE (old.replaceWithText (oldPreset));
    TroubledDisk failing (TroubledDisk::Fault::folderFlushFails);
    EXPECT_EQ (saveThrough (failing, old).err,
               failure (old, "flushing the folder " + path (folder) + " to disk after the rename: Input/output error"));
    EXPECT_EQ (fileBytes (old), expected);
    EXPECT_EQ (namesIn(), std::set<std::string> { "old.xml" });
    EXPECT_TRUE (editor().presetMessage.isVisible());
    EXPECT_EQ (editor().presetMessage.getText(),
               "Preset saved, but it may not survive a power cut: the disk reported an input/output error");
}

// The names a save gives its temporary files, and only those.
TEST (TemporaryPresetNames, AreTheSavesOwnOnly)
{
    struct Case
    {
        const char* name;
        bool ours;
    };
    const Case cases[] = {
        { ".draxlin-preset-0.tmp", true },
        { ".draxlin-preset-1f.tmp", true },
        { ".draxlin-preset-0123456789abcdef.tmp", true },
        { ".draxlin-preset-0123456789abcdef0.tmp", false }, // more than 64 bits
        { ".draxlin-preset-.tmp", false },
        { ".draxlin-preset-1F.tmp", false },
        { ".draxlin-preset-xyz.tmp", false },
        { ".draxlin-preset-1.tmp.xml", false },
        { ".draxlin-preset-1.tm", false },
        { "draxlin-preset-1.tmp", false },
        { ".draxlin-preset-1 .tmp", false },
        { "mine.xml", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ (presets::isTemporaryPresetName (c.name), c.ours) << c.name;
}

// A save killed at its flush leaves its hidden temporary file. The next save
// into that folder removes such files: regular files of this user with the
// saves' own names that no running save holds (a running save keeps its file
// locked). Links (and what they lead to), folders, pipes, other names, other
// users' files and other folders' files stay.
TEST_F (PresetReplacement, TemporaryFilesOfKilledSavesGoAtTheNextSave)
{
    const auto elsewhere = folder.getChildFile ("elsewhere");
    ASSERT_TRUE (elsewhere.createDirectory());
    const auto victim = elsewhere.getChildFile ("victim");
    ASSERT_TRUE (victim.replaceWithText ("victim"));
    ASSERT_TRUE (elsewhere.getChildFile (".draxlin-preset-5.tmp").replaceWithText ("another folder's"));

    for (const char* name : { ".draxlin-preset-0123456789abcdef.tmp", ".draxlin-preset-1.tmp", ".draxlin-preset-a.tmp",
                              ".draxlin-preset-xyz.tmp", ".draxlin-preset-1.tmp.xml", "draxlin-preset-2.tmp" })
        writeFile (name, "<PARAMETERS>\r\n  <PARAM id=\"bu");
    ASSERT_EQ (::symlink ("elsewhere/victim", folder.getChildFile (".draxlin-preset-b.tmp").getFullPathName().toRawUTF8()), 0);
    ASSERT_TRUE (folder.getChildFile (".draxlin-preset-c.tmp").createDirectory());
    ASSERT_EQ (::mkfifo (folder.getChildFile (".draxlin-preset-d.tmp").getFullPathName().toRawUTF8(), 0644), 0);

    // A save running meanwhile, in another process as far as the locks go.
    const int running = ::open (folder.getChildFile (".draxlin-preset-a.tmp").getFullPathName().toRawUTF8(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE (running, 0);
    ASSERT_EQ (::flock (running, LOCK_EX | LOCK_NB), 0);

    std::set<std::string> kept { ".draxlin-preset-a.tmp", ".draxlin-preset-b.tmp", ".draxlin-preset-c.tmp",
                                 ".draxlin-preset-d.tmp", ".draxlin-preset-xyz.tmp", ".draxlin-preset-1.tmp.xml",
                                 "draxlin-preset-2.tmp", "elsewhere" };
    const auto strangers = writeFile (".draxlin-preset-e.tmp", "");
    if (::chown (strangers.getFullPathName().toRawUTF8(), strangerUid, strangerGid) == 0)
        kept.insert (".draxlin-preset-e.tmp");
    else
        strangers.deleteFile(); // only root can make another user's file

    const auto preset = folder.getChildFile ("p.xml");
    EXPECT_EQ (saveAs (preset).err, success (preset));
    ::close (running);

    kept.insert ("p.xml");
    EXPECT_EQ (namesIn(), kept);
    EXPECT_EQ (fileBytes (victim), "victim");
    EXPECT_EQ (namesIn (elsewhere), (std::set<std::string> { ".draxlin-preset-5.tmp", "victim" }));

    // Once its save has ended (its lock gone), that file goes at the next save too.
    saveAs (preset);
    kept.erase (".draxlin-preset-a.tmp");
    EXPECT_EQ (namesIn(), kept);
}
} // namespace draxlin::test
