#include "editor/analysis/SelectionBand.h"
#include "tests/rendering/HostSession.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

// A steady tone read as a person reads it: played into a window as a host
// plays it, the pointer resting on the tone's row, default settings. Once the
// readouts' histories hold only the tone they name its note and show its
// frequency, at every sample rate and host block size. The display's spectral
// tilt rises across the tone's FFT bins, which are wide against low tones at
// high rates (11.7 Hz at 192 kHz): the note and frequency must not lean with
// it, though the readout row is the one the display shows brightest. A named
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
    float readoutRowLevel;      // the readout row's level as the display shows it
    int brightestBandRow;       // the upper-most of the band's rows the display shows brightest
    float brightestBandLevel;
    int bandFirstRow;
};

using Signal = HostSession::Signal;

Signal sineSum (double sampleRate, std::initializer_list<std::pair<double, float>> tonesHzAndPeak)
{
    std::vector<std::pair<double, float>> parts;
    for (const auto& [hz, peak] : tonesHzAndPeak)
        parts.emplace_back (2.0 * juce::MathConstants<double>::pi * hz / sampleRate, peak);

    return [parts] (long long n)
    {
        float s = 0.0f;
        for (const auto& [radiansPerSample, peak] : parts)
            s += peak * static_cast<float> (std::sin (radiansPerSample * static_cast<double> (n)));
        return std::pair { s, s };
    };
}

// Plays the signal into a fresh window with the pointer resting on the pixel
// row of pointerHz, until the readouts' histories hold only the signal.
Shown readSteadySignal (double sampleRate, int blockSize, double pointerHz, const Signal& signal)
{
    HostSession host (blockSize, 0, sampleRate);
    auto& e = host.editor();
    host.pointAt (pointerHz);

    const auto end = fftWindow + static_cast<long long> (historySeconds * sampleRate) + 2LL * blockSize;
    host.run (end, signal, [] (long long, bool) {});

    Shown shown { e.frequencyMean, e.mostFrequentNoteText, 20.0f * std::log10 (e.readoutLevelMean), e.bandPeakRow,
                  0.0f, -1, 0.0f, -1 };

    const auto rows = static_cast<int> (e.pixelRows.size());
    const auto band = computeSelectionBand (e.hoverY.load(), e.selectionBandHalfHeight, rows);
    shown.bandFirstRow = band.firstRow;
    for (int r = band.firstRow; r <= band.lastRow; ++r)
        if (const auto level = e.pixelRows[static_cast<std::size_t> (r)].level;
            shown.brightestBandRow < 0 || level > shown.brightestBandLevel)
        {
            shown.brightestBandRow = r;
            shown.brightestBandLevel = level;
        }
    if (shown.readoutRow >= 0 && shown.readoutRow < rows)
        shown.readoutRowLevel = e.pixelRows[static_cast<std::size_t> (shown.readoutRow)].level;
    return shown;
}

Shown readSteadyTone (double sampleRate, int blockSize, double toneHz)
{
    return readSteadySignal (sampleRate, blockSize, toneHz, sineSum (sampleRate, { { toneHz, peakAmplitude } }));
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

// Two steady tones two octaves apart in one selection band, the pointer
// between them. The display tilts its magnitudes by 4.5 dB an octave, so the
// upper tone played 6 dB quieter shows 3 dB brighter, and played 12 dB quieter
// 3 dB dimmer. The readouts, the highlight and the level readout follow the
// band's row that the display shows brightest, and name that tone.
struct TwoTones
{
    double sampleRate;
    double lowerHz;
    const char* lowerNote;
    double upperHz;
    const char* upperNote;
};

constexpr TwoTones twoToneCases[] = {
    { 48000.0, 250.0, "B3", 1000.0, "B5" },
    { 44100.0, 1000.0, "B5", 4000.0, "B7" },
    { 96000.0, 110.0, "A2", 440.0, "A4" },
    { 192000.0, 55.0, "A1", 220.0, "A3" },
};

enum class Brighter
{
    upper,
    lower
};

// Readable case names in the test list.
void PrintTo (const TwoTones& pair, std::ostream* out)
{
    *out << pair.lowerHz << " + " << pair.upperHz << " Hz at " << pair.sampleRate << " Hz";
}

void PrintTo (Brighter brighter, std::ostream* out)
{
    *out << (brighter == Brighter::upper ? "upper shows brighter" : "lower shows brighter");
}

class TwoTonesInOneBand : public ::testing::TestWithParam<std::tuple<TwoTones, Brighter>>
{
};

TEST_P (TwoTonesInOneBand, TheReadoutsTakeTheToneTheDisplayShowsBrightest)
{
    const auto& pair = std::get<0> (GetParam());
    const auto brighter = std::get<1> (GetParam());
    const auto upperPeak = peakAmplitude * (brighter == Brighter::upper ? 0.5f : 0.25f); // -6 or -12 dB
    const auto signal = sineSum (pair.sampleRate, { { pair.lowerHz, peakAmplitude }, { pair.upperHz, upperPeak } });
    const auto pointerHz = std::sqrt (pair.lowerHz * pair.upperHz);
    const auto expectedHz = brighter == Brighter::upper ? pair.upperHz : pair.lowerHz;
    const std::string expectedNote = brighter == Brighter::upper ? pair.upperNote : pair.lowerNote;

    for (const int blockSize : blockSizes)
    {
        const auto shown = readSteadySignal (pair.sampleRate, blockSize, pointerHz, signal);
        std::ostringstream where;
        where << pair.lowerHz << " + " << pair.upperHz << " Hz at " << pair.sampleRate << " Hz, " << blockSize
              << " samples a block: shows " << shown.frequencyHz << " Hz, " << shown.note << ", row "
              << shown.readoutRow << " at " << 20.0f * std::log10 (shown.readoutRowLevel) << " dB; the band's brightest row "
              << shown.brightestBandRow << " at " << 20.0f * std::log10 (shown.brightestBandLevel) << " dB";
        ::testing::Test::RecordProperty ("at " + std::to_string (blockSize), where.str());

        EXPECT_EQ (shown.readoutRow, shown.brightestBandRow) << where.str();
        EXPECT_EQ (shown.note, expectedNote) << where.str();
        EXPECT_NEAR (shown.frequencyHz, expectedHz, 0.01 * expectedHz) << where.str();
    }
}

std::string twoTonesCaseName (const ::testing::TestParamInfo<std::tuple<TwoTones, Brighter>>& info)
{
    const auto& pair = std::get<0> (info.param);
    const auto brighter = std::get<1> (info.param);
    return "at" + std::to_string (static_cast<int> (pair.sampleRate)) + "Hz_"
         + (brighter == Brighter::upper ? "upperShowsBrighter" : "lowerShowsBrighter");
}

INSTANTIATE_TEST_SUITE_P (Rates, TwoTonesInOneBand,
                          ::testing::Combine (::testing::ValuesIn (twoToneCases),
                                              ::testing::Values (Brighter::upper, Brighter::lower)),
                          twoTonesCaseName);

// A silent band: every row shows the same level, so the upper-most row,
// the highest frequency, takes the readouts. At 48 kHz with the pointer on
// pixel row 150 that is the band's top row, at about 3888 Hz.
class SilentBand : public ::testing::TestWithParam<double>
{
};

TEST_P (SilentBand, TheReadoutsTakeTheUpperMostOfTheEquallyBrightRows)
{
    const double sampleRate = GetParam();
    const auto silence = [] (long long) { return std::pair { 0.0f, 0.0f }; };

    HostSession geometry (512, 0, sampleRate);
    const auto& e = geometry.editor();
    const auto areaHeight = static_cast<float> (e.getHeight() - e.topBarHeight - e.bottomBarHeight);
    constexpr int pointerRow = 150;
    const auto pointerHz = std::pow (10.0f, e.logMaxFrequency - static_cast<float> (pointerRow) / areaHeight
                                                                     * (e.logMaxFrequency - e.logMinFrequency));

    for (const int blockSize : blockSizes)
    {
        const auto shown = readSteadySignal (sampleRate, blockSize, pointerHz, silence);
        std::ostringstream where;
        where << "silence at " << sampleRate << " Hz, " << blockSize << " samples a block: shows "
              << shown.frequencyHz << " Hz, " << shown.note << ", row " << shown.readoutRow
              << "; the band's upper-most brightest row " << shown.brightestBandRow;
        ::testing::Test::RecordProperty ("at " + std::to_string (blockSize), where.str());

        EXPECT_EQ (shown.readoutRow, shown.brightestBandRow) << where.str();
        if (sampleRate <= 48000.0)
        {
            // Every row of this band holds a bin of its own, so all show the same
            // level and the band's first row is the upper-most of them.
            EXPECT_EQ (shown.readoutRow, shown.bandFirstRow) << where.str();
        }
    }
}

INSTANTIATE_TEST_SUITE_P (Rates, SilentBand, ::testing::Values (44100.0, 48000.0, 96000.0, 192000.0),
                          [] (const ::testing::TestParamInfo<double>& rate)
                          { return "at" + std::to_string (static_cast<int> (rate.param)) + "Hz"; });
} // namespace draxlin::test::tonereadout
