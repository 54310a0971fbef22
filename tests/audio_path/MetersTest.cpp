#include "processor/StallTickLimit.h"
#include "tests/audio_path/AudioPathFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

using draxlin::test::HostedProcessor;
using draxlin::test::makeSignal;
using draxlin::test::StereoSignal;

namespace
{
float square (int i, float amplitude) { return (i / 8) % 2 == 0 ? amplitude : -amplitude; }

constexpr float minusInfinity = -std::numeric_limits<float>::infinity();
} // namespace

// Block meters on the input as received, and the analysis peaks of the analysed
// signal (the input itself in headphone mode).
TEST (Meters, KnownSignals)
{
    struct Case
    {
        const char* name;
        float (*left) (int);
        float (*right) (int);
        float peakLeft, peakRight, peakSide, rmsLeft, rmsRight, analysisDbLeft, analysisDbRight;
    };

    const Case cases[] {
        { "full-scale square, L = R", [] (int i) { return square (i, 1.0f); }, [] (int i) { return square (i, 1.0f); },
          1.0f, 1.0f, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f },
        { "square, L = -R", [] (int i) { return square (i, 0.5f); }, [] (int i) { return -square (i, 0.5f); },
          0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 20.0f * std::log10 (0.5f), 20.0f * std::log10 (0.5f) },
        { "left only", [] (int i) { return square (i, 0.25f); }, [] (int) { return 0.0f; },
          0.25f, 0.0f, 0.125f, 0.25f, 0.0f, 20.0f * std::log10 (0.25f), minusInfinity },
        { "silence", [] (int) { return 0.0f; }, [] (int) { return 0.0f; },
          0.0f, 0.0f, 0.0f, 0.0f, 0.0f, minusInfinity, minusInfinity },
        { "single peak", [] (int i) { return i == 100 ? -0.75f : 0.0f; }, [] (int i) { return i == 200 ? 0.5f : 0.0f; },
          0.75f, 0.5f, 0.375f, std::sqrt (0.5625f / 512.0f), std::sqrt (0.25f / 512.0f),
          20.0f * std::log10 (0.75f), 20.0f * std::log10 (0.5f) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        HostedProcessor processor;
        processor.run (makeSignal (512, c.left, c.right), 512);

        EXPECT_FLOAT_EQ (processor->blockPeakLeft.load(), c.peakLeft);
        EXPECT_FLOAT_EQ (processor->blockPeakRight.load(), c.peakRight);
        EXPECT_FLOAT_EQ (processor->blockPeakSide.load(), c.peakSide);
        EXPECT_FLOAT_EQ (processor->rmsLeft.load(), c.rmsLeft);
        EXPECT_FLOAT_EQ (processor->rmsRight.load(), c.rmsRight);
        EXPECT_FLOAT_EQ (processor->peakHoldLeft.load(), c.peakLeft);
        EXPECT_FLOAT_EQ (processor->peakHoldRight.load(), c.peakRight);
        EXPECT_FLOAT_EQ (processor->peakHoldSide.load(), c.peakSide);
        EXPECT_FLOAT_EQ (processor->analysisPeakDbLeft.load(), c.analysisDbLeft);
        EXPECT_FLOAT_EQ (processor->analysisPeakDbRight.load(), c.analysisDbRight);
        EXPECT_EQ (processor->processBlockCounter.load(), 1);
    }
}

// Peak holds only rise until the editor sets them back; mono input has no side
// signal and leaves the side hold where it was.
TEST (Meters, PeakHoldsKeepTheirMaximum)
{
    HostedProcessor processor;
    processor->peakHoldLeft = 0.9f;
    processor->peakHoldRight = 0.1f;
    processor->peakHoldSide = 0.3f;

    processor.run (makeSignal (256, [] (int i) { return square (i, 0.5f); }, [] (int i) { return square (i, 0.5f); }), 256);

    EXPECT_FLOAT_EQ (processor->blockPeakSide.load(), 0.0f);
    EXPECT_FLOAT_EQ (processor->peakHoldLeft.load(), 0.9f);
    EXPECT_FLOAT_EQ (processor->peakHoldRight.load(), 0.5f);
    EXPECT_FLOAT_EQ (processor->peakHoldSide.load(), 0.3f);
}

// A hold the editor has shown and handed back (it names the value it read)
// starts afresh with the next block, however many quieter blocks came between
// the reading and the hand-back; a louder one that came between has not been
// shown and stays. Until that next block the hold reads as it was, and a
// request is used up by it.
TEST (Meters, AShownPeakHoldStartsAfreshWithTheNextBlock)
{
    const auto loud = makeSignal (256, [] (int i) { return square (i, 0.5f); }, [] (int i) { return -square (i, 0.5f); });
    const auto louder = makeSignal (256, [] (int i) { return square (i, 0.75f); }, [] (int i) { return -square (i, 0.75f); });
    const auto quiet = makeSignal (256, [] (int i) { return square (i, 0.25f); }, [] (int i) { return square (i, 0.25f); });

    struct Case
    {
        const char* name;
        std::vector<const StereoSignal*> betweenReadingAndHandBack;
        float expectedHold, expectedSide;   // the quiet block has no side
    };
    const Case cases[] {
        { "handed back before the next block", {}, 0.25f, 0.0f },
        { "quieter blocks between reading and hand-back", { &quiet, &quiet, &quiet }, 0.25f, 0.0f },
        { "a louder block between reading and hand-back", { &quiet, &louder, &quiet }, 0.75f, 0.75f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        HostedProcessor processor;
        processor.run (loud, 256);
        const float readLeft = processor->peakHoldLeft.load();
        const float readRight = processor->peakHoldRight.load();
        const float readSide = processor->peakHoldSide.load();
        for (const auto* block : c.betweenReadingAndHandBack)
            processor.run (*block, 256);
        const float heldBefore = processor->peakHoldLeft.load();

        processor->peakHoldLeftHandBack.handBack (readLeft, true);
        processor->peakHoldRightHandBack.handBack (readRight, true);
        processor->peakHoldSideHandBack.handBack (readSide, true);
        EXPECT_EQ (processor->peakHoldLeft.load(), heldBefore);   // a paint before the next block

        processor.run (quiet, 256);
        EXPECT_FLOAT_EQ (processor->peakHoldLeft.load(), c.expectedHold);
        EXPECT_FLOAT_EQ (processor->peakHoldRight.load(), c.expectedHold);
        EXPECT_FLOAT_EQ (processor->peakHoldSide.load(), c.expectedSide);

        processor.run (loud, 256);    // no new request: the hold keeps its maximum
        processor.run (quiet, 256);
        EXPECT_FLOAT_EQ (processor->peakHoldLeft.load(), std::max (c.expectedHold, 0.5f));
    }
}

// A sample that is not a number carries no level: it neither makes its block
// forget the samples before it nor erases a hold the bars have not shown yet,
// wherever it falls in its block. An infinite sample is as loud as a sample
// gets: its block peak is infinite (an over in the level boxes), but the
// holds, which the bars show and which can show no infinity, take the
// block's loudest finite sample and keep a louder hold not shown yet. The
// block peaks are those of the meters' span, which holds every block of a
// case; the RMS leaves such samples out and stays a level.
TEST (Meters, ABrokenSampleNeitherHidesNorErasesAPeak)
{
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        const char* name;
        std::vector<std::vector<float>> blocks; // the left channel's samples; the right is silent
        float spanPeak, hold;
    };
    const Case cases[] {
        { "a NaN as the last sample between two loud blocks", { { 0.8f, 0.1f }, { 0.1f, nan }, { 0.5f, 0.2f } }, 0.8f, 0.8f },
        { "a NaN as the last sample after a loud block", { { 0.8f, 0.1f }, { 0.1f, nan } }, 0.8f, 0.8f },
        { "a NaN as the last sample after a quieter block", { { 0.05f, 0.1f }, { 0.2f, nan } }, 0.2f, 0.2f },
        { "a block of NaNs between two loud blocks", { { 0.8f }, { nan, nan, nan }, { 0.5f } }, 0.8f, 0.8f },
        { "a NaN inside a block", { { 0.6f, nan, 0.2f } }, 0.6f, 0.6f },
        { "a NaN inside a block after a loud block", { { 0.8f }, { 0.1f, 0.6f, nan, 0.2f } }, 0.8f, 0.8f },
        { "a NaN inside a block after a quieter block", { { 0.3f }, { 0.1f, 0.6f, nan, 0.2f } }, 0.6f, 0.6f },
        { "a NaN first in a block", { { nan, 0.3f } }, 0.3f, 0.3f },
        { "an infinite sample after a loud block", { { 0.8f }, { 0.3f, inf, 0.2f } }, inf, 0.8f },
        { "an infinite sample after a quiet block", { { 0.1f }, { 0.3f, -inf, 0.2f }, { 0.2f } }, inf, 0.3f },
        { "a finite sample whose square overflows a float", { { 0.1f }, { 1.0e30f, 0.2f } }, 1.0e30f, 1.0e30f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        HostedProcessor processor;
        for (const auto& block : c.blocks)
        {
            const auto n = static_cast<int> (block.size());
            processor.run (makeSignal (n, [&block] (int i) { return block[static_cast<size_t> (i)]; }, [] (int) { return 0.0f; }), n);
        }
        EXPECT_EQ (processor->blockPeakLeft.load(), c.spanPeak);
        EXPECT_EQ (processor->blockPeakSide.load(), c.spanPeak * 0.5f);
        EXPECT_TRUE (std::isfinite (processor->rmsLeft.load()));
        EXPECT_GT (processor->rmsLeft.load(), 0.0f);
        EXPECT_EQ (processor->peakHoldLeft.load(), c.hold);
        EXPECT_EQ (processor->peakHoldSide.load(), c.hold * 0.5f);
        EXPECT_EQ (processor->peakHoldRight.load(), 0.0f);
    }
}

// The block counter wraps after 2^31 and 2^32 blocks; a hold no one has shown
// stays through both, whatever the count.
TEST (Meters, AnUnshownPeakHoldOutlivesTheBlockCounterWrapping)
{
    const auto loud = makeSignal (256, [] (int i) { return square (i, 0.5f); }, [] (int i) { return -square (i, 0.5f); });
    const auto quiet = makeSignal (256, [] (int i) { return square (i, 0.25f); }, [] (int i) { return square (i, 0.25f); });

    for (const int countBefore : { std::numeric_limits<int>::max() - 2, -3 })   // 2^31 - 3 and 2^32 - 3 blocks played
    {
        SCOPED_TRACE (countBefore);
        HostedProcessor processor;
        processor->processBlockCounter = countBefore;
        processor.run (loud, 256);
        for (int block = 0; block < 5; ++block)
        {
            processor.run (quiet, 256);
            EXPECT_FLOAT_EQ (processor->peakHoldLeft.load(), 0.5f) << "after count " << processor->processBlockCounter.load();
            EXPECT_FLOAT_EQ (processor->peakHoldSide.load(), 0.5f);
        }
    }
}

// The block peaks and RMS read the last 50 ms of audio at small blocks, and
// start afresh where the audio before is not the last audio: after a prepare
// step (a new rate) and after bypassed blocks, which pass unmetered.
TEST (Meters, TheSpanStartsAfreshAfterAPrepareStepOrABypass)
{
    const auto loud = makeSignal (64, [] (int i) { return square (i, 0.8f); }, [] (int i) { return square (i, 0.8f); });
    const auto quiet = makeSignal (64, [] (int i) { return square (i, 0.1f); }, [] (int i) { return square (i, 0.1f); });

    struct Case
    {
        const char* name;
        void (*between) (HostedProcessor&);
        float peakAfter;
    };
    const Case cases[] {
        { "nothing between: the loud blocks are still in the span", [] (HostedProcessor&) {}, 0.8f },
        { "a prepare step at another rate", [] (HostedProcessor& p) { p->prepareToPlay (96000.0, 64); }, 0.1f },
        { "bypassed blocks", [] (HostedProcessor& p)
          {
              p.run (makeSignal (64, [] (int i) { return square (i, 0.9f); }, [] (int i) { return square (i, 0.9f); }), 64, true);
          },
          0.1f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        HostedProcessor processor (48000.0, 64);
        for (int block = 0; block < 10; ++block)
            processor.run (loud, 64);
        EXPECT_FLOAT_EQ (processor->blockPeakLeft.load(), 0.8f);
        c.between (processor);
        processor.run (quiet, 64);
        EXPECT_FLOAT_EQ (processor->blockPeakLeft.load(), c.peakAfter);
        EXPECT_FLOAT_EQ (processor->blockPeakRight.load(), c.peakAfter);
        EXPECT_FLOAT_EQ (processor->rmsLeft.load(), c.peakAfter == 0.1f ? 0.1f : std::sqrt ((10.0f * 0.64f + 0.01f) / 11.0f));
    }
}

// A block of no samples holds no audio: the meters' span, and so the block
// peaks and RMS, stay as they were (a host that sends such blocks between
// others must not flash the meters to silence); holds unchanged, analysis
// peaks 0 dB (not -inf), still counted, nothing analysed or delayed.
TEST (Meters, EmptyBlock)
{
    HostedProcessor processor;
    processor.run (makeSignal (300, [] (int) { return 0.5f; }, [] (int) { return -0.5f; }), 300);
    const int fifoIndex = processor->fifoWriteIndex;
    const int delayPosition = processor->latencyDelayWritePos;

    juce::AudioBuffer<float> empty (2, 0);
    processor.processBuffer (empty);

    EXPECT_EQ (processor->blockPeakLeft.load(), 0.5f);
    EXPECT_EQ (processor->blockPeakRight.load(), 0.5f);
    EXPECT_EQ (processor->blockPeakSide.load(), 0.5f);
    EXPECT_FLOAT_EQ (processor->rmsLeft.load(), 0.5f);
    EXPECT_FLOAT_EQ (processor->rmsRight.load(), 0.5f);
    EXPECT_FLOAT_EQ (processor->peakHoldLeft.load(), 0.5f);
    EXPECT_FLOAT_EQ (processor->peakHoldSide.load(), 0.5f);
    EXPECT_EQ (processor->analysisPeakDbLeft.load(), 0.0f);
    EXPECT_EQ (processor->analysisPeakDbRight.load(), 0.0f);
    EXPECT_EQ (processor->processBlockCounter.load(), 2);
    EXPECT_EQ (processor->fifoWriteIndex, fifoIndex);
    EXPECT_EQ (processor->latencyDelayWritePos, delayPosition);
}

TEST (Meters, PrepareSetsTheSampleRateAndStallLimit)
{
    struct Case
    {
        int blockSize;
        double sampleRate;
        int expectedLimit;
    };

    const Case cases[] {
        { 64, 48000.0, 2 },     // 0.16 ticks -> 1, + 1
        { 512, 44100.0, 3 },    // 1.39 -> 2, + 1
        { 400, 48000.0, 2 },    // exactly 1 tick is not rounded up further
        { 401, 48000.0, 3 },
        { 1024, 44100.0, 4 },
        { 4096, 48000.0, 12 },  // 10.24 -> 11, + 1
        { 32, 192000.0, 2 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.blockSize << " samples at " << c.sampleRate << " Hz");
        HostedProcessor processor (c.sampleRate, c.blockSize);
        EXPECT_EQ (processor->stallTickLimit.load(), c.expectedLimit);
        EXPECT_EQ (processor->currentSampleRate.load(), c.sampleRate);
        EXPECT_EQ (draxlin::stallTickLimitFor (c.blockSize, c.sampleRate), c.expectedLimit);
    }
}

TEST (Meters, StallLimitOfUnusableSampleRatesIsTheDefault)
{
    for (double rate : { 0.0, -44100.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity() })
        EXPECT_EQ (draxlin::stallTickLimitFor (512, rate), draxlin::defaultStallTickLimit) << rate;

    EXPECT_EQ (draxlin::stallTickLimitFor (0, 44100.0), 1);
    EXPECT_EQ (draxlin::stallTickLimitFor (std::numeric_limits<int>::max(), 1e-300), std::numeric_limits<int>::max());
}
