#include "tests/audio_path/AudioPathFixture.h"
#include "tests/support/HostEars.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using draxlin::test::HostEars;
using draxlin::test::HostedProcessor;
using draxlin::test::makeSignal;
using draxlin::test::StereoSignal;

namespace
{
// Distinct values on the two channels, never 0, so any misplaced sample shows.
StereoSignal makeRamp (int numSamples, int offset = 0)
{
    return makeSignal (
        numSamples,
        [offset] (int i) { return 1.0f + static_cast<float> (i + offset); },
        [offset] (int i) { return -1.0f - static_cast<float> (i + offset); });
}

// Expects output[t] == input[t - delay] from `from` on, and 0 before the delay
// has passed since `from`.
void expectDelayedFrom (const StereoSignal& input, const StereoSignal& output, int from, int delay)
{
    ASSERT_EQ (input.size(), output.size());
    for (int t = from; t < output.size(); ++t)
    {
        const bool delayed = t - delay >= from;
        const float expectedLeft = delayed ? input.left[static_cast<size_t> (t - delay)] : 0.0f;
        const float expectedRight = delayed ? input.right[static_cast<size_t> (t - delay)] : 0.0f;
        ASSERT_EQ (output.left[static_cast<size_t> (t)], expectedLeft) << "sample " << t;
        ASSERT_EQ (output.right[static_cast<size_t> (t)], expectedRight) << "sample " << t;
    }
}
} // namespace

// An impulse anywhere, including the very first block, comes out exactly one
// latency later and nowhere else, on both channels.
TEST (Latency, ImpulseComesOutExactlyOneLatencyLater)
{
    struct Case
    {
        int latency;
        int blockSize;
        int impulseAt;
        bool firstBlockBypassed;
    };

    const Case cases[] {
        { 16384, 512, 0, false },    // the first block's audio is kept, not cleared away
        { 16384, 512, 1553, false },
        { 16384, 480, 479, false },
        { 16384, 4096, 20000, false }, // blocks of 4096, longer than the prepared 512
        { 1000, 64, 5, false },
        { 1, 32, 40, false },
        { 16384, 512, 0, true },     // a bypassed first block takes the parameter too
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "latency " << c.latency << ", block " << c.blockSize << ", impulse at " << c.impulseAt);

        HostedProcessor processor;
        processor.setParameter ("latencySamples", static_cast<float> (c.latency));
        processor->prepareToPlay (44100.0, 512);

        const int length = c.impulseAt + c.latency + 2 * c.blockSize;
        const auto input = makeSignal (
            length,
            [&] (int i) { return i == c.impulseAt ? 1.0f : 0.0f; },
            [&] (int i) { return i == c.impulseAt ? -0.5f : 0.0f; });

        StereoSignal output;
        if (c.firstBlockBypassed)
        {
            const StereoSignal first { { input.left.begin(), input.left.begin() + c.blockSize },
                                       { input.right.begin(), input.right.begin() + c.blockSize } };
            const StereoSignal rest { { input.left.begin() + c.blockSize, input.left.end() },
                                      { input.right.begin() + c.blockSize, input.right.end() } };
            output = processor.run (first, c.blockSize, true);
            const auto restOutput = processor.run (rest, c.blockSize);
            output.left.insert (output.left.end(), restOutput.left.begin(), restOutput.left.end());
            output.right.insert (output.right.end(), restOutput.right.begin(), restOutput.right.end());
        }
        else
        {
            output = processor.run (input, c.blockSize);
        }

        expectDelayedFrom (input, output, 0, c.latency);
        EXPECT_EQ (processor->getLatencySamples(), c.latency);
        EXPECT_EQ (processor->requestedLatency.load(), c.latency);
        EXPECT_EQ (processor->appliedLatency.load(), c.latency);
    }
}

// The prepare step already sizes the line and reports the parameter's latency.
TEST (Latency, PrepareReportsTheParameter)
{
    HostedProcessor processor;
    EXPECT_EQ (processor->getLatencySamples(), 16384);
    EXPECT_EQ (processor->latencyDelayBuffer.getNumSamples(), 16384);
    EXPECT_EQ (processor->latencyDelayBuffer.getNumChannels(), 2);

    processor.setParameter ("latencySamples", 0.0f);
    processor->prepareToPlay (48000.0, 256);
    EXPECT_EQ (processor->getLatencySamples(), 0);
    EXPECT_EQ (processor->latencyDelayBuffer.getNumSamples(), 0);

    // A delay line of no length passes the audio as it is.
    const auto input = makeRamp (1000);
    const auto output = processor.run (input, 256);
    expectDelayedFrom (input, output, 0, 0);
}

// A new request is reported when it is made and applied by the next block: the
// line is resized and cleared (the old delayed audio is dropped), and from then
// on the audio is delayed by the new amount.
TEST (Latency, NewRequestIsAppliedByTheNextBlock)
{
    struct Case
    {
        int newLatency;
    };

    for (const auto& c : { Case { 1000 }, Case { 0 }, Case { 16384 - 1 }, Case { 700 } })
    {
        SCOPED_TRACE (c.newLatency);
        HostedProcessor processor;
        processor.run (makeRamp (20000), 512);

        processor->requestLatency (c.newLatency);
        EXPECT_EQ (processor->getLatencySamples(), c.newLatency) << "reported by the request itself";
        EXPECT_EQ (processor->appliedLatency.load(), 16384) << "applied only by the next block";

        const auto input = makeRamp (20000, 20000);
        const auto output = processor.run (input, 512);

        expectDelayedFrom (input, output, 0, c.newLatency);
        EXPECT_EQ (processor->getLatencySamples(), c.newLatency);
        EXPECT_EQ (processor->appliedLatency.load(), c.newLatency);
        EXPECT_EQ (processor->latencyDelayBuffer.getNumSamples(), c.newLatency);
    }
}

// Requests outside 0 to 16384 are held to that range instead of growing the line.
TEST (Latency, OutOfRangeRequestIsClamped)
{
    HostedProcessor processor;
    processor.run (makeRamp (2048), 512);

    processor->requestLatency (100000);
    processor.run (makeRamp (512), 512);
    EXPECT_EQ (processor->getLatencySamples(), 16384);
    EXPECT_EQ (processor->latencyDelayBuffer.getNumSamples(), 16384);

    processor->requestLatency (-5);
    const auto input = makeRamp (1024);
    const auto output = processor.run (input, 512);
    expectDelayedFrom (input, output, 0, 0);
    EXPECT_EQ (processor->getLatencySamples(), 0);
}

// While the host bypasses the plug-in the audio keeps its delay through the same
// line, so processed and bypassed blocks join up seamlessly; bypassed blocks are
// neither metered, nor analysed, nor counted.
TEST (Latency, BypassKeepsTheDelay)
{
    HostedProcessor processor;
    const auto input = makeRamp (40000);
    StereoSignal output;

    constexpr int blockSize = 500;
    for (int start = 0, block = 0; start < input.size(); start += blockSize, ++block)
    {
        const bool bypassed = (block / 3) % 2 == 1; // three processed blocks, three bypassed, ...
        const StereoSignal piece { { input.left.begin() + start, input.left.begin() + start + blockSize },
                                   { input.right.begin() + start, input.right.begin() + start + blockSize } };

        const int countBefore = processor->processBlockCounter.load();
        const int fifoIndexBefore = processor->fifoWriteIndex;
        const float peakBefore = processor->blockPeakLeft.load();

        const auto pieceOutput = processor.run (piece, blockSize, bypassed);
        output.left.insert (output.left.end(), pieceOutput.left.begin(), pieceOutput.left.end());
        output.right.insert (output.right.end(), pieceOutput.right.begin(), pieceOutput.right.end());

        if (bypassed)
        {
            EXPECT_EQ (processor->processBlockCounter.load(), countBefore);
            EXPECT_EQ (processor->fifoWriteIndex, fifoIndexBefore);
            EXPECT_EQ (processor->blockPeakLeft.load(), peakBefore);
        }
        else
        {
            EXPECT_EQ (processor->processBlockCounter.load(), countBefore + 1);
        }
        EXPECT_EQ (processor->getLatencySamples(), 16384);
    }

    expectDelayedFrom (input, output, 0, 16384);
}

// A request that changes while bypassed is applied by the bypassed block, so the
// reported latency is always the one the audio gets.
TEST (Latency, BypassAppliesANewRequest)
{
    HostedProcessor processor;
    processor.run (makeRamp (20000), 512);

    processor->requestLatency (300);
    const auto input = makeRamp (2048);
    const auto output = processor.run (input, 512, true);

    expectDelayedFrom (input, output, 0, 300);
    EXPECT_EQ (processor->getLatencySamples(), 300);
}

// The render thread runs while the message thread keeps changing the request:
// only the thread that makes a request reports a latency, and once the
// requests stop the next block leaves the delay at what was last reported.
TEST (Latency, OnlyTheRequestingThreadReportsWhileTheRenderThreadRuns)
{
    HostedProcessor processor;
    HostEars ears;
    processor->addListener (&ears);

    std::atomic<bool> rendering { true };
    std::atomic<int> blocksRendered { 0 };
    std::thread renderThread ([&]
    {
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;
        for (int block = 0; rendering.load(); ++block)
        {
            buffer.clear();
            if (block % 4 == 3)
                processor->processBlockBypassed (buffer, midi);
            else
                processor->processBlock (buffer, midi);
            ++blocksRendered;
        }
    });

    constexpr int requests = 2000;
    for (int i = 0; i < requests; ++i)
    {
        processor->requestLatency ((i * 7919) % (DRAXLINAudioProcessor::maxLatencySamples + 1));
        if (i % 50 == 0)
            std::this_thread::yield();
    }
    processor->requestLatency (4321);

    // Let the render thread take the last request before it stops.
    while (processor->appliedLatency.load() != 4321)
        std::this_thread::yield();
    rendering = false;
    renderThread.join();
    processor->removeListener (&ears);

    EXPECT_GT (blocksRendered.load(), 0);
    EXPECT_GT (ears.latencyReports.load(), 0);
    EXPECT_EQ (ears.latencyReportsOffTheMessageThread.load(), 0);
    EXPECT_EQ (processor->getLatencySamples(), 4321);
    EXPECT_EQ (processor->latencyDelayBuffer.getNumSamples(), 4321);

    const auto input = makeRamp (10000);
    expectDelayedFrom (input, processor.run (input, 256), 0, 4321);
}
