#include "processor/PluginProcessor.h"
#include "processor/PresetsFolder.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Collects what is written to std::cerr while it lives.
class ErrorStreamCapture
{
public:
    ErrorStreamCapture() : previous (std::cerr.rdbuf (captured.rdbuf())) {}
    ~ErrorStreamCapture() { std::cerr.rdbuf (previous); }

    std::string text() const { return captured.str(); }

private:
    std::ostringstream captured;
    std::streambuf* previous;
};

// Every test (and every case of a test) gets a HOME of its own, so the
// Documents folder starts empty; after the test the program's own HOME comes
// back and the test's go.
class PresetsFolder : public ::testing::Test
{
protected:
    void SetUp() override { home = freshHome(); }

    void TearDown() override
    {
        ::setenv ("HOME", programHome.getFullPathName().toRawUTF8(), 1);
        for (const auto& made : homes)
            made.deleteRecursively(); // a link in it goes, never what it leads to
    }

    juce::File freshHome() { return homes.emplace_back (draxlin::test::useTemporaryHome()); }

    const juce::File programHome = draxlin::test::currentHome();
    std::vector<juce::File> homes;

    juce::File documents() const { return home.getChildFile ("Documents"); }
    juce::File presets() const { return documents().getChildFile ("DRAXLIN_Presets"); }

    juce::File home;
};

enum class Expect
{
    exists,
    created,
    failed
};

struct Case
{
    const char* name;
    std::function<void (const juce::File& documents)> prepare;
    Expect expected;
};

// The folders flushed through ensurePresetsFolder's seam, in order.
std::vector<std::string> flushedFolders;

int noteFlush (const char* path)
{
    flushedFolders.emplace_back (path);
    return 0;
}

const char* linePrefix (Expect expected)
{
    switch (expected)
    {
        case Expect::exists:  return "Presets directory exists at: ";
        case Expect::created: return "Created presets directory at: ";
        case Expect::failed:  return "Failed to create presets directory at: ";
    }
    return "";
}
} // namespace

TEST_F (PresetsFolder, WritesExactlyOneLineAboutTheFolder)
{
    const Case cases[] = {
        { "folder already there", [] (const juce::File& docs) { docs.getChildFile ("DRAXLIN_Presets").createDirectory(); }, Expect::exists },
        { "Documents there, folder missing", [] (const juce::File& docs) { docs.createDirectory(); }, Expect::created },
        { "Documents missing too", [] (const juce::File&) {}, Expect::created },
        { "Documents is a plain file", [] (const juce::File& docs) { docs.replaceWithText ("not a folder"); }, Expect::failed },
        { "a plain file in the folder's place",
          [] (const juce::File& docs)
          {
              docs.createDirectory();
              docs.getChildFile ("DRAXLIN_Presets").replaceWithText ("keep me");
          },
          Expect::failed },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        home = freshHome();
        c.prepare (documents());

        ErrorStreamCapture capture;
        const auto processor = std::make_unique<DRAXLINAudioProcessor>();

        EXPECT_EQ (capture.text(), linePrefix (c.expected) + presets().getFullPathName().toStdString() + "\n");
        EXPECT_EQ (processor->presetsFolder, presets());
        EXPECT_EQ (presets().isDirectory(), c.expected != Expect::failed);
    }
}

TEST_F (PresetsFolder, ExistingFolderIsLeftAsItIs)
{
    presets().createDirectory();
    presets().getChildFile ("mine.xml").replaceWithText ("<PARAMETERS/>");

    ErrorStreamCapture capture;
    DRAXLINAudioProcessor processor;

    EXPECT_EQ (presets().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
    EXPECT_EQ (presets().getChildFile ("mine.xml").loadFileAsString(), "<PARAMETERS/>");
}

TEST_F (PresetsFolder, PlainFileInTheWayIsKeptAndTheProcessorStillWorks)
{
    documents().createDirectory();
    presets().replaceWithText ("keep me");

    ErrorStreamCapture capture;
    DRAXLINAudioProcessor processor;

    EXPECT_EQ (presets().loadFileAsString(), "keep me");
    EXPECT_EQ (processor.getParameters().size(), 66);

    juce::MemoryBlock state;
    processor.getStateInformation (state);
    EXPECT_GT (state.getSize(), 9u);
}

TEST_F (PresetsFolder, EachProcessorWritesItsOwnLine)
{
    ErrorStreamCapture capture;
    DRAXLINAudioProcessor first;
    DRAXLINAudioProcessor second;

    const auto path = presets().getFullPathName().toStdString();
    EXPECT_EQ (capture.text(), "Created presets directory at: " + path + "\nPresets directory exists at: " + path + "\n");
}

TEST_F (PresetsFolder, EmptyPathCountsAsFailure)
{
    ErrorStreamCapture capture;
    EXPECT_EQ (draxlin::ensurePresetsFolder (juce::File()), draxlin::PresetsFolderStatus::failed);
    EXPECT_EQ (capture.text(), "Failed to create presets directory at: \n");
}

// Without a usable home folder the Documents folder would resolve against
// nothing (an empty HOME gives "/Documents", so does HOME=/): nothing is
// created, and the failure line names the path.
TEST_F (PresetsFolder, NoUsableHomeCreatesNothing)
{
    const auto plainFile = home.getChildFile ("not-a-folder");
    plainFile.replaceWithText ("x");

    const auto linkToRoot = home.getChildFile ("root");
    ASSERT_TRUE (juce::File ("/").createSymbolicLink (linkToRoot, true));

    const juce::String badHomes[] = { "", home.getChildFile ("missing").getFullPathName(), plainFile.getFullPathName(), "/",
                                      linkToRoot.getFullPathName() };

    for (const auto& badHome : badHomes)
    {
        SCOPED_TRACE (badHome);
        ::setenv ("HOME", badHome.toRawUTF8(), 1);
        const auto location = draxlin::presetsFolderLocation();
        const bool existedBefore = location.exists();
        const bool documentsExistedBefore = location.getParentDirectory().exists();

        ErrorStreamCapture capture;
        const auto status = draxlin::ensurePresetsFolder (location);

        EXPECT_EQ (status, draxlin::PresetsFolderStatus::failed);
        EXPECT_EQ (capture.text(), "Failed to create presets directory at: " + location.getFullPathName().toStdString() + "\n");
        EXPECT_EQ (location.exists(), existedBefore);

        // Undo what a wrong result created, and nothing else.
        if (! existedBefore && location.isDirectory())
            location.deleteFile();
        if (! documentsExistedBefore && location.getParentDirectory().isDirectory())
            location.getParentDirectory().deleteFile();
    }

    home = freshHome();
}

// Each folder made is flushed into the folder that holds it, so that it
// outlasts a power cut; a folder already there is not touched.
TEST_F (PresetsFolder, NewFoldersAreFlushedIntoTheFoldersHoldingThem)
{
    struct FlushCase
    {
        const char* name;
        std::function<void (const juce::File& documents)> prepare;
        std::function<std::vector<juce::File> (const juce::File& documents)> flushed;
    };
    const FlushCase cases[] = {
        { "Documents missing too", [] (const juce::File&) {},
          [] (const juce::File& docs) { return std::vector<juce::File> { docs, docs.getParentDirectory() }; } },
        { "Documents there, folder missing", [] (const juce::File& docs) { docs.createDirectory(); },
          [] (const juce::File& docs) { return std::vector<juce::File> { docs }; } },
        { "folder already there", [] (const juce::File& docs) { docs.getChildFile ("DRAXLIN_Presets").createDirectory(); },
          [] (const juce::File&) { return std::vector<juce::File> {}; } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        home = freshHome();
        c.prepare (documents());
        flushedFolders.clear();

        ErrorStreamCapture capture;
        draxlin::ensurePresetsFolder (presets(), noteFlush);

        std::vector<std::string> expected;
        for (const auto& folder : c.flushed (documents()))
            expected.push_back (folder.getFullPathName().toStdString());
        EXPECT_EQ (flushedFolders, expected);
        EXPECT_TRUE (presets().isDirectory());
    }
}

// Instances that start at the same moment race to make the folder and every
// missing folder on the way to it: whichever mkdir of a level comes second
// finds that level made, which is no failure, and only the instance whose
// mkdir made the folder itself says it created it. The threads start together
// on a spin so that their looks and mkdirs interleave; each round starts from
// a fresh home, with the new levels given by the case below it.
TEST_F (PresetsFolder, InstancesStartingAtOnceAllFindTheFolder)
{
    // Takes the threads' lines and keeps nothing, so that they share no state.
    struct DiscardingBuffer : std::streambuf
    {
        int overflow (int c) override { return c; }
        std::streamsize xsputn (const char*, std::streamsize count) override { return count; }
    } discard;
    auto* const previous = std::cerr.rdbuf (&discard);

    struct RaceCase
    {
        const char* name;
        std::vector<const char*> levelsBelowDocuments; // the folder's path below Documents
    };
    const RaceCase cases[] = {
        { "two new levels", { "DRAXLIN_Presets" } },
        { "three new levels", { "Studio", "DRAXLIN_Presets" } },
        { "five new levels", { "Studio", "Projects", "Mixes", "DRAXLIN_Presets" } },
    };

    constexpr int rounds = 40;
    constexpr int instances = 6;
    for (const auto& c : cases)
    {
        int failures = 0, roundsWithOneCreator = 0, roundsMissingTheFolder = 0;
        for (int round = 0; round < rounds; ++round)
        {
            home = freshHome();
            auto folder = documents();
            for (const auto* level : c.levelsBelowDocuments)
                folder = folder.getChildFile (level);

            std::atomic<int> waiting { instances };
            std::atomic<int> failed { 0 }, created { 0 };
            std::vector<std::thread> threads;
            for (int i = 0; i < instances; ++i)
                threads.emplace_back ([&] {
                    waiting.fetch_sub (1);
                    while (waiting.load() > 0) {}
                    const auto status = draxlin::ensurePresetsFolder (folder, [] (const char*) { return 0; });
                    if (status == draxlin::PresetsFolderStatus::failed)
                        failed.fetch_add (1);
                    if (status == draxlin::PresetsFolderStatus::created)
                        created.fetch_add (1);
                });
            for (auto& t : threads)
                t.join();
            failures += failed.load();
            roundsWithOneCreator += created.load() == 1 ? 1 : 0;
            roundsMissingTheFolder += folder.isDirectory() ? 0 : 1;
        }

        EXPECT_EQ (failures, 0) << c.name;
        EXPECT_EQ (roundsWithOneCreator, rounds) << c.name;
        EXPECT_EQ (roundsMissingTheFolder, 0) << c.name;
    }

    std::cerr.rdbuf (previous);
}
