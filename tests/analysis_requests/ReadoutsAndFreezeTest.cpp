#include "editor/analysis/ReadoutTexts.h"
#include "tests/analysis_frame/AnalysisFrameFixture.h"

// The hover readouts of tones fed through processBlock, their averages over
// the buffer speed, and freezing: the capture, the replayed readouts and the
// pinned readout.

namespace draxlin::test
{
namespace
{
class Readouts : public AnalysisFrameFixture
{
protected:
    // Puts the pointer over a pixel row of the display area. The frame reads
    // the pointer again whenever the band peak moves, so the fake platform
    // holds it as well as hoverY.
    void pointAt (int pixelRow)
    {
        platform.pointer = { 100, editor().topBarHeight + pixelRow };
        editor().hoverY.store (pixelRow);
    }

    // Analyses the tone once to find its row, then points at that row.
    int pointAtToneRow (const StereoTone& tone)
    {
        analyse (tone);
        const int row = loudestRow();
        pointAt (row / 2);
        return row;
    }

    // The zoom refinement finds the peak to within half an FFT bin.
    double halfBinHz() const { return 0.55 * sampleRate / fftSize; }

    juce::String expectedLevelText (float levelMean)
    {
        return formatLevelReadout (levelMean, { editor().getWidth(), editor().sidebarMode, editor().topBarHeight == 0 },
                                   LevelTextSource::liveFrame);
    }
};

TEST_F (Readouts, PureTonesReadTheirFrequencyNoteAndLevel)
{
    struct Case
    {
        StereoTone tone;
        const char* note;
    };
    // Centred, panned hard left and panned hard right. A left-panned tone must
    // read its own frequency too: the zoom span follows the louder channel.
    const Case cases[] = {
        { { 440.0, 0.25f, 0.25f }, "A4" },
        { { 1000.0, 0.3f, 0.0f }, "B5" },
        { { 261.63, 0.01f, 0.2f }, "C4" },
        { { 5274.0, 0.2f, 0.002f }, "E8" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.tone.frequencyHz);
        editor().bufferSpeed = 1;
        const int row = pointAtToneRow (c.tone);
        analyse (c.tone);
        auto& e = editor();

        ASSERT_EQ (e.bandPeakRow, row);
        const double tolerance = halfBinHz();
        const float centsTolerance = static_cast<float> (1200.0 * std::log2 (1.0 + tolerance / c.tone.frequencyHz)) + 1.0f;
        EXPECT_NEAR (e.frequencyMean, c.tone.frequencyHz, tolerance);
        EXPECT_TRUE (e.frequencyReadoutLabel.getText().endsWith (" Hz"));
        EXPECT_NEAR (e.frequencyReadoutLabel.getText().getDoubleValue(), c.tone.frequencyHz, tolerance);

        const auto expected = processor->frequencyToNoteAndCents_12TET (static_cast<float> (c.tone.frequencyHz));
        EXPECT_EQ (e.mostFrequentNoteText, c.note);
        EXPECT_EQ (expected.first, c.note);
        EXPECT_NEAR (e.noteCentsMean, static_cast<float> (expected.second), centsTolerance);
        EXPECT_TRUE (e.noteReadoutLabel.getText().startsWith (juce::String (c.note) + " "));

        // The level is the record's level of the row, as the label shows it.
        EXPECT_FLOAT_EQ (e.readoutLevelMean, e.pixelRows[static_cast<size_t> (row)].level);
        EXPECT_EQ (e.levelReadoutLabel.getText(), expectedLevelText (e.readoutLevelMean));
    }
}

TEST_F (Readouts, NumericPitchModeShowsOctaveAndFraction)
{
    editor().bufferSpeed = 1;
    editor().numericPitchMode = true;
    const StereoTone tone { 440.0, 0.25f, 0.25f };
    pointAtToneRow (tone);
    analyse (tone);
    // 440 Hz against 440 / 27: octave 4, fraction about 0.6875.
    EXPECT_EQ (editor().mostFrequentNoteText, "4");
    const double tolerance = 2.0 * halfBinHz() / 440.0; // the fraction's share of a half bin
    EXPECT_NEAR (editor().octaveFractionMean, 0.6875, tolerance);
    EXPECT_NEAR (editor().noteReadoutLabel.getText().getDoubleValue(), 4.6875, tolerance);
}

TEST_F (Readouts, AveragesSpanTheBufferSpeedAndDoNotDrift)
{
    auto& e = editor();
    e.bufferSpeed = 3;
    const StereoTone loud { 440.0, 0.5f, 0.5f };
    const StereoTone quiet { 440.0, 0.001f, 0.001f };
    const int row = pointAtToneRow (loud);
    const auto r = static_cast<size_t> (row);
    e.historyResetRequest = true;

    std::vector<float> levels;
    for (int frame = 0; frame < 3; ++frame)
    {
        analyse (loud);
        levels.push_back (e.pixelRows[r].level);
    }
    ASSERT_EQ (e.bandPeakRow, row);
    EXPECT_NEAR (e.readoutLevelMean, (levels[0] + levels[1] + levels[2]) / 3.0f, 1.0e-6f * levels[0]);
    EXPECT_EQ (processor->noteHistory.size(), 3u);

    // A quiet frame enters and the oldest loud one leaves.
    analyse (quiet);
    EXPECT_NEAR (e.readoutLevelMean, (levels[1] + levels[2] + e.pixelRows[r].level) / 3.0f, 1.0e-6f * levels[0]);

    // After a whole buffer of quiet frames nothing of the loud passage is left.
    std::vector<float> quietLevels;
    for (int frame = 0; frame < 3; ++frame)
    {
        analyse (quiet);
        quietLevels.push_back (e.pixelRows[r].level);
    }
    const float quietMean = (quietLevels[0] + quietLevels[1] + quietLevels[2]) / 3.0f;
    EXPECT_NEAR (e.readoutLevelMean, quietMean, 1.0e-5f * quietMean);
    EXPECT_EQ (processor->noteHistory.size(), 3u);
}

TEST_F (Readouts, AnEmptyBandTakesNoReadout)
{
    auto& e = editor();
    e.bufferSpeed = 1;
    pointAtToneRow ({ 440.0, 0.25f, 0.25f });
    analyse ({ 440.0, 0.25f, 0.25f });
    const auto levelText = e.levelReadoutLabel.getText();
    const auto mean = e.readoutLevelMean;

    // The pointer far below the display: the band has no analysis rows.
    pointAt (5000);
    analyse ({ 880.0, 0.5f, 0.5f });
    EXPECT_EQ (e.bandPeakRow, -1);
    EXPECT_EQ (e.readoutLevelMean, mean);
    EXPECT_EQ (e.levelReadoutLabel.getText(), levelText);
}

class Freeze : public Readouts
{
};

TEST_F (Freeze, CaptureThenReplayTheRowUnderThePointer)
{
    auto& e = editor();
    e.bufferSpeed = 1;
    const StereoTone tone { 440.0, 0.25f, 0.25f };
    const int row = pointAtToneRow (tone);
    const auto r = static_cast<size_t> (row);

    // Freeze on: the next frame is a full live one and records the capture.
    e.isFrozen = true;
    analyse (tone);
    const int rows = static_cast<int> (e.pixelRows.size());
    ASSERT_TRUE (e.captureComplete);
    ASSERT_EQ (e.capturedMagnitudeLeft.size(), static_cast<size_t> (rows));
    ASSERT_EQ (e.capturedMagnitudeRight.size(), static_cast<size_t> (rows));
    ASSERT_EQ (e.rowFrequencies.size(), static_cast<size_t> (rows));
    const auto records = e.pixelRows;
    const auto scopePath = e.scopeLinePathRight.toString();
    const int capturePeakRow = e.bandPeakRow;
    const float capturedLevel = e.pixelRows[r].level;

    // Another signal arrives: the display, the scope and the band stay.
    analyse ({ 3000.0, 0.5f, 0.1f });
    ASSERT_EQ (e.pixelRows.size(), records.size());
    for (size_t i = 0; i < records.size(); ++i)
        ASSERT_EQ (e.pixelRows[i].level, records[i].level) << i;
    EXPECT_EQ (e.scopeLinePathRight.toString(), scopePath);
    EXPECT_EQ (e.bandPeakRow, capturePeakRow);

    // The replayed readout is the captured row under the pointer (2 * hoverY),
    // with its unrefined frequency.
    const int pointerRow = 2 * e.hoverY.load();
    const auto p = static_cast<size_t> (pointerRow);
    EXPECT_FLOAT_EQ (e.readoutLevelMean,
                     readoutLevelFromMagnitudes (e.capturedMagnitudeLeft[p], e.capturedMagnitudeRight[p]));
    EXPECT_EQ (e.frequencyMean, e.rowFrequencies[p]);
    EXPECT_NEAR (capturedLevel, e.readoutLevelMean, 0.5f * capturedLevel); // the tone's row or its neighbour

    // Pointer moved over the frozen display: the readout follows it.
    e.hoverY.store (10);
    e.drawNextLineOfSpectrogram();
    EXPECT_EQ (e.frequencyMean, e.rowFrequencies[20]);

    // Pinned while frozen: the capture frame's band peak, wherever the pointer is.
    e.readoutPinned = true;
    e.hoverY.store (100);
    e.drawNextLineOfSpectrogram();
    EXPECT_EQ (e.frequencyMean, e.rowFrequencies[static_cast<size_t> (capturePeakRow)]);

    // A pointer beyond the rows leaves the readouts alone.
    e.readoutPinned = false;
    e.hoverY.store (rows);
    const auto meanBefore = e.readoutLevelMean;
    e.drawNextLineOfSpectrogram();
    EXPECT_EQ (e.readoutLevelMean, meanBefore);

    // Unfreeze: the capture is released and the next frame is live again.
    e.isFrozen = false;
    pointAt (row / 2);
    analyse ({ 3000.0, 0.5f, 0.1f });
    EXPECT_FALSE (e.captureArmed);
    EXPECT_FALSE (e.captureComplete);
    EXPECT_TRUE (e.capturedMagnitudeLeft.empty());
    EXPECT_TRUE (e.rowFrequencies.empty());
    EXPECT_NE (e.scopeLinePathRight.toString(), scopePath);
}

TEST_F (Freeze, ReplayOfRowsBeyondTheCaptureReadsNothing)
{
    // The bars change during a freeze without a resize: the frame has more
    // rows than the capture, and a pointer on one of them changes nothing.
    auto& e = editor();
    e.bufferSpeed = 1;
    pointAtToneRow ({ 440.0, 0.25f, 0.25f });
    e.isFrozen = true;
    analyse ({ 440.0, 0.25f, 0.25f });
    const auto captured = e.capturedMagnitudeLeft.size();
    e.bottomBarHeight = 0;
    e.hoverY.store (static_cast<int> (captured / 2) + 10);
    const auto meanBefore = e.readoutLevelMean;
    e.drawNextLineOfSpectrogram();
    EXPECT_EQ (e.readoutLevelMean, meanBefore);
    EXPECT_EQ (e.capturedMagnitudeLeft.size(), captured);
}
} // namespace
} // namespace draxlin::test
