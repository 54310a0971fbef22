/*
 * Exercises a capture that, on the first frame of a freeze, records every row's frequency and left
 * and right magnitudes, then on later frozen frames replays them instead of running live. runFrame
 * plays one frame's share in the order the frame runs it: beginFrame picks live or replay, a
 * row-mapping pass records frequencies, a level pass records magnitudes, and endLiveFrame closes
 * the frame with the freeze state that the level pass last saw. Row values come from leftOf,
 * rightOf and frequencyOf, so a replayed sample shows whether index r really holds row r.
 */
#include "editor/analysis/FreezeCapture.h"
#include "editor/analysis/ReadoutTexts.h"
#include "tests/analysis_readouts/FakeNoteNaming.h"

#include <gtest/gtest.h>

namespace
{
using namespace draxlin;
using draxlin::test::FakeNoteNaming;

// Row count of every frame unless a test passes its own, and so the length of a complete capture.
constexpr int capturedRows = 40;

// Each row gets values of its own: row 17 reads left 117, right 217 and 20000 − 400·17 = 13200 Hz,
// so a sample from the wrong index fails the exact comparisons.
float leftOf (int row) { return 100.0f + static_cast<float> (row); }
float rightOf (int row) { return 200.0f + static_cast<float> (row); }
float frequencyOf (int row) { return 20000.0f - 400.0f * static_cast<float> (row); }

/** Runs the capture's share of one frame. frozenAfterRow0 models the display-mode
    request, which ends a freeze while the level pass handles row 0. */
FreezeFramePath runFrame (FreezeCapture& capture, bool frozen, bool frozenAfterRow0, int rowCount = capturedRows)
{
    const auto path = capture.beginFrame (frozen, rowCount);
    // A replay frame returns before either pass, so nothing is recorded or appended while a
    // finished capture is being replayed.
    if (path == FreezeFramePath::replay)
        return path;

    for (int r = 0; r < rowCount; ++r) // row-mapping worker
        if (capture.isRecording (frozen))
            capture.recordRowFrequency (frequencyOf (r));

    // A copy, so the level pass can see the freeze end after row 0 while the row-mapping pass
    // above used the frame's starting state; frozen true with frozenAfterRow0 false cuts the
    // capture frame short.
    auto isFrozen = frozen;
    for (int r = 0; r < rowCount; ++r) // level pass
    {
        if (capture.isRecording (isFrozen))
            capture.recordRowMagnitudes (leftOf (r), rightOf (r));
        if (r == 0)
            isFrozen = frozenAfterRow0;
    }

    // Gets the state as it stood after the level pass, so a freeze that ended mid-frame decides
    // what becomes of the capture.
    capture.endLiveFrame (isFrozen);
    return path;
}

void expectAlignedCapture (const FreezeCapture& capture, int rowCount)
{
    ASSERT_EQ (capture.getRowFrequencies().size(), static_cast<std::size_t> (rowCount));
    ASSERT_EQ (capture.getCapturedMagnitudeLeft().size(), static_cast<std::size_t> (rowCount));
    for (int r = 0; r < rowCount; ++r)
    {
        const auto sample = capture.replaySample (r, rowCount);
        ASSERT_TRUE (sample.has_value());
        EXPECT_EQ (sample->magnitudeLeft, leftOf (r));
        EXPECT_EQ (sample->magnitudeRight, rightOf (r));
        EXPECT_EQ (sample->frequencyHz, frequencyOf (r));
    }
}

TEST (FreezeCapture, RecordsOnceThenReplaysUntilTheFreezeEnds)
{
    struct Step
    {
        const char* what;
        bool frozen;
        FreezeFramePath path;
        bool armed, complete;
        std::size_t capturedRows;
    };

    // After the name: frozen, expected path, isArmed, isComplete, captured rows. The first frozen
    // frame still takes the live path while it records; the first unfrozen frame empties the
    // capture.
    const Step steps[] = {
        { "live", false, FreezeFramePath::live, false, false, 0 },
        { "first frozen frame records", true, FreezeFramePath::live, true, true, capturedRows },
        { "replay", true, FreezeFramePath::replay, true, true, capturedRows },
        { "replay again", true, FreezeFramePath::replay, true, true, capturedRows },
        { "unfrozen: capture released", false, FreezeFramePath::live, false, false, 0 },
        { "live again", false, FreezeFramePath::live, false, false, 0 },
    };

    FreezeCapture capture;
    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.what);
        EXPECT_EQ (runFrame (capture, step.frozen, step.frozen), step.path);
        EXPECT_EQ (capture.isArmed(), step.armed);
        EXPECT_EQ (capture.isComplete(), step.complete);
        EXPECT_EQ (capture.getRowFrequencies().size(), step.capturedRows);
        EXPECT_EQ (capture.getCapturedMagnitudeRight().size(), step.capturedRows);
    }
}

TEST (FreezeCapture, FreezeOffAndOnBetweenFramesKeepsTheCapture)
{
    FreezeCapture capture;
    runFrame (capture, true, true);
    // No frame saw the freeze off, so the old capture is still replayed.
    EXPECT_EQ (runFrame (capture, true, true), FreezeFramePath::replay);
    expectAlignedCapture (capture, capturedRows);
}

TEST (FreezeCapture, ARecordingCutShortIsNeverAppendedTo)
{
    FreezeCapture capture;
    // The frequencies all get recorded but the level pass stops after row 0, so the capture must
    // not count as complete.
    runFrame (capture, true, false); // the freeze ends during the capture frame
    EXPECT_FALSE (capture.isComplete());

    // Frozen again before the next frame: it records from scratch, row r at index r.
    EXPECT_EQ (runFrame (capture, true, true), FreezeFramePath::live);
    EXPECT_TRUE (capture.isComplete());
    expectAlignedCapture (capture, capturedRows);
}

TEST (FreezeCapture, ReplayReadsOnlyRowsInsideTheCaptureAndTheFrame)
{
    FreezeCapture capture;
    runFrame (capture, true, true);

    struct Case
    {
        const char* what;
        int readoutRow, currentRows;
        bool found;
    };

    // The last case refuses a row inside the capture because it lies beyond the current row count;
    // -2 stands for a readout row never set.
    const Case cases[] = {
        { "inside", 10, capturedRows, true },
        { "last captured row", capturedRows - 1, capturedRows, true },
        // The bars changed height during the freeze: more rows now than were captured.
        { "beyond the capture", capturedRows, capturedRows + 20, false },
        { "pointer never seen", -2, capturedRows, false },
        { "pointer below the display", capturedRows + 5, capturedRows, false },
        { "beyond the current rows", 10, 5, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EXPECT_EQ (capture.replaySample (c.readoutRow, c.currentRows).has_value(), c.found);
    }
}

TEST (FreezeCapture, PinnedReadoutStaysOnTheCapturedBandPeak)
{
    EXPECT_EQ (FreezeCapture::replayReadoutRow (true, 17, 3), 17);
    // Unpinned, the row comes from the third argument instead: 3 gives 6 and the band peak 17
    // plays no part.
    EXPECT_EQ (FreezeCapture::replayReadoutRow (false, 17, 3), 6);
    // An empty band left no peak row: a pinned readout then replays nothing.
    EXPECT_EQ (FreezeCapture::replayReadoutRow (true, -1, 3), -1);
}

TEST (FreezeCapture, ReplayedReadoutSettlesOnTheCapturedRow)
{
    FreezeCapture capture;
    runFrame (capture, true, true);
    ReadoutAverager averager;
    FakeNoteNaming notes;
    const ReadoutSettings settings { 4, false, 440 };

    // Its 55 Hz entry must leave the four-entry histories during the four replay frames below, or
    // the means would not equal the captured row exactly.
    averager.update ({ 1.0f, 1.0f, 55.0f }, settings, notes.services()); // an earlier live readout

    for (const auto pinned : { false, true })
    {
        SCOPED_TRACE (pinned ? "pinned" : "hovered");
        // On the pinned pass the histories still hold the hovered row's values; four updates
        // replace all of them.
        const auto readoutRow = FreezeCapture::replayReadoutRow (pinned, 17, 5);
        for (int frame = 0; frame < settings.bufferSpeed; ++frame)
        {
            ASSERT_EQ (runFrame (capture, true, true), FreezeFramePath::replay);
            const auto sample = capture.replaySample (readoutRow, capturedRows);
            ASSERT_TRUE (sample.has_value());
            averager.update (*sample, settings, notes.services());
        }

        const auto& means = averager.getMeans();
        EXPECT_EQ (means.level, readoutLevelFromMagnitudes (leftOf (readoutRow), rightOf (readoutRow)));
        EXPECT_EQ (means.frequency, frequencyOf (readoutRow));
        EXPECT_EQ (means.mostFrequentNote, FakeNoteNaming::nameNote (frequencyOf (readoutRow)).first);
    }
}

} // namespace
