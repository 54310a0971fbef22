#include "tests/audio_path/AudioPathFixture.h"
#include "tests/audio_path/SnapshotReference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <thread>

using draxlin::test::expectSameSnapshot;
using draxlin::test::HostedProcessor;
using draxlin::test::makeSignal;
using draxlin::test::RampRenderThread;
using draxlin::test::sameBytes;
using draxlin::test::SlidingReference;

namespace
{
using draxlin::test::fifoSize;
using draxlin::test::hopSize;

void pushConstant (DRAXLINAudioProcessor& processor, int count, float a, float b, float c, float d)
{
    for (int i = 0; i < count; ++i)
        processor.pushNextSampleIntoFifo (a, b, c, d);
}

// What the editor's next frame does first.
void takeSnapshot (DRAXLINAudioProcessor& processor)
{
    processor.fillSnapshotFromRing();
}
} // namespace

// Sample by sample, with mono switched on and off and the editor taking
// snapshots as they come and handing them back at random moments, the processor's buffers behave exactly like the
// plain sliding buffers: same write index, same flag, same snapshot bytes.
TEST (AnalysisSnapshot, RingMatchesSlidingBuffersPushByPush)
{
    auto processor = std::make_unique<DRAXLINAudioProcessor>();
    SlidingReference reference (processor->analysisWindow);

    std::mt19937 random (20240611);
    std::uniform_real_distribution<float> sample (-1.0f, 1.0f);
    std::uniform_int_distribution<int> chance (0, 999);
    bool mono = false;

    for (int push = 0; push < 120000; ++push)
    {
        if (chance (random) < 2)
            mono = ! mono;
        processor->monoActive = mono;

        // The editor hands the snapshot back at random moments.
        if (reference.snapshotReady && chance (random) < 15)
        {
            reference.snapshotReady = false;
            processor->snapshotReady = false;
        }

        const float a = sample (random), b = sample (random), c = sample (random), d = sample (random);
        const bool wasReady = reference.snapshotReady;
        processor->pushNextSampleIntoFifo (a, b, c, d);
        reference.push (a, b, c, d, mono);

        ASSERT_EQ (processor->fifoWriteIndex, reference.writeIndex) << "push " << push;
        ASSERT_EQ (processor->snapshotReady.load(), reference.snapshotReady) << "push " << push;
        if (! wasReady && reference.snapshotReady)
        {
            takeSnapshot (*processor);
            reference.fill();
            SCOPED_TRACE (testing::Message() << "snapshot at push " << push);
            expectSameSnapshot (*processor, reference);
            if (HasFailure())
                return;
        }
    }
}

// The same through whole host blocks of every size, in headphone mode, where
// each sample is pushed as (L, R, L, R), the editor taking each snapshot after
// the block that handed it over: the window of the block's last slide, since
// the block went on past the slide that handed over. A block longer than the
// ring's slack overruns the handed-over window, and the editor takes the
// newest one.
TEST (AnalysisSnapshot, RingMatchesSlidingBuffersBlockByBlock)
{
    HostedProcessor processor (44100.0, 512);
    SlidingReference reference (processor->analysisWindow);

    std::mt19937 random (77);
    std::uniform_real_distribution<float> sample (-1.0f, 1.0f);
    std::uniform_int_distribution<int> blockSizes (0, 700);
    std::uniform_int_distribution<int> chance (0, 99);
    bool mono = false;

    for (int block = 0; block < 600; ++block)
    {
        if (chance (random) < 10)
            mono = ! mono;
        processor->monoActive = mono;

        if (chance (random) < 40)
        {
            reference.snapshotReady = false;
            processor->snapshotReady = false;
        }

        // Now and then a block longer than the whole buffer.
        const int length = chance (random) < 2 ? 20000 : blockSizes (random);
        auto buffer = randomBlock (length, reference, mono, [&] { return sample (random); });
        processor.processBuffer (buffer);

        ASSERT_EQ (processor->fifoWriteIndex, reference.writeIndex) << "block " << block;
        ASSERT_EQ (processor->snapshotReady.load(), reference.snapshotReady) << "block " << block;
        takeSnapshot (*processor);
        reference.fill();
        SCOPED_TRACE (testing::Message() << "block " << block);
        expectSameSnapshot (*processor, reference);
        if (HasFailure())
            return;
    }
    EXPECT_GT (reference.newestWindowsTaken, 0) << "no long block overran a handed-over window";
    EXPECT_GT (reference.laterSlidesTaken, 0) << "no block went on past the slide that handed a window over";
}

// No snapshot until the buffers are full; the first comes with the 16385th
// push, which slides the buffers once; it holds the 16384 samples before it.
TEST (AnalysisSnapshot, FirstSnapshotComesWithThePushAfterTheBuffersFill)
{
    auto processor = std::make_unique<DRAXLINAudioProcessor>();

    for (int i = 0; i < fifoSize; ++i)
        processor->pushNextSampleIntoFifo (static_cast<float> (i), -static_cast<float> (i), static_cast<float> (i) + 0.5f, 2.0f * static_cast<float> (i));

    EXPECT_FALSE (processor->snapshotReady.load());
    EXPECT_EQ (processor->fifoWriteIndex, fifoSize);

    processor->pushNextSampleIntoFifo (-1.0f, -1.0f, -1.0f, -1.0f);
    EXPECT_TRUE (processor->snapshotReady.load());
    EXPECT_EQ (processor->fifoWriteIndex, 16339);
    takeSnapshot (*processor);

    const auto& w = processor->analysisWindow;
    for (int n = 0; n < fifoSize; ++n)
    {
        const auto x = static_cast<float> (n);
        ASSERT_EQ (processor->fftDataLeft[n], x * w[static_cast<size_t> (n)]) << n;
        ASSERT_EQ (processor->fftDataRight[n], -x * w[static_cast<size_t> (n)]) << n;
        ASSERT_EQ (processor->scopeSnapshotLeft[n], x + 0.5f) << n;
        ASSERT_EQ (processor->scopeSnapshotRight[n], 2.0f * x) << n;
    }

    // Handed back: the next slide, 46 pushes on, takes the samples 46 to 16384.
    processor->snapshotReady = false;
    for (int i = fifoSize + 1; i < fifoSize + hopSize; ++i)
        processor->pushNextSampleIntoFifo (static_cast<float> (i), 0.0f, 0.0f, 0.0f);
    EXPECT_FALSE (processor->snapshotReady.load());
    EXPECT_EQ (processor->fifoWriteIndex, fifoSize);

    processor->pushNextSampleIntoFifo (0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_TRUE (processor->snapshotReady.load());
    EXPECT_EQ (processor->fifoWriteIndex, 16339);
    takeSnapshot (*processor);
    EXPECT_EQ (processor->fftDataLeft[0], 46.0f * w[0]);
    EXPECT_EQ (processor->fftDataLeft[100], 146.0f * w[100]);
    EXPECT_EQ (processor->fftDataLeft[fifoSize - hopSize], -1.0f * w[fifoSize - hopSize]); // the push of -1 above
    EXPECT_EQ (processor->fftDataLeft[fifoSize - 1], 16429.0f * w[fifoSize - 1]);
}

// A prepare step (a new rate or block size, or the same again) starts the
// fill afresh, as in a new instance: no window handed over after it holds a
// sample from before it, and the windows are handed over at the same pushes
// as a new instance's, so a window open through the change analyses the same
// windows of the audio as a window opened after it.
TEST (AnalysisSnapshot, APrepareStartsTheFillAfresh)
{
    struct Setting
    {
        double rate;
        int blockSize;
    };
    for (const auto setting : { Setting { 192000.0, 256 }, Setting { 48000.0, 8192 }, Setting { 48000.0, 256 } })
    {
        HostedProcessor processor (48000.0, 256);
        // Old audio past a full window and part of a slide, the editor handing
        // each window back.
        for (int i = 0; i < 3 * fifoSize + 17; ++i)
        {
            processor->pushNextSampleIntoFifo (-7.0f, -7.0f, -7.0f, -7.0f);
            if (processor->snapshotReady.load())
            {
                takeSnapshot (*processor);
                processor->snapshotReady = false;
            }
        }

        processor->prepareToPlay (setting.rate, setting.blockSize);
        for (int i = 0; i < fifoSize; ++i)
            processor->pushNextSampleIntoFifo (static_cast<float> (i), 0.0f, static_cast<float> (i), 0.0f);
        EXPECT_FALSE (processor->snapshotReady.load()) << setting.rate << " Hz, " << setting.blockSize;
        EXPECT_EQ (processor->fifoWriteIndex, fifoSize);

        processor->pushNextSampleIntoFifo (0.0f, 0.0f, 0.0f, 0.0f);
        ASSERT_TRUE (processor->snapshotReady.load()) << setting.rate << " Hz, " << setting.blockSize;
        takeSnapshot (*processor);
        const auto& w = processor->analysisWindow;
        EXPECT_EQ (processor->fftDataLeft[0], 0.0f);
        EXPECT_EQ (processor->scopeSnapshotLeft[0], 0.0f);
        EXPECT_EQ (processor->scopeSnapshotLeft[fifoSize - 1], static_cast<float> (fifoSize - 1));
        EXPECT_EQ (processor->fftDataLeft[fifoSize - 1], static_cast<float> (fifoSize - 1) * w[fifoSize - 1]);
    }
}

// While the editor holds the snapshot the buffers keep sliding every 46 pushes
// and the snapshot stays exactly as it was copied.
TEST (AnalysisSnapshot, NoNewSnapshotWhileTheFlagIsRaised)
{
    auto processor = std::make_unique<DRAXLINAudioProcessor>();
    pushConstant (*processor, fifoSize + 1, 0.25f, 0.5f, 0.75f, -0.25f);
    ASSERT_TRUE (processor->snapshotReady.load());
    takeSnapshot (*processor);

    const auto fftLeft = processor->fftDataLeft;
    const auto scopeRight = processor->scopeSnapshotRight;

    for (int slide = 0; slide < 10; ++slide)
    {
        pushConstant (*processor, hopSize, 0.9f, -0.9f, 0.1f, 0.2f);
        EXPECT_EQ (processor->fifoWriteIndex, 16339);
    }

    takeSnapshot (*processor); // a later frame finds nothing new
    EXPECT_TRUE (sameBytes (processor->fftDataLeft, fftLeft));
    EXPECT_TRUE (sameBytes (processor->scopeSnapshotRight, scopeRight));
}

// A constant 1 shows the window itself, in every snapshot, whatever the editor
// left in the buffers.
TEST (AnalysisSnapshot, WindowAppliedToEverySnapshot)
{
    auto processor = std::make_unique<DRAXLINAudioProcessor>();
    pushConstant (*processor, fifoSize + 1, 1.0f, 1.0f, 0.0f, 0.0f);
    ASSERT_TRUE (processor->snapshotReady.load());
    takeSnapshot (*processor);

    const auto& w = processor->analysisWindow;
    for (int n = 0; n < fifoSize; ++n)
    {
        ASSERT_EQ (processor->fftDataLeft[n], w[static_cast<size_t> (n)]) << n;
        ASSERT_EQ (processor->fftDataRight[n], w[static_cast<size_t> (n)]) << n;
    }

    std::fill (processor->fftDataLeft.begin(), processor->fftDataLeft.end(), 7.0f);
    std::fill (processor->fftDataRight.begin(), processor->fftDataRight.end(), 7.0f);
    processor->snapshotReady = false;
    pushConstant (*processor, hopSize, 1.0f, 1.0f, 0.0f, 0.0f);
    ASSERT_TRUE (processor->snapshotReady.load());
    takeSnapshot (*processor);

    for (int n = 0; n < fifoSize; ++n)
    {
        ASSERT_EQ (processor->fftDataLeft[n], w[static_cast<size_t> (n)]) << n;
        ASSERT_EQ (processor->fftDataRight[n], w[static_cast<size_t> (n)]) << n;
    }
}

// The oscilloscope's raw pair, as the host delivered it (the editor derives mid
// and side from it).
TEST (AnalysisSnapshot, ScopeTakesTheRawPair)
{
    HostedProcessor processor;
    const auto signal = makeSignal (
        fifoSize + 1,
        [] (int i) { return std::sin (0.01f * static_cast<float> (i)); },
        [] (int i) { return -std::sin (0.01f * static_cast<float> (i)); });
    processor.run (signal, 512);
    ASSERT_TRUE (processor->snapshotReady.load());
    takeSnapshot (*processor);

    for (int n = 0; n < fifoSize; ++n)
    {
        ASSERT_EQ (processor->scopeSnapshotLeft[n], signal.left[static_cast<size_t> (n)]) << n;
        ASSERT_EQ (processor->scopeSnapshotRight[n], signal.right[static_cast<size_t> (n)]) << n;
    }
}

// With mono on, each pair becomes its average before it is stored: the analysed
// channels are equal, and so are the raw ones.
TEST (AnalysisSnapshot, MonoAveragesEachPair)
{
    auto processor = std::make_unique<DRAXLINAudioProcessor>();
    processor->monoActive = true;
    pushConstant (*processor, fifoSize + 1, 1.0f, 0.5f, 0.25f, -0.75f);
    ASSERT_TRUE (processor->snapshotReady.load());
    takeSnapshot (*processor);

    EXPECT_TRUE (sameBytes (processor->fftDataLeft, processor->fftDataRight));
    const auto& w = processor->analysisWindow;
    for (int n = 0; n < fifoSize; ++n)
    {
        ASSERT_EQ (processor->fftDataLeft[n], 0.75f * w[static_cast<size_t> (n)]) << n;
        ASSERT_EQ (processor->scopeSnapshotLeft[n], -0.25f) << n;
        ASSERT_EQ (processor->scopeSnapshotRight[n], -0.25f) << n;
    }
}

// Mono acts on samples as they are written: switching it leaves the samples
// already stored as they were.
TEST (AnalysisSnapshot, MonoSwitchAffectsOnlyLaterSamples)
{
    auto processor = std::make_unique<DRAXLINAudioProcessor>();
    pushConstant (*processor, 10000, 1.0f, 0.0f, 1.0f, 0.0f);
    processor->monoActive = true;
    pushConstant (*processor, fifoSize + 1 - 10000, 1.0f, 0.0f, 1.0f, 0.0f);
    ASSERT_TRUE (processor->snapshotReady.load());
    takeSnapshot (*processor);

    EXPECT_EQ (processor->scopeSnapshotLeft[9999], 1.0f);
    EXPECT_EQ (processor->scopeSnapshotRight[9999], 0.0f);
    EXPECT_EQ (processor->scopeSnapshotLeft[10000], 0.5f);
    EXPECT_EQ (processor->scopeSnapshotRight[10000], 0.5f);
}

// The render thread copies no snapshot: however often the editor hands the
// flag back, blocks only raise it, and the snapshot changes only when the
// editor's frame takes a window out of the ring: the window of the last slide
// since the hand-over.
TEST (AnalysisSnapshot, BlocksLeaveTheSnapshotToTheEditorsFill)
{
    HostedProcessor processor;
    const auto signal = makeSignal (
        3 * fifoSize,
        [] (int i) { return std::sin (0.01f * static_cast<float> (i)); },
        [] (int i) { return 0.5f * std::cos (0.02f * static_cast<float> (i)); });

    int handOvers = 0;
    for (int start = 0; start < signal.size(); start += 512)
    {
        processor->snapshotReady = false;
        const draxlin::test::StereoSignal block { { signal.left.begin() + start, signal.left.begin() + start + 512 },
                                                  { signal.right.begin() + start, signal.right.begin() + start + 512 } };
        processor.run (block, 512);
        handOvers += processor->snapshotReady.load() ? 1 : 0;
    }
    ASSERT_GT (handOvers, 60);
    for (const auto* part : { &processor->fftDataLeft, &processor->fftDataRight,
                              &processor->scopeSnapshotLeft, &processor->scopeSnapshotRight })
        ASSERT_TRUE (std::all_of (part->begin(), part->end(), [] (float x) { return x == 0.0f; }));

    takeSnapshot (*processor);
    // The window of the last block's last slide.
    const auto handedOver = processor->analysisRing.handedOverWindowEnd();
    ASSERT_GT (handedOver, signal.size() - 512) << "handed over by the last block";
    const auto written = processor->analysisRing.writePosition();
    const auto end = handedOver + (written - handedOver) / hopSize * hopSize;
    ASSERT_GT (end, handedOver) << "the last block went on past the slide that handed over";
    const auto oldest = static_cast<size_t> (end - fifoSize);
    const auto& w = processor->analysisWindow;
    for (size_t n = 0; n < static_cast<size_t> (fifoSize); ++n)
    {
        ASSERT_EQ (processor->fftDataLeft[n], signal.left[oldest + n] * w[n]) << n;
        ASSERT_EQ (processor->fftDataRight[n], signal.right[oldest + n] * w[n]) << n;
        ASSERT_EQ (processor->scopeSnapshotLeft[n], signal.left[oldest + n]) << n;
        ASSERT_EQ (processor->scopeSnapshotRight[n], signal.right[oldest + n]) << n;
    }
}

// A fill takes the newest window that ends a whole number of slides after the
// hand-over (the handed-over one until the next slide), as the sliding buffers
// held it. The ring keeps windows from the hand-over on for one more window's
// worth of pushes; a frame that comes later takes the newest window.
TEST (AnalysisSnapshot, ALateFillTakesTheNewestWindow)
{
    struct Case { int pushesAfterHandOver; int expectedOldest; };
    const Case cases[] { { 1, 0 }, { 45, 0 }, { 46, 46 }, { 47, 46 }, { 92, 92 },
                         { fifoSize, fifoSize / hopSize * hopSize }, { fifoSize + 1, fifoSize + 1 },
                         { 3 * fifoSize + 7, 3 * fifoSize + 7 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.pushesAfterHandOver << " pushes after the hand-over");
        auto processor = std::make_unique<DRAXLINAudioProcessor>();
        const int total = fifoSize + c.pushesAfterHandOver;
        for (int i = 0; i < total; ++i)
            processor->pushNextSampleIntoFifo (1.0f, 1.0f, static_cast<float> (i), -static_cast<float> (i));
        ASSERT_TRUE (processor->snapshotReady.load());

        takeSnapshot (*processor);
        for (int n = 0; n < fifoSize; ++n)
        {
            ASSERT_EQ (processor->scopeSnapshotLeft[static_cast<size_t> (n)], static_cast<float> (c.expectedOldest + n)) << n;
            ASSERT_EQ (processor->scopeSnapshotRight[static_cast<size_t> (n)], -static_cast<float> (c.expectedOldest + n)) << n;
            ASSERT_EQ (processor->fftDataLeft[static_cast<size_t> (n)], processor->analysisWindow[static_cast<size_t> (n)]) << n;
        }
    }
}

// The render thread laps the ring while the editor copies (now and then the
// editor is late by far more than the ring's slack): every window that a fill
// reports as whole is a run of consecutive samples in all four buffers.
TEST (AnalysisSnapshot, FillsRacingTheRenderThreadTakeWholeWindows)
{
    constexpr int block = 256;
    HostedProcessor processor (48000.0, block);

    const RampRenderThread renderThread (*processor, { block });

    const auto& w = processor->analysisWindow;
    int wholeWindows = 0;
    const auto deadline = juce::Time::getMillisecondCounter() + 20000;
    for (int attempt = 0; wholeWindows < 300 && juce::Time::getMillisecondCounter() < deadline; ++attempt)
    {
        if (! processor->snapshotReady.load (std::memory_order_acquire))
        {
            std::this_thread::yield();
            continue;
        }
        if (attempt % 8 == 0)
            std::this_thread::sleep_for (std::chrono::milliseconds (2)); // a late frame

        if (processor->fillSnapshotFromRing())
        {
            ++wholeWindows;
            const float first = processor->scopeSnapshotLeft[0];
            for (size_t n = 0; n < static_cast<size_t> (fifoSize); ++n)
            {
                const auto expected = static_cast<float> ((static_cast<int> (first) + static_cast<int> (n)) % RampRenderThread::rampLength);
                ASSERT_EQ (processor->scopeSnapshotLeft[n], expected) << "window " << wholeWindows << ", sample " << n;
                ASSERT_EQ (processor->scopeSnapshotRight[n], -expected) << n;
                ASSERT_EQ (processor->fftDataLeft[n], expected * w[n]) << n;
                ASSERT_EQ (processor->fftDataRight[n], -expected * w[n]) << n;
            }
        }
        processor->snapshotReady.store (false, std::memory_order_release);
    }

    EXPECT_EQ (wholeWindows, 300);
}
