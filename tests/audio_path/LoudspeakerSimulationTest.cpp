#include "processor/SpeakerImpulseResponses.h"
#include "processor/SpeakerPartition.h"
#include "tests/audio_path/AudioPathFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <random>

using draxlin::test::HostedProcessor;
using draxlin::test::makeSignal;

namespace
{
using draxlin::test::fifoSize;
using draxlin::test::hopSize;
constexpr int directFrames = 1423;
constexpr int crossFrames = 1000;

struct DecodedWav
{
    std::vector<float> samples;
    double sampleRate = 0.0;
    unsigned int numChannels = 0;
    unsigned int bitsPerSample = 0;
    bool floatingPoint = false;
};

DecodedWav decode (draxlin::EmbeddedFile file)
{
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader (
        wav.createReaderFor (new juce::MemoryInputStream (file.data, file.sizeInBytes, false), true));

    DecodedWav result;
    if (reader == nullptr)
        return result;

    result.sampleRate = reader->sampleRate;
    result.numChannels = reader->numChannels;
    result.bitsPerSample = reader->bitsPerSample;
    result.floatingPoint = reader->usesFloatingPointData;

    juce::AudioBuffer<float> buffer (1, static_cast<int> (reader->lengthInSamples));
    reader->read (&buffer, 0, buffer.getNumSamples(), 0, true, false);
    result.samples.assign (buffer.getReadPointer (0), buffer.getReadPointer (0) + buffer.getNumSamples());
    return result;
}

float magnitudeAt (const std::vector<float>& response, double frequencyHz, double sampleRate)
{
    std::complex<double> sum;
    for (size_t n = 0; n < response.size(); ++n)
        sum += static_cast<double> (response[n]) * std::polar (1.0, -2.0 * juce::MathConstants<double>::pi * frequencyHz * static_cast<double> (n) / sampleRate);
    return static_cast<float> (std::abs (sum));
}

float largestMagnitude (const std::vector<float>& samples, size_t count)
{
    float largest = 0.0f;
    for (size_t i = 0; i < std::min (count, samples.size()); ++i)
        largest = std::max (largest, std::abs (samples[i]));
    return largest;
}

// The engines load their responses on background threads, and each fades its
// new response in over 50 ms once it is installed by a processed block. Runs
// silence in loudspeaker mode until both are in and faded in, then on until the
// buffers are full and the next sample is the first of a slide, so processors
// with different histories line up.
::testing::AssertionResult settleLoudspeakerMode (HostedProcessor& processor, int blockSize)
{
    processor->headphoneMode = false;

    const auto deadline = juce::Time::getMillisecondCounter() + 20000;
    while (processor->speakerDirectConvolution.getCurrentIRSize() != directFrames
           || processor->speakerCrossConvolution.getCurrentIRSize() != crossFrames)
    {
        if (juce::Time::getMillisecondCounter() > deadline)
            return ::testing::AssertionFailure() << "the impulse responses did not load within 20 s";

        processor.runSilence (blockSize, blockSize);
        juce::Thread::sleep (1);
    }

    const int fadeSamples = 4410; // 0.1 s, twice the engines' fade
    processor.runSilence (std::max (fadeSamples, fifoSize), blockSize);

    const auto pastFirstSlide = static_cast<int> ((processor.samplesAnalysed - fifoSize) % hopSize);
    if (pastFirstSlide != 0)
        processor.runSilence (hopSize - pastFirstSlide, blockSize);
    return ::testing::AssertionSuccess();
}

// Index in the snapshot taken during the next block of the sample that was
// pushed as number `sampleNumber` (the processor's count from construction).
// Where a sample lies in the snapshot the editor's fill takes: the window of
// the last slide since the hand-over (slides come every hop pushes).
int snapshotIndexOf (long long sampleNumber, const DRAXLINAudioProcessor& processor)
{
    const long long handedOver = processor.analysisRing.handedOverWindowEnd();
    const long long end = handedOver + (processor.analysisRing.writePosition() - handedOver) / hopSize * hopSize;
    return static_cast<int> (sampleNumber - (end - fifoSize));
}
} // namespace

// The embedded responses: mono 32-bit float at 44100 Hz with their lengths, and
// the model's shape: the direct path a near-unit response from sample 0, the
// cross path a quarter millisecond later, a little weaker at low frequencies and
// much weaker at high ones (the head's shadow).
TEST (LoudspeakerSimulation, EmbeddedImpulseResponses)
{
    const auto direct = decode (draxlin::directPathImpulseResponse());
    const auto cross = decode (draxlin::crossPathImpulseResponse());

    for (const auto* response : { &direct, &cross })
    {
        EXPECT_EQ (response->numChannels, 1u);
        EXPECT_EQ (response->sampleRate, 44100.0);
        EXPECT_EQ (response->bitsPerSample, 32u);
        EXPECT_TRUE (response->floatingPoint);
    }
    ASSERT_EQ (direct.samples.size(), static_cast<size_t> (directFrames));
    ASSERT_EQ (cross.samples.size(), static_cast<size_t> (crossFrames));

    const auto peakIndex = [] (const std::vector<float>& x)
    { return std::distance (x.begin(), std::max_element (x.begin(), x.end(), [] (float a, float b) { return std::abs (a) < std::abs (b); })); };

    EXPECT_EQ (peakIndex (direct.samples), 0);
    EXPECT_NEAR (direct.samples[0], 1.0f, 0.2f);
    EXPECT_NEAR (magnitudeAt (direct.samples, 0.0, 44100.0), 1.0f, 1e-3f);

    // About 0.25 ms at 44.1 kHz is 11 samples.
    EXPECT_GE (peakIndex (cross.samples), 10);
    EXPECT_LE (peakIndex (cross.samples), 13);
    EXPECT_LT (largestMagnitude (cross.samples, 4), 1e-3f);

    const float crossLow = magnitudeAt (cross.samples, 100.0, 44100.0);
    EXPECT_LT (crossLow, 0.99f * magnitudeAt (direct.samples, 100.0, 44100.0));
    EXPECT_GT (crossLow, 0.8f);
    EXPECT_LT (magnitudeAt (cross.samples, 8000.0, 44100.0), 0.25f * magnitudeAt (direct.samples, 8000.0, 44100.0));
}

// A unit impulse on the left channel alone: in headphone mode the analysed
// right channel stays silent; in loudspeaker mode the analysed left is the
// direct path and the analysed right the cross path, sample for sample, while
// the oscilloscope still shows the raw input.
TEST (LoudspeakerSimulation, LeftOnlyImpulseReachesTheRightThroughTheCrossPath)
{
    const auto direct = decode (draxlin::directPathImpulseResponse()).samples;
    const auto cross = decode (draxlin::crossPathImpulseResponse()).samples;
    constexpr int blockSize = 256;

    for (const bool headphones : { false, true })
    {
        SCOPED_TRACE (headphones ? "headphone mode" : "loudspeaker mode");
        HostedProcessor processor (44100.0, blockSize);
        ASSERT_TRUE (settleLoudspeakerMode (processor, blockSize));
        processor->headphoneMode = headphones;

        const long long impulseAt = processor.samplesAnalysed;
        processor.run (makeSignal (blockSize, [] (int i) { return i == 0 ? 1.0f : 0.0f; }, [] (int) { return 0.0f; }), blockSize);

        const float expectedLeftPeak = headphones ? 1.0f : largestMagnitude (direct, blockSize);
        EXPECT_NEAR (processor->analysisPeakDbLeft.load(), 20.0f * std::log10 (expectedLeftPeak), 1e-3f);
        if (headphones)
            EXPECT_TRUE (std::isinf (processor->analysisPeakDbRight.load()));
        else
            EXPECT_NEAR (processor->analysisPeakDbRight.load(), 20.0f * std::log10 (largestMagnitude (cross, blockSize)), 1e-3f);

        processor.runSilence (2048, blockSize);
        processor->snapshotReady = false;
        processor.runSilence (blockSize, blockSize);
        ASSERT_TRUE (processor->snapshotReady.load());
        const int offset = snapshotIndexOf (impulseAt, *processor);
        processor->fillSnapshotFromRing(); // as the editor's next frame does
        ASSERT_GE (offset, 0);
        ASSERT_LE (offset + directFrames, fifoSize);

        const auto& w = processor->analysisWindow;
        for (int n = 0; n < fifoSize; ++n)
        {
            const int j = n - offset;
            const float expectedLeft = headphones ? (j == 0 ? 1.0f : 0.0f) : (j >= 0 && j < directFrames ? direct[static_cast<size_t> (j)] : 0.0f);
            const float expectedRight = headphones ? 0.0f : (j >= 0 && j < crossFrames ? cross[static_cast<size_t> (j)] : 0.0f);
            ASSERT_NEAR (processor->fftDataLeft[n], expectedLeft * w[static_cast<size_t> (n)], 1e-5f) << n;
            ASSERT_NEAR (processor->fftDataRight[n], expectedRight * w[static_cast<size_t> (n)], 1e-5f) << n;
            ASSERT_EQ (processor->scopeSnapshotLeft[n], j == 0 ? 1.0f : 0.0f) << n;
            ASSERT_EQ (processor->scopeSnapshotRight[n], 0.0f) << n;
        }
    }
}

// Host blocks longer than the prepared size go through the engines in pieces and
// give the same analysis as blocks the engines take whole.
TEST (LoudspeakerSimulation, LongBlocksGiveTheSameAnalysis)
{
    constexpr int hostBlock = 1000;
    HostedProcessor whole (44100.0, 1024);
    HostedProcessor pieces (44100.0, 64);
    ASSERT_TRUE (settleLoudspeakerMode (whole, 1024));
    ASSERT_TRUE (settleLoudspeakerMode (pieces, 64));
    ASSERT_EQ (whole->fifoWriteIndex, pieces->fifoWriteIndex);

    std::mt19937 random (5);
    std::uniform_real_distribution<float> noise (-0.5f, 0.5f);
    const auto signal = makeSignal (20 * hostBlock, [&] (int) { return noise (random); }, [&] (int) { return noise (random); });

    for (int start = 0; start < signal.size(); start += hostBlock)
    {
        const draxlin::test::StereoSignal block { { signal.left.begin() + start, signal.left.begin() + start + hostBlock },
                                                  { signal.right.begin() + start, signal.right.begin() + start + hostBlock } };
        if (start + hostBlock == signal.size())
        {
            whole->snapshotReady = false;
            pieces->snapshotReady = false;
        }

        whole.run (block, hostBlock);
        pieces.run (block, hostBlock);
        ASSERT_NEAR (whole->analysisPeakDbLeft.load(), pieces->analysisPeakDbLeft.load(), 1e-3f);
        ASSERT_NEAR (whole->analysisPeakDbRight.load(), pieces->analysisPeakDbRight.load(), 1e-3f);
    }

    ASSERT_TRUE (whole->snapshotReady.load());
    ASSERT_TRUE (pieces->snapshotReady.load());
    whole->fillSnapshotFromRing();
    pieces->fillSnapshotFromRing();
    for (int n = 0; n < fifoSize; ++n)
    {
        ASSERT_NEAR (whole->fftDataLeft[n], pieces->fftDataLeft[n], 1e-5f) << n;
        ASSERT_NEAR (whole->fftDataRight[n], pieces->fftDataRight[n], 1e-5f) << n;
    }
}

// A host may announce a huge maximum block (65,536 or a million samples); the
// engines still run in partitions of 512, so an ordinary block costs what it
// always did, and long blocks analyse as the same blocks cut into partitions.
TEST (LoudspeakerSimulation, AHugeAnnouncedMaximumStillRunsTheEnginesInShortPartitions)
{
    struct Case { int announced, engine; };
    const Case cases[] = { { 0, 1 }, { 64, 64 }, { 512, 512 }, { 4096, 512 }, { 65536, 512 }, { 1 << 20, 512 } };
    for (const auto& c : cases)
        EXPECT_EQ (draxlin::speakerEngineBlockSize (c.announced), c.engine) << c.announced;

    constexpr int hostBlock = 4096;
    HostedProcessor huge (44100.0, 65536);
    HostedProcessor partitions (44100.0, 512);
    ASSERT_TRUE (settleLoudspeakerMode (huge, hostBlock));
    ASSERT_TRUE (settleLoudspeakerMode (partitions, 512));
    ASSERT_EQ (huge->fifoWriteIndex, partitions->fifoWriteIndex);

    std::mt19937 random (9);
    std::uniform_real_distribution<float> noise (-0.5f, 0.5f);
    const auto signal = makeSignal (5 * hostBlock, [&] (int) { return noise (random); }, [&] (int) { return noise (random); });
    huge.run (signal, hostBlock);
    huge->snapshotReady = false;
    partitions.run (signal, 512);
    partitions->snapshotReady = false;
    huge.run (signal, hostBlock);
    partitions.run (signal, 512);

    ASSERT_TRUE (huge->snapshotReady.load());
    ASSERT_TRUE (partitions->snapshotReady.load());
    for (int n = 0; n < fifoSize; ++n)
    {
        ASSERT_NEAR (huge->fftDataLeft[n], partitions->fftDataLeft[n], 1e-5f) << n;
        ASSERT_NEAR (huge->fftDataRight[n], partitions->fftDataRight[n], 1e-5f) << n;
    }
}

namespace
{
// Threads of this process. JUCE's loader thread cannot be told by its name (too
// long for Linux, so it keeps the process's), only counted.
int processThreads()
{
    return juce::File ("/proc/self/task").getNumberOfChildFiles (juce::File::findDirectories);
}

// Threads take a moment to start; waits until there are at least `expected`.
int processThreadsOnceStarted (int expected)
{
    for (int attempt = 0; attempt < 200 && processThreads() < expected; ++attempt)
        juce::Thread::sleep (5);
    juce::Thread::sleep (20); // room for any extra one to show up
    return processThreads();
}

// A stopped thread leaves the process a moment after it was told to; waits
// until there are at most `expected`.
int processThreadsOnceEnded (int expected)
{
    for (int attempt = 0; attempt < 400 && processThreads() > expected; ++attempt)
        juce::Thread::sleep (5);
    return processThreads();
}
} // namespace

// JUCE's loader wakes every 10 ms even when it has nothing to load, so both
// engines of an instance share one: a further instance adds one thread, not two.
TEST (LoudspeakerSimulation, BothEnginesShareOneLoaderThread)
{
    HostedProcessor first; // starts whatever else the process keeps (timer thread and so on)
    const int before = processThreadsOnceStarted (1);
    {
        HostedProcessor second;
        EXPECT_EQ (processThreadsOnceStarted (before + 1), before + 1);
    }
    EXPECT_EQ (processThreadsOnceEnded (before), before);

    // The shared loader still brings both responses in.
    EXPECT_TRUE (settleLoudspeakerMode (first, 512));
}
