#include "editor/rendering/LevelBoxSteps.h"
#include "tests/rendering/TwinWindows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

// When the blocks stop (the host stops processing, the audio device goes
// away, or the host bypasses the plug-in) while a clipping tone plays, the
// level boxes under the top bar's controls and the overload pulse fall as
// they do when the tone gives way to silence. A named namespace: the names
// below stay out of the other sources of a unity batch.
namespace draxlin::test::metersoncetheaudiostops
{
using Editor = DRAXLINAudioProcessorEditor;
namespace lx = draxlin::levelboxes;

enum class Stop { noBlocks, bypassedBlocks };

struct StopCase
{
    int blockSize;
    Stop how;
};

std::string caseName (const ::testing::TestParamInfo<StopCase>& info)
{
    return std::to_string (info.param.blockSize) + (info.param.how == Stop::noBlocks ? "samplesThenNoBlocks" : "samplesThenBypassedBlocks");
}

// What the boxes and the pulse show, and the pulse's state behind it.
struct Shown
{
    std::vector<juce::uint32> colors;   // the five boxes' smoothed colours, then the overload colour
    float pulse = 0.0f;
    bool rising = false;
    int quietFrames = 0;

    bool operator== (const Shown& o) const
    {
        return colors == o.colors && pulse == o.pulse && rising == o.rising && quietFrames == o.quietFrames;
    }
    bool operator!= (const Shown& o) const { return ! (*this == o); }
};

Shown shownBy (const Editor& e)
{
    Shown s;
    for (const size_t ring : { 0u, 1u, 4u, 5u, 6u })
        s.colors.push_back (lx::meanColor (e.levelColorBuffers[ring], lx::levelRingSize).getARGB());
    s.colors.push_back (Editor::getAverageColorFromBuffer_Overload (e.overloadColorBuffer).getARGB());
    s.pulse = e.overloadPulse;
    s.rising = e.overloadRising;
    s.quietFrames = e.overloadQuietFrames;
    return s;
}

std::string describe (const Shown& s)
{
    std::string text = "boxes";
    for (size_t i = 0; i < s.colors.size(); ++i)
        text += (i + 1 == s.colors.size() ? ", overload " : " ") + juce::String::toHexString (static_cast<int> (s.colors[i])).toStdString();
    return text + ", pulse " + std::to_string (s.pulse) + ", quiet " + std::to_string (s.quietFrames);
}

// A block of the twins' 440 Hz tone handed to the processor as bypassed.
void playBypassed (DRAXLINAudioProcessor& processor, int blockSize, float gain)
{
    juce::AudioBuffer<float> buffer (2, blockSize);
    for (int i = 0; i < blockSize; ++i)
    {
        const auto s = gain * static_cast<float> (std::sin (0.0576 * i));
        buffer.setSample (0, i, s);
        buffer.setSample (1, i, 0.5f * s);
    }
    juce::MidiBuffer midi;
    processor.processBlockBypassed (buffer, midi);
}

class MetersOnceTheAudioStops : public ::testing::TestWithParam<StopCase>
{
};

// Two windows hear the same clipping tone until every box is lit and the
// pulse is up; then one gets silent blocks and the other none (or bypassed
// ones). Both windows tick and paint on every 8 ms tick. Each falls from the
// same steady picture: the stopped one once it counts the audio as stopped,
// the silent one once its meters hold silence alone. From there on the
// stopped window shows, tick by tick, what the silent one shows.
TEST_P (MetersOnceTheAudioStops, TheLevelBoxesAndTheOverloadPulseFallAsInSilence)
{
    QuietStdout quiet;
    FakePlatform platform;
    ScopedPlatform scopedPlatform { platform };
    const auto [blockSize, how] = GetParam();
    TwinWindow silent (blockSize), stopped (blockSize);
    constexpr float clippingGain = 1.5f;
    constexpr long long samplesPerTick = 384;            // 8 ms at 48 kHz
    constexpr long long toneTicks = 160, afterTicks = 300;

    long long handed = 0;
    std::vector<Shown> silentShows, stoppedShows;
    for (long long tick = 1; tick <= toneTicks + afterTicks; ++tick)
    {
        const bool tone = tick <= toneTicks;
        for (; handed + blockSize <= tick * samplesPerTick; handed += blockSize)
        {
            silent.play (tone ? clippingGain : 0.0f);
            if (tone)
                stopped.play (clippingGain);
            else if (how == Stop::bypassedBlocks)
                playBypassed (*stopped.processor, blockSize, clippingGain);
        }
        silent.tickAndPaintWindow();
        stopped.tickAndPaintWindow();
        if (tick >= toneTicks)
        {
            silentShows.push_back (shownBy (*silent.editor));
            stoppedShows.push_back (shownBy (*stopped.editor));
        }
    }

    const auto& steady = silentShows.front();
    ASSERT_EQ (stoppedShows.front(), steady) << "the twins must start from the same picture";
    ASSERT_GT (steady.pulse, 1.0f) << "the pulse must be up";
    ASSERT_NE (steady.colors.front(), lx::unlitGrey) << "the boxes must be lit";

    const auto firstChange = [&steady] (const std::vector<Shown>& shows)
    {
        const auto at = std::find_if (shows.begin(), shows.end(), [&steady] (const Shown& s) { return s != steady; });
        return at == shows.end() ? -1 : static_cast<int> (at - shows.begin());
    };
    const int silentFalls = firstChange (silentShows);
    const int stoppedFalls = firstChange (stoppedShows);
    ASSERT_GE (silentFalls, 0) << "the silent window's boxes and pulse must fall";
    ASSERT_GE (stoppedFalls, 0) << "the stopped window's boxes and pulse never fall: " << describe (stoppedShows.back());

    // Counted as stopped after its stall limit, and no later than one tick more.
    const int stallLimit = stopped.processor->stallTickLimit.load();
    EXPECT_LE (stoppedFalls, silentFalls + stallLimit + 1) << "falls " << stoppedFalls << " ticks after the stop";
    ::testing::Test::RecordProperty ("ticks until the stopped window falls", stoppedFalls);
    ::testing::Test::RecordProperty ("ticks until the silent window falls", silentFalls);

    const int span = static_cast<int> (silentShows.size()) - std::max (silentFalls, stoppedFalls);
    for (int i = 0; i < span; ++i)
    {
        const auto& s = stoppedShows[static_cast<size_t> (stoppedFalls + i)];
        const auto& expected = silentShows[static_cast<size_t> (silentFalls + i)];
        ASSERT_EQ (s, expected) << i << " ticks into the fall: " << describe (s) << " against " << describe (expected);
    }

    // By the end both rest: every box unlit, the pulse down.
    for (const auto* shows : { &silentShows, &stoppedShows })
    {
        const auto& last = shows->back();
        for (size_t box = 0; box + 1 < last.colors.size(); ++box)
            EXPECT_EQ (last.colors[box], lx::unlitGrey) << box;
        EXPECT_EQ (last.colors.back(), lx::unlitGrey);
        EXPECT_EQ (last.pulse, 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P (Hosts, MetersOnceTheAudioStops,
                          ::testing::Values (StopCase { 64, Stop::noBlocks }, StopCase { 64, Stop::bypassedBlocks },
                                             StopCase { 512, Stop::noBlocks }, StopCase { 512, Stop::bypassedBlocks },
                                             StopCase { 8192, Stop::noBlocks }, StopCase { 8192, Stop::bypassedBlocks }),
                          caseName);
} // namespace draxlin::test::metersoncetheaudiostops
