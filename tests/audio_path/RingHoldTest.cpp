#include "tests/audio_path/AudioPathFixture.h"
#include "tests/audio_path/SnapshotReference.h"

#include <gtest/gtest.h>

#include <random>
#include <thread>

// The editor's fill holds the window it copies (holdWindowForFill, then
// copyWindowEndingAt, then releaseHeldWindow); the render thread writes round
// a held window, however far it runs on, and puts what it kept aside into the
// ring at the release.

using draxlin::test::expectSameSnapshot;
using draxlin::test::fifoSize;
using draxlin::test::hopSize;
using draxlin::test::HostedProcessor;
using draxlin::test::RampRenderThread;
using draxlin::test::sameBytes;
using draxlin::test::SlidingReference;

namespace
{
// Random stereo blocks into the processor and the reference alike.
class HeldWindowFeed
{
public:
    HeldWindowFeed (HostedProcessor& p, SlidingReference& r, int block, bool monoOn)
        : processor (p), reference (r), blockSize (block), mono (monoOn)
    {
        processor->monoActive = mono;
    }

    void push (int numSamples)
    {
        for (int start = 0; start < numSamples; start += blockSize)
        {
            const int length = std::min (blockSize, numSamples - start);
            auto buffer = randomBlock (length, reference, mono, [this] { return sample (random); });
            processor.processBuffer (buffer);
        }
    }

private:
    HostedProcessor& processor;
    SlidingReference& reference;
    const int blockSize;
    const bool mono;
    std::mt19937 random { 38 };
    std::uniform_real_distribution<float> sample { -1.0f, 1.0f };
};

// True when the four buffers of the snapshot hold one stretch of the ramp
// (left up, right down), the analysed pair windowed.
bool holdsOneStretchOfTheRamp (const DRAXLINAudioProcessor& processor)
{
    const auto first = static_cast<int> (processor.scopeSnapshotLeft[0]);
    for (size_t n = 0; n < static_cast<size_t> (fifoSize); ++n)
    {
        const auto expected = static_cast<float> ((first + static_cast<int> (n)) % RampRenderThread::rampLength);
        const float w = processor.analysisWindow[n];
        if (processor.scopeSnapshotLeft[n] != expected || processor.scopeSnapshotRight[n] != -expected
            || processor.fftDataLeft[n] != expected * w || processor.fftDataRight[n] != -expected * w)
            return false;
    }
    return true;
}
} // namespace

// A frame that holds the handed-over window while the render thread runs on
// up to it, onto it, over all of it and round the ring onto it again still
// copies the window as it was handed over; and the hand-over after the
// release gives what the plain sliding buffers hold, so the samples written
// round the held window reached the ring.
TEST (RingHold, AHeldWindowIsCopiedAsHandedOverHowEverFarTheRenderThreadRunsOn)
{
    struct Case { int pushesWhileHeld; int blockSize; bool mono; };
    const Case cases[] {
        { fifoSize - 1, 512, false },        // up to the held window's first sample
        { fifoSize, 1, false },              // onto its first sample
        { fifoSize + 5000, 700, true },      // onto part of it
        { 2 * fifoSize + 9, 4096, false },   // over all of it and past it
        { 3 * fifoSize + 300, 20000, false } // round the ring onto it again
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.pushesWhileHeld << " pushes while held, blocks of " << c.blockSize);
        HostedProcessor processor (48000.0, c.blockSize);
        SlidingReference reference (processor->analysisWindow);
        HeldWindowFeed feed (processor, reference, c.blockSize, c.mono);

        // The first hand-over comes with the push after the buffers fill.
        feed.push (fifoSize + 1);
        ASSERT_TRUE (processor->snapshotReady.load());

        const long long end = processor->holdWindowForFill (processor->snapshotEnd.load());
        ASSERT_EQ (end, processor->snapshotEnd.load());
        reference.fill();

        feed.push (c.pushesWhileHeld);
        processor->copyWindowEndingAt (end);
        processor->releaseHeldWindow();
        expectSameSnapshot (*processor, reference);

        // The frame hands the flag back; the next slide hands a window over.
        processor->snapshotReady = false;
        reference.snapshotReady = false;
        feed.push (hopSize);
        ASSERT_TRUE (processor->snapshotReady.load());
        EXPECT_TRUE (processor->fillSnapshotFromRing());
        reference.fill();
        expectSameSnapshot (*processor, reference);
    }
}

// The render thread runs on its own, in blocks short and long (one longer
// than the window), while frames hold windows and copy them; now and then a
// frame stalls while it holds its window until the render thread has run
// twice round the ring, and copies it again. Every window held is copied
// whole, both times the same; a frame that finds no window to hold takes
// nothing; and the windows after a stall are whole too.
TEST (RingHold, FramesCopyWholeWindowsWhileTheRenderThreadLapsThem)
{
    constexpr int windowsWanted = 200;
    constexpr int lappedWanted = 20;
    constexpr int stallEvery = 4; // frames
    HostedProcessor processor (48000.0, 512);
    const RampRenderThread renderThread (*processor, { 256, 4096, 64, 20000, 512 });

    int wholeWindows = 0, lappedHolds = 0, refused = 0;
    const auto deadline = juce::Time::getMillisecondCounter() + 60000;
    const auto beforeDeadline = [&] { return juce::Time::getMillisecondCounter() < deadline; };

    for (int frame = 0; (wholeWindows < windowsWanted || lappedHolds < lappedWanted) && beforeDeadline();)
    {
        if (! processor->snapshotReady.load (std::memory_order_acquire))
        {
            std::this_thread::yield();
            continue;
        }
        ++frame;

        const long long end = processor->holdWindowForFill (processor->snapshotEnd.load());
        if (end == DRAXLINAudioProcessor::noWindowHeld)
        {
            ++refused;
        }
        else
        {
            processor->copyWindowEndingAt (end);
            if (frame % stallEvery == 0)
            {
                const auto copied = processor->scopeSnapshotLeft;
                while (processor->ringWriteEnd.load() - end < 2 * DRAXLINAudioProcessor::analysisRingSize && beforeDeadline())
                    std::this_thread::yield();
                processor->copyWindowEndingAt (end);
                EXPECT_TRUE (sameBytes (processor->scopeSnapshotLeft, copied)) << "frame " << frame;
            }
            lappedHolds += processor->ringWriteEnd.load() - end > fifoSize ? 1 : 0;
            processor->releaseHeldWindow();

            ASSERT_TRUE (holdsOneStretchOfTheRamp (*processor)) << "frame " << frame << ", window ending at " << end;
            ++wholeWindows;
        }
        processor->snapshotReady.store (false, std::memory_order_release);
    }

    EXPECT_GE (wholeWindows, windowsWanted);
    EXPECT_GE (lappedHolds, lappedWanted) << "the render thread rarely ran onto a held window";
    EXPECT_LT (refused, wholeWindows);
}
