#include "AnalysisFrameFixture.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

using namespace draxlin::test;

// A host that, on a thread of its own, plays blocks of a tone and every few
// blocks stops and prepares the processor again at another rate and block
// size (as hosts do when the person changes the audio settings), while the
// open window ticks and paints on the message thread. The render side and the
// prepare step share that one host thread, as a host never renders while it
// prepares; the window must keep running frames on whatever it finds, and
// what it finds must be whole: every record finite, and the frame's rate one
// the host prepared. Runs a few seconds; DRAXLIN_STRESS_SECONDS runs it longer.
namespace
{
struct HostSetting
{
    double rate;
    int blockSize;
};

constexpr HostSetting hostSettings[] = {
    { 48000.0, 256 }, { 192000.0, 256 }, { 44100.0, 8192 }, { 176400.0, 64 }, { 96000.0, 1024 }, { 48000.0, 8192 },
};
} // namespace

class PrepareFromHostThread : public AnalysisFrameFixture
{
};

TEST_F (PrepareFromHostThread, PreparesAgainBetweenBlocksWhileTheWindowTicksAndPaints)
{
    std::atomic<bool> stop { false };
    std::atomic<int> prepares { 0 };

    std::thread host ([&] {
        juce::AudioBuffer<float> buffer (2, 8192);
        juce::MidiBuffer midi;
        long long sample = 0;
        for (std::size_t next = 0; ! stop.load(); next = (next + 1) % std::size (hostSettings))
        {
            const auto setting = hostSettings[next];
            processor->prepareToPlay (setting.rate, setting.blockSize);
            ++prepares;
            buffer.setSize (2, setting.blockSize, false, false, true);
            // About 40 ms of audio between two prepares, in real time or faster.
            const int blocks = std::max (1, static_cast<int> (0.04 * setting.rate) / setting.blockSize);
            for (int b = 0; b < blocks && ! stop.load(); ++b)
            {
                for (int i = 0; i < setting.blockSize; ++i, ++sample)
                {
                    const auto s = 0.25f * static_cast<float> (std::sin (twoPi * 110.0 * static_cast<double> (sample) / setting.rate));
                    buffer.setSample (0, i, s);
                    buffer.setSample (1, i, s);
                }
                processor->processBlock (buffer, midi);
                std::this_thread::sleep_for (std::chrono::milliseconds (1));
            }
        }
    });

    constexpr int minimumTicks = 20, minimumPrepares = 12;
    juce::Image image (juce::Image::ARGB, editor().getWidth(), editor().getHeight(), true);
    const auto until = std::chrono::steady_clock::now()
                     + std::chrono::duration_cast<std::chrono::steady_clock::duration> (std::chrono::duration<double> (stressSeconds (2.0)));
    const auto cap = until + std::chrono::minutes (5);
    int ticks = 0, brokenRecords = 0;
    while (std::chrono::steady_clock::now() < cap
           && (std::chrono::steady_clock::now() < until || ticks < minimumTicks || prepares.load() < minimumPrepares))
    {
        tick();
        {
            juce::Graphics g (image);
            editor().paintEntireComponent (g, true);
        }
        for (const auto& row : editor().pixelRows)
            if (! std::isfinite (row.level) || ! std::isfinite (row.frequencyHz) || ! std::isfinite (row.xStart))
                ++brokenRecords;
        std::this_thread::sleep_for (std::chrono::milliseconds (2));
        ++ticks;
    }
    stop.store (true);
    host.join();

    EXPECT_GE (prepares.load(), minimumPrepares);
    EXPECT_GE (ticks, minimumTicks);
    EXPECT_GT (editor().analysisFramesRun, 0u);
    EXPECT_EQ (brokenRecords, 0);

    const double lastRate = processor->currentSampleRate.load();
    EXPECT_TRUE (std::any_of (std::begin (hostSettings), std::end (hostSettings),
                              [lastRate] (const HostSetting& s) { return s.rate == lastRate; }));
}
