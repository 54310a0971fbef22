#include "tests/rendering/HostSession.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

// A steady tone read as a person reads it: played into a window as a host
// plays it, the pointer resting on the tone's row, default settings. Once the
// readouts' histories hold only the tone they name its note and show its
// frequency, at every sample rate and host block size. The display's spectral
// tilt rises across the tone's FFT bins, which are wide against low tones at
// high rates (11.7 Hz at 192 kHz): the readouts must not lean with it. A named
// namespace: the names below stay out of the other sources of a unity batch.
namespace draxlin::test::tonereadout
{
struct Tone
{
    const char* name;
    double hz;
};

constexpr Tone tones[] = {
    { "A0", 27.5 }, { "B0", 30.8677 }, { "E1", 41.2034 }, { "A1", 55.0 },
    { "B1", 61.7354 }, { "A2", 110.0 }, { "B5", 1000.0 },
};

constexpr int blockSizes[] = { 256, 512, 8192 };

constexpr float peakAmplitude = 0.25118864f; // -12 dBFS
constexpr long long fftWindow = 16384;
// The readout histories span 50 ticks (0.4 s) by default; a little more, and
// the last block's wait, once the analysed window holds only the tone.
constexpr double historySeconds = 0.5;

struct Shown
{
    float frequencyHz;
    std::string note;
    float levelDb;
    int readoutRow;
};

Shown readSteadyTone (double sampleRate, int blockSize, double toneHz)
{
    HostSession host (blockSize, 0, sampleRate);
    auto& e = host.editor();

    const auto areaHeight = static_cast<float> (e.getHeight() - e.topBarHeight - e.bottomBarHeight);
    const auto toneY = (e.logMaxFrequency - std::log10 (static_cast<float> (toneHz)))
                     / (e.logMaxFrequency - e.logMinFrequency) * areaHeight;
    const auto pointerRow = static_cast<int> (std::lround (toneY));
    e.hoverY.store (pointerRow);
    host.fakePlatform().pointer = { 300, e.topBarHeight + pointerRow };

    const double radiansPerSample = 2.0 * juce::MathConstants<double>::pi * toneHz / sampleRate;
    const auto signal = [radiansPerSample] (long long n)
    {
        const auto s = peakAmplitude * static_cast<float> (std::sin (radiansPerSample * static_cast<double> (n)));
        return std::pair { s, s };
    };

    const auto end = fftWindow + static_cast<long long> (historySeconds * sampleRate) + 2LL * blockSize;
    host.run (end, signal, [] (long long, bool) {});
    return { e.frequencyMean, e.mostFrequentNoteText, 20.0f * std::log10 (e.readoutLevelMean), e.bandPeakRow };
}

class SteadyToneReadout : public ::testing::TestWithParam<double>
{
};

TEST_P (SteadyToneReadout, NamesTheNoteAndShowsTheFrequencyOfASteadyTone)
{
    const double sampleRate = GetParam();
    for (const int blockSize : blockSizes)
        for (const auto& tone : tones)
        {
            const auto shown = readSteadyTone (sampleRate, blockSize, tone.hz);
            std::ostringstream where;
            where << tone.name << " " << tone.hz << " Hz at " << sampleRate << " Hz, " << blockSize
                  << " samples a block: shows " << shown.frequencyHz << " Hz, " << shown.note;
            ::testing::Test::RecordProperty (std::string (tone.name) + " at " + std::to_string (blockSize),
                                             std::to_string (shown.frequencyHz) + " Hz " + shown.note + " "
                                                 + std::to_string (shown.levelDb) + " dB row "
                                                 + std::to_string (shown.readoutRow));
            EXPECT_EQ (shown.note, tone.name) << where.str();
            EXPECT_NEAR (shown.frequencyHz, tone.hz, 0.01 * tone.hz) << where.str();
        }
}

INSTANTIATE_TEST_SUITE_P (Rates, SteadyToneReadout, ::testing::Values (44100.0, 48000.0, 96000.0, 192000.0),
                          [] (const ::testing::TestParamInfo<double>& rate)
                          { return "at" + std::to_string (static_cast<int> (rate.param)) + "Hz"; });
} // namespace draxlin::test::tonereadout
