/*
 * Checks the note naming two ways against the same tables: each case goes through the free
 * functions in draxlin and through the matching DRAXLINAudioProcessor members, which must agree.
 * The frequency cases cover both sides of every C (where the octave number steps), two tunings,
 * far ends and inputs that name no note. The most-frequent-note cases feed a history of note names
 * and expect the name counted most often.
 */
#include "processor/NoteNaming.h"
#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
// One expected naming: tuningHz is the frequency of A4, and cents is the signed offset from the
// named note, between -49 and 49 across the table.
struct NoteCase
{
    float frequencyHz;
    int tuningHz;
    const char* note;
    int cents;
};

// Frequencies that can name no note, alongside zero and negative ones.
constexpr float infinity = std::numeric_limits<float>::infinity();
constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();

// Worked case: 250 Hz at A4 = 440 is 12 * log2(250 / 440) = -9.79 semitones, so 10 semitones below
// A4 (B3) plus 21 cents. Every input that names no note expects an empty name and 0 cents.
const NoteCase noteCases[] {
    // A4 = 440 Hz
    { 440.0f, 440, "A4", 0 },
    { 250.0f, 440, "B3", 21 },
    { 255.0f, 440, "C4", -44 },      // a flat C keeps the octave of its C
    { 523.0f, 440, "C5", -1 },
    { 20.0f, 440, "D#0", 49 },
    { 15.0f, 440, "B-1", -49 },
    { 8372.0f, 440, "C9", 0 },
    { 16744.0f, 440, "C10", 0 },     // one octave above C9
    { 20000.0f, 440, "D#10", 8 },
    // both sides of each C, and of the step from B to C
    { 15.8f, 440, "B-1", 41 },   { 16.0f, 440, "C0", -38 },  { 16.35f, 440, "C0", 0 },   { 16.9f, 440, "C#0", -43 },
    { 31.6f, 440, "B0", 41 },    { 33.5f, 440, "C1", 42 },   { 33.9f, 440, "C#1", -38 },
    { 63.2f, 440, "B1", 41 },    { 65.0f, 440, "C2", -11 },  { 67.5f, 440, "C#2", -45 },
    { 126.4f, 440, "B2", 41 },   { 129.0f, 440, "C3", -24 }, { 135.0f, 440, "C#3", -45 },
    { 254.0f, 440, "B3", 49 },   { 258.0f, 440, "C4", -24 }, { 268.0f, 440, "C4", 42 },  { 270.0f, 440, "C#4", -45 },
    { 505.4f, 440, "B4", 40 },   { 517.0f, 440, "C5", -21 }, { 540.0f, 440, "C#5", -45 },
    { 1010.9f, 440, "B5", 40 },  { 1030.0f, 440, "C6", -28 }, { 1075.0f, 440, "C6", 47 }, { 1083.4f, 440, "C#6", -40 },
    { 2021.7f, 440, "B6", 40 },  { 2060.0f, 440, "C7", -28 }, { 2150.0f, 440, "C7", 47 }, { 2166.8f, 440, "C#7", -40 },
    { 4043.4f, 440, "B7", 40 },  { 4120.0f, 440, "C8", -28 }, { 4300.0f, 440, "C8", 47 }, { 4333.6f, 440, "C#8", -40 },
    { 8086.8f, 440, "B8", 40 },  { 8240.0f, 440, "C9", -28 }, { 8600.0f, 440, "C9", 47 }, { 8667.3f, 440, "C#9", -40 },
    { 16173.7f, 440, "B9", 40 }, { 16480.0f, 440, "C10", -28 }, { 17200.0f, 440, "C10", 47 }, { 17334.5f, 440, "C#10", -40 },
    // far ends
    { 1.0f, 440, "C-4", -38 },
    { 22050.0f, 440, "F10", -23 },
    { 100000.0f, 440, "G12", -6 },
    // A4 = 400 Hz: C0 is 14.86 Hz
    { 440.0f, 400, "B4", -35 },
    { 14.4f, 400, "B-1", 45 },   { 14.6f, 400, "C0", -31 },  { 15.1f, 400, "C0", 27 },
    { 229.7f, 400, "B3", 40 },   { 233.8f, 400, "C4", -30 }, { 242.0f, 400, "C4", 30 },
    { 7351.7f, 400, "B8", 40 },  { 7480.2f, 400, "C9", -30 }, { 7744.0f, 400, "C9", 30 },
    { 14703.3f, 400, "B9", 40 }, { 14960.3f, 400, "C10", -30 }, { 15487.9f, 400, "C10", 30 },
    { 16744.0f, 400, "D10", -35 },
    { 1.0f, 400, "C#-4", 27 },
    // inputs that have no note
    { 0.0f, 440, "", 0 },
    { -440.0f, 440, "", 0 },
    { notANumber, 440, "", 0 },
    { infinity, 440, "", 0 },
    { -infinity, 440, "", 0 },
    { 440.0f, 0, "", 0 },
    { 440.0f, -440, "", 0 },
    { std::numeric_limits<float>::denorm_min(), std::numeric_limits<int>::max(), "", 0 },
};
} // namespace

TEST (NoteNaming, FrequencyToNoteAndCents)
{
    auto processor = std::make_unique<DRAXLINAudioProcessor>();

    for (const auto& c : noteCases)
    {
        SCOPED_TRACE (testing::Message() << c.frequencyHz << " Hz at A4 = " << c.tuningHz << " Hz");
        // The free function takes the tuning as an argument.
        const auto [note, cents] = draxlin::noteAndCentsForFrequency (c.frequencyHz, c.tuningHz);
        EXPECT_EQ (note, c.note);
        EXPECT_EQ (cents, c.cents);

        // The member takes only the frequency and uses the processor's tuning, so that tuning is
        // set before each call.
        processor->masterTuningHz = c.tuningHz;
        EXPECT_EQ (processor->frequencyToNoteAndCents_12TET (c.frequencyHz), (DRAXLINAudioProcessor::NoteAndCents { c.note, c.cents }));
    }
}

// On equal counts the name that sorts first by bytes wins, and an empty history gives an empty
// name.
TEST (NoteNaming, MostFrequentNote)
{
    struct Case
    {
        std::deque<std::string> history;
        std::string expected;
    };

    const Case cases[] {
        { {}, "" },
        { { "E2" }, "E2" },
        { { "A4", "A#4", "A4", "A#4" }, "A#4" }, // equal counts: "A#4" sorts first
        { { "C4", "C#4", "C4" }, "C4" },
        { { "B0", "B-1" }, "B-1" },               // '-' sorts before the digits
        { { "G3", "G3", "A3", "A3", "A3" }, "A3" },
        { { "C10", "C9", "C9", "C10" }, "C10" },  // byte order, not octave order
    };

    // One processor serves every case, since each case replaces noteHistory whole before reading
    // it.
    auto processor = std::make_unique<DRAXLINAudioProcessor>();
    for (const auto& c : cases)
    {
        EXPECT_EQ (draxlin::mostFrequentNote (c.history), c.expected);
        EXPECT_EQ (processor->getMostFrequentNoteGroupTracking (c.history), c.expected);

        // The no-argument member reads the stored history, so the case's history is copied in
        // first.
        processor->noteHistory = c.history;
        EXPECT_EQ (processor->getMostFrequentNote(), c.expected);
    }
}
