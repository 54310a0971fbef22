#include "processor/MeterSpan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <vector>

// The block meters' span: the last ~50 ms of audio, or the last block where
// that is longer, at any block size and rate. A named namespace: the names
// below stay out of the other sources of a unity batch.
namespace draxlin::test::meterspan
{
// A block of `samples` samples whose every sample has the magnitude `level`
// on the left and half of it on the right.
SpanLevels blockAt (float level, int samples)
{
    const double n = samples;
    const double square = static_cast<double> (level) * static_cast<double> (level);
    return { n * square, n * 0.25 * square, level, 0.5f * level, 0.25f * level, samples };
}

// The levels of the newest blocks of `blocks` that hold at least `samples` samples.
SpanLevels newestBlocksHolding (const std::deque<SpanLevels>& blocks, long long samples)
{
    SpanLevels sum;
    for (auto b = blocks.rbegin(); b != blocks.rend() && sum.samples < samples; ++b)
    {
        sum.sumSquaresLeft += b->sumSquaresLeft;
        sum.sumSquaresRight += b->sumSquaresRight;
        sum.peakLeft = std::max (sum.peakLeft, b->peakLeft);
        sum.peakRight = std::max (sum.peakRight, b->peakRight);
        sum.peakSide = std::max (sum.peakSide, b->peakSide);
        sum.samples += b->samples;
    }
    return sum;
}

// Whatever the block size and rate, a reading covers the newest blocks that
// hold the span, never less (unless less audio has come), and at most two
// slots and a block more; its sums and peaks are exactly those of the blocks
// it covers.
TEST (MeterSpan, AReadingCoversTheLastFiftyMillisecondsOrTheLastBlock)
{
    for (const double rate : { 44100.0, 48000.0, 96000.0, 192000.0 })
        for (const int blockSize : { 1, 16, 64, 100, 256, 1024, 2205, 8192 })
        {
            SCOPED_TRACE (testing::Message() << blockSize << " samples at " << rate << " Hz");
            MeterSpan span;
            span.reset (rate);
            const long long spanSamples = static_cast<long long> (std::ceil (rate * 0.05));
            ASSERT_EQ (span.spanSamples(), spanSamples);

            std::deque<SpanLevels> blocks;
            const int blockCount = static_cast<int> (4 * spanSamples / blockSize) + 20;
            for (int b = 0; b < blockCount; ++b)
            {
                // Levels that differ from block to block, so the covered ones show.
                blocks.push_back (blockAt (0.01f * static_cast<float> ((b * 37) % 101), blockSize));
                const auto read = span.take (blocks.back());

                const long long covered = read.samples;
                const long long played = static_cast<long long> (blocks.size()) * blockSize;
                ASSERT_GE (covered, std::min (played, std::max<long long> (spanSamples, blockSize))) << "block " << b;
                ASSERT_LT (covered, spanSamples + 2 * span.slotSamples() + blockSize) << "block " << b;
                ASSERT_EQ (covered % blockSize, 0) << "whole blocks";

                const auto expected = newestBlocksHolding (blocks, covered);
                ASSERT_EQ (expected.samples, covered);
                EXPECT_EQ (read.peakLeft, expected.peakLeft) << "block " << b;
                EXPECT_EQ (read.peakRight, expected.peakRight) << "block " << b;
                EXPECT_EQ (read.peakSide, expected.peakSide) << "block " << b;
                EXPECT_NEAR (read.rmsLeft(), expected.rmsLeft(), 1.0e-6f) << "block " << b;
                EXPECT_NEAR (read.rmsRight(), expected.rmsRight(), 1.0e-6f) << "block " << b;

                if (blockSize >= spanSamples)
                {
                    ASSERT_EQ (covered, blockSize) << "a block as long as the span is read alone";
                }
            }
        }
}

// Blocks of one sample: every 50 ms reading holds its over (as long as the
// over lies in the span) and the sine's RMS.
TEST (MeterSpan, BlocksOfOneSampleKeepAnOverForTheWholeSpan)
{
    MeterSpan span;
    span.reset (48000.0);
    const int spanSamples = span.spanSamples();
    for (int i = 0; i < 3 * spanSamples; ++i)
    {
        const float x = i == spanSamples ? 1.5f : 0.1f;
        const double square = static_cast<double> (x) * static_cast<double> (x);
        const auto read = span.take ({ square, square, x, x, 0.0f, 1 });
        const bool overInSpan = i >= spanSamples && i < 2 * spanSamples;
        if (overInSpan)
        {
            ASSERT_EQ (read.peakLeft, 1.5f) << i;
        }
        if (i >= 2 * spanSamples + 2 * span.slotSamples())
        {
            ASSERT_EQ (read.peakLeft, 0.1f) << i;
        }
    }
}

// A block of no samples holds no audio: the span, and what it reads, stay.
// Forgetting the audio (bypassed blocks) or a new rate starts the span afresh.
TEST (MeterSpan, EmptyBlocksChangeNothingAndClearingStartsAfresh)
{
    MeterSpan span;
    span.reset (48000.0);
    for (int b = 0; b < 40; ++b)
        span.take (blockAt (0.5f, 64));
    const auto before = span.take ({});
    EXPECT_EQ (before.peakLeft, 0.5f);
    EXPECT_NEAR (before.rmsLeft(), 0.5f, 1.0e-6f);
    for (int b = 0; b < 10; ++b)
    {
        const auto read = span.take ({});
        EXPECT_EQ (read.samples, before.samples);
        EXPECT_EQ (read.peakLeft, before.peakLeft);
        EXPECT_EQ (read.sumSquaresLeft, before.sumSquaresLeft);
    }

    span.clear();
    const auto afterClear = span.take (blockAt (0.25f, 64));
    EXPECT_EQ (afterClear.samples, 64);
    EXPECT_EQ (afterClear.peakLeft, 0.25f);

    span.reset (192000.0);
    EXPECT_EQ (span.spanSamples(), 9600);
    const auto afterReset = span.take (blockAt (0.125f, 64));
    EXPECT_EQ (afterReset.samples, 64);
    EXPECT_EQ (afterReset.peakLeft, 0.125f);

    const auto nothing = MeterSpan().take ({});
    EXPECT_EQ (nothing.rmsLeft(), 0.0f);
    EXPECT_EQ (nothing.peakLeft, 0.0f);
}

// Without a usable rate the span is the last block alone.
TEST (MeterSpan, WithoutARateEachBlockIsReadAlone)
{
    for (const double rate : { 0.0, -48000.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity() })
    {
        MeterSpan span;
        span.reset (rate);
        span.take (blockAt (0.5f, 3));
        const auto read = span.take (blockAt (0.25f, 2));
        EXPECT_EQ (read.samples, 2) << rate;
        EXPECT_EQ (read.peakLeft, 0.25f) << rate;
    }
}
} // namespace draxlin::test::meterspan
