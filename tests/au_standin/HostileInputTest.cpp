/*
 * Feeds the host's WAV reader and runHost with inputs and outputs built to mislead. Some WAV files
 * are written byte by byte, with headers that lie about sizes, format or rate. One file claims 4
 * GB of audio and is read in a child process whose memory is measured. Some output and picture
 * paths are folders, pipes, devices, missing folders or two names for one file. Each refused case
 * must fail with a reason, exit 1 and leave the folder as it was, and outputs are replaced only
 * once a whole run has worked.
 */
#include "au_standin/host/HostOptions.h"
#include "au_standin/host/HostRun.h"
#include "au_standin/host/WavFiles.h"

#include "tests/support/ChildProcesses.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

using namespace draxlin::host;

namespace
{
// Each audio chunk built here holds this many frames, and a file that plays must read back exactly
// this many.
constexpr int frames = 4800;

// WAV files built byte by byte, so each can lie in its own way.
struct Chunk
{
    std::string id;
    std::string contents;
    juce::int64 declaredSize = -1; // -1: the real size
};

// Lays out the low 4 bytes of value least significant first; substr (0, 2) of it gives a 16-bit
// field. For example, 48000 gives 0x80 0xBB 0x00 0x00.
std::string littleEndian32 (juce::uint32 value)
{
    std::string bytes (4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[static_cast<size_t> (i)] = static_cast<char> ((value >> (8 * i)) & 0xff);
    return bytes;
}

// Low 32 bits then high 32 bits, each little-endian, giving the 64-bit fields a ds64 chunk holds.
std::string littleEndian64 (juce::uint64 value)
{
    return littleEndian32 (static_cast<juce::uint32> (value)) + littleEndian32 (static_cast<juce::uint32> (value >> 32));
}

// Builds a 16-byte fmt body: format tag 1, then channels, rate, byte rate, block align and bits.
// With the defaults, block align is 2 * 16 / 8 = 4 and byte rate is 48000 * 4 = 192000. With 12
// bits, block align is 2 * 12 / 8 = 3.
std::string formatContents (int bitsPerSample = 16, int channels = 2, juce::uint32 sampleRate = 48000)
{
    const auto blockAlign = channels * bitsPerSample / 8;
    return std::string ("\x01\x00", 2) + littleEndian32 (static_cast<juce::uint32> (channels)).substr (0, 2)
           + littleEndian32 (sampleRate) + littleEndian32 (static_cast<juce::uint32> (sampleRate * static_cast<juce::uint32> (blockAlign)))
           + littleEndian32 (static_cast<juce::uint32> (blockAlign)).substr (0, 2)
           + littleEndian32 (static_cast<juce::uint32> (bitsPerSample)).substr (0, 2);
}

// Interleaved 16-bit stereo, 4 bytes a frame, so 4800 frames take 19200 bytes. Left is (i * 37) %
// 20000 and right is that value XOR 0x55, so frame 1's left sample is 37, which is the nonzero
// sample the reader test checks.
std::string audioContents (int numFrames = frames)
{
    std::string bytes;
    for (int i = 0; i < numFrames; ++i)
    {
        const auto sample = static_cast<juce::uint32> ((i * 37) % 20000);
        bytes += littleEndian32 (sample).substr (0, 2) + littleEndian32 (sample ^ 0x55).substr (0, 2);
    }
    return bytes;
}

// Writes id, size and contents. When the real size is odd, a pad byte follows, as RIFF chunks are
// word-aligned: "INFOabc" is 7 bytes and takes 8. With a declared size, no pad byte is added.
std::string chunkBytes (const Chunk& chunk)
{
    const auto size = chunk.declaredSize >= 0 ? static_cast<juce::uint32> (chunk.declaredSize)
                                              : static_cast<juce::uint32> (chunk.contents.size());
    auto bytes = chunk.id + littleEndian32 (size) + chunk.contents;
    if (chunk.declaredSize < 0 && (chunk.contents.size() & 1) != 0)
        bytes += '\0';
    return bytes;
}

// Wraps the chunks in the riff id, a size and "WAVE". A riffSize of 0 or more replaces the true
// size, which counts "WAVE" and every chunk with its header and padding.
std::string wavBytes (const std::vector<Chunk>& chunks, const char* riff = "RIFF", juce::int64 riffSize = -1)
{
    std::string body = "WAVE";
    for (const auto& chunk : chunks)
        body += chunkBytes (chunk);
    const auto size = riffSize >= 0 ? static_cast<juce::uint32> (riffSize) : static_cast<juce::uint32> (body.size());
    return riff + littleEndian32 (size) + body;
}

std::string plainWav() { return wavBytes ({ { "fmt ", formatContents() }, { "data", audioContents() } }); }

// An RF64 file: its RIFF and data headers say 0xffffffff, and the data size used is the one in
// ds64. That value follows a 64-bit RIFF size written as 0, and is followed by the frame count and
// a zero table length.
std::string rf64Wav (juce::uint64 dataSize)
{
    const auto ds64 = littleEndian64 (0) + littleEndian64 (dataSize) + littleEndian64 (frames) + littleEndian32 (0);
    return wavBytes ({ { "ds64", ds64 }, { "fmt ", formatContents() }, { "data", audioContents(), 0xffffffff } },
                     "RF64", 0xffffffff);
}

// Each test gets a fresh folder. run calls runHost with the given input, output and optional
// window picture, then returns the exit code and hands back the error text.
class HostileInput : public ::testing::Test
{
protected:
    juce::TemporaryFile folderName;
    juce::File folder = folderName.getFile();

    void SetUp() override { ASSERT_TRUE (folder.createDirectory()); }
    void TearDown() override { folder.deleteRecursively(); }

    juce::File writeBytes (const char* name, const std::string& bytes)
    {
        const auto file = folder.getChildFile (name);
        file.replaceWithData (bytes.data(), bytes.size());
        return file;
    }

    int run (const juce::File& input, const juce::File& output, std::string& errors, const juce::File& picture = {})
    {
        HostOptions options;
        options.input = input;
        options.output = output;
        options.windowImage = picture;
        std::ostringstream out, err;
        const auto exitCode = runHost (options, out, err);
        errors = err.str();
        return exitCode;
    }

    // Whatever a failed run left in the folder besides the files named.
    juce::StringArray strayFiles (const juce::StringArray& expected)
    {
        juce::StringArray stray;
        // Not recursive, but folders count as well as files, so a leftover temporary folder shows
        // up just as a file would.
        for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFilesAndDirectories))
            if (! expected.contains (entry.getFile().getFileName()))
                stray.add (entry.getFile().getFileName());
        return stray;
    }
};
} // namespace

TEST_F (HostileInput, WavFilesThatLieAboutTheirSizeAreRefusedWithAReason)
{
    const auto plain = plainWav();

    struct Case
    {
        const char* name;
        std::string bytes;
        const char* reason; // empty: plays
        int expectedFrames;
    };

    // plain starts with a 12-byte RIFF header, a 24-byte fmt chunk and an 8-byte data header, so
    // 43 bytes end one byte into that last header, and 11 bytes end inside the RIFF header. The
    // last four cases must play: a RIFF size past the file, a padded odd chunk, data before fmt,
    // and a truthful RF64 file.
    const Case cases[] = {
        { "plain", plain, "", frames },
        { "data size far beyond the file",
          wavBytes ({ { "fmt ", formatContents() }, { "data", audioContents(), 0xffffffff } }), "declares 4294967295 bytes", 0 },
        { "data cut off", plain.substr (0, plain.size() - 100), "only", 0 },
        { "43-byte header", plain.substr (0, 43), "cut off inside a chunk header", 0 },
        { "no data chunk", wavBytes ({ { "fmt ", formatContents() } }), "no audio data chunk", 0 },
        { "no format chunk", wavBytes ({ { "data", audioContents() } }), "no format chunk", 0 },
        { "empty data chunk", wavBytes ({ { "fmt ", formatContents() }, { "data", "" } }), "no audio frames", 0 },
        { "format chunk too short", wavBytes ({ { "fmt ", formatContents().substr (0, 12) }, { "data", audioContents() } }),
          "too short", 0 },
        { "metadata chunk beyond the file",
          wavBytes ({ { "fmt ", formatContents() }, { "bext", "x", 0x7fffffff }, { "data", audioContents() } }), "\"bext\"", 0 },
        { "12-bit samples", wavBytes ({ { "fmt ", formatContents (12) }, { "data", audioContents() } }), "12-bit", 0 },
        { "2147483647 Hz", wavBytes ({ { "fmt ", formatContents (16, 2, 0x7fffffff) }, { "data", audioContents (16) } }),
          "2147483647 Hz, outside the rates audio uses (8000 to 768000 Hz)", 0 },
        { "7999 Hz", wavBytes ({ { "fmt ", formatContents (16, 2, 7999) }, { "data", audioContents() } }), "7999 Hz", 0 },
        { "not a WAV file", "RIFX" + plain.substr (4), "Not a WAV file", 0 },
        { "eleven bytes", plain.substr (0, 11), "Not a WAV file", 0 },
        { "RF64 whose data lies", rf64Wav (0xffffffffffull), "declares", 0 },
        { "RIFF size beyond the file", wavBytes ({ { "fmt ", formatContents() }, { "data", audioContents() } }, "RIFF", 0x7ffffff0),
          "", frames },
        { "odd metadata chunk before the data",
          wavBytes ({ { "fmt ", formatContents() }, { "LIST", "INFOabc" }, { "data", audioContents() } }), "", frames },
        { "data before the format", wavBytes ({ { "data", audioContents() }, { "fmt ", formatContents() } }), "", frames },
        { "RF64", rf64Wav (static_cast<juce::uint64> (audioContents().size())), "", frames },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto input = writeBytes ("in.wav", c.bytes);

        StereoAudio audio;
        juce::String error;
        const bool plays = c.reason[0] == '\0';
        ASSERT_EQ (readStereoWav (input, audio, error), plays) << error;
        if (plays)
        {
            EXPECT_EQ (audio.samples.getNumSamples(), c.expectedFrames);
            // Every playable case uses formatContents' default rate of 48000.
            EXPECT_EQ (audio.sampleRate, 48000.0);
            EXPECT_NE (audio.samples.getSample (0, 1), 0.0f);
            continue;
        }

        // The same reason must reach runHost's user too: exit code 1, the words in its error text,
        // and no output file.
        EXPECT_TRUE (error.contains (c.reason)) << error;
        EXPECT_TRUE (error.contains (input.getFullPathName())) << error;

        std::string errors;
        const auto output = folder.getChildFile ("out.wav");
        EXPECT_EQ (run (input, output, errors), 1);
        EXPECT_NE (errors.find (c.reason), std::string::npos) << errors;
        EXPECT_FALSE (output.exists());
    }
}

// A small file that declares 4 GB of audio is refused without reserving more
// memory than the file holds. Read in a child process, whose peak memory is its
// own to measure (and whose address space is capped outside sanitiser builds,
// so a reader that believes the header fails there instead of here).
namespace
{
// A line of this process's memory figures, in kB: "VmRSS" (resident now) or
// "VmHWM" (the peak).
long residentKb (const std::string& field)
{
    std::ifstream status ("/proc/self/status");
    for (std::string line; std::getline (status, line);)
        if (line.rfind (field + ":", 0) == 0)
            return std::stol (line.substr (field.size() + 1));
    return -1;
}

// Reads the file named by its argument; exits 0 if the file was refused, and
// writes how many kB its peak memory rose above what it held before reading.
const draxlin::test::ChildProgram readOneWav ("read-one-wav", [] (const std::vector<std::string>& arguments)
{
#if ! defined(__SANITIZE_ADDRESS__) && ! defined(__SANITIZE_THREAD__)
    // Caps the address space at 2 << 30 bytes, which is 2 GiB, as both soft and hard limit.
    const rlimit cap { rlim_t (2) << 30, rlim_t (2) << 30 };
    ::setrlimit (RLIMIT_AS, &cap);
#endif
    // The peak starts again from what is resident now, so that the start-up's
    // own peak cannot hide the read's.
    std::ofstream ("/proc/self/clear_refs") << "5";
    // Resident memory just before the read. VmHWM after the read minus this figure is how far the
    // read raised the peak.
    const auto before = residentKb ("VmRSS");
    StereoAudio audio;
    juce::String error;
    const bool refused = ! readStereoWav (juce::File (arguments.at (0)), audio, error);
    std::printf ("%ld\n", residentKb ("VmHWM") - before);
    // Exit 0 means refused and 1 means the lying file was accepted; the printed figure is on the
    // child's output either way.
    return refused ? 0 : 1;
});
} // namespace

TEST_F (HostileInput, MemoryStaysBoundedByTheRealFileSize)
{
    const auto input = writeBytes ("liar.wav",
                                   wavBytes ({ { "fmt ", formatContents() }, { "data", audioContents(), 0xffffffff } }));
    // 19200 bytes of frames plus 44 of headers keep the file under 20000 bytes, while its data
    // header declares 0xffffffff.
    ASSERT_LT (input.getSize(), 20000);

    // The child runs readOneWav with the path as its only argument; its output is the rise in peak
    // memory, in kB.
    const auto child = readOneWav.run ({ input.getFullPathName().toStdString() });

    ASSERT_TRUE (child.exitedNormally) << "the child did not exit normally";
    EXPECT_EQ (child.exitCode, 0) << "the file was not refused";
    ASSERT_FALSE (child.output.empty());
    // 16 * 1024 kB is 16 MB, far above the 19 kB the file holds yet far below the 4 GB it
    // declares.
    EXPECT_LT (std::stol (child.output), 16 * 1024) << "kB of peak memory for reading a file of 19 kB";
}

// Outputs: anything but a regular file in an existing folder is refused before
// the run, and what is there stays as it was.
TEST_F (HostileInput, OutputsThatCannotBeRegularFilesAreRefusedAndLeftAlone)
{
    const auto input = writeBytes ("in.wav", plainWav());
    const auto emptyFolder = folder.getChildFile ("empty-folder");
    ASSERT_TRUE (emptyFolder.createDirectory());
    const auto pipePath = folder.getChildFile ("pipe");
    // A named pipe: an open for writing would wait for a reader, so it has to be refused by its
    // type.
    ASSERT_EQ (::mkfifo (pipePath.getFullPathName().toRawUTF8(), 0600), 0);

    struct Case
    {
        const char* name;
        juce::File output;
        juce::File picture;
        const char* reason;
    };

    // Four cases have a bad output and no picture. The last two pair a usable output with a
    // picture that is a folder or sits in a missing folder, so the picture path is checked before
    // anything is written.
    const Case cases[] = {
        { "an empty folder", emptyFolder, {}, "is a folder" },
        { "a pipe", pipePath, {}, "is not a regular file" },
        { "a device", juce::File ("/dev/null"), {}, "is not a regular file" },
        { "a missing folder", folder.getChildFile ("missing").getChildFile ("out.wav"), {}, "does not exist" },
        { "a picture into a folder", folder.getChildFile ("out.wav"), emptyFolder, "is a folder" },
        { "a picture in a missing folder", folder.getChildFile ("out.wav"), folder.getChildFile ("no/window.png"),
          "does not exist" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        std::string errors;
        EXPECT_EQ (run (input, c.output, errors, c.picture), 1);
        EXPECT_NE (errors.find (c.reason), std::string::npos) << errors;
        // After each case the empty folder is still empty, no missing folder was created along the
        // way, and no stray or temporary file remains.
        EXPECT_TRUE (emptyFolder.isDirectory());
        EXPECT_EQ (emptyFolder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
        EXPECT_FALSE (folder.getChildFile ("missing").exists());
        EXPECT_FALSE (folder.getChildFile ("no").exists());
        EXPECT_EQ (strayFiles ({ "in.wav", "empty-folder", "pipe" }), juce::StringArray());
    }
}

// The picture would replace the audio written a moment before: two outputs
// that name one file, through whatever path, are refused before the run.
TEST_F (HostileInput, OutputAndPictureThatAreOneFileAreRefused)
{
    const auto input = writeBytes ("in.wav", plainWav());
    const auto output = folder.getChildFile ("out.wav");
    const auto linkedFolder = folder.getChildFile ("here");
    // here links to the test folder itself, so here/out.wav names out.wav by a second path.
    ASSERT_TRUE (folder.createSymbolicLink (linkedFolder, true));
    const auto existing = writeBytes ("existing.wav", "the previous output");
    const auto linkToExisting = folder.getChildFile ("link.png");
    ASSERT_TRUE (existing.createSymbolicLink (linkToExisting, true));

    struct Case
    {
        const char* name;
        juce::File output;
        juce::File picture;
    };

    // One file named by one path, by a path through a linked folder, and by a link to an existing
    // file; only the first could be caught by comparing paths alone.
    const Case cases[] = {
        { "one path", output, output },
        { "through a linked folder", output, linkedFolder.getChildFile ("out.wav") },
        { "a link to the output", existing, linkToExisting },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        std::string errors;
        EXPECT_EQ (run (input, c.output, errors, c.picture), 1);
        EXPECT_NE (errors.find ("must be different files"), std::string::npos) << errors;
        EXPECT_FALSE (output.exists());
        // The existing file keeps its text, so the link case wrote nothing through the link
        // either.
        EXPECT_EQ (existing.loadFileAsString(), "the previous output");
        EXPECT_EQ (strayFiles ({ "in.wav", "here", "existing.wav", "link.png" }), juce::StringArray());
    }
}

// A run that fails after the audio is written (here at the window picture,
// whose folder takes no new files) replaces nothing; one that works replaces
// the outputs and leaves no temporary files behind.
TEST_F (HostileInput, OutputsAreReplacedOnlyWhenTheWholeRunWorked)
{
    const auto input = writeBytes ("in.wav", plainWav());
    const auto output = folder.getChildFile ("out.wav");
    output.replaceWithText ("the previous output");

    std::string errors;
    // This failure comes only after the audio has been written, yet out.wav must keep its old text
    // and no temporary file may remain.
    EXPECT_EQ (run (input, output, errors, juce::File ("/proc/self/draxlin-window.png")), 1);
    EXPECT_NE (errors.find ("window picture"), std::string::npos) << errors;
    EXPECT_EQ (output.loadFileAsString(), "the previous output");
    EXPECT_EQ (strayFiles ({ "in.wav", "out.wav" }), juce::StringArray());

    // The same run without a picture must succeed and replace the old text with a readable WAV.
    ASSERT_EQ (run (input, output, errors), 0) << errors;
    StereoAudio written;
    juce::String error;
    ASSERT_TRUE (readStereoWav (output, written, error)) << error;
    // More than the input's 4800 frames, because the latency tail comes after them.
    EXPECT_GT (written.samples.getNumSamples(), frames);
    EXPECT_EQ (strayFiles ({ "in.wav", "out.wav" }), juce::StringArray());
}
