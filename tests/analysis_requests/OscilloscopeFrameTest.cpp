#include "tests/analysis_frame/AnalysisFrameFixture.h"

// The oscilloscope paths as the live frame builds them from the editor's copy
// of the snapshot.

namespace draxlin::test
{
namespace
{
class OscilloscopeFrame : public AnalysisFrameFixture
{
protected:
    struct Picture
    {
        juce::String lineLeft, lineRight, fillLeft, fillRight;
        bool leftActive, rightActive;
    };

    Picture picture()
    {
        auto& e = editor();
        return { e.scopeLinePathLeft.toString(), e.scopeLinePathRight.toString(), e.scopeFillPathLeft.toString(),
                 e.scopeFillPathRight.toString(), e.scopeLeftActive, e.scopeRightActive };
    }

    // The copies the frame reads, filled by hand: left and right sines of
    // their own amplitudes, mid and side from them.
    void fillScopeCopies (Editor& e, float leftAmplitude, float rightAmplitude, double cyclesPerSample, int phase)
    {
        for (int n = 0; n < fftSize; ++n)
        {
            const auto s = static_cast<float> (std::sin (twoPi * cyclesPerSample * static_cast<double> (n + phase)));
            const auto i = static_cast<size_t> (n);
            e.scopeSnapshotCopyLeft[i] = leftAmplitude * s;
            e.scopeSnapshotCopyRight[i] = rightAmplitude * s;
            e.scopeSnapshotCopyMid[i] = 0.5f * (leftAmplitude + rightAmplitude) * s;
            e.scopeSnapshotCopySide[i] = 0.5f * (leftAmplitude - rightAmplitude) * s;
        }
    }
};

TEST_F (OscilloscopeFrame, SilenceGivesFlatInactiveTracesAfterTheFirstFrame)
{
    auto& e = editor();
    tick();
    // The first frame only takes the trigger's reference picture.
    EXPECT_TRUE (e.scopeLinePathLeft.isEmpty());
    EXPECT_TRUE (e.scopeLinePathRight.isEmpty());
    EXPECT_EQ (e.scopeReferenceWindow.size(), 128u);

    tick();
    const auto centre = static_cast<float> (e.getHeight()) - static_cast<float> (e.bottomBarHeight) / 2.0f;
    for (const auto* path : { &e.scopeLinePathLeft, &e.scopeLinePathRight })
    {
        const auto bounds = path->getBounds();
        EXPECT_FALSE (path->isEmpty());
        EXPECT_EQ (bounds.getY(), centre);
        EXPECT_EQ (bounds.getHeight(), 0.0f);
        EXPECT_NEAR (bounds.getRight(), static_cast<float> (e.getWidth()), 1.0f); // one point per pixel column
    }
    EXPECT_FALSE (e.scopeLeftActive);
    EXPECT_FALSE (e.scopeRightActive);
}

TEST_F (OscilloscopeFrame, ASineThroughProcessBlockFillsTheBarAndStandsStill)
{
    auto& e = editor();
    e.isOscFilledIn = true;
    const StereoTone tone { 441.0, 1.0f, 0.25f };
    analyse (tone);
    analyse (tone);

    EXPECT_TRUE (e.scopeLeftActive);
    EXPECT_TRUE (e.scopeRightActive);
    const float height = static_cast<float> (e.getHeight());
    const float bar = static_cast<float> (e.bottomBarHeight);
    // A full-scale sine reaches 5 pixels short of the bar's edges, the quarter
    // one a quarter of that (each point is the middle of an 11-sample bucket's
    // extremes, which lies a little inside the peak).
    const auto left = e.scopeLinePathLeft.getBounds();
    EXPECT_NEAR (left.getY(), height - bar + 5.0f, 1.5f);
    EXPECT_NEAR (left.getBottom(), height - 5.0f, 1.5f);
    const auto right = e.scopeLinePathRight.getBounds();
    EXPECT_NEAR (right.getHeight(), 0.25f * (bar - 10.0f), 1.0f);
    EXPECT_FALSE (e.scopeFillPathLeft.isEmpty());

    // Another snapshot of the same steady tone: the trigger holds the picture.
    const auto before = picture();
    analyse (tone);
    const auto after = picture();
    EXPECT_EQ (after.lineRight, before.lineRight);
    EXPECT_EQ (after.lineLeft, before.lineLeft);
}

TEST_F (OscilloscopeFrame, NormalisedViewScalesTheLouderTraceToFullScale)
{
    auto& e = editor();
    e.isOscNormalized = true;
    e.isOscChannelSeparated = true;
    fillScopeCopies (e, 0.02f, 0.1f, 1.0 / 300.0, 0);
    e.calculateOscilloscope();
    e.calculateOscilloscope();

    EXPECT_FALSE (e.scopePeaksVisible); // the second (right) trace is louder
    const float height = static_cast<float> (e.getHeight());
    const float bar = static_cast<float> (e.bottomBarHeight);
    // The second trace sits in the lower half and spans it less 10 pixels.
    const auto right = e.scopeLinePathRight.getBounds();
    EXPECT_NEAR (right.getCentreY(), height - 0.25f * bar, 0.5f);
    EXPECT_NEAR (right.getHeight(), bar / 2.0f - 10.0f, 0.5f);
    const auto left = e.scopeLinePathLeft.getBounds();
    EXPECT_NEAR (left.getHeight(), 0.2f * (bar / 2.0f - 10.0f), 0.5f);
}

TEST_F (OscilloscopeFrame, PathsAreTheSameForAnyWorkerCount)
{
    std::vector<Picture> pictures;
    for (const unsigned int threads : { 1u, 2u, 7u, 64u, 0u })
    {
        platform.threadCount = threads;
        auto& e = editor();
        e.scopeReferenceWindow.clear();
        // Two frames of a signal whose best match is not at offset 0.
        fillScopeCopies (e, 0.7f, 0.5f, 1.0 / 173.0, 0);
        e.calculateOscilloscope();
        fillScopeCopies (e, 0.7f, 0.5f, 1.0 / 173.0, 61);
        e.calculateOscilloscope();
        pictures.push_back (picture());
    }

    for (size_t i = 1; i < pictures.size(); ++i)
    {
        EXPECT_EQ (pictures[i].lineLeft, pictures[0].lineLeft) << i;
        EXPECT_EQ (pictures[i].lineRight, pictures[0].lineRight) << i;
    }
}

TEST_F (OscilloscopeFrame, APoolWhoseThreadsWereRefusedRunsInline)
{
    auto& e = editor();
    fillScopeCopies (e, 0.7f, 0.5f, 1.0 / 173.0, 0);
    e.calculateOscilloscope();
    fillScopeCopies (e, 0.7f, 0.5f, 1.0 / 173.0, 61);
    const auto reference = e.scopeReferenceWindow;
    e.calculateOscilloscope();
    const auto expected = picture();

    e.scopeReferenceWindow = reference;
    e.workerPool = std::make_shared<WorkerPool> (4, [] (std::thread&, std::function<void()>) { return false; }, 0.0);
    e.calculateOscilloscope();
    EXPECT_EQ (picture().lineRight, expected.lineRight);
    EXPECT_EQ (picture().lineLeft, expected.lineLeft);
}

TEST_F (OscilloscopeFrame, FrozenAndClosedBarFramesLeaveThePathsAlone)
{
    auto& e = editor();
    tick();
    tick();
    const auto flat = picture();

    e.bottomBarHeight = 0;
    fillScopeCopies (e, 0.7f, 0.5f, 1.0 / 173.0, 0);
    makeSnapshotOf (toneGenerator ({ 441.0, 0.5f, 0.5f }));
    tick();
    EXPECT_EQ (picture().lineRight, flat.lineRight);
}
} // namespace
} // namespace draxlin::test
