/*
 * Decides, once per frame on the frame thread, where each channel's gap-row Lanczos weights come
 * from for the main and the zoom mapping workers. Each decide() compares this frame's inputs with
 * what it kept from the last frame that had a gap row, stores the new values and passes the
 * rebuild flags to planFor. planFor turns those flags into a RowMappingCachePlan and empties the
 * caches to be rebuilt. The plan must be decided before leftWeights and rightWeights hand the
 * caches to the workers.
 */
#include "editor/analysis/RowMappingCaches.h"

namespace draxlin
{
namespace
{
RowMappingCachePlan planFor (bool rebuildLeft, bool rebuildRight, LanczosWeightSource keptSourceWhileRebuilding,
                             LanczosWeightCache& left, LanczosWeightCache& right)
{
    RowMappingCachePlan plan;
    plan.cacheRebuilt = rebuildLeft || rebuildRight;

    // Without any rebuild both channels read their caches; with one, a channel that is not rebuilt
    // takes the caller's choice, compute for the main caches and cache for the zoom caches.
    const auto kept = plan.cacheRebuilt ? keptSourceWhileRebuilding : LanczosWeightSource::cache;
    plan.left = rebuildLeft ? LanczosWeightSource::rebuild : kept;
    plan.right = rebuildRight ? LanczosWeightSource::rebuild : kept;

    // Emptied here on the frame thread, so the worker that rebuilds starts from an empty cache.
    if (rebuildLeft)
        left.clear();
    if (rebuildRight)
        right.clear();
    return plan;
}
} // namespace

RowMappingCachePlan MainLanczosCaches::decide (const std::optional<GapRowPosition>& firstGapRow, const FrameKey& key)
{
    // Cleared even in a frame without a gap row; the next frame then still rebuilds, because the
    // caches are empty and the key holds its initial values.
    const bool firstFrame = lanczosFirstFrame;
    lanczosFirstFrame = false;

    // Returns the default plan, compute for both channels with no rebuild, and leaves the key as
    // it is.
    if (! firstGapRow.has_value())
        return {};

    bool leftChanged = firstFrame;
    bool rightChanged = firstFrame;

    if (! firstFrame)
    {
        leftChanged = firstGapRow->left != lanczosCacheKey[0];
        rightChanged = firstGapRow->right != lanczosCacheKey[1];

        // Any change of view rebuilds both channels, even when the first gap row's positions
        // happen to match the stored ones.
        const bool viewChanged = key.logMinFrequency != lanczosCacheKey[2]
                                 || key.logMaxFrequency != lanczosCacheKey[3]
                                 || key.areaWidth != lanczosCacheSize[0]
                                 || key.editorHeight != lanczosCacheSize[1]
                                 || key.bottomBarHeight != lastBottomBarHeight
                                 || key.sampleRate != lanczosCacheSampleRate
                                 || key.fullscreenRequestPending;
        if (viewChanged)
            leftChanged = rightChanged = true;
    }

    // Stored only in frames with a gap row, so the next comparison is always against the last such
    // frame.
    lanczosCacheKey = { firstGapRow->left, firstGapRow->right, key.logMinFrequency, key.logMaxFrequency };
    lanczosCacheSize = { key.areaWidth, key.editorHeight };
    lastBottomBarHeight = key.bottomBarHeight;
    lanczosCacheSampleRate = key.sampleRate;

    // While one channel rebuilds, the other computes this frame's weights afresh
    // (every gap row of such a frame is evaluated with its own weights) but
    // keeps its cache untouched.
    return planFor (leftChanged || lanczosKernelCacheLeft.empty(),
                    rightChanged || lanczosKernelCacheRight.empty(),
                    LanczosWeightSource::compute,
                    lanczosKernelCacheLeft,
                    lanczosKernelCacheRight);
}

RowMappingCachePlan ZoomLanczosCaches::decide (bool hasGapRow, bool mainCacheRebuilt, bool bandPeakRowChanged,
                                               double sampleRate)
{
    const bool firstFrame = zoomLanczosFirstFrame;
    zoomLanczosFirstFrame = false;

    if (! hasGapRow)
        return {};

    // Example: a change from 48000 to 96000 Hz sets rateChanged, so both zoom caches rebuild even
    // when the main plan kept its caches.
    const bool rateChanged = sampleRate != zoomLanczosCacheSampleRate;
    zoomLanczosCacheSampleRate = sampleRate;

    const bool rebuildBoth = firstFrame || mainCacheRebuilt || bandPeakRowChanged || rateChanged;
    return planFor (rebuildBoth || zoomLanczosKernelCacheLeft.empty(),
                    rebuildBoth || zoomLanczosKernelCacheRight.empty(),
                    LanczosWeightSource::cache,
                    zoomLanczosKernelCacheLeft,
                    zoomLanczosKernelCacheRight);
}
} // namespace draxlin
