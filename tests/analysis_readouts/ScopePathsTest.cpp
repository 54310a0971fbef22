/*
 * Tests how the oscilloscope turns a sample snapshot into drawn paths: ranges fanned out over a
 * WorkerPool, mid and side derived from the raw pair, a trigger that picks the snapshot offset
 * whose 128-point picture best matches the stored reference, decimation to one point per pixel
 * column, and the full calculateScopePaths run that fills line and fill paths and the activity and
 * peak flags. Snapshots are silence, exact periodic waveforms or seeded noise, so offsets and
 * pixel excursions can be worked out. ScopeState hands the editor-like members over as
 * ScopeTargets, and runTwoFrames runs the first frame, which only stores the reference, then one
 * that draws.
 */
#include "editor/analysis/ScopePaths.h"
#include "editor/analysis/WorkerPool.h"

#include <gtest/gtest.h>

#include <array>
#include <algorithm>
#include <mutex>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <memory>

namespace
{
using namespace draxlin;

using Source = std::vector<float>;

// A pool that hands out every fan-out, however small, so the ranges really run
// on its threads.
WorkerPool& testPool()
{
    // Static, so every test calling testPool shares one pool built on first use.
    static WorkerPool pool (3, launchWorkerThread, 0.0);
    return pool;
}

// Every channel has scopeSourceLength samples; the window test at the end shows that to be 16384.
Source silentSource() { return Source (static_cast<std::size_t> (scopeSourceLength), 0.0f); }

/** A waveform of one period, repeated exactly through the snapshot from the given phase. */
Source periodicSource (const std::vector<float>& period, int phase = 0)
{
    Source source (static_cast<std::size_t> (scopeSourceLength));
    for (std::size_t i = 0; i < source.size(); ++i)
        source[i] = period[(i + static_cast<std::size_t> (phase)) % period.size()];
    return source;
}

std::vector<float> sinePeriod (int length, float amplitude)
{
    std::vector<float> period (static_cast<std::size_t> (length));
    for (std::size_t i = 0; i < period.size(); ++i)
        period[i] = amplitude * static_cast<float> (std::sin (2.0 * juce::MathConstants<double>::pi
                                                               * static_cast<double> (i) / length));
    return period;
}

/** Deterministic noise in -amplitude..amplitude. */
Source noiseSource (std::uint32_t seed, float amplitude)
{
    Source source (static_cast<std::size_t> (scopeSourceLength));
    for (auto& sample : source)
    {
        // A linear congruential step; the top 24 bits divided by 2^23 give 0 to just under 2, and
        // subtracting 1 gives [-1, 1).
        seed = seed * 1664525u + 1013904223u;
        sample = amplitude * (static_cast<float> (seed >> 8) / 8388608.0f - 1.0f);
    }
    return source;
}

struct PathElement
{
    juce::Path::Iterator::PathElementType type;
    float x, y;
};

std::vector<PathElement> elementsOf (const juce::Path& path)
{
    std::vector<PathElement> elements;
    juce::Path::Iterator it (path);
    while (it.next())
        elements.push_back ({ it.elementType, it.x1, it.y1 });
    return elements;
}

/** The oscilloscope's members as the editor holds them. */
struct ScopeState
{
    juce::Path lineLeft, fillLeft, lineRight, fillRight;
    bool leftActive = false, rightActive = false, peaksVisible = false;
    std::vector<float> reference;

    // References, so calculateScopePaths writes straight into this state's paths and flags.
    ScopeTargets targets() { return { lineLeft, fillLeft, lineRight, fillRight, leftActive, rightActive, peaksVisible }; }
};

/** The default bottom bar: 714 wide, 90 high, under a window 500 high. */
ScopeSettings defaultSettings()
{
    ScopeSettings settings;
    settings.drawingWidth = scopeDrawingWidth (714, false);
    // With the bar's 90 pixels at the bottom of 500, an unseparated trace is centred at 500 − 45 =
    // 455, the value most tests check against.
    settings.editorHeight = 500.0f;
    settings.bottomBarHeight = 90.0f;
    return settings;
}

struct Snapshot
{
    Source left = silentSource(), right = silentSource(), mid = silentSource(), side = silentSource();
    // Raw pointers into the vectors: the Snapshot must outlive every call reading the view.
    ScopeSnapshotView view() const { return { left.data(), right.data(), mid.data(), side.data() }; }
};

/** Runs the first frame (which only takes the reference) and then one frame that draws. */
void runTwoFrames (ScopeState& state, const Snapshot& snapshot, const ScopeSettings& settings, int workers = 2)
{
    // The first call returns false after only storing the reference; the second matches against
    // it, draws and returns true.
    EXPECT_FALSE (calculateScopePaths (snapshot.view(), settings, state.reference, state.targets(), workers, testPool()));
    EXPECT_TRUE (calculateScopePaths (snapshot.view(), settings, state.reference, state.targets(), workers, testPool()));
}

float largestExcursion (const juce::Path& path, float centreY)
{
    // Counts every element, lone start points included.
    float largest = 0.0f;
    for (const auto& element : elementsOf (path))
        largest = std::max (largest, std::abs (element.y - centreY));
    return largest;
}

TEST (ScopeWorkers, SplitTheItemsIntoConsecutiveRangesAndJoinThem)
{
    struct Case
    {
        int workers, items;
        std::vector<std::pair<int, int>> ranges;
    };

    // Remainders go to the first ranges: 1024 over 3 gives 342, 341, 341, and 10 over 4 gives 3,
    // 3, 2, 2.
    const Case cases[] = {
        { 1, 1024, { { 0, 1024 } } },
        { 3, 1024, { { 0, 342 }, { 342, 683 }, { 683, 1024 } } },
        { 4, 10, { { 0, 3 }, { 3, 6 }, { 6, 8 }, { 8, 10 } } },
        // More workers than items: every worker still runs, the last ones on empty ranges.
        { 5, 3, { { 0, 1 }, { 1, 2 }, { 2, 3 }, { 3, 3 }, { 3, 3 } } },
        { 2, 0, { { 0, 0 }, { 0, 0 } } },
    };

    WorkerPool pool (3, launchWorkerThread, 0.0);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.workers);
        // Ranges run on pool threads at the same time, so the record is guarded.
        std::mutex lock;
        std::vector<std::pair<int, int>> ranges;
        runScopeWorkers (c.workers, c.items, [&] (int first, int end)
        {
            const std::lock_guard<std::mutex> guard (lock);
            ranges.emplace_back (first, end);
        }, pool);

        // Sorted because ranges finish in no fixed order.
        std::sort (ranges.begin(), ranges.end());
        EXPECT_EQ (ranges, c.ranges);
    }
}

TEST (ScopeWorkers, APoolMissingSomeOrAllThreadsStillRunsEveryRangeOnce)
{
    for (const auto refuseEvery : { 2, 1 })
    {
        SCOPED_TRACE (refuseEvery);
        int starts = 0;
        // Returning false refuses a thread: refuseEvery 2 refuses starts 0 and 2 of 4, leaving 2
        // threads; 1 refuses all four.
        WorkerPool pool (4, [&] (std::thread& thread, std::function<void()> task)
        {
            if (starts++ % refuseEvery == 0)
                return false;
            return launchWorkerThread (thread, std::move (task));
        }, 0.0);
        EXPECT_EQ (pool.threadCount(), refuseEvery == 1 ? 0 : 2);

        std::vector<int> visits (100, 0);
        runScopeWorkers (4, 100, [&] (int first, int end)
        {
            for (int j = first; j < end; ++j)
                ++visits[static_cast<std::size_t> (j)];
        }, pool);
        // Each item exactly once, so ranges without a thread still run and none runs twice.
        EXPECT_EQ (visits, std::vector<int> (100, 1));
    }
    EXPECT_EQ (scopeWorkerCount (0), 2);
    EXPECT_EQ (scopeWorkerCount (12), 12);
}

TEST (ScopeSnapshot, MidAndSideFromTheRawPair)
{
    struct Case
    {
        float left, right, mid, side;
    };
    // The cases fit mid = (L + R) / 2 and side = (L − R) / 2, the sign argument choosing which one
    // is written.
    const Case cases[] = {
        { 0.5f, -0.5f, 0.0f, 0.5f },    // opposite channels: no mid, the side is the left
        { -0.25f, -0.25f, -0.25f, 0.0f }, // mono: no side, the mid is either channel
        { 1.0f, 0.0f, 0.5f, 0.5f },
        { 0.3f, 0.7f, (0.3f + 0.7f) * 0.5f, (0.3f - 0.7f) * 0.5f },
    };
    for (const auto& c : cases)
    {
        // 9 marks an output the call has not written.
        float mid = 9.0f, side = 9.0f;
        deriveMidOrSide (&c.left, &c.right, 1.0f, 1, &mid);
        deriveMidOrSide (&c.left, &c.right, -1.0f, 1, &side);
        EXPECT_EQ (mid, c.mid) << c.left << " " << c.right;
        EXPECT_EQ (side, c.side) << c.left << " " << c.right;
    }
}

TEST (ScopeTrigger, CandidatesAndPicturesCoverTheWindow)
{
    struct Case
    {
        int windowLength, candidates;
    };
    // The counts fit the smaller of 1024 and the number of offsets at which the whole window fits
    // in the 16384-sample snapshot: 16384 − 16000 + 1 = 385.
    for (const auto& c : { Case { 512, 1024 }, Case { 8192, 1024 }, Case { 16000, 385 }, Case { 16384, 1 }, Case { 20000, 0 } })
        EXPECT_EQ (scopeCandidateCount (c.windowLength), c.candidates) << c.windowLength;

    // Each value equals its index, so a picture shows which samples it read.
    Source ramp (static_cast<std::size_t> (scopeSourceLength));
    for (std::size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = static_cast<float> (i);

    std::vector<float> picture;
    // n = 8192 from the last candidate offset still lies inside the snapshot.
    takeScopePicture (ramp.data(), 8192, 1023, picture);
    ASSERT_EQ (picture.size(), 128u);
    EXPECT_EQ (picture.front(), 1023.0f);
    EXPECT_EQ (picture[1], 1023.0f + 64.0f); // 8191 / 127 = 64.5 rounded down by the single-precision step
    EXPECT_EQ (picture.back(), 1023.0f + 8191.0f);

    // Past the snapshot's end the picture reads 0.
    takeScopePicture (ramp.data(), 8192, 9000, picture);
    EXPECT_EQ (picture.back(), 0.0f);
}

TEST (ScopeTrigger, ChoosesTheSmallestOfEqualBestOffsets)
{
    struct Case
    {
        const char* what;
        int copyAt;       // where the matching window is repeated (-1: nowhere; never overlapping)
        int matchAt;      // where the reference picture was taken
        int expected;
    };

    // Copying the 512-sample stretch at matchAt to copyAt gives two offsets with equal scores; the
    // smaller must win, whichever of them holds the original.
    const Case cases[] = {
        { "single match", -1, 700, 700 },
        { "the same stretch at 50 and 600", 50, 600, 50 },
        { "the same stretch at 100 and 900", 900, 100, 100 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // The same seed each case, so every case starts from the same noise.
        auto source = noiseSource (99u, 0.8f);
        constexpr int n = 512;
        if (c.copyAt >= 0)
            std::copy_n (source.begin() + c.matchAt, n, source.begin() + c.copyAt);

        std::vector<float> reference;
        takeScopePicture (source.data(), n, c.matchAt, reference);
        // The choice must not depend on how candidates are split among workers, ties included.
        for (const auto workers : { 1, 2, 8 })
            EXPECT_EQ (chooseScopeOffset (source.data(), n, reference, workers, testPool()), c.expected) << workers;
    }

    // A periodic signal matches once per period: the first match wins.
    const auto period = sinePeriod (48, 0.5f);
    std::vector<float> reference;
    takeScopePicture (periodicSource (period).data(), 8192, 0, reference);
    // With phase 46 the picture taken at offset 0 recurs at 2, 50, 98 and so on; the first is
    // expected.
    EXPECT_EQ (chooseScopeOffset (periodicSource (period, 46).data(), 8192, reference, 4, testPool()), 2);

    // Silence scores 0 everywhere and gives offset 0, as does a reference of another length.
    EXPECT_EQ (chooseScopeOffset (silentSource().data(), 8192, reference, 4, testPool()), 0);
    // Five entries cannot match a 128-point picture.
    EXPECT_EQ (chooseScopeOffset (periodicSource (period, 46).data(), 8192, std::vector<float> (5, 1.0f), 4, testPool()), 0);
}

TEST (ScopeTrigger, BlockScoresMatchSingleScoresBitForBit)
{
    const auto source = noiseSource (5u, 0.9f);
    struct Case
    {
        int windowLength, first, end;
    };

    // Odd range limits leave single offsets before and after the blocks; n = 16000 reaches the snapshot's end.
    for (const auto& c : { Case { 8192, 0, 1024 }, Case { 512, 3, 1021 }, Case { 16000, 0, 385 }, Case { 16384, 0, 1 } })
    {
        SCOPED_TRACE (c.windowLength);
        std::vector<float> reference;
        takeScopePicture (source.data(), c.windowLength, 17, reference);
        // One correlator scores both ways, so any difference comes from the block path alone.
        const ScopeCorrelator correlator (reference, c.windowLength);

        // scores[k] belongs to offset first + k.
        std::vector<float> scores (static_cast<std::size_t> (c.end - c.first));
        correlator.scoreRange (source.data(), c.first, c.end, scores.data());
        for (int j = c.first; j < c.end; ++j)
        {
            const auto single = correlator.score (source.data(), j);
            const auto block = scores[static_cast<std::size_t> (j - c.first)];
            // Compared bit by bit, so a block sum taken in another order that differs only in the
            // last bit fails.
            ASSERT_TRUE (std::memcmp (&single, &block, sizeof (float)) == 0) << "offset " << j;
        }
    }
}

TEST (ScopePaths, FirstFrameOnlyTakesTheReference)
{
    Snapshot snapshot;
    snapshot.right = periodicSource (sinePeriod (1024, 0.5f));
    ScopeState state;
    // Stale content the first frame must clear.
    state.lineLeft.lineTo (5.0f, 5.0f); // whatever an earlier editor left

    EXPECT_FALSE (calculateScopePaths (snapshot.view(), defaultSettings(), state.reference, state.targets(), 2, testPool()));

    EXPECT_TRUE (state.lineLeft.isEmpty());
    EXPECT_TRUE (state.lineRight.isEmpty());
    std::vector<float> expected;
    // Left is silent here; the reference is the right channel's picture at offset 0 over an
    // 8192-sample window.
    takeScopePicture (snapshot.right.data(), 8192, 0, expected);
    EXPECT_EQ (state.reference, expected);
}

TEST (ScopePaths, SilenceDrawsFlatInactiveTracesAtTheirCentres)
{
    struct Case
    {
        const char* what;
        bool separated, normalised, filled;
        float firstCentre, secondCentre;
    };

    // Separated centres are 500 − 0.75·90 = 432.5 and 500 − 0.25·90 = 477.5.
    const Case cases[] = {
        { "shared bar", false, false, false, 455.0f, 455.0f },
        { "separated", true, false, true, 432.5f, 477.5f },
        { "normalised silence keeps its scale", false, true, true, 455.0f, 455.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto settings = defaultSettings();
        settings.channelSeparated = c.separated;
        settings.normalised = c.normalised;
        settings.filledIn = c.filled;
        ScopeState state;
        // Set beforehand so the test shows silence clears them.
        state.leftActive = state.rightActive = true;
        runTwoFrames (state, Snapshot {}, settings);

        EXPECT_FALSE (state.leftActive);
        EXPECT_FALSE (state.rightActive);
        for (const auto& [path, centre] : { std::pair<const juce::Path&, float> { state.lineLeft, c.firstCentre },
                                            std::pair<const juce::Path&, float> { state.lineRight, c.secondCentre } })
        {
            const auto elements = elementsOf (path);
            // A lone start at the centre line, then the trace: one point per pixel column.
            ASSERT_EQ (elements.size(), 2u + 713u);
            EXPECT_EQ (elements[0].type, juce::Path::Iterator::startNewSubPath);
            EXPECT_EQ (elements[1].type, juce::Path::Iterator::startNewSubPath);
            for (std::size_t i = 1; i < elements.size(); ++i)
            {
                EXPECT_EQ (elements[i].x, static_cast<float> (i - 1));
                EXPECT_EQ (elements[i].y, centre);
            }
        }
        EXPECT_EQ (state.fillLeft.isEmpty(), ! c.filled);
        // Silent traces are equal, and equal traces set peaksVisible, as the equal case of the
        // normalising test shows.
        if (c.normalised)
        {
            EXPECT_TRUE (state.peaksVisible);
        }
    }
}

TEST (ScopePaths, SineTraceReachesItsScaledAmplitude)
{
    struct Case
    {
        const char* what;
        float amplitude, gainDb;
        bool separated;
        float expectedExcursion; // pixels from the centre line
    };

    // Separated, each half is 45 high: (45 − 10) / 2 = 17.5 pixels full scale, so 0.5 gives 8.75.
    // +12 dB would take 0.5 to about 80 pixels, beyond the 40-pixel limit.
    const Case cases[] = {
        // Span 90 less a 10-pixel margin: full scale is 40 pixels each way.
        { "half scale", 0.5f, 0.0f, false, 20.0f },
        { "clamped at full scale", 0.5f, 12.0f, false, 40.0f },
        { "separated halves", 0.5f, 0.0f, true, 8.75f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto settings = defaultSettings();
        settings.channelSeparated = c.separated;
        settings.stereoGainDb = c.gainDb;
        Snapshot snapshot;
        snapshot.left = snapshot.right = periodicSource (sinePeriod (1024, c.amplitude));
        ScopeState state;
        runTwoFrames (state, snapshot, settings);

        EXPECT_TRUE (state.leftActive);
        EXPECT_TRUE (state.rightActive);
        // The right trace sits in the lower half when separated, at 477.5.
        const auto centre = c.separated ? 500.0f - 0.25f * 90.0f : 455.0f;
        EXPECT_NEAR (largestExcursion (state.lineRight, centre), c.expectedExcursion, 0.05f);
        // Allows a small shortfall but no excursion beyond rounding.
        EXPECT_LE (largestExcursion (state.lineRight, centre), c.expectedExcursion + 1.0e-4f);
    }
}

/** A square wave of period 1024 at the given amplitude: every bucket holds one level. */
Source squareSource (float amplitude)
{
    std::vector<float> period (1024, amplitude);
    std::fill (period.begin() + 512, period.end(), -amplitude);
    return periodicSource (period);
}

TEST (ScopePaths, NormalisingScalesTheLouderTraceToFullScale)
{
    struct Case
    {
        const char* what;
        float left, right;
        bool firstLouder;
        float firstExcursion, secondExcursion;
    };

    // The louder trace goes to 40 pixels and the other in proportion: 0.25 beside 0.5 gives 20,
    // 0.01 beside 0.02 also 20.
    const Case cases[] = {
        { "right louder", 0.25f, 0.5f, false, 20.0f, 40.0f },
        { "left louder", 0.02f, 0.01f, true, 40.0f, 20.0f },
        { "equal", 0.3f, 0.3f, true, 40.0f, 40.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto settings = defaultSettings();
        settings.normalised = true;
        settings.leftGainDb = -30.0f; // ignored when normalising
        Snapshot snapshot;
        snapshot.left = squareSource (c.left);
        snapshot.right = squareSource (c.right);
        ScopeState state;
        runTwoFrames (state, snapshot, settings);

        // True when the first trace is louder or the two are equal.
        EXPECT_EQ (state.peaksVisible, c.firstLouder);
        EXPECT_FLOAT_EQ (largestExcursion (state.lineLeft, 455.0f), c.firstExcursion);
        EXPECT_FLOAT_EQ (largestExcursion (state.lineRight, 455.0f), c.secondExcursion);
    }
}

TEST (ScopePaths, MidSideViewTakesGainsByTracePositionAndTriggersOnMid)
{
    auto settings = defaultSettings();
    settings.midSideActive = true;
    // The first trace, showing side here, takes the left gain; the second, showing mid, the right
    // gain.
    settings.leftGainDb = 6.0f;
    settings.rightGainDb = -6.0f;
    Snapshot snapshot;
    snapshot.side = squareSource (0.25f);
    snapshot.mid = squareSource (0.5f);
    ScopeState state;
    runTwoFrames (state, snapshot, settings);

    const auto up = std::pow (10.0f, 0.05f * 6.0f), down = std::pow (10.0f, 0.05f * -6.0f);
    // 40 · 0.25 · 10^0.3 ≈ 19.95 pixels for side; 40 · 0.5 · 10^-0.3 ≈ 10.02 for mid.
    EXPECT_NEAR (largestExcursion (state.lineLeft, 455.0f), 40.0f * 0.25f * up, 1.0e-4f);
    EXPECT_NEAR (largestExcursion (state.lineRight, 455.0f), 40.0f * 0.5f * down, 1.0e-4f);
    std::vector<float> midPicture;
    takeScopePicture (snapshot.mid.data(), 8192, 0, midPicture);
    // The reference is mid's picture, so in this view the trigger follows mid.
    EXPECT_EQ (state.reference, midPicture);
}

TEST (ScopePaths, FillPathClosesTheAreaDownToTheCentreLine)
{
    auto settings = defaultSettings();
    settings.filledIn = true;
    Snapshot snapshot;
    snapshot.left = snapshot.right = squareSource (0.5f);
    ScopeState state;
    runTwoFrames (state, snapshot, settings);

    const auto line = elementsOf (state.lineLeft);
    const auto fill = elementsOf (state.fillLeft);
    // One start at (0, 455), the line's elements, then lines to (714, 455) and back to x = 0, and
    // a close.
    ASSERT_EQ (fill.size(), 1u + line.size() + 3u);
    EXPECT_EQ (fill.front().x, 0.0f);
    EXPECT_EQ (fill.front().y, 455.0f);
    for (std::size_t i = 0; i < line.size(); ++i)
    {
        EXPECT_EQ (fill[i + 1].x, line[i].x);
        EXPECT_EQ (fill[i + 1].y, line[i].y);
    }
    EXPECT_EQ (fill[fill.size() - 3].x, 714.0f);
    EXPECT_EQ (fill[fill.size() - 3].y, 455.0f);
    EXPECT_EQ (fill[fill.size() - 2].x, 0.0f);
    EXPECT_EQ (fill.back().type, juce::Path::Iterator::closePath);
}

TEST (ScopePaths, SameOffsetAndPathsForEveryWorkerCount)
{
    Snapshot snapshot;
    snapshot.left = noiseSource (7u, 0.7f);
    snapshot.right = noiseSource (11u, 0.9f);
    auto settings = defaultSettings();
    settings.filledIn = true;

    // The reference comes from a shifted copy, so the search has a real choice to make.
    std::vector<float> reference;
    // Taken at 611 rather than 0, so the chosen offset is not the default one.
    takeScopePicture (snapshot.right.data(), settings.windowLength, 611, reference);

    InlineTaskRunner inlineRunner;
    ScopeState expected;
    expected.reference = reference;
    // The baseline: one range run inline.
    calculateScopePaths (snapshot.view(), settings, expected.reference, expected.targets(), 1, inlineRunner);
    std::vector<float> picture;
    takeScopePicture (snapshot.right.data(), settings.windowLength, 611, picture);
    // After the run the reference equals the picture at 611: the search found that offset and kept
    // its picture for the next frame.
    EXPECT_EQ (expected.reference, picture);

    // Pools of 1, 2 and 8 threads that hand out every range, and one whose
    // threads were all refused.
    std::vector<std::unique_ptr<WorkerPool>> pools;
    for (const auto threads : { 1, 2, 8 })
        pools.push_back (std::make_unique<WorkerPool> (threads, launchWorkerThread, 0.0));
    // Every thread refused, so threadCount is 0 and the ranges still have to run.
    pools.push_back (std::make_unique<WorkerPool> (4, [] (std::thread&, std::function<void()>) { return false; }, 0.0));

    // 64 ranges outnumber the threads of every pool here.
    for (const auto workers : { 2, 3, 8, 64 })
    {
        for (const auto& pool : pools)
        {
            SCOPED_TRACE (std::to_string (workers) + " ranges, " + std::to_string (pool->threadCount()) + " threads");
            ScopeState state;
            state.reference = reference;
            calculateScopePaths (snapshot.view(), settings, state.reference, state.targets(), workers, *pool);
            EXPECT_EQ (state.reference, expected.reference);
            EXPECT_TRUE (state.lineLeft == expected.lineLeft);
            EXPECT_TRUE (state.lineRight == expected.lineRight);
            EXPECT_TRUE (state.fillLeft == expected.fillLeft);
            EXPECT_TRUE (state.fillRight == expected.fillRight);
            EXPECT_EQ (state.leftActive, expected.leftActive);
            EXPECT_EQ (state.rightActive, expected.rightActive);
        }
    }
}

TEST (ScopePaths, BrokenSamplesNeverGiveAPathAPointThatIsNotFinite)
{
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();

    struct Case
    {
        const char* what;
        float fill, broken;     // every sample, and a few that a broken host sent
        bool normalised;
        bool active;            // the broken samples are loud enough to show
        float excursion;        // of both traces, pixels from the centre line
    };

    // A NaN draws as silence, an infinity at full scale; a denormal tail is too
    // quiet to normalise.
    const Case cases[] = {
        { "NaN in silence", 0.0f, nan, false, false, 0.0f },
        { "NaN in silence, normalised", 0.0f, nan, true, false, 0.0f },
        { "infinity in silence", 0.0f, inf, false, true, 40.0f },
        { "minus infinity in silence, normalised", 0.0f, -inf, true, true, 40.0f },
        { "denormal tail, normalised", 1.0e-40f, 1.0e-40f, true, false, 0.0f },
        { "denormal tail", 1.0e-40f, 1.0e-40f, false, false, 0.0f },
    };

    for (const auto& c : cases)
    {
        for (const bool filled : { false, true })
        {
            SCOPED_TRACE (std::string (c.what) + (filled ? ", filled" : ""));
            Snapshot snapshot;
            // All four channels get the broken runs, so whichever ones the view draws or triggers
            // on see them.
            for (auto* source : { &snapshot.left, &snapshot.right, &snapshot.mid, &snapshot.side })
            {
                std::fill (source->begin(), source->end(), c.fill);
                // Runs longer than a pixel column's bucket, within the drawn part
                // of the window whichever offset the trigger takes.
                for (const auto start : { 4000, 6000 })
                    std::fill_n (source->begin() + start, 32, c.broken);
            }
            auto settings = defaultSettings();
            settings.normalised = c.normalised;
            settings.filledIn = filled;
            ScopeState state;
            runTwoFrames (state, snapshot, settings);

            int pointsNotFinite = 0;
            // Fill paths too, since they carry the line's points.
            for (const auto* path : { &state.lineLeft, &state.lineRight, &state.fillLeft, &state.fillRight })
                for (const auto& element : elementsOf (*path))
                    pointsNotFinite += std::isfinite (element.x) && std::isfinite (element.y) ? 0 : 1;
            EXPECT_EQ (pointsNotFinite, 0);

            EXPECT_EQ (state.leftActive, c.active);
            EXPECT_EQ (state.rightActive, c.active);
            // An infinity reaches the 40-pixel full scale; NaN and denormals stay on the centre
            // line.
            EXPECT_FLOAT_EQ (largestExcursion (state.lineLeft, 455.0f), c.excursion);
            EXPECT_FLOAT_EQ (largestExcursion (state.lineRight, 455.0f), c.excursion);
        }
    }
}

TEST (ScopeDecimate, ReducesSamplesToPointsAcrossTheWidth)
{
    struct Case
    {
        const char* what;
        std::vector<float> samples;
        std::size_t points;
        float width;
        std::vector<juce::Point<float>> expected;
        float excursion;
    };

    // With 100 and 40 a value v lands at y = 100 − 20·v. Ten samples over 3 points give buckets of
    // 3: the middle of 0.5 and 1 is 0.75, so y = 85, and x steps by 6 / 3 = 2. The excursion, 15,
    // is the farthest drawn point, though the first bucket's samples reach 1. Spread points step
    // by 7 / 2 = 3.5.
    const Case cases[] = {
        { "no samples", {}, 4, 8.0f, {}, -1.0f },
        { "no points", { 1.0f, 1.0f }, 0, 8.0f, {}, -1.0f },
        // Buckets of 3: the middle of each bucket's extremes; the 10th sample is not used.
        { "buckets", { 0, 1, -1, 0.5f, 0.5f, 0.5f, 1, 1, 0.5f, -1 }, 3, 6.0f,
          { { 0, 100 }, { 2, 90 }, { 4, 85 } }, 15.0f },
        // Fewer samples than columns: spread from x = 0 to x = W.
        { "spread", { 0.5f, -1.0f, 0.0f }, 10, 7.0f, { { 0, 90 }, { 3.5f, 120 }, { 7, 100 } }, 20.0f },
        { "one sample", { 0.25f }, 10, 7.0f, { { 0, 95 } }, 5.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        std::vector<juce::Point<float>> out;
        // Stays -1 when nothing is drawn, as the first two cases expect.
        float excursion = -1.0f; // left alone when nothing is drawn
        scopeDecimate (c.samples, c.samples.size(), c.points, 100.0f, 40.0f, c.width, out, excursion);
        EXPECT_EQ (out, c.expected);
        EXPECT_FLOAT_EQ (excursion, c.excursion);
    }
}

TEST (ScopePaths, ShortWindowSpreadsOneSamplePerPointAcrossAWideBar)
{
    auto settings = defaultSettings();
    settings.windowLength = 512;
    settings.drawingWidth = scopeDrawingWidth (1920, false);
    Snapshot snapshot;
    snapshot.right = periodicSource (sinePeriod (1024, 0.5f));
    ScopeState state;
    runTwoFrames (state, snapshot, settings);

    const auto elements = elementsOf (state.lineRight);
    // 512 samples for 1920 columns: one lone start and one point per sample.
    ASSERT_EQ (elements.size(), 1u + 512u);
    EXPECT_EQ (elements[1].x, 0.0f);
    // The spread reaches the full width, from x = 0 to 1920.
    EXPECT_EQ (elements.back().x, 1920.0f);
}

TEST (ScopeGeometry, WidthAndWindows)
{
    EXPECT_EQ (scopeDrawingWidth (714, false), 714.0f);
    EXPECT_EQ (scopeDrawingWidth (714, true), 618.0f); // less the sidebar, plus its overlap, less 1

    Source ramp (static_cast<std::size_t> (scopeSourceLength));
    for (std::size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = static_cast<float> (i);
    std::vector<float> window;
    copyScopeWindow (ramp.data(), 16000, 512, window);
    ASSERT_EQ (window.size(), 512u);
    // 16000 + 383 = 16383 is the snapshot's last index; positions past it read 0.
    EXPECT_EQ (window[383], 16383.0f);
    EXPECT_EQ (window[384], 0.0f);
    EXPECT_EQ (window.back(), 0.0f);
}

} // namespace
