#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace draxlin
{
// Lanczos kernel with a = 5 and the window of bins it is evaluated over for a
// fractional bin position p: the nine bins floor(p) - 4 to floor(p) + 4, cut
// off below bin 0 and at the end of a work buffer. Single precision; the
// weights are not normalised, so a sum can be 0 or negative.
constexpr int lanczosWindowLength = 9;

float lanczosWeight (float x) noexcept;

struct LanczosWindow
{
    std::size_t firstBin; // included
    std::size_t endBin;   // excluded; equal to firstBin for a window past the buffer

    std::size_t length() const noexcept { return endBin - firstBin; }
};

LanczosWindow lanczosWindow (float position) noexcept;

// Fills weights (room for lanczosWindowLength) with the kernel weights of the
// window at position, in bin order; returns how many were written.
std::size_t computeLanczosWeights (float position, float* weights) noexcept;

// Sum of weights[j] * bins[window.firstBin + j] for j while both the window at
// position and the weight vector have entries. With freshly computed weights
// this is the Lanczos interpolation at position; with cached weights it applies
// an earlier frame's weights to the current window.
float applyLanczosWeights (float position, const float* weights, std::size_t weightCount, const float* bins) noexcept;

// Kernel weight vectors of the gap rows of one frame, in the order the gap rows
// were met, for one channel. Stored flat so a rebuild allocates little.
class LanczosWeightCache
{
public:
    bool empty() const noexcept { return starts.empty(); }
    std::size_t size() const noexcept { return starts.size(); }
    void clear() noexcept;
    void append (const float* weights, std::size_t count);

    // Entry index, or the last entry when index is past the end. Not empty.
    const float* entry (std::size_t index, std::size_t& count) const noexcept;

private:
    std::vector<float> weights;
    std::vector<uint32_t> starts;
};

// Where one channel's gap-row weights come from in one frame.
enum class LanczosWeightSource
{
    cache,   // the kept cache's entry at the gap-row index (past the end: the last entry)
    rebuild, // computed now and appended to the cache, which was emptied when the frame was planned
    compute  // computed now and not stored: the cache is kept as it is
};

// One channel's weights for a mapping worker. Only a rebuild writes to the
// cache, and only the worker that owns the cache uses this.
class LanczosChannelWeights
{
public:
    LanczosChannelWeights (LanczosWeightSource sourceToUse, LanczosWeightCache& cacheToUse) noexcept
        : source (sourceToUse), cache (cacheToUse) {}

    // The interpolated magnitude of the gap row with the given index (counted
    // from the top of the grid in this frame) at position over bins.
    float sumAt (std::size_t gapRowIndex, float position, const float* bins);

    LanczosWeightSource weightSource() const noexcept { return source; }

private:
    LanczosWeightSource source;
    LanczosWeightCache& cache;
};
} // namespace draxlin
