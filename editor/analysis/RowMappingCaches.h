#pragma once

#include "editor/analysis/LanczosKernel.h"
#include "editor/analysis/RowMapping.h"

#include <array>
#include <cstdint>
#include <optional>

namespace draxlin
{
// Where each channel's gap-row weights come from in one frame, decided on the
// frame thread before the mapping workers start.
struct RowMappingCachePlan
{
    LanczosWeightSource left = LanczosWeightSource::compute;
    LanczosWeightSource right = LanczosWeightSource::compute;
    bool cacheRebuilt = false; // either cache was emptied for a rebuild in this frame
};

// The main rows' weight caches and the key that decides when they are rebuilt.
// Owned by one editor; decide() runs on the frame thread, and during the
// mapping step only the main mapping worker touches the caches (through
// weightsFor), so no cache is shared between threads.
//
// Rules: the first frame rebuilds both caches. Afterwards a channel's cache is
// rebuilt when the position of the frame's first gap row moved for it, or for
// both channels when the displayed range, the editor size, the bottom bar or
// the sample rate changed or a full-screen request is pending; an empty cache
// is rebuilt too. The rate sets the bins' spacing, so after a change of rate
// the gap rows lie elsewhere, and the first one's position alone need not
// tell: at four times the rate the gap rows start two octaves higher, on
// much the same bins as before.
// A cache that is kept is never appended to, so no cache grows from frame to
// frame: while the other channel rebuilds, the kept channel computes fresh
// weights for this frame without storing them, and otherwise reads its cache.
class MainLanczosCaches
{
public:
    struct FrameKey
    {
        float logMinFrequency;
        float logMaxFrequency;
        int32_t areaWidth;   // width of the spectrogram area image (the editor width)
        int32_t editorHeight;
        int32_t bottomBarHeight;
        bool fullscreenRequestPending; // entering or leaving full screen
        double sampleRate;             // the processor's, as the frame read it
    };

    // firstGapRow: firstGapRowPosition() of this frame's main grid after
    // markFirstAndLastRows. A frame without a gap row decides nothing and
    // leaves the caches and the key as they are.
    RowMappingCachePlan decide (const std::optional<GapRowPosition>& firstGapRow, const FrameKey& key);

    LanczosChannelWeights leftWeights (const RowMappingCachePlan& plan) noexcept { return { plan.left, lanczosKernelCacheLeft }; }
    LanczosChannelWeights rightWeights (const RowMappingCachePlan& plan) noexcept { return { plan.right, lanczosKernelCacheRight }; }

    bool lanczosFirstFrame = true;
    // Left and right position of the last decided frame's first gap row,
    // logMinFrequency, logMaxFrequency.
    std::array<float, 4> lanczosCacheKey { -1.0f, -1.0f, -1.0f, -1.0f };
    std::array<int32_t, 2> lanczosCacheSize { -1, -1 };
    int32_t lastBottomBarHeight = 90; // the bottom bar's initial height
    double lanczosCacheSampleRate = 0.0;
    LanczosWeightCache lanczosKernelCacheLeft;
    LanczosWeightCache lanczosKernelCacheRight;
};

// The zoom rows' weight caches: rebuilt in the first frame, whenever the main
// caches were rebuilt in the same frame, whenever the band's peak row changed,
// and whenever the sample rate changed (which the main caches cannot tell in a
// frame whose main grid has no gap row); an empty cache is rebuilt as a whole;
// otherwise both are read. Same threading as the main caches, with the zoom
// mapping worker.
class ZoomLanczosCaches
{
public:
    // hasGapRow: the zoom grid (after markFirstAndLastRows) has a gap row; a
    // frame without one decides nothing. mainCacheRebuilt: the main plan's
    // cacheRebuilt of this frame.
    RowMappingCachePlan decide (bool hasGapRow, bool mainCacheRebuilt, bool bandPeakRowChanged, double sampleRate);

    LanczosChannelWeights leftWeights (const RowMappingCachePlan& plan) noexcept { return { plan.left, zoomLanczosKernelCacheLeft }; }
    LanczosChannelWeights rightWeights (const RowMappingCachePlan& plan) noexcept { return { plan.right, zoomLanczosKernelCacheRight }; }

    bool zoomLanczosFirstFrame = true;
    double zoomLanczosCacheSampleRate = 0.0; // at the last frame with a zoom gap row
    LanczosWeightCache zoomLanczosKernelCacheLeft;
    LanczosWeightCache zoomLanczosKernelCacheRight;
};
} // namespace draxlin
