/*
 * Runs processBlock without pause on a separate thread while the test thread changes the latency
 * parameter and carries it out through four editor paths in turn: a state re-read, a preset load,
 * a reset and reopening the editor. After each round, both the requested latency and the latency
 * reported to the host must equal the expected value at once. HostEars counts every report and
 * every report made off the message thread. At the end the test waits for the applied latency to
 * catch up, stops rendering, and compares the delay buffer with the reported latency.
 */
#include "processor/ParameterIds.h"
#include "tests/analysis_frame/AnalysisFrameFixture.h"
#include "tests/support/HostEars.h"

#include <atomic>
#include <chrono>
#include <thread>

// The editor changes the latency request through every path it has while the
// render thread runs: only the message thread reports a latency to the host,
// and the delay the audio gets ends up as the one reported.

namespace draxlin::test
{
namespace
{
class LatencyReports : public AnalysisFrameFixture
{
protected:
    // Ticks until the editor has carried the request out (a frame runs only
    // once the running audio hands over a snapshot).
    void tickUntil (const std::function<bool()>& done)
    {
        // At most 5000 ticks with a 200 µs sleep each, about a second in all, give the render
        // thread time to hand over a snapshot before the assert fails on a request still pending.
        for (int i = 0; i < 5000 && ! done(); ++i)
        {
            tick();
            std::this_thread::sleep_for (std::chrono::microseconds (200));
        }
        ASSERT_TRUE (done());
    }
};

TEST_F (LatencyReports, EveryEditorPathReportsOnTheMessageThreadWhileAudioRuns)
{
    HostEars ears;
    processor->addListener (&ears);

    std::atomic<bool> rendering { true };
    std::thread renderThread ([this, &rendering]
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        while (rendering.load())
        {
            buffer.clear();
            processor->processBlock (buffer, midi);
        }
    });

    enum class Path { stateReread, presetLoad, reset, windowOpening };
    // Starts at the maximum, which is also the value a reset leads to.
    int expected = DRAXLINAudioProcessor::maxLatencySamples;

    for (int round = 0; round < 24; ++round)
    {
        const auto path = static_cast<Path> (round % 4);
        // Steps of 997 per round spread the requests over the range, and the modulo keeps each one
        // between 0 and maxLatencySamples: round 0 asks for 31, round 1 for 1028 when the maximum
        // allows it.
        const int latency = (round * 997 + 31) % (DRAXLINAudioProcessor::maxLatencySamples + 1);
        SCOPED_TRACE (testing::Message() << "round " << round << ", latency " << latency);

        switch (path)
        {
            case Path::stateReread:
                setValue (paramId::latencySamples, latency);
                processor->stateRestored = true;
                tickUntil ([this] { return ! processor->stateRestored.load(); });
                expected = latency;
                break;
            case Path::presetLoad:
                setValue (paramId::latencySamples, latency);
                editor().presetLoadPending = true;
                tickUntil ([this] { return ! editor().presetLoadPending; });
                expected = latency;
                break;
            case Path::reset:
                setValue (paramId::latencySamples, latency);
                editor().resetRequest = true;
                tickUntil ([this] { return ! editor().resetRequest; });
                expected = DRAXLINAudioProcessor::maxLatencySamples;
                break;
            case Path::windowOpening:
                // The editor is closed before the parameter changes, so opening it again has to
                // pick up the new value.
                closeEditor();
                setValue (paramId::latencySamples, latency);
                openEditor();
                expected = latency;
                break;
        }

        EXPECT_EQ (processor->requestedLatency.load(), expected);
        EXPECT_EQ (processor->getLatencySamples(), expected) << "reported at once, by the message thread";
    }

    // Spins until the audio side has applied the last request, so the delay buffer checked below
    // has been resized for it before rendering stops.
    while (processor->appliedLatency.load() != expected)
        std::this_thread::yield();
    rendering = false;
    renderThread.join();
    processor->removeListener (&ears);

    EXPECT_GT (ears.latencyReports.load(), 0);
    EXPECT_EQ (ears.latencyReportsOffTheMessageThread.load(), 0);
    EXPECT_EQ (processor->latencyDelayBuffer.getNumSamples(), processor->getLatencySamples());
}
} // namespace
} // namespace draxlin::test
