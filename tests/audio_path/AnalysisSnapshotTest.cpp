#include "tests/audio_path/AudioPathFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

using draxlin::test::HostedProcessor;
using draxlin::test::makeSignal;

namespace
{
constexpr int fifoSize = DRAXLINAudioProcessor::fifoSize;
constexpr int hopSize = 46;

// The sliding buffers written the plain way: four arrays, oldest sample first,
// moved down by the hop at every slide. The processor's buffers must give
// exactly the same snapshots.
class SlidingReference
{
public:
    explicit SlidingReference (const std::vector<float>& analysisWindow) : window (analysisWindow) {}

    void push (float a, float b, float c, float d, bool mono)
    {
        if (writeIndex == fifoSize)
        {
            if (! snapshotReady)
            {
                for (int n = 0; n < fifoSize; ++n)
                {
                    fftLeft[n] = fifos[0][n] * window[static_cast<size_t> (n)];
                    fftRight[n] = fifos[1][n] * window[static_cast<size_t> (n)];
                    scopeLeft[n] = fifos[2][n];
                    scopeRight[n] = fifos[3][n];
                }
                snapshotReady = true;
            }

            for (auto& fifo : fifos)
                std::memmove (fifo.data(), fifo.data() + hopSize, (fifoSize - hopSize) * sizeof (float));
            writeIndex = fifoSize - hopSize;
        }

        fifos[0][writeIndex] = mono ? (a + b) * 0.5f : a;
        fifos[1][writeIndex] = mono ? (a + b) * 0.5f : b;
        fifos[2][writeIndex] = mono ? (c + d) * 0.5f : c;
        fifos[3][writeIndex] = mono ? (c + d) * 0.5f : d;
        ++writeIndex;
    }

    std::array<std::array<float, fifoSize>, 4> fifos {};
    std::array<float, fifoSize> fftLeft {}, fftRight {};
    std::array<float, fifoSize> scopeLeft {}, scopeRight {};
    int writeIndex = 0;
    bool snapshotReady = false;

private:
    const std::vector<float>& window;
};

template <typename A, typename B>
bool sameBytes (const A& a, const B& b)
{
    static_assert (sizeof (a) == sizeof (b));
    return std::memcmp (a.data(), b.data(), sizeof (a)) == 0;
}

void expectSameSnapshot (const DRAXLINAudioProcessor& processor, const SlidingReference& reference)
{
    EXPECT_TRUE (sameBytes (processor.fftDataLeft, reference.fftLeft));
    EXPECT_TRUE (sameBytes (processor.fftDataRight, reference.fftRight));
    EXPECT_TRUE (sameBytes (processor.scopeSnapshotLeft, reference.scopeLeft));
    EXPECT_TRUE (sameBytes (processor.scopeSnapshotRight, reference.scopeRight));
}

void pushConstant (DRAXLINAudioProcessor& processor, int count, float a, float b, float c, float d)
{
    for (int i = 0; i < count; ++i)
        processor.pushNextSampleIntoFifo (a, b, c, d);
}
} // namespace

// Sample by sample, with mono switched on and off and the editor taking
// snapshots at random moments, the processor's buffers behave exactly like the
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
            SCOPED_TRACE (testing::Message() << "snapshot at push " << push);
            expectSameSnapshot (*processor, reference);
            if (HasFailure())
                return;
        }
    }
}

// The same through whole host blocks of every size, in headphone mode, where
// each sample is pushed as (L, R, L, R).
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
        juce::AudioBuffer<float> buffer (2, length);
        for (int i = 0; i < length; ++i)
        {
            const float left = sample (random), right = sample (random);
            buffer.setSample (0, i, left);
            buffer.setSample (1, i, right);
            reference.push (left, right, left, right, mono);
        }
        processor.processBuffer (buffer);

        ASSERT_EQ (processor->fifoWriteIndex, reference.writeIndex) << "block " << block;
        ASSERT_EQ (processor->snapshotReady.load(), reference.snapshotReady) << "block " << block;
        SCOPED_TRACE (testing::Message() << "block " << block);
        expectSameSnapshot (*processor, reference);
        if (HasFailure())
            return;
    }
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
    EXPECT_EQ (processor->fftDataLeft[0], 46.0f * w[0]);
    EXPECT_EQ (processor->fftDataLeft[100], 146.0f * w[100]);
    EXPECT_EQ (processor->fftDataLeft[fifoSize - hopSize], -1.0f * w[fifoSize - hopSize]); // the push of -1 above
    EXPECT_EQ (processor->fftDataLeft[fifoSize - 1], 16429.0f * w[fifoSize - 1]);
}

// While the editor holds the snapshot the buffers keep sliding every 46 pushes
// and the snapshot stays exactly as it was copied.
TEST (AnalysisSnapshot, NoNewSnapshotWhileTheFlagIsRaised)
{
    auto processor = std::make_unique<DRAXLINAudioProcessor>();
    pushConstant (*processor, fifoSize + 1, 0.25f, 0.5f, 0.75f, -0.25f);
    ASSERT_TRUE (processor->snapshotReady.load());

    const auto fftLeft = processor->fftDataLeft;
    const auto scopeRight = processor->scopeSnapshotRight;

    for (int slide = 0; slide < 10; ++slide)
    {
        pushConstant (*processor, hopSize, 0.9f, -0.9f, 0.1f, 0.2f);
        EXPECT_EQ (processor->fifoWriteIndex, 16339);
    }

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

    EXPECT_EQ (processor->scopeSnapshotLeft[9999], 1.0f);
    EXPECT_EQ (processor->scopeSnapshotRight[9999], 0.0f);
    EXPECT_EQ (processor->scopeSnapshotLeft[10000], 0.5f);
    EXPECT_EQ (processor->scopeSnapshotRight[10000], 0.5f);
}
