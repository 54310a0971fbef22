/*
 * Exercises the command-line host: argument parsing, the built-in demo signal, the stereo WAV
 * reader and writer, and whole runs that play a file or the demo through one plugin instance. File
 * tests work in a fresh folder that SetUp creates and TearDown removes. A run is judged by its
 * exit code, the files it writes and the text it sends to its out and err streams. Its output must
 * be the input, shifted by the plugin's latency, and padded to the longer length.
 */
#include "au_standin/host/DemoSignal.h"
#include "au_standin/host/HostOptions.h"
#include "au_standin/host/HostRun.h"
#include "au_standin/host/WavFiles.h"
#include "tests/au_standin/StandinTestSupport.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <sstream>

using namespace draxlin::host;

namespace
{
// The TemporaryFile only provides an unused path. SetUp makes that path a folder, and TearDown
// deletes it together with whatever the test wrote there.
class HostFiles : public ::testing::Test
{
protected:
    juce::TemporaryFile folderName;
    juce::File folder = folderName.getFile();

    void SetUp() override { ASSERT_TRUE (folder.createDirectory()); }
    void TearDown() override { folder.deleteRecursively(); }
};

// Writes a WAV at 48000 Hz with any number of channels, 32 bits per sample, so the reader can be
// fed mono and three-channel files. Each channel is a sawtooth of period 100 scaled by its channel
// number, so channel 0 at n = 50 holds 0.05 and channel 1 holds 0.1.
void writeWavWithChannels (const juce::File& file, int channels, int frames)
{
    juce::AudioBuffer<float> samples (channels, frames);
    for (int c = 0; c < channels; ++c)
        for (int n = 0; n < frames; ++n)
            samples.setSample (c, n, static_cast<float> (c + 1) * 0.001f * static_cast<float> (n % 100));

    juce::WavAudioFormat format;
    auto stream = file.createOutputStream();
    // An ASSERT inside this void helper returns only from the helper; the calling test goes on and
    // fails later, at its read.
    ASSERT_NE (stream, nullptr);
    std::unique_ptr<juce::AudioFormatWriter> writer (format.createWriterFor (stream.get(), 48000.0, (unsigned int) channels, 32, {}, 0));
    ASSERT_NE (writer, nullptr);
    // Once createWriterFor succeeds the writer owns the stream, so the unique_ptr lets go only
    // after that check; if creation fails, the stream is still deleted.
    stream.release();
    writer->writeFromAudioSampleBuffer (samples, 0, frames);
}
} // namespace

TEST (HostArguments, AreParsedOrRefusedWithAReason)
{
    struct Case
    {
        juce::StringArray arguments;
        bool accepted;
        int blockSize;
        bool hasInput;
    };

    // With --output, block sizes of 64 and 65536 are accepted. Sizes of 0, -5 and 65537 are
    // refused, as are "12abc" and a value too large for an int. Also refused: no arguments, no
    // --output, a flag missing its value, an unknown flag and a bare file name.
    const Case cases[] = {
        { { "--output", "out.wav" }, true, defaultBlockSize, false },
        { { "--input", "in.wav", "--output", "out.wav" }, true, defaultBlockSize, true },
        { { "--output", "out.wav", "--block-size", "64" }, true, 64, false },
        { { "--output", "out.wav", "--block-size", "65536" }, true, 65536, false },
        { {}, false, 0, false },
        { { "--input", "in.wav" }, false, 0, false },
        { { "--output" }, false, 0, false },
        { { "--output", "out.wav", "--verbose" }, false, 0, false },
        { { "out.wav" }, false, 0, false },
        { { "--output", "out.wav", "--block-size", "0" }, false, 0, false },
        { { "--output", "out.wav", "--block-size", "-5" }, false, 0, false },
        { { "--output", "out.wav", "--block-size", "65537" }, false, 0, false },
        { { "--output", "out.wav", "--block-size", "12abc" }, false, 0, false },
        { { "--output", "out.wav", "--block-size", "99999999999" }, false, 0, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.arguments.joinIntoString (" "));
        juce::String error;
        const auto options = parseHostOptions (c.arguments, error);

        // options is empty exactly when the arguments are refused, and a refusal must also fill
        // error.
        ASSERT_EQ (options.has_value(), c.accepted);
        if (c.accepted)
        {
            EXPECT_EQ (options->blockSize, c.blockSize);
            // A default juce::File means no input was given, the case in which a run plays the
            // demo signal.
            EXPECT_EQ (options->input != juce::File(), c.hasInput);
            EXPECT_EQ (options->output.getFileName(), "out.wav");
        }
        else
        {
            EXPECT_TRUE (error.isNotEmpty());
        }
    }
}

TEST (HostDemoSignal, IsStereoTonesPlacedApartAndRepeatable)
{
    const auto signal = makeDemoSignal();

    EXPECT_EQ (signal.getNumChannels(), 2);
    EXPECT_EQ (signal.getNumSamples(), 176400);
    // Both channels start from exact silence.
    EXPECT_EQ (signal.getSample (0, 0), 0.0f);
    EXPECT_EQ (signal.getSample (1, 0), 0.0f);

    const auto left = signal.getMagnitude (0, 0, signal.getNumSamples());
    const auto right = signal.getMagnitude (1, 0, signal.getNumSamples());
    EXPECT_GT (left, 0.1f);
    EXPECT_LT (left, 1.0f);
    EXPECT_GT (right, 0.1f);
    EXPECT_LT (right, 1.0f);

    // The channels differ: the tones sit at different places.
    juce::AudioBuffer<float> difference (1, signal.getNumSamples());
    difference.copyFrom (0, 0, signal, 0, 0, signal.getNumSamples());
    difference.addFrom (0, 0, signal, 1, 0, signal.getNumSamples(), -1.0f);
    EXPECT_GT (difference.getMagnitude (0, 0, signal.getNumSamples()), 0.1f);

    // A second call must match the first bit for bit.
    const auto again = makeDemoSignal();
    for (int c = 0; c < 2; ++c)
        EXPECT_EQ (std::memcmp (signal.getReadPointer (c), again.getReadPointer (c), sizeof (float) * (size_t) signal.getNumSamples()), 0);
}

TEST_F (HostFiles, WavRoundTripIsExact)
{
    StereoAudio audio;
    audio.sampleRate = 96000.0;
    audio.samples = draxlin::test::makeRampSignal (1000, 10);

    const auto file = folder.getChildFile ("out.wav");
    juce::String error;
    ASSERT_TRUE (writeStereoWav (file, audio, error)) << error;

    StereoAudio read;
    ASSERT_TRUE (readStereoWav (file, read, error)) << error;
    EXPECT_EQ (read.sampleRate, 96000.0);
    // With a delay of 0, every sample must come back exactly as written, and the 96000 Hz rate
    // with it.
    draxlin::test::expectDelayedCopy (audio.samples, read.samples, 0);
}

TEST_F (HostFiles, MonoInputPlaysOnBothChannels)
{
    const auto file = folder.getChildFile ("mono.wav");
    // A one-channel file of 300 frames, which the reader must turn into two identical channels.
    writeWavWithChannels (file, 1, 300);

    StereoAudio audio;
    juce::String error;
    ASSERT_TRUE (readStereoWav (file, audio, error)) << error;
    ASSERT_EQ (audio.samples.getNumChannels(), 2);
    ASSERT_EQ (audio.samples.getNumSamples(), 300);
    for (int n = 0; n < 300; ++n)
        ASSERT_EQ (audio.samples.getSample (0, n), audio.samples.getSample (1, n));
}

TEST_F (HostFiles, UnplayableInputsAreRefusedWithAReason)
{
    // A three-channel file, text under a .wav name and a file that does not exist: each must fail,
    // give a reason and leave audio without samples.
    writeWavWithChannels (folder.getChildFile ("three.wav"), 3, 100);
    folder.getChildFile ("text.wav").replaceWithText ("this is not audio");

    for (const char* name : { "three.wav", "text.wav", "missing.wav" })
    {
        StereoAudio audio;
        juce::String error;
        EXPECT_FALSE (readStereoWav (folder.getChildFile (name), audio, error)) << name;
        EXPECT_TRUE (error.isNotEmpty()) << name;
        EXPECT_EQ (audio.samples.getNumSamples(), 0) << name;
    }
}

TEST_F (HostFiles, WriteFailureLeavesNoFileAndSaysWhy)
{
    // A plain file where the output's folder should be, so the output path cannot be created.
    const auto blocker = folder.getChildFile ("blocker");
    blocker.replaceWithText ("a file, not a folder");

    StereoAudio audio;
    audio.sampleRate = 44100.0;
    audio.samples = draxlin::test::makeRampSignal (100, 0);
    juce::String error;

    EXPECT_FALSE (writeStereoWav (blocker.getChildFile ("out.wav"), audio, error));
    EXPECT_TRUE (error.isNotEmpty());
    // The blocker still holds its text, so the failed write replaced nothing.
    EXPECT_EQ (blocker.loadFileAsString(), "a file, not a folder");
}

TEST_F (HostFiles, HostPlaysAFileThroughOneInstanceAndWritesItDelayed)
{
    constexpr int blockSize = 128;
    StereoAudio input;
    input.sampleRate = 48000.0;
    // 20 full blocks plus 17 frames, 2577 in all, so the last block of the run is a partial one.
    input.samples = draxlin::test::makeRampSignal (blockSize * 20 + 17, blockSize);

    const auto inputFile = folder.getChildFile ("in.wav");
    juce::String error;
    ASSERT_TRUE (writeStereoWav (inputFile, input, error)) << error;

    HostOptions options;
    options.input = inputFile;
    options.output = folder.getChildFile ("out.wav");
    options.blockSize = blockSize;

    std::ostringstream out, err;
    ASSERT_EQ (runHost (options, out, err), 0) << err.str();

    StereoAudio output;
    ASSERT_TRUE (readStereoWav (options.output, output, error)) << error;
    EXPECT_EQ (output.sampleRate, 48000.0);

    // The output carries the whole input plus a tail as long as the latency.
    const auto latency = output.samples.getNumSamples() - input.samples.getNumSamples();
    // Latency is read as how much longer the output is than the input, so it can never be
    // negative.
    ASSERT_GE (latency, 0);
    // The input padded with zeros to the output's length is what the output must equal once
    // shifted by the latency.
    juce::AudioBuffer<float> padded (2, output.samples.getNumSamples());
    padded.clear();
    for (int c = 0; c < 2; ++c)
        padded.copyFrom (c, 0, input.samples, c, 0, input.samples.getNumSamples());
    draxlin::test::expectDelayedCopy (padded, output.samples, latency);

    const auto report = out.str();
    // Output frames divided by 128, rounded up. With no latency, 2577 frames give (2577 + 127) /
    // 128 = 21 blocks.
    const auto blocks = (output.samples.getNumSamples() + blockSize - 1) / blockSize;
    EXPECT_NE (report.find ("sample rate: 48000 Hz"), std::string::npos) << report;
    EXPECT_NE (report.find ("block size:  128 frames"), std::string::npos) << report;
    // The newline after the count keeps 21 from matching the start of 210.
    EXPECT_NE (report.find ("blocks:      " + std::to_string (blocks) + "\n"), std::string::npos) << report;
    EXPECT_NE (report.find ("latency:     " + std::to_string (latency) + " samples"), std::string::npos) << report;
    EXPECT_NE (report.find (options.output.getFullPathName().toStdString()), std::string::npos) << report;
}

TEST_F (HostFiles, HostPlaysTheDemoSignalWithoutInput)
{
    HostOptions options;
    options.output = folder.getChildFile ("demo.wav");

    std::ostringstream out, err;
    ASSERT_EQ (runHost (options, out, err), 0) << err.str();

    StereoAudio output;
    juce::String error;
    ASSERT_TRUE (readStereoWav (options.output, output, error)) << error;
    // At least the demo's 176400 frames, since a latency tail can only add to them.
    EXPECT_GE (output.samples.getNumSamples(), 176400);
    EXPECT_NE (out.str().find ("demo signal"), std::string::npos);
}

TEST_F (HostFiles, HostReportsAMissingInputAndWritesNothing)
{
    HostOptions options;
    options.input = folder.getChildFile ("missing.wav");
    options.output = folder.getChildFile ("out.wav");

    std::ostringstream out, err;
    // Any nonzero exit counts as failure; the error text must name the missing file.
    EXPECT_NE (runHost (options, out, err), 0);
    EXPECT_NE (err.str().find ("missing.wav"), std::string::npos);
    EXPECT_FALSE (options.output.exists());
}
