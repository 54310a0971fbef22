#include "tests/rendering/HostSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

// What the top bar's meters read must not depend on the host's block size or
// rate: the window reads the meters once per 8 ms tick, whether that tick saw
// one block of 8192 samples or 384 blocks of one. A named namespace: the
// names below stay out of the other sources of a unity batch.
namespace draxlin::test::metersateveryblocksize
{
using Editor = DRAXLINAudioProcessorEditor;

struct HostSetting
{
    int blockSize;
    double rate;
};

std::string settingName (const ::testing::TestParamInfo<HostSetting>& info)
{
    return std::to_string (info.param.blockSize) + "samplesAt" + std::to_string (static_cast<int> (info.param.rate)) + "Hz";
}

std::vector<HostSetting> everyBlockSizeAndRate()
{
    std::vector<HostSetting> settings;
    for (const int blockSize : { 1, 16, 64, 256, 1024, 8192 })
        for (const double rate : { 44100.0, 48000.0, 96000.0, 192000.0 })
            settings.push_back ({ blockSize, rate });
    return settings;
}

long long samplesAt (double seconds, double rate) { return static_cast<long long> (std::llround (seconds * rate)); }

//==============================================================================
// A steady sine at -9 dBFS RMS on both inputs: once the readout has taken a
// whole history of it, the RMS readout reads -9 dB (within 0.3 dB) and moves
// by no more than 0.6 dB, from A0 up.
class RmsReadout : public ::testing::TestWithParam<HostSetting>
{
};

TEST_P (RmsReadout, ReadsASteadySinesRmsAndHoldsItAtEveryBlockSizeAndRate)
{
    constexpr double toneRmsDb = -9.0;
    constexpr float withinDb = 0.3f, movesAtMostDb = 0.6f;
    // The readout is the mean of the last 63 ticks' readings (half a second);
    // by one second it holds the tone alone at any block size.
    constexpr double settledAfter = 1.0, sessionSeconds = 1.8;
    const auto [blockSize, rate] = GetParam();
    const double amplitude = std::sqrt (2.0) * std::pow (10.0, toneRmsDb / 20.0);

    for (const double toneHz : { 27.5, 55.0, 110.0, 1000.0 })
    {
        SCOPED_TRACE (testing::Message() << toneHz << " Hz");
        HostSession session (blockSize, 1, rate);
        const auto& editor = session.editor();
        float lowest = 0.0f, highest = -200.0f;

        session.run (samplesAt (sessionSeconds, rate), [&] (long long n)
        {
            const auto s = static_cast<float> (amplitude * std::sin (2.0 * juce::MathConstants<double>::pi * toneHz * static_cast<double> (n) / rate));
            return std::pair { s, s };
        },
        [&] (long long now, bool painted)
        {
            if (! painted || now < samplesAt (settledAfter, rate))
                return;
            for (const float shown : editor.paintedMeters.lastStep.rmsMeanDb)
            {
                lowest = std::min (lowest, shown);
                highest = std::max (highest, shown);
            }
        });

        ::testing::Test::RecordProperty ("readout at " + std::to_string (static_cast<int> (toneHz)) + " Hz, lowest (0.01 dB)",
                                         static_cast<int> (std::lround (lowest * 100.0f)));
        EXPECT_GE (lowest, static_cast<float> (toneRmsDb) - withinDb) << "reads " << lowest << " to " << highest << " dB";
        EXPECT_LE (highest, static_cast<float> (toneRmsDb) + withinDb) << "reads " << lowest << " to " << highest << " dB";
        EXPECT_LE (highest - lowest, movesAtMostDb) << "reads " << lowest << " to " << highest << " dB";
    }
}

INSTANTIATE_TEST_SUITE_P (Hosts, RmsReadout, ::testing::ValuesIn (everyBlockSizeAndRate()), settingName);

//==============================================================================
// A -20 dBFS tone with short overs (48 samples at 1.5) about 1.1 s apart, at
// every place an over can fall: at the start or the end of a block, across
// two blocks, and in the first, a middle or the last of the blocks a tick
// takes. Every over lights the overload pulse: a paint after it finds the
// pulse's quiet count started afresh since the over began.
class OverloadPulse : public ::testing::TestWithParam<HostSetting>
{
};

enum class OverPlace { blockStart, blockEnd, acrossTwoBlocks, firstBlockOfATick, middleBlockOfATick, lastBlockOfATick };

const char* placeName (OverPlace p)
{
    switch (p)
    {
        case OverPlace::blockStart: return "at a block's start";
        case OverPlace::blockEnd: return "at a block's end";
        case OverPlace::acrossTwoBlocks: return "across two blocks";
        case OverPlace::firstBlockOfATick: return "in a tick's first block";
        case OverPlace::middleBlockOfATick: return "in a tick's middle block";
        case OverPlace::lastBlockOfATick: return "in a tick's last block";
    }
    return "";
}

struct Over
{
    OverPlace place;
    long long start;
};

constexpr int overLength = 48;

// The first sample of an over at `place`, near tick `tick`. HostSession hands
// a tick the blocks that end by the samples due at it, floor(tick * rate / 125).
long long overStart (OverPlace place, long long tick, int blockSize, double rate)
{
    const auto dueBy = [rate] (long long t) { return static_cast<long long> (std::floor (static_cast<double> (t) * rate / 125.0)); };
    const long long block = blockSize;
    const long long previousDue = dueBy (tick - 1), due = dueBy (tick);
    // The blocks the tick takes: those ending in (previousDue, due].
    const long long firstEnd = (previousDue / block + 1) * block;
    const long long lastEnd = std::max (firstEnd, due / block * block);
    const long long blocksOfTheTick = (lastEnd - firstEnd) / block + 1;

    switch (place)
    {
        case OverPlace::blockStart: return firstEnd;
        case OverPlace::blockEnd: return firstEnd - overLength;
        case OverPlace::acrossTwoBlocks: return firstEnd - overLength / 2;
        case OverPlace::firstBlockOfATick: return firstEnd - block;
        case OverPlace::middleBlockOfATick: return firstEnd + (blocksOfTheTick / 2 - 1) * block;
        case OverPlace::lastBlockOfATick: return lastEnd - std::min<long long> (block, overLength);
    }
    return firstEnd;
}

TEST_P (OverloadPulse, EveryShortOverLightsThePulseAtEveryBlockSize)
{
    constexpr double overSpacing = 1.1, firstOverAt = 0.6;
    constexpr int overCount = 12; // every place twice
    constexpr float toneAmplitude = 0.1f, overLevel = 1.5f;
    const auto [blockSize, rate] = GetParam();

    std::vector<Over> overs;
    for (int k = 0; k < overCount; ++k)
    {
        const auto place = static_cast<OverPlace> (k % 6);
        const auto tick = static_cast<long long> (std::llround ((firstOverAt + overSpacing * k) * 125.0));
        overs.push_back ({ place, overStart (place, tick, blockSize, rate) });
    }

    HostSession session (blockSize, 1, rate);
    const auto& editor = session.editor();
    // For every over, the quiet count at the last paint before the next over
    // and the ticks from the over's start to that paint.
    std::vector<int> quietAtLastPaint (overs.size(), -1), ticksSinceOver (overs.size(), -1);
    long long ticks = 0;
    std::vector<long long> tickOfOverStart (overs.size(), -1);

    const long long end = overs.back().start + samplesAt (overSpacing, rate);
    session.run (end, [&] (long long n)
    {
        float s = toneAmplitude * static_cast<float> (std::sin (2.0 * juce::MathConstants<double>::pi * 1000.0 * static_cast<double> (n) / rate));
        for (const auto& o : overs)
            if (n >= o.start && n < o.start + overLength)
                s = overLevel;
        return std::pair { s, s };
    },
    [&] (long long now, bool painted)
    {
        ++ticks;
        for (size_t k = 0; k < overs.size(); ++k)
        {
            if (tickOfOverStart[k] < 0 && now >= overs[k].start)
                tickOfOverStart[k] = ticks;
            const long long next = k + 1 < overs.size() ? overs[k + 1].start : end + 1;
            if (painted && now >= overs[k].start && now < next)
            {
                quietAtLastPaint[k] = editor.overloadQuietFrames;
                ticksSinceOver[k] = static_cast<int> (ticks - tickOfOverStart[k]);
            }
        }
    });

    int lit = 0;
    for (size_t k = 0; k < overs.size(); ++k)
    {
        // Unseen, the count would run on from the previous over, 137 ticks before.
        const bool seen = quietAtLastPaint[k] >= 0 && quietAtLastPaint[k] <= ticksSinceOver[k] + 1;
        lit += seen ? 1 : 0;
        EXPECT_TRUE (seen) << "over " << k << " " << placeName (overs[k].place) << " (sample " << overs[k].start
                           << "): quiet for " << quietAtLastPaint[k] << " ticks, " << ticksSinceOver[k] << " ticks after it";
    }
    ::testing::Test::RecordProperty ("overs lit", lit);
}

std::vector<HostSetting> oversSettings()
{
    return { { 16, 48000.0 }, { 64, 48000.0 }, { 256, 48000.0 }, { 1024, 48000.0 }, { 8192, 48000.0 },
             { 64, 44100.0 }, { 256, 192000.0 } };
}

INSTANTIATE_TEST_SUITE_P (Hosts, OverloadPulse, ::testing::ValuesIn (oversSettings()), settingName);
} // namespace draxlin::test::metersateveryblocksize
