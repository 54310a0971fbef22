#include "editor/analysis/ReadoutAverages.h"
#include "editor/analysis/ReadoutTexts.h"
#include "tests/analysis_readouts/FakeNoteNaming.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace
{
using namespace draxlin;
using draxlin::test::FakeNoteNaming;

/** Magnitudes that give the wanted level (1 is full scale), split evenly between the channels. */
ReadoutSample sampleAtLevel (float level, float frequencyHz)
{
    const auto sum = level * std::pow (10.0f, 4.1f);
    return { sum * 0.5f, sum * 0.5f, frequencyHz };
}

/** A deterministic spread of values in [low, high). */
struct Sequence
{
    std::uint32_t state = 12345u;
    float next (float low, float high)
    {
        state = state * 1664525u + 1013904223u;
        return low + (high - low) * static_cast<float> (state >> 8) / 16777216.0f;
    }
};

class ReadoutAveragerTest : public ::testing::Test
{
protected:
    const ReadoutMeans& push (const ReadoutSample& sample, int bufferSpeed, bool numeric = false)
    {
        return averager.update (sample, { bufferSpeed, numeric, 440 }, notes.services());
    }

    ReadoutAverager averager;
    FakeNoteNaming notes;
};

TEST_F (ReadoutAveragerTest, BufferSpeedOneGivesExactlyTheLatestValues)
{
    const ReadoutSample samples[] = {
        sampleAtLevel (0.73f, 440.0f), sampleAtLevel (2.9e-7f, 61.7f), sampleAtLevel (1.3f, 12000.3f),
        sampleAtLevel (0.01f, 445.1f),
    };

    for (const auto& sample : samples)
    {
        const auto& means = push (sample, 1);
        EXPECT_EQ (means.level, readoutLevelFromMagnitudes (sample.magnitudeLeft, sample.magnitudeRight));
        EXPECT_EQ (means.frequency, sample.frequencyHz);
        EXPECT_EQ (means.noteCents, static_cast<float> (FakeNoteNaming::nameNote (sample.frequencyHz).second));
        EXPECT_EQ (means.mostFrequentNote, FakeNoteNaming::nameNote (sample.frequencyHz).first);
        EXPECT_EQ (averager.getLevelHistory().size(), 1u);
        EXPECT_EQ (notes.noteHistory.size(), 1u);
    }
}

TEST_F (ReadoutAveragerTest, SilenceAfterALoudPassageReadsAsSilence)
{
    // Running sums kept in single precision would keep a remainder of the loud frames
    // that dwarfs the silent level, or even turns negative.
    Sequence loud;
    for (int frame = 0; frame < 50; ++frame)
        push (sampleAtLevel (loud.next (0.5f, 3.0f), loud.next (100.0f, 9000.0f)), 50);

    // The floor a silent band row is raised to.
    const ReadoutSample silence { 1.0e-5f, 1.0e-5f, 20.0f };
    ReadoutMeans means;
    for (int frame = 0; frame < 50; ++frame)
        means = push (silence, 50);

    EXPECT_EQ (means.level, readoutLevelFromMagnitudes (silence.magnitudeLeft, silence.magnitudeRight));
    EXPECT_EQ (means.frequency, 20.0f);
    EXPECT_EQ (formatLevelReadout (means.level, { 800, false, false }, LevelTextSource::liveFrame),
               juce::String ("-176.0 dB"));
}

TEST_F (ReadoutAveragerTest, AveragesDoNotDriftOverALongRun)
{
    Sequence values;
    for (int frame = 0; frame < 200000; ++frame)
        push (sampleAtLevel (values.next (0.0f, 50.0f), values.next (20.0f, 20000.0f)), 100);

    const auto steady = sampleAtLevel (0.125f, 1000.0f);
    ReadoutMeans means;
    for (int frame = 0; frame < 100; ++frame)
        means = push (steady, 100);

    EXPECT_EQ (means.level, readoutLevelFromMagnitudes (steady.magnitudeLeft, steady.magnitudeRight));
    EXPECT_EQ (means.frequency, 1000.0f);
    EXPECT_EQ (means.noteCents, static_cast<float> (FakeNoteNaming::nameNote (1000.0f).second));
}

TEST_F (ReadoutAveragerTest, HistoriesChangeLengthByAtMostOneEntryPerUpdate)
{
    for (int frame = 0; frame < 100; ++frame)
        push (sampleAtLevel (1.0f, 100.0f + static_cast<float> (frame)), 100);
    ASSERT_EQ (averager.getFrequencyHistory().size(), 100u);

    // A lower speed without a history reset (a preset load) keeps averaging over 100 frames.
    const auto& lowered = push (sampleAtLevel (1.0f, 300.0f), 10);
    EXPECT_EQ (averager.getFrequencyHistory().size(), 100u);
    EXPECT_EQ (notes.noteHistory.size(), 100u);
    EXPECT_FLOAT_EQ (lowered.frequency, 151.5f); // frames 101 to 199 and the new 300 Hz

    // After a reset (the settings field, the wheel) the histories hold 10 entries from then on.
    averager.clear (notes.noteHistory);
    EXPECT_TRUE (notes.noteHistory.empty());
    for (int frame = 0; frame < 15; ++frame)
        push (sampleAtLevel (1.0f, 1000.0f + static_cast<float> (frame)), 10);
    EXPECT_EQ (averager.getFrequencyHistory().size(), 10u);
    EXPECT_FLOAT_EQ (averager.getMeans().frequency, 1009.5f);

    // A higher speed lets them grow by one entry per frame.
    push (sampleAtLevel (1.0f, 1000.0f), 100);
    push (sampleAtLevel (1.0f, 1000.0f), 100);
    EXPECT_EQ (averager.getFrequencyHistory().size(), 12u);
}

TEST_F (ReadoutAveragerTest, NumericPitchModeFeedsTheOctaveAndItsFraction)
{
    push (sampleAtLevel (1.0f, 523.0f), 3);
    push (sampleAtLevel (1.0f, 523.0f), 3);
    ASSERT_EQ (averager.getNoteCentsHistory().size(), 2u);

    ReadoutMeans means;
    for (int frame = 0; frame < 3; ++frame)
        means = push (sampleAtLevel (1.0f, 440.0f), 3, true);

    // The note history now holds octave numbers; the cents history, not fed in this mode,
    // keeps its entries (it is no longer than the buffer speed).
    EXPECT_EQ (notes.noteHistory, (std::deque<std::string> { "4", "4", "4" }));
    EXPECT_EQ (averager.getNoteCentsHistory().size(), 2u);
    EXPECT_EQ (means.noteCents, -1.0f); // 523 Hz is C5 less one cent
    EXPECT_NEAR (means.octaveFraction, 0.6875f, 1.0e-6f);
    EXPECT_EQ (formatNoteReadout (means.mostFrequentNote, means.noteCents, means.octaveFraction, true,
                                  { 800, false, false }),
               juce::String ("4.6875"));
}

TEST_F (ReadoutAveragerTest, AHistoryNeverFedAveragesToZero)
{
    // Numeric pitch mode from the start: no cents were ever recorded.
    const auto& numeric = push (sampleAtLevel (1.0f, 440.0f), 50, true);
    EXPECT_EQ (numeric.noteCents, 0.0f);

    averager.clear (notes.noteHistory);
    const auto& named = push (sampleAtLevel (1.0f, 440.0f), 50, false);
    EXPECT_EQ (named.octaveFraction, 0.0f);
    EXPECT_EQ (named.mostFrequentNote, "A4");
}

TEST (OctavePitch, CountsOctavesFromTheTuningOverTwentySeven)
{
    struct Case
    {
        float frequencyHz;
        int tuningHz;
        int octave;
        float fraction;
    };

    const Case cases[] = {
        { 440.0f, 440, 4, 0.6875f },
        { 880.0f, 440, 5, 0.6875f },
        { 440.0f, 400, 4, 0.85625f },
        { 17.0f, 440, 0, 0.0432f },
        { 0.0f, 440, 0, 0.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.frequencyHz);
        const auto pitch = octavePitchFromFrequency (c.frequencyHz, c.tuningHz);
        EXPECT_EQ (pitch.octave, c.octave);
        EXPECT_NEAR (pitch.fraction, c.fraction, 1.0e-4f);
    }
}

} // namespace

// A frame after several timer ticks stands for all of them: its update of
// `steps` leaves the histories and means exactly as that many updates with
// its sample would, in both modes, after a lowered buffer speed, and past as
// many steps as a history holds.
TEST (ReadoutAveragerSteps, AnUpdateOfSeveralStepsIsThatManyUpdates)
{
    struct Case
    {
        const char* name;
        int steps;
        int bufferSpeed;
        bool numeric;
    };
    const Case cases[] {
        { "one step", 1, 50, false },
        { "a block of 8192 samples", 21, 50, false },
        { "numeric pitch", 21, 50, true },
        { "more steps than the buffer speed", 70, 30, false },
        { "past the longest history", 260, 100, true },
        { "a lowered buffer speed keeps the length", 40, 5, false },
    };
    for (const auto& c : cases)
    {
        ReadoutAverager once, stepwise;
        FakeNoteNaming onceNotes, stepwiseNotes;
        // A history of 60 differing entries first, at the longest buffer speed.
        Sequence values;
        for (int i = 0; i < 60; ++i)
        {
            const auto sample = sampleAtLevel (values.next (0.01f, 1.0f), values.next (50.0f, 5000.0f));
            once.update (sample, { 100, c.numeric, 440 }, onceNotes.services());
            stepwise.update (sample, { 100, c.numeric, 440 }, stepwiseNotes.services());
        }

        const auto sample = sampleAtLevel (0.3f, 1000.0f);
        const auto& means = once.update (sample, { c.bufferSpeed, c.numeric, 440 }, onceNotes.services(), c.steps);
        ReadoutMeans expected;
        for (int i = 0; i < c.steps; ++i)
            expected = stepwise.update (sample, { c.bufferSpeed, c.numeric, 440 }, stepwiseNotes.services());

        EXPECT_EQ (once.getLevelHistory(), stepwise.getLevelHistory()) << c.name;
        EXPECT_EQ (once.getFrequencyHistory(), stepwise.getFrequencyHistory()) << c.name;
        EXPECT_EQ (once.getNoteCentsHistory(), stepwise.getNoteCentsHistory()) << c.name;
        EXPECT_EQ (once.getOctaveFractionHistory(), stepwise.getOctaveFractionHistory()) << c.name;
        EXPECT_EQ (onceNotes.noteHistory, stepwiseNotes.noteHistory) << c.name;
        EXPECT_EQ (means.level, expected.level) << c.name;
        EXPECT_EQ (means.frequency, expected.frequency) << c.name;
        EXPECT_EQ (means.noteCents, expected.noteCents) << c.name;
        EXPECT_EQ (means.octaveFraction, expected.octaveFraction) << c.name;
        EXPECT_EQ (means.mostFrequentNote, expected.mostFrequentNote) << c.name;
        // The note is named once for the whole update, not once per step.
        EXPECT_EQ (onceNotes.namedFrequencies.size(), c.numeric ? 0u : 61u) << c.name;
    }
}
