#include "processor/AnalysisRing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

using draxlin::AnalysisRing;

namespace
{
constexpr int ringWindow = AnalysisRing::windowLength;
constexpr int ringHop = 46; // the processor's slides
constexpr long long noRingWindow = AnalysisRing::noWindow;

// The four samples written at a position: distinct per signal, exact as floats
// for every position the tests reach, and distinct as averages too.
std::array<float, AnalysisRing::numSignals> samplesAt (long long position, bool mono)
{
    const auto p = static_cast<float> (position);
    const float analysedLeft = p, analysedRight = -0.5f * p, rawLeft = p + 0.5f, rawRight = -2.0f * p;
    if (! mono)
        return { analysedLeft, analysedRight, rawLeft, rawRight };
    const float analysed = (analysedLeft + analysedRight) * 0.5f, raw = (rawLeft + rawRight) * 0.5f;
    return { analysed, analysed, raw, raw };
}

// Window weights whose products are exact.
std::vector<float> makeRingTestWindow()
{
    std::vector<float> window (static_cast<std::size_t> (ringWindow));
    for (std::size_t n = 0; n < window.size(); ++n)
        window[n] = 0.25f * static_cast<float> (n % 5);
    return window;
}

// A snapshot's four buffers, and the ring's view of them.
struct RingSnapshot
{
    explicit RingSnapshot (const std::vector<float>& analysisWindow) : window (analysisWindow) {}

    AnalysisRing::Snapshot buffers()
    {
        return { window.data(), windowedLeft.data(), windowedRight.data(), rawLeft.data(), rawRight.data() };
    }

    // The window of the samples written before `end`.
    testing::AssertionResult holdsWindowEndingAt (long long end, bool mono) const
    {
        for (int n = 0; n < ringWindow; ++n)
        {
            const auto i = static_cast<std::size_t> (n);
            const auto expected = samplesAt (end - ringWindow + n, mono);
            if (windowedLeft[i] != expected[0] * window[i] || windowedRight[i] != expected[1] * window[i]
                || rawLeft[i] != expected[2] || rawRight[i] != expected[3])
                return testing::AssertionFailure() << "sample " << n << " of the window ending at " << end << " differs";
        }
        return testing::AssertionSuccess();
    }

    const std::vector<float>& window;
    std::vector<float> windowedLeft = std::vector<float> (static_cast<std::size_t> (ringWindow));
    std::vector<float> windowedRight = std::vector<float> (static_cast<std::size_t> (ringWindow));
    std::vector<float> rawLeft = std::vector<float> (static_cast<std::size_t> (ringWindow));
    std::vector<float> rawRight = std::vector<float> (static_cast<std::size_t> (ringWindow));
};

// The render thread's side in the tests: runs of samplesAt's values, taken
// from a few samples into their sources.
class RingWriter
{
public:
    void write (AnalysisRing& ring, long long count, int runLength, bool mono)
    {
        for (long long done = 0; done < count;)
        {
            const int run = static_cast<int> (std::min<long long> (runLength, count - done));
            const long long position = ring.writePosition();
            for (int i = 0; i < run; ++i)
            {
                const auto values = samplesAt (position + i, false);
                for (std::size_t s = 0; s < sources.size(); ++s)
                    sources[s][static_cast<std::size_t> (sourceOffset + i)] = values[s];
            }
            ring.writeRun ({ sources[0].data(), sources[1].data(), sources[2].data(), sources[3].data() }, sourceOffset,
                           run, mono);
            done += run;
        }
    }

private:
    static constexpr int sourceOffset = 3;
    std::array<std::vector<float>, AnalysisRing::numSignals> sources {
        std::vector<float> (ringWindow + sourceOffset), std::vector<float> (ringWindow + sourceOffset),
        std::vector<float> (ringWindow + sourceOffset), std::vector<float> (ringWindow + sourceOffset)
    };
};

// One step of a script on one thread. `value`: for a write, the samples
// written; for a hand-over, the end handed over afterwards (the flag is then
// raised); for a hold or a fill, the end of the window it takes, or
// noRingWindow for none. A copy copies the window last held, which must be
// whole; a fill that takes a window must take it whole, and one that takes
// none must leave the snapshot as it was.
struct RingStep
{
    enum Kind { write, handOver, lowerFlag, hold, copy, release, fill } kind;
    long long value;
};
} // namespace

TEST (AnalysisRing, ClaimWriteAndReleaseScripts)
{
    constexpr long long w = ringWindow;
    using S = RingStep;
    struct Case
    {
        const char* name;
        int runLength;
        bool mono;
        std::vector<RingStep> steps;
    };

    // A window held while the render thread writes on for `written` samples,
    // in runs of `runLength`, is copied as it was handed over, before and after;
    // and once it is released, the hand-over after the next slide takes the
    // newest window whole: the samples kept aside reached the ring.
    const auto heldWhileWriting = [] (long long written)
    {
        return std::vector<RingStep> { { S::write, w },          { S::handOver, w },
                                       { S::hold, w },           { S::copy, 0 },
                                       { S::write, written },    { S::copy, 0 },
                                       { S::release, 0 },        { S::lowerFlag, 0 },
                                       { S::write, ringHop },    { S::handOver, w + written + ringHop },
                                       { S::fill, w + written + ringHop } };
    };

    const Case cases[] {
        { "a fill takes the window handed over", ringHop, false, { { S::write, w }, { S::handOver, w }, { S::fill, w } } },
        { "a fill after writes past the hand-over takes the window of the latest slide",
          ringHop, false, { { S::write, w }, { S::handOver, w }, { S::write, 2 * ringHop + 5 }, { S::fill, w + 2 * ringHop } } },
        { "the slides' windows stay for another window's length of writes",
          ringHop, false, { { S::write, w }, { S::handOver, w }, { S::write, w }, { S::fill, w + w / ringHop * ringHop } } },
        { "one write more moves the offer on, and the fill takes the newest window",
          ringHop, false, { { S::write, w }, { S::handOver, w }, { S::write, w + 1 }, { S::fill, 2 * w + 1 } } },
        { "a late fill takes the newest window however far the render thread ran",
          4096, false, { { S::write, w }, { S::handOver, w }, { S::write, 3 * w + 7 }, { S::fill, 4 * w + 7 } } },
        { "a window is taken and held once",
          ringHop, false,
          { { S::write, w }, { S::handOver, w }, { S::fill, w }, { S::fill, noRingWindow }, { S::hold, noRingWindow },
            { S::write, ringHop }, { S::fill, noRingWindow } } },
        { "no hand-over while the flag is raised",
          ringHop, false,
          { { S::write, w }, { S::handOver, w }, { S::write, ringHop }, { S::handOver, w }, { S::lowerFlag, 0 },
            { S::write, ringHop }, { S::handOver, w + 2 * ringHop }, { S::fill, w + 2 * ringHop } } },
        { "a fill with the flag lowered takes nothing",
          ringHop, false,
          { { S::write, w }, { S::handOver, w }, { S::lowerFlag, 0 }, { S::fill, noRingWindow }, { S::write, ringHop },
            { S::handOver, w + ringHop }, { S::fill, w + ringHop } } },
        { "held while the render thread writes up to the held window's first slot", 512, false, heldWhileWriting (w) },
        { "held while the render thread writes onto its first sample", 1, false, heldWhileWriting (w + 1) },
        { "held while the render thread writes onto part of it, in mono", 700, true, heldWhileWriting (w + 5000) },
        { "held while the render thread writes over all of it and past it", 4096, false, heldWhileWriting (2 * w + 9) },
        { "held while the render thread writes round the ring onto it again", ringWindow, false,
          heldWhileWriting (3 * w + 300) },
        { "a hold on the newest window, once the offer has moved on, is written round too",
          ringHop, false,
          { { S::write, w }, { S::handOver, w }, { S::write, w + 1 }, { S::hold, 2 * w + 1 }, { S::write, 2 * w + 9 },
            { S::copy, 0 }, { S::release, 0 }, { S::lowerFlag, 0 }, { S::write, ringHop },
            { S::handOver, 4 * w + 10 + ringHop }, { S::fill, 4 * w + 10 + ringHop } } },
        { "the render thread meets the release on its next run past its free end",
          ringHop, false,
          { { S::write, w }, { S::handOver, w }, { S::hold, w }, { S::write, 2 * w + 9 }, { S::copy, 0 },
            { S::release, 0 }, { S::write, w }, { S::lowerFlag, 0 }, { S::write, ringHop },
            { S::handOver, 4 * w + 9 + ringHop }, { S::fill, 4 * w + 9 + ringHop } } },
    };

    const auto window = makeRingTestWindow();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        std::atomic<bool> snapshotReady { false };
        auto ring = std::make_unique<AnalysisRing> (snapshotReady, ringHop);
        RingWriter writer;
        RingSnapshot snapshot (window);
        long long held = noRingWindow;

        for (std::size_t i = 0; i < c.steps.size(); ++i)
        {
            const auto& step = c.steps[i];
            SCOPED_TRACE (testing::Message() << "step " << i);
            switch (step.kind)
            {
                case S::write:
                    writer.write (*ring, step.value, c.runLength, c.mono);
                    break;
                case S::handOver:
                    ring->handOverNewestWindowIfFlagLowered();
                    EXPECT_TRUE (snapshotReady.load());
                    EXPECT_TRUE (ring->windowHandedOver());
                    EXPECT_EQ (ring->handedOverWindowEnd(), step.value);
                    break;
                case S::lowerFlag:
                    ring->finishFrame();
                    EXPECT_FALSE (snapshotReady.load());
                    break;
                case S::hold:
                    held = ring->holdWindow (ring->handedOverWindowEnd());
                    EXPECT_EQ (held, step.value);
                    break;
                case S::copy:
                    ASSERT_NE (held, noRingWindow);
                    ring->copyWindowEndingAt (held, snapshot.buffers());
                    EXPECT_TRUE (snapshot.holdsWindowEndingAt (held, c.mono));
                    break;
                case S::release:
                    ring->releaseHeldWindow();
                    break;
                case S::fill:
                {
                    const auto before = snapshot.rawLeft;
                    const bool took = ring->fillSnapshot (snapshot.buffers());
                    EXPECT_EQ (took, step.value != noRingWindow);
                    if (step.value != noRingWindow)
                        EXPECT_TRUE (snapshot.holdsWindowEndingAt (step.value, c.mono));
                    else
                        EXPECT_EQ (snapshot.rawLeft, before);
                    break;
                }
            }
        }
    }
}

namespace
{
// A render thread of its own: a ramp (each signal's value at a position
// follows from the position and repeats every rampLength) in runs of 1 to 46
// samples with a slide after each, and now and then a run of a whole window;
// until it is destroyed.
class RampRingWriter
{
public:
    static constexpr long long rampLength = 1 << 20; // values stay exact floats

    static std::array<float, AnalysisRing::numSignals> rampAt (long long position)
    {
        const auto v = static_cast<float> (position % rampLength);
        return { v, -v, v + 0.5f, -v - 0.5f };
    }

    explicit RampRingWriter (AnalysisRing& ring) : thread ([this, &ring] { run (ring); }) {}

    ~RampRingWriter()
    {
        stop = true;
        thread.join();
    }

private:
    void run (AnalysisRing& ring)
    {
        std::array<std::vector<float>, AnalysisRing::numSignals> sources;
        for (auto& source : sources)
            source.resize (static_cast<std::size_t> (ringWindow));
        std::mt19937 random (46);
        std::uniform_int_distribution<int> runLength (1, ringHop);
        long long position = 0;

        for (int k = 0; ! stop.load (std::memory_order_relaxed); ++k)
        {
            const int run = k % 500 == 0 ? ringWindow : runLength (random);
            for (int i = 0; i < run; ++i)
            {
                const auto values = rampAt (position + i);
                for (std::size_t s = 0; s < sources.size(); ++s)
                    sources[s][static_cast<std::size_t> (i)] = values[s];
            }
            ring.writeRun ({ sources[0].data(), sources[1].data(), sources[2].data(), sources[3].data() }, 0, run, false);
            position += run;
            ring.handOverNewestWindowIfFlagLowered();
        }
    }

    std::atomic<bool> stop { false };
    std::thread thread;
};

// True when the snapshot holds one stretch of the ramp, the analysed pair windowed.
bool holdsOneStretchOfTheRamp (const RingSnapshot& snapshot)
{
    const auto first = static_cast<long long> (snapshot.rawLeft[0] - 0.5f);
    for (int n = 0; n < ringWindow; ++n)
    {
        const auto i = static_cast<std::size_t> (n);
        const auto expected = RampRingWriter::rampAt (first + n);
        if (snapshot.windowedLeft[i] != expected[0] * snapshot.window[i]
            || snapshot.windowedRight[i] != expected[1] * snapshot.window[i] || snapshot.rawLeft[i] != expected[2]
            || snapshot.rawRight[i] != expected[3])
            return false;
    }
    return true;
}
} // namespace

// The render thread runs on its own while frames hold windows and copy them;
// now and then a frame stalls while it holds its window until the render
// thread has run twice round the ring, and copies it again. Every window held
// is copied whole, both times the same; a frame that finds no window to hold
// takes nothing; and the windows after a stall are whole too.
TEST (AnalysisRingThreads, FramesCopyWholeWindowsWhileTheRenderThreadLapsThem)
{
    constexpr int windowsWanted = 200;
    constexpr int lappedWanted = 20;
    constexpr int stallEvery = 4; // frames
    std::atomic<bool> snapshotReady { false };
    auto ring = std::make_unique<AnalysisRing> (snapshotReady, ringHop);
    const auto window = makeRingTestWindow();
    RingSnapshot snapshot (window);
    const RampRingWriter renderThread (*ring);

    int wholeWindows = 0, lappedHolds = 0, refused = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (60);
    const auto beforeDeadline = [&] { return std::chrono::steady_clock::now() < deadline; };

    for (int frame = 0; (wholeWindows < windowsWanted || lappedHolds < lappedWanted) && beforeDeadline();)
    {
        if (! ring->windowHandedOver())
        {
            std::this_thread::yield();
            continue;
        }
        ++frame;

        const long long end = ring->holdWindow (ring->handedOverWindowEnd());
        if (end == noRingWindow)
        {
            ++refused;
        }
        else
        {
            ring->copyWindowEndingAt (end, snapshot.buffers());
            if (frame % stallEvery == 0)
            {
                const auto copied = snapshot.rawLeft;
                while (ring->writePosition() - end < 2 * AnalysisRing::ringLength && beforeDeadline())
                    std::this_thread::yield();
                ring->copyWindowEndingAt (end, snapshot.buffers());
                EXPECT_EQ (snapshot.rawLeft, copied) << "frame " << frame;
            }
            lappedHolds += ring->writePosition() - end > ringWindow ? 1 : 0;
            ring->releaseHeldWindow();

            ASSERT_TRUE (holdsOneStretchOfTheRamp (snapshot)) << "frame " << frame << ", window ending at " << end;
            ++wholeWindows;
        }
        ring->finishFrame();
    }

    EXPECT_GE (wholeWindows, windowsWanted);
    EXPECT_GE (lappedHolds, lappedWanted) << "the render thread rarely ran onto a held window";
    EXPECT_LT (refused, wholeWindows);
}
