#include "tests/rendering/HostSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

// The host prepares the processor again, at another rate or block size, while
// the window is open and analysing. Once the new setting's audio fills the
// analysis window and the readouts' histories, the window that lived through
// the change must show what a window opened at the new setting shows for the
// same audio: the same analysis rows and the same readouts, exactly (both run
// the same frames on the same samples at the same ticks). A named namespace:
// the names below stay out of the other sources of a unity batch.
namespace draxlin::test::ratechange
{
struct Setting
{
    double rate;
    int blockSize;
};

struct Case
{
    const char* name;
    Setting before;
    Setting after;
    std::vector<double> tonesHz; // the pointer rests on the first tone's row
};

// ctest lists each case by its name.
void PrintTo (const Case& c, std::ostream* os)
{
    *os << c.name;
}

constexpr double e1 = 41.2034;
constexpr double b1 = 61.7354;
constexpr double a2 = 110.0;
constexpr double b5 = 1000.0;

const Case cases[] = {
    { "E1_48k_to_192k", { 48000.0, 256 }, { 192000.0, 256 }, { e1 } },
    { "B1_48k_to_192k", { 48000.0, 256 }, { 192000.0, 256 }, { b1 } },
    { "E1_44k1_to_176k4", { 44100.0, 256 }, { 176400.0, 256 }, { e1 } },
    { "E1andB5_96k_to_192k", { 96000.0, 256 }, { 192000.0, 256 }, { e1, b5 } },
    { "B1andA2_192k_to_48k", { 192000.0, 256 }, { 48000.0, 256 }, { b1, a2 } },
    { "E1_44k1_to_192k", { 44100.0, 256 }, { 192000.0, 256 }, { e1 } },
    { "E1andB5_48k256_to_192k8192", { 48000.0, 256 }, { 192000.0, 8192 }, { e1, b5 } },
    { "B1_176k4_8192_to_44k1_64", { 176400.0, 8192 }, { 44100.0, 64 }, { b1 } },
    { "E1andA2_48k_256_to_8192", { 48000.0, 256 }, { 48000.0, 8192 }, { e1, a2 } },
    { "B1andB5_96k_8192_to_64", { 96000.0, 8192 }, { 96000.0, 64 }, { b1, b5 } },
};

constexpr float toneAmplitude = 0.125f; // each tone, -18 dBFS peak
constexpr long long fftWindow = 16384;
// The readout histories span 50 ticks (0.4 s) by default; a little more.
constexpr double historySeconds = 0.6;

HostSession::Signal tonesAt (double rate, const std::vector<double>& tonesHz)
{
    return [rate, tonesHz] (long long n)
    {
        double sum = 0.0;
        for (const auto hz : tonesHz)
            sum += std::sin (2.0 * juce::MathConstants<double>::pi * hz / rate * static_cast<double> (n));
        const auto s = toneAmplitude * static_cast<float> (sum);
        return std::pair { s, s };
    };
}

// Enough of a setting's audio to fill the analysis window and the histories.
long long settlingSamples (const Setting& setting)
{
    return fftWindow + static_cast<long long> (historySeconds * setting.rate) + 2LL * setting.blockSize;
}

struct Shown
{
    std::vector<RowRecord> rows;
    float frequencyHz;
    std::string note;
    float levelDb;
    int readoutRow;
    std::string frequencyText, noteText, levelText;
};

Shown shownBy (HostSession& host)
{
    auto& e = host.editor();
    return { e.pixelRows,
             e.frequencyMean,
             e.mostFrequentNoteText,
             20.0f * std::log10 (e.readoutLevelMean),
             e.bandPeakRow,
             e.frequencyReadoutLabel.getText().toStdString(),
             e.noteReadoutLabel.getText().toStdString(),
             e.levelReadoutLabel.getText().toStdString() };
}

// A window opened at `setting`, fed the tones from its first sample.
Shown openedAt (const Setting& setting, const std::vector<double>& tonesHz)
{
    HostSession host (setting.blockSize, 0, setting.rate);
    host.pointAt (tonesHz.front());
    host.run (settlingSamples (setting), tonesAt (setting.rate, tonesHz), [] (long long, bool) {});
    return shownBy (host);
}

// A window opened at `before`, playing the tones; the host then prepares again
// at `after` and plays the tones on at the new rate.
Shown livedThrough (const Setting& before, const Setting& after, const std::vector<double>& tonesHz)
{
    HostSession host (before.blockSize, 0, before.rate);
    host.pointAt (tonesHz.front());
    host.run (settlingSamples (before), tonesAt (before.rate, tonesHz), [] (long long, bool) {});
    host.prepareAgain (after.rate, after.blockSize);
    host.run (settlingSamples (after), tonesAt (after.rate, tonesHz), [] (long long, bool) {});
    return shownBy (host);
}

float levelDb (float level)
{
    return 20.0f * std::log10 (std::max (level, 1.0e-12f));
}

std::string describe (const Shown& shown)
{
    std::ostringstream text;
    text << shown.frequencyHz << " Hz, " << shown.note << ", " << shown.levelDb << " dB, row " << shown.readoutRow;
    return text.str();
}

class WindowAfterRateChange : public ::testing::TestWithParam<Case>
{
};

TEST_P (WindowAfterRateChange, ShowsWhatAWindowOpenedAtTheNewSettingShows)
{
    const auto& c = GetParam();
    const auto fresh = openedAt (c.after, c.tonesHz);
    const auto lived = livedThrough (c.before, c.after, c.tonesHz);

    ASSERT_EQ (lived.rows.size(), fresh.rows.size());
    float largestLevelDifferenceDb = 0.0f;
    int rowsDiffering = 0;
    for (std::size_t r = 0; r < fresh.rows.size(); ++r)
    {
        const auto& a = lived.rows[r];
        const auto& b = fresh.rows[r];
        largestLevelDifferenceDb = std::max (largestLevelDifferenceDb, std::abs (levelDb (a.level) - levelDb (b.level)));
        if (a.level != b.level || a.xStart != b.xStart || a.xEnd != b.xEnd || a.color != b.color
            || a.hasBin != b.hasBin || a.frequencyHz != b.frequencyHz)
            ++rowsDiffering;
    }

    ::testing::Test::RecordProperty ("lived", describe (lived));
    ::testing::Test::RecordProperty ("fresh", describe (fresh));
    ::testing::Test::RecordProperty ("largestRowLevelDifferenceDb", std::to_string (largestLevelDifferenceDb));

    EXPECT_EQ (rowsDiffering, 0) << rowsDiffering << " of " << fresh.rows.size()
                                 << " rows differ from a window opened at the new setting, levels by up to "
                                 << largestLevelDifferenceDb << " dB";
    EXPECT_EQ (lived.frequencyHz, fresh.frequencyHz) << "lived through: " << describe (lived) << "; opened: " << describe (fresh);
    EXPECT_EQ (lived.note, fresh.note);
    EXPECT_EQ (lived.levelDb, fresh.levelDb);
    EXPECT_EQ (lived.readoutRow, fresh.readoutRow);
    EXPECT_EQ (lived.frequencyText, fresh.frequencyText);
    EXPECT_EQ (lived.noteText, fresh.noteText);
    EXPECT_EQ (lived.levelText, fresh.levelText);
}

INSTANTIATE_TEST_SUITE_P (Changes, WindowAfterRateChange, ::testing::ValuesIn (cases),
                          [] (const ::testing::TestParamInfo<Case>& c) { return std::string (c.param.name); });
} // namespace draxlin::test::ratechange
