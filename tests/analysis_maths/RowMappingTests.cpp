/*
 * Tests the Lanczos kernel, its per-row weight cache, and the mapping of spectrum bins onto
 * display rows. A frame runs firstGapRowPosition on the grid, passes its result and a frame key to
 * MainLanczosCaches::decide, and takes the left and right weight sources from the returned plan.
 * mapBinsOntoRows then fills magnitudes, phases and frequencies per row. Rows that own a bin take
 * their peak bin directly. Gap rows, with a bin count of 0, take a Lanczos sum at a fractional bin
 * position interpolated between neighbouring rows. The last tests run the mapping frame after
 * frame to check what the caches keep, rebuild and reuse.
 */
#include "editor/analysis/AnalysisConstants.h"
#include "editor/analysis/LanczosKernel.h"
#include "editor/analysis/RowGrid.h"
#include "editor/analysis/RowMapping.h"
#include "editor/analysis/RowMappingCaches.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace draxlin;

namespace
{
// The vectors are taken by value and moved in, so callers can pass brace lists directly.
RowGrid makeGrid (std::vector<int32_t> counts, std::vector<std::size_t> peaksLeft, std::vector<std::size_t> peaksRight)
{
    RowGrid grid;
    grid.rowBinCounts = std::move (counts);
    grid.rowPeakBinLeft = std::move (peaksLeft);
    grid.rowPeakBinRight = std::move (peaksRight);
    return grid;
}

// Row outputs of one mapping pass, sized for the grid.
struct Mapped
{
    explicit Mapped (int rows)
        : magL (static_cast<std::size_t> (rows), -7.0f), magR (magL), phL (magL), phR (magL) {}

    // The frequency vector is handed over by pointer and filled by the mapping; the tests expect
    // one entry per row.
    RowMappingOutputs outputs() { return { magL.data(), magR.data(), phL.data(), phR.data(), &frequencies }; }

    std::vector<float> magL, magR, phL, phR, frequencies;
};

// A spectrum with a distinct value in every bin, so a row's value tells which
// bin it came from.
std::vector<float> rampSpectrum (float scale)
{
    std::vector<float> bins (spectrumWorkBufferSize, 0.0f);
    for (std::size_t bin = 0; bin <= lastSpectrumBin; ++bin)
        bins[bin] = scale * (1.0f + static_cast<float> (bin));
    return bins;
}

const MainLanczosCaches::FrameKey defaultKey { 1.30103f, 4.31133f, 714, 595, 90, false, 48000.0 };
} // namespace

TEST (LanczosKernel, WeightsAreSincTimesWiderSinc)
{
    struct Case
    {
        float x;
        float expected;
    };
    // The expected values fit a window width of 5. For example, 0.5 gives sinc(0.5) · sinc(0.1) ≈
    // 0.6366 × 0.9836 ≈ 0.6262, and integer offsets give 0 because sinc vanishes there.
    const Case cases[] = {
        { 0.0f, 1.0f },
        { 0.5f, 0.62619935f },
        { -0.5f, 0.62619935f },
        { 1.0f, 0.0f },
        { 2.5f, 0.081056947f },
        { 4.5f, 0.0077308562f },
        { -3.25f, -0.030218258f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (lanczosWeight (c.x), c.expected, 2.0e-7f) << c.x;
}

TEST (LanczosKernel, WindowCoversNineBinsCutOffAtTheBufferEnds)
{
    struct Case
    {
        float position;
        std::size_t first, end;
    };
    // The window runs from floor(position) − 4 up to floor(position) + 5, exclusive, held to [0,
    // 32768]. For example, 10.25 gives bins 6 to 14. If the clamped end falls below the start, the
    // end is set to the start, so 40000 gives an empty window.
    const Case cases[] = {
        { 10.25f, 6, 15 },
        { 2.5f, 0, 7 },         // cut off below bin 0
        { 0.0f, 0, 5 },
        { 32766.5f, 32762, 32768 },
        { 40000.0f, 39996, 39996 }, // wholly past the buffer: empty
    };
    for (const auto& c : cases)
    {
        const auto window = lanczosWindow (c.position);
        EXPECT_EQ (window.firstBin, c.first) << c.position;
        EXPECT_EQ (window.endBin, c.end) << c.position;
    }
}

TEST (LanczosKernel, SumReproducesABinAtItsOwnPositionAndCanGoNegative)
{
    std::vector<float> bins (spectrumWorkBufferSize, 0.0f);
    bins[10] = 4.0f;

    float weights[lanczosWindowLength];
    // At integer position 10 all nine weights exist. The only nonzero one at an integer offset is
    // the centre weight 1, so the sum reproduces bin 10 exactly.
    const auto count = computeLanczosWeights (10.0f, weights);
    EXPECT_EQ (count, 9u);
    EXPECT_EQ (applyLanczosWeights (10.0f, weights, count, bins.data()), 4.0f);

    // At 11.5, bin 10 sits at offset −1.5, where sinc(1.5) is negative, so the sum comes out below
    // zero.
    const auto negativeCount = computeLanczosWeights (11.5f, weights);
    EXPECT_LT (applyLanczosWeights (11.5f, weights, negativeCount, bins.data()), 0.0f) << "a side lobe of the kernel";

    // Weights cached for a shorter window contribute only their own entries.
    const float twoWeights[] = { 0.5f, 0.25f };
    bins[6] = 1.0f;
    bins[7] = 2.0f;
    // The weights apply from the window's first bin, which is 6 for position 10. So two weights
    // touch only bins 6 and 7.
    EXPECT_EQ (applyLanczosWeights (10.0f, twoWeights, 2, bins.data()), 0.5f * 1.0f + 0.25f * 2.0f);
}

TEST (LanczosKernel, CacheServesItsLastEntryPastTheEnd)
{
    LanczosWeightCache cache;
    const float first[] = { 1.0f, 2.0f };
    const float second[] = { 3.0f, 4.0f, 5.0f };
    cache.append (first, 2);
    cache.append (second, 3);

    std::size_t count = 0;
    // entry returns the stored weights for a row index and writes their count. An index past the
    // end gives the last entry, as index 7 shows.
    EXPECT_EQ (cache.entry (0, count)[1], 2.0f);
    EXPECT_EQ (count, 2u);
    EXPECT_EQ (cache.entry (1, count)[2], 5.0f);
    EXPECT_EQ (count, 3u);
    EXPECT_EQ (cache.entry (7, count), cache.entry (1, count));
    EXPECT_EQ (count, 3u);
}

TEST (RowMapping, RowsWithABinTakeTheirPeakBinAndTheLouderChannelsPhases)
{
    // With the ramp, row 0 reads 6 on the left (bin 5) and 7 on the right (bin 6). Row 1 reads 9
    // on the left, and 0 on the right because bin 9 is cleared. Row 2 reads 4 on the left (bin 3)
    // and 100 on the right (bin 2).
    auto grid = makeGrid ({ 1, 2, 1 }, { 5, 8, 3 }, { 6, 9, 2 });
    const auto left = rampSpectrum (1.0f);  // bin k holds k + 1
    auto right = rampSpectrum (1.0f);
    right[9] = 0.0f;                       // row 1: left louder
    right[2] = 100.0f;                     // row 2: right louder
    std::vector<float> phasesLeft (spectrumWorkBufferSize), phasesRight (spectrumWorkBufferSize);
    for (std::size_t bin = 0; bin < 16; ++bin)
    {
        phasesLeft[bin] = static_cast<float> (bin);
        phasesRight[bin] = -static_cast<float> (bin);
    }

    MainLanczosCaches caches;
    const auto plan = caches.decide (firstGapRowPosition (grid), defaultKey);
    auto lw = caches.leftWeights (plan);
    auto rw = caches.rightWeights (plan);
    Mapped mapped (3);
    mapBinsOntoRows (grid, { left.data(), right.data(), BinPhaseSource::fromTable (phasesLeft.data()),
                             BinPhaseSource::fromTable (phasesRight.data()), 16384.0 },
                     lw, rw, mapped.outputs());

    EXPECT_EQ (mapped.magL, (std::vector<float> { 6.0f, 9.0f, 4.0f }));
    EXPECT_EQ (mapped.magR, (std::vector<float> { 7.0f, 0.0f, 100.0f })) << "a magnitude of 0 stays 0";
    // Row 0: equal? no, right 7 > left 6: both phases at the right peak bin 6.
    EXPECT_EQ (mapped.phL[0], 6.0f);
    EXPECT_EQ (mapped.phR[0], -6.0f);
    EXPECT_EQ (mapped.phL[1], 8.0f);  // left louder: both at bin 8
    EXPECT_EQ (mapped.phR[1], -8.0f);
    EXPECT_EQ (mapped.phL[2], 2.0f);  // right louder: both at bin 2
    // A row's frequency is the louder channel's peak bin times 16384 / 16384.
    EXPECT_EQ (mapped.frequencies, (std::vector<float> { 6.0f, 8.0f, 2.0f })) << "one bin per Hz at 16384 Hz";
}

TEST (RowMapping, GapRowsInterpolateBetweenNeighboursAndEqualEndsMoveTheLowerOneDown)
{
    // Rows 2 and 3 are gap rows between row 1 and row 4, whose left peak bins
    // are equal: row 4's left peak moves to bin 9, for its own values too.
    auto grid = makeGrid ({ 1, 1, 0, 0, 1, 1 }, { 30, 10, 99, 99, 10, 7 }, { 31, 12, 99, 99, 9, 7 });
    const auto left = rampSpectrum (1.0f);
    const auto right = rampSpectrum (2.0f);

    // Row 2 is one third of the way from row 1 to row 4. On the left, row 4's bin 10 equals row
    // 1's, so row 4 moves down to 9: 10 · 2/3 + 9 · 1/3 ≈ 9.667. On the right the ends 12 and 9
    // differ and stay, giving 11.
    const auto first = firstGapRowPosition (grid);
    ASSERT_TRUE (first.has_value());
    EXPECT_FLOAT_EQ (first->left, 10.0f * (2.0f / 3.0f) + 9.0f / 3.0f);
    EXPECT_FLOAT_EQ (first->right, 12.0f * (2.0f / 3.0f) + 9.0f / 3.0f);

    MainLanczosCaches caches;
    const auto plan = caches.decide (first, defaultKey);
    auto lw = caches.leftWeights (plan);
    auto rw = caches.rightWeights (plan);
    Mapped mapped (6);
    mapBinsOntoRows (grid, { left.data(), right.data(), BinPhaseSource::silent(), BinPhaseSource::silent(), 16384.0 },
                     lw, rw, mapped.outputs());

    // Once the mapping returns, the grid holds row 4's moved left peak, so the change is visible
    // to later users of the grid.
    EXPECT_EQ (grid.rowPeakBinLeft[4], 9u);
    EXPECT_EQ (grid.rowPeakBinRight[4], 9u) << "unequal ends stay";
    EXPECT_EQ (mapped.magL[4], 10.0f) << "bin 9 holds 10";

    // A gap row's magnitude is the Lanczos sum at its interpolated position,
    // and its frequency that of the louder channel's position.
    const float position = first->right;
    float weights[lanczosWindowLength];
    const auto count = computeLanczosWeights (position, weights);
    EXPECT_EQ (mapped.magR[2], applyLanczosWeights (position, weights, count, right.data()));
    EXPECT_FLOAT_EQ (mapped.frequencies[2], position);
    EXPECT_EQ (mapped.phL[2], -7.0f) << "gap rows leave their phase entries alone";
    // The cache holds one weight entry per gap row, here rows 2 and 3.
    EXPECT_EQ (caches.lanczosKernelCacheLeft.size(), 2u);
}

TEST (RowMapping, ARunOfGapRowsFromRowOneStartsAtRowOnesOwnPeakBins)
{
    // Rows 1 and 2 are gap rows. Because the run starts at row 1, interpolation starts from row
    // 1's own peak, 40, not from row 0's 50. It then falls linearly to row 3's 20, giving 40 and
    // 30.
    auto grid = makeGrid ({ 1, 0, 0, 1 }, { 50, 40, 99, 20 }, { 50, 40, 99, 20 });
    const auto spectrum = rampSpectrum (1.0f);

    MainLanczosCaches caches;
    const auto first = firstGapRowPosition (grid);
    ASSERT_TRUE (first.has_value());
    EXPECT_EQ (first->left, 40.0f) << "row 1 is its own upper end";

    const auto plan = caches.decide (first, defaultKey);
    auto lw = caches.leftWeights (plan);
    auto rw = caches.rightWeights (plan);
    Mapped mapped (4);
    mapBinsOntoRows (grid, { spectrum.data(), spectrum.data(), BinPhaseSource::silent(), BinPhaseSource::silent(), 16384.0 },
                     lw, rw, mapped.outputs());
    EXPECT_FLOAT_EQ (mapped.frequencies[1], 40.0f);
    EXPECT_FLOAT_EQ (mapped.frequencies[2], 30.0f);
}

TEST (RowMapping, GapRowsNeverStoreLessThanOneThousandth)
{
    // Row 2 lies halfway between bins 11 and 12, at 11.5. Row 1's bin 11 holds 0, so its magnitude
    // is exactly 0. Only the gap row's negative sum is raised to the 0.001 floor.
    auto grid = makeGrid ({ 1, 1, 0, 1 }, { 11, 11, 0, 12 }, { 11, 11, 0, 12 });
    std::vector<float> bins (spectrumWorkBufferSize, 0.0f);
    bins[10] = 4.0f; // position 11.5 sits on this bin's negative side lobe

    MainLanczosCaches caches;
    const auto plan = caches.decide (firstGapRowPosition (grid), defaultKey);
    auto lw = caches.leftWeights (plan);
    auto rw = caches.rightWeights (plan);
    Mapped mapped (4);
    mapBinsOntoRows (grid, { bins.data(), bins.data(), BinPhaseSource::silent(), BinPhaseSource::silent(), 16384.0 },
                     lw, rw, mapped.outputs());
    EXPECT_EQ (mapped.magL[2], 0.001f);
    EXPECT_EQ (mapped.magR[2], 0.001f);
    EXPECT_EQ (mapped.magL[1], 0.0f);
}

TEST (RowMappingCaches, MainCachesRebuildOnlyTheChannelsWhoseKeyChanged)
{
    using Source = LanczosWeightSource;
    struct Case
    {
        const char* name;
        GapRowPosition position;
        MainLanczosCaches::FrameKey key;
        Source left, right;
        bool rebuilt;
    };
    const GapRowPosition base { 10.5f, 20.25f };
    auto keyWith = [] (auto change) { auto key = defaultKey; change (key); return key; };
    // A moved channel position rebuilds that channel's cache, and the other channel computes fresh
    // weights while keeping its cache. Any change to the frame key rebuilds both channels.
    const Case cases[] = {
        { "unchanged", base, defaultKey, Source::cache, Source::cache, false },
        { "left moved", { 11.0f, 20.25f }, defaultKey, Source::rebuild, Source::compute, true },
        { "right moved", { 10.5f, 20.0f }, defaultKey, Source::compute, Source::rebuild, true },
        { "both moved", { 11.0f, 20.0f }, defaultKey, Source::rebuild, Source::rebuild, true },
        { "range", base, keyWith ([] (auto& k) { k.logMinFrequency = 1.5f; }), Source::rebuild, Source::rebuild, true },
        { "top of range", base, keyWith ([] (auto& k) { k.logMaxFrequency = 4.0f; }), Source::rebuild, Source::rebuild, true },
        { "width", base, keyWith ([] (auto& k) { k.areaWidth = 800; }), Source::rebuild, Source::rebuild, true },
        { "height", base, keyWith ([] (auto& k) { k.editorHeight = 600; }), Source::rebuild, Source::rebuild, true },
        { "bottom bar", base, keyWith ([] (auto& k) { k.bottomBarHeight = 120; }), Source::rebuild, Source::rebuild, true },
        { "full screen", base, keyWith ([] (auto& k) { k.fullscreenRequestPending = true; }), Source::rebuild, Source::rebuild, true },
        { "sample rate", base, keyWith ([] (auto& k) { k.sampleRate = 192000.0; }), Source::rebuild, Source::rebuild, true },
    };

    for (const auto& c : cases)
    {
        MainLanczosCaches caches;
        // A fresh cache has nothing to compare against, so the first decide rebuilds both channels
        // and clears the first-frame flag.
        const auto first = caches.decide (base, defaultKey);
        EXPECT_EQ (first.left, Source::rebuild);
        EXPECT_EQ (first.right, Source::rebuild);
        EXPECT_FALSE (caches.lanczosFirstFrame);
        const float weights[] = { 1.0f, 2.0f };
        caches.lanczosKernelCacheLeft.append (weights, 2);   // what the first frame's worker stored
        caches.lanczosKernelCacheRight.append (weights, 2);

        const auto plan = caches.decide (c.position, c.key);
        EXPECT_EQ (plan.left, c.left) << c.name;
        EXPECT_EQ (plan.right, c.right) << c.name;
        EXPECT_EQ (plan.cacheRebuilt, c.rebuilt) << c.name;
        // Only a rebuild empties a channel's cache. The compute case keeps what it had.
        EXPECT_EQ (caches.lanczosKernelCacheLeft.empty(), c.left == Source::rebuild) << c.name;
        EXPECT_EQ (caches.lanczosKernelCacheRight.empty(), c.right == Source::rebuild) << c.name;
        // Each decide records the new left position and the key's bottom-bar height, so the next
        // frame compares against them.
        EXPECT_EQ (caches.lanczosCacheKey[0], c.position.left) << c.name;
        EXPECT_EQ (caches.lastBottomBarHeight, c.key.bottomBarHeight) << c.name;
    }
}

TEST (RowMappingCaches, AFrameWithoutGapRowsDecidesNothing)
{
    MainLanczosCaches caches;
    // Without a gap-row position nothing is rebuilt, and the stored key and size stay at their
    // initial −1.
    const auto plan = caches.decide (std::nullopt, defaultKey);
    EXPECT_FALSE (plan.cacheRebuilt);
    EXPECT_FALSE (caches.lanczosFirstFrame) << "the first live frame clears the flag even without gap rows";
    EXPECT_EQ (caches.lanczosCacheKey[0], -1.0f);
    EXPECT_EQ (caches.lanczosCacheSize[0], -1);

    // The next frame with a gap row compares against the untouched key.
    EXPECT_TRUE (caches.decide (GapRowPosition { 3.0f, 4.0f }, defaultKey).cacheRebuilt);
}

TEST (RowMappingCaches, ZoomCachesFollowTheMainRebuildAndTheBandPeak)
{
    using Source = LanczosWeightSource;
    struct Case
    {
        const char* name;
        bool mainRebuilt, bandChanged, emptyLeft;
        double sampleRate;
        Source left, right;
    };
    // The main caches may decide nothing about a change of rate (a main grid
    // without gap rows), so the zoom caches watch the rate themselves.
    const Case cases[] = {
        { "steady", false, false, false, 48000.0, Source::cache, Source::cache },
        { "main rebuilt", true, false, false, 48000.0, Source::rebuild, Source::rebuild },
        { "band peak moved", false, true, false, 48000.0, Source::rebuild, Source::rebuild },
        { "empty cache", false, false, true, 48000.0, Source::rebuild, Source::cache },
        { "sample rate", false, false, false, 192000.0, Source::rebuild, Source::rebuild },
    };
    for (const auto& c : cases)
    {
        ZoomLanczosCaches caches;
        const auto first = caches.decide (true, false, false, 48000.0);
        EXPECT_EQ (first.left, Source::rebuild) << "first frame";
        EXPECT_EQ (first.right, Source::rebuild);
        const float weights[] = { 1.0f };
        if (! c.emptyLeft)
            caches.zoomLanczosKernelCacheLeft.append (weights, 1);
        caches.zoomLanczosKernelCacheRight.append (weights, 1);

        const auto plan = caches.decide (true, c.mainRebuilt, c.bandChanged, c.sampleRate);
        EXPECT_EQ (plan.left, c.left) << c.name;
        EXPECT_EQ (plan.right, c.right) << c.name;
    }

    ZoomLanczosCaches noGaps;
    // With a first argument of false nothing is rebuilt, even though the other two flags ask for
    // it.
    EXPECT_FALSE (noGaps.decide (false, true, true, 48000.0).cacheRebuilt);
    EXPECT_FALSE (noGaps.zoomLanczosFirstFrame);
}

// A fixture that runs the main mapping worker frame after frame on a grid whose
// first gap row's left position alternates, the case in which a kept cache
// used to grow by one frame's worth of weights every frame.
class MappingAcrossFrames : public ::testing::Test
{
protected:
    // The 11-row grid has gap runs at rows 2 to 4 and rows 7 to 8. leftUpperPeak is row 1's left
    // peak, so it moves the first gap row's left position: 3/4 · 50 + 1/4 · 40 = 47.5, or 48.25
    // when it is 51.
    void runFrame (std::size_t leftUpperPeak)
    {
        grid = makeGrid ({ 1, 1, 0, 0, 0, 1, 1, 0, 0, 1, 1 },
                         { 60, leftUpperPeak, 0, 0, 0, 40, 35, 0, 0, 20, 10 },
                         { 61, 55, 0, 0, 0, 41, 36, 0, 0, 21, 11 });
        plan = caches.decide (firstGapRowPosition (grid), defaultKey);
        auto lw = caches.leftWeights (plan);
        auto rw = caches.rightWeights (plan);
        // A new Mapped each frame resets the −7 markers, so nothing carries over from the previous
        // frame's outputs.
        mapped = Mapped (11);
        mapBinsOntoRows (grid, { left.data(), right.data(), BinPhaseSource::silent(), BinPhaseSource::silent(), 48000.0 },
                         lw, rw, mapped.outputs());
    }

    // There are three plus two gap rows, and each has one cache entry.
    static constexpr std::size_t gapRows = 5;
    std::vector<float> left = rampSpectrum (1.0f);
    std::vector<float> right = rampSpectrum (0.5f);
    MainLanczosCaches caches;
    RowGrid grid;
    RowMappingCachePlan plan;
    Mapped mapped { 11 };
};

TEST_F (MappingAcrossFrames, AKeptCacheNeverGrows)
{
    runFrame (50);
    EXPECT_EQ (caches.lanczosKernelCacheLeft.size(), gapRows);
    EXPECT_EQ (caches.lanczosKernelCacheRight.size(), gapRows);

    for (int frame = 0; frame < 20; ++frame)
    {
        // The left peak changes every frame, so the left cache is rebuilt every time and the right
        // channel computes. Neither cache may grow past one entry per gap row.
        runFrame (frame % 2 == 0 ? 51 : 50);
        EXPECT_EQ (plan.left, LanczosWeightSource::rebuild);
        EXPECT_EQ (plan.right, LanczosWeightSource::compute);
        EXPECT_EQ (caches.lanczosKernelCacheLeft.size(), gapRows) << "frame " << frame;
        EXPECT_EQ (caches.lanczosKernelCacheRight.size(), gapRows) << "frame " << frame;
    }
}

TEST_F (MappingAcrossFrames, CachedWeightsGiveTheSameRowsAsFreshOnes)
{
    runFrame (50);
    const auto fresh = mapped.magL;
    const auto freshRight = mapped.magR;
    const auto freshFrequencies = mapped.frequencies;

    // An identical second frame reads both channels from the cache. The outputs must match the
    // fresh ones exactly, not just within a tolerance.
    runFrame (50);
    EXPECT_EQ (plan.left, LanczosWeightSource::cache);
    EXPECT_EQ (plan.right, LanczosWeightSource::cache);
    EXPECT_EQ (mapped.magL, fresh);
    EXPECT_EQ (mapped.magR, freshRight);
    EXPECT_EQ (mapped.frequencies, freshFrequencies);
}
