#include "AnalysisFrameFixture.h"

#include "editor/analysis/SpectrumWorkBuffers.h"

#include <algorithm>
#include <array>
#include <vector>

using namespace draxlin::test;

using AudioActivity = AnalysisFrameFixture;

namespace
{
auto silence = [] (long long) { return std::pair<float, float> { 0.0f, 0.0f }; };
}

TEST_F (AudioActivity, StopsAfterTheStallLimitAndRunsAFrameOnEveryStillTick)
{
    ASSERT_EQ (processor->stallTickLimit.load(), 3); // 512 samples at 44.1 kHz
    feed (silence, blockSize);

    struct Step
    {
        bool block;           // a block arrives before the tick
        bool expectedActive;
        juce::uint32 expectedFrames;
    };
    const Step steps[] = {
        { true, true, 0 },    // the counter moved
        { false, true, 0 },   // still ticks 1 to 3 are tolerated
        { false, true, 0 },
        { false, true, 0 },
        { false, false, 1 },  // the 4th still tick: stopped, and a frame on it
        { false, false, 1 },  // every further tick runs one
        { true, true, 0 },    // one block makes it active on the next tick
        { false, true, 0 },
    };
    int index = 0;
    for (const auto& step : steps)
    {
        if (step.block)
            feed (silence, blockSize);
        const auto before = editor().analysisFramesRun;
        tick();
        EXPECT_EQ (processor->audioActive.load(), step.expectedActive) << "tick " << index;
        EXPECT_EQ (editor().analysisFramesRun - before, step.expectedFrames) << "tick " << index;
        ++index;
    }
}

TEST_F (AudioActivity, ATickWithASnapshotWhileStoppedRunsTwoFrames)
{
    makeSnapshotOf (toneGenerator ({ 1000.0, 0.2f, 0.2f }));
    tick(); // active, consumes the snapshot
    for (int i = 0; i < 4; ++i)
        tick();
    ASSERT_FALSE (processor->audioActive.load());

    // A snapshot that arrives while the audio still counts as stopped: its
    // frame analyses silence, like every frame while stopped, and hands it back.
    makeSnapshotOf (toneGenerator ({ 1500.0, 0.2f, 0.2f }));
    processor->processBlockCounter.store (processor->lastSeenBlockCounter); // this tick sees no new block
    processor->fillSnapshotFromRing(); // what the frame will find: filling again changes nothing
    const auto untransformed = processor->fftDataLeft;
    const auto before = editor().analysisFramesRun;
    tick();
    EXPECT_EQ (editor().analysisFramesRun - before, 2u);
    EXPECT_FALSE (processor->snapshotReady.load()) << "the first frame consumed it";
    EXPECT_EQ (processor->fftDataLeft, untransformed);
    EXPECT_EQ (editor().scopeSnapshotCopyLeft, processor->scopeSnapshotLeft) << "its scope part is taken";
}

TEST_F (AudioActivity, AReadySnapshotIsConsumedOnceAndHandedBack)
{
    makeSnapshotOf (toneGenerator ({ 1000.0, 0.2f, 0.1f }));
    processor->fillSnapshotFromRing(); // what the frame will find: filling again changes nothing
    const auto scopeLeft = processor->scopeSnapshotLeft;
    const auto scopeRight = processor->scopeSnapshotRight;
    const auto untransformed = processor->fftDataLeft;

    // The transform the frame must work on: the windowed samples followed by
    // zeros, which the processor no longer copies.
    std::vector<float> expectedTransform (2 * untransformed.size(), 0.0f);
    std::copy (untransformed.begin(), untransformed.end(), expectedTransform.begin());
    juce::dsp::FFT (DRAXLINAudioProcessor::fftOrder).performRealOnlyForwardTransform (expectedTransform.data(), false);

    tick();

    EXPECT_FALSE (processor->snapshotReady.load());
    EXPECT_EQ (processor->fftDataLeft, untransformed) << "transformed in the editor's own room";
    const auto& transformed = draxlin::SpectrumWorkBuffers::transformBuffers().left;
    EXPECT_TRUE (std::equal (expectedTransform.begin(), expectedTransform.end(), transformed.begin()));

    // The oscilloscope keeps its own copy of what the frame consumed, with the
    // mid and side derived from the raw pair.
    EXPECT_EQ (editor().scopeSnapshotCopyLeft, scopeLeft);
    EXPECT_EQ (editor().scopeSnapshotCopyRight, scopeRight);
    for (size_t n = 0; n < scopeLeft.size(); ++n)
    {
        ASSERT_EQ (editor().scopeSnapshotCopyMid[n], (scopeLeft[n] + scopeRight[n]) * 0.5f) << n;
        ASSERT_EQ (editor().scopeSnapshotCopySide[n], (scopeLeft[n] - scopeRight[n]) * 0.5f) << n;
    }

    // A tick without a new snapshot leaves the flag lowered (it is stored,
    // not toggled) and runs no frame while the audio runs.
    const auto frames = editor().analysisFramesRun;
    processor->processBlockCounter.fetch_add (1);
    tick();
    EXPECT_FALSE (processor->snapshotReady.load());
    EXPECT_EQ (editor().analysisFramesRun, frames);
}

// While the ready flag is lowered the snapshot is the audio thread's: a frame
// run because the audio stopped must neither transform nor clear it, and it
// works on silent spectra of its own.
TEST_F (AudioActivity, StoppedFramesNeverTouchTheSnapshotAndAnalyseSilence)
{
    makeSnapshotOf (toneGenerator ({ 2000.0, 0.3f, 0.3f }));
    tick();
    const auto copiedScope = editor().scopeSnapshotCopyLeft;

    // The audio thread's next snapshot, being written as the audio stops.
    for (size_t n = 0; n < processor->fftDataLeft.size(); ++n)
        processor->fftDataLeft[n] = processor->fftDataRight[n] = static_cast<float> (n % 17) * 0.01f;
    processor->scopeSnapshotLeft.fill (0.5f);
    const auto snapshotLeft = processor->fftDataLeft;
    const auto snapshotRight = processor->fftDataRight;

    for (int i = 0; i < 6; ++i)
        tick();
    ASSERT_FALSE (processor->audioActive.load());
    ASSERT_FALSE (processor->snapshotReady.load());

    EXPECT_EQ (processor->fftDataLeft, snapshotLeft);
    EXPECT_EQ (processor->fftDataRight, snapshotRight);
    EXPECT_EQ (editor().scopeSnapshotCopyLeft, copiedScope) << "the scope keeps the last snapshot it consumed";

    const auto& bins = draxlin::SpectrumWorkBuffers::binBuffers();
    for (size_t bin = 0; bin <= 8192; ++bin)
    {
        ASSERT_EQ (bins.L_absFreqSpectrum[bin], 0.0f) << bin;
        ASSERT_EQ (bins.R_absFreqSpectrum[bin], 0.0f) << bin;
        ASSERT_EQ (bins.L_PhaseSpectrum[bin], 0.0f) << bin;
        ASSERT_EQ (bins.R_PhaseSpectrum[bin], 0.0f) << bin;
    }
    // Balanced silence: every row at the centre (gap rows up to rounding).
    for (const auto& row : editor().pixelRows)
    {
        ASSERT_EQ (row.color[3], 0);
        ASSERT_NEAR (row.xStart, 356.0f, 1.0e-3f);
        ASSERT_NEAR (row.xEnd, 356.0f, 1.0e-3f);
    }
}

// The frame takes its window out of the processor's ring itself (the window
// of the last slide since the hand-over): its snapshot, and the records it
// draws from it, are bit for bit those of a snapshot computed directly from
// the signal and put in place by hand.
TEST_F (AudioActivity, AFrameFillsTheHandedOverSnapshotAndAgreesWithADirectOne)
{
    const auto tone = toneGenerator ({ 1234.0, 0.3f, 0.2f, 0.0, 45.0 });
    makeSnapshotOf (tone);
    const long long handedOver = processor->analysisRing.handedOverWindowEnd();
    const long long hop = processor->fifoHopSize;
    const long long end = handedOver + (processor->analysisRing.writePosition() - handedOver) / hop * hop;
    tick();
    const auto viaRing = editor().pixelRows;
    ASSERT_FALSE (viaRing.empty());

    std::array<float, fftSize> fftLeft {}, fftRight {}, rawLeft {}, rawRight {};
    for (size_t n = 0; n < static_cast<size_t> (fftSize); ++n)
    {
        const auto [left, right] = tone (end - fftSize + static_cast<long long> (n));
        fftLeft[n] = left * processor->analysisWindow[n];
        fftRight[n] = right * processor->analysisWindow[n];
        rawLeft[n] = left;
        rawRight[n] = right;
    }
    EXPECT_EQ (processor->fftDataLeft, fftLeft);
    EXPECT_EQ (processor->fftDataRight, fftRight);
    EXPECT_EQ (processor->scopeSnapshotLeft, rawLeft);
    EXPECT_EQ (processor->scopeSnapshotRight, rawRight);

    // A new processor and editor, running but handed nothing over yet.
    closeEditor();
    processor = std::make_unique<DRAXLINAudioProcessor>();
    processor->prepareToPlay (sampleRate, blockSize);
    openEditor();
    feed (silence, blockSize);
    processor->fftDataLeft = fftLeft;
    processor->fftDataRight = fftRight;
    processor->scopeSnapshotLeft = rawLeft;
    processor->scopeSnapshotRight = rawRight;
    processor->snapshotReady.store (true);
    tick();

    const auto& direct = editor().pixelRows;
    ASSERT_EQ (direct.size(), viaRing.size());
    for (size_t r = 0; r < direct.size(); ++r)
    {
        ASSERT_EQ (viaRing[r].xStart, direct[r].xStart) << r;
        ASSERT_EQ (viaRing[r].xEnd, direct[r].xEnd) << r;
        ASSERT_EQ (viaRing[r].color, direct[r].color) << r;
        ASSERT_EQ (viaRing[r].level, direct[r].level) << r;
        ASSERT_EQ (viaRing[r].hasBin, direct[r].hasBin) << r;
        ASSERT_EQ (viaRing[r].frequencyHz, direct[r].frequencyHz) << r;
    }
}
