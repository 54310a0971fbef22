/*
 * Evaluates the a = 5 Lanczos kernel over a clamped window of at most nine bins and sums the
 * weights against spectrum bins. LanczosWeightCache stores one channel's gap-row weight vectors
 * flat, with starts holding each entry's offset. For each frame, LanczosChannelWeights decides
 * whether sumAt reads that cache, recomputes and appends, or only recomputes.
 */
#include "editor/analysis/LanczosKernel.h"

#include "editor/analysis/AnalysisConstants.h"

#include <algorithm>
#include <cmath>

namespace draxlin
{
namespace
{
constexpr float pi = 3.1415927f;
constexpr float piOverLanczosA = 0.62831855f; // pi / 5, the kernel's window lobe
constexpr float inverseLanczosA = 0.2f;        // 1 / 5
constexpr int64_t binsBelowCentre = 4;
constexpr int64_t binsFromCentreToEnd = 5;     // floor(p) + 4 included
} // namespace

float lanczosWeight (float x) noexcept
{
    const float piX = pi * x;
    const float sinc = x == 0.0f ? 1.0f : std::sin (piX) / piX;

    const float lobeX = piOverLanczosA * x;
    // The window is sinc(x / 5) built from the precomputed pi / 5; at x = 0 both factors take
    // their limit 1, so the weight there is 1.
    const float window = inverseLanczosA * x == 0.0f ? 1.0f : std::sin (lobeX) / lobeX;

    return sinc * window;
}

LanczosWindow lanczosWindow (float position) noexcept
{
    const auto floorBin = static_cast<int64_t> (std::floor (position));
    // p = 2.3 gives floor 2, first max(2, 4) - 4 = 0 and end 7, so bins 0 to 6; p = 10.7 gives
    // bins 6 to 14 when the buffer is longer than 15.
    const int64_t first = std::max (floorBin, binsBelowCentre) - binsBelowCentre;
    const int64_t end = std::min (floorBin + binsFromCentreToEnd, static_cast<int64_t> (spectrumWorkBufferSize));

    const auto firstBin = static_cast<std::size_t> (first);
    // When end is not past first (a position at or beyond the buffer end, or p = -5 and below),
    // the window is empty.
    return { firstBin, end > first ? static_cast<std::size_t> (end) : firstBin };
}

std::size_t computeLanczosWeights (float position, float* weights) noexcept
{
    const auto window = lanczosWindow (position);
    std::size_t count = 0;
    for (auto bin = window.firstBin; bin < window.endBin; ++bin)
        weights[count++] = lanczosWeight (position - static_cast<float> (bin));
    return count;
}

float applyLanczosWeights (float position, const float* weights, std::size_t weightCount, const float* bins) noexcept
{
    const auto window = lanczosWindow (position);
    // Cached weights from an earlier frame can differ in count from this window, so only the
    // shorter of the two is summed.
    const auto count = std::min (window.length(), weightCount);

    float sum = 0.0f;
    for (std::size_t j = 0; j < count; ++j)
        sum += weights[j] * bins[window.firstBin + j];
    return sum;
}

void LanczosWeightCache::clear() noexcept
{
    weights.clear();
    starts.clear();
}

void LanczosWeightCache::append (const float* newWeights, std::size_t count)
{
    starts.push_back (static_cast<uint32_t> (weights.size()));
    weights.insert (weights.end(), newWeights, newWeights + count);
}

const float* LanczosWeightCache::entry (std::size_t index, std::size_t& count) const noexcept
{
    // Clamping reuses the last entry when this frame has more gap rows than the cache; the cache
    // must hold at least one entry.
    index = std::min (index, starts.size() - 1);
    const std::size_t begin = starts[index];
    const std::size_t end = index + 1 < starts.size() ? starts[index + 1] : weights.size();
    count = end - begin;
    return weights.data() + begin;
}

float LanczosChannelWeights::sumAt (std::size_t gapRowIndex, float position, const float* bins)
{
    // With cache chosen but nothing cached, the weights are computed fresh and, since the source
    // is not rebuild, not stored.
    if (source == LanczosWeightSource::cache && ! cache.empty())
    {
        std::size_t count = 0;
        const float* cached = cache.entry (gapRowIndex, count);
        return applyLanczosWeights (position, cached, count, bins);
    }

    float fresh[lanczosWindowLength];
    const std::size_t count = computeLanczosWeights (position, fresh);
    if (source == LanczosWeightSource::rebuild)
        cache.append (fresh, count);
    return applyLanczosWeights (position, fresh, count, bins);
}
} // namespace draxlin
