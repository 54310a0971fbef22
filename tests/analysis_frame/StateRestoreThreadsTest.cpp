#include "AnalysisFrameFixture.h"
#include "processor/StateBlock.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <random>
#include <thread>

using namespace draxlin::test;

// A host that restores and saves the state on a thread of its own, at random
// intervals of 3 to 23 ms, while the open window ticks and paints on the
// message thread (and the message loop runs the library's own timers and the
// slider attachments' updates). Every save right after a restore must hold the
// restored values, and the window must end up with the last restored state.
// Runs a few seconds; DRAXLIN_STRESS_SECONDS runs it longer (the sanitiser
// builds run it for a minute that way).
namespace
{
struct HostState
{
    std::vector<std::pair<const char*, double>> values;
    juce::MemoryBlock block;
};

// The editor writes none of these back on its own (the sizes only as they
// are, the range only near its limits, which these stay away from).
std::vector<std::pair<const char*, double>> stateValues (int width, int height, int minFreq, int tuning, int colour)
{
    return { { "guiWidthState", width }, { "guiHeightState", height }, { "minFreq", minFreq },
             { "masterTuning", tuning }, { "bufferSpeed", tuning / 10 }, { "c1_r", colour } };
}

HostState makeState (std::vector<std::pair<const char*, double>> values)
{
    DRAXLINAudioProcessor source;
    for (const auto& [id, v] : values)
        source.parameters.set (id, v);
    HostState state { std::move (values), {} };
    source.getStateInformation (state.block);
    return state;
}

bool holdsValues (const juce::MemoryBlock& saved, const HostState& state)
{
    const auto xml = draxlin::readStateBlock (saved.getData(), static_cast<int> (saved.getSize()));
    if (xml == nullptr)
        return false;
    for (const auto& [id, expected] : state.values)
    {
        const auto* param = xml->getChildByAttribute ("id", id);
        if (param == nullptr || std::abs (param->getDoubleAttribute ("value") - expected) > 1.0e-3)
            return false;
    }
    return true;
}

} // namespace

class StateRestoreFromHostThread : public AnalysisFrameFixture
{
};

TEST_F (StateRestoreFromHostThread, RestoresAndSavesWhileTheWindowTicksAndPaints)
{
    const std::vector<HostState> states { makeState (stateValues (800, 600, 100, 432, 10)),
                                          makeState (stateValues (1000, 700, 200, 440, 20)),
                                          makeState (stateValues (900, 650, 300, 446, 30)) };

    std::atomic<bool> stop { false };
    std::atomic<int> restores { 0 }, mismatches { 0 };
    std::atomic<size_t> lastRestored { 0 };

    std::thread host ([&] {
        std::mt19937 random (0x7e57u);
        std::uniform_int_distribution<int> pauseMs (3, 23);
        std::uniform_int_distribution<size_t> pick (0, states.size() - 1);
        while (! stop.load())
        {
            std::this_thread::sleep_for (std::chrono::milliseconds (pauseMs (random)));
            const auto index = pick (random);
            const auto& state = states[index];
            processor->setStateInformation (state.block.getData(), static_cast<int> (state.block.getSize()));
            lastRestored.store (index);
            juce::MemoryBlock saved;
            processor->getStateInformation (saved);
            if (! holdsValues (saved, state))
                ++mismatches;
            ++restores;
        }
    });

    // At least the given time, and at least enough of both sides to interleave
    // on a slow (sanitiser) build; the cap only stops a run that hangs.
    constexpr int minimumTicks = 20, minimumRestores = 20;
    juce::Image image (juce::Image::ARGB, 1200, 800, true);
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration> (std::chrono::duration<double> (stressSeconds (3.0)));
    const auto cap = until + std::chrono::minutes (5);
    int ticks = 0;
    while (std::chrono::steady_clock::now() < cap
           && (std::chrono::steady_clock::now() < until || ticks < minimumTicks || restores.load() < minimumRestores))
    {
        tick();
        {
            juce::Graphics g (image);
            editor().paintEntireComponent (g, true);
        }
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
        ++ticks;
    }
    stop.store (true);
    host.join();

    std::cerr << "restores and saves: " << restores.load() << ", ticks and paints: " << ticks << std::endl;
    EXPECT_GE (restores.load(), minimumRestores);
    EXPECT_GE (ticks, minimumTicks);
    EXPECT_EQ (mismatches.load(), 0) << "saves right after a restore that did not hold the restored values";

    tick();
    const auto& last = states[lastRestored.load()];
    EXPECT_EQ (editor().getWidth(), static_cast<int> (last.values[0].second));
    EXPECT_EQ (editor().getHeight(), static_cast<int> (last.values[1].second));
    EXPECT_EQ (processor->masterTuningHz, static_cast<int> (last.values[3].second));
}
