/*
 * Finds the oscilloscope's trigger offset. ScopeCorrelator summarises the previous frame's
 * reference picture once, and scoreRange scores each candidate start offset by Pearson correlation
 * of its 128-point picture against that reference. runScopeWorkers splits the scoring into ranges,
 * and chooseScopeOffset picks the best score on the calling thread. takeScopePicture and the
 * scoring read the same positions from computePictureIndices, so a reference and a candidate of
 * equal window length line up point for point.
 */
#include "editor/analysis/ScopeTrigger.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace draxlin
{

namespace
{
constexpr float pictureStepFactor = 0.007874016f; // 1 / 127: spreads 128 points over the window
constexpr auto pointCount = static_cast<float> (scopePicturePoints);

// Point k sits at k * (n - 1) / 127, rounded, so point 0 is the offset itself and point 127 lands
// near n - 1. For n = 8192 the step is about 64.5, and point 1 sits at 64. Window lengths 0 and 1
// put every point at 0.
std::array<int, scopePicturePoints> computePictureIndices (int windowLength) noexcept
{
    std::array<int, scopePicturePoints> indices {};
    // At least one sample, so that the positions never run backwards from the offset.
    const auto step = static_cast<float> (std::max (1, windowLength) - 1) * pictureStepFactor;

    for (int k = 0; k < scopePicturePoints; ++k)
        indices[static_cast<std::size_t> (k)] = static_cast<int> (static_cast<float> (k) * step + 0.5f);

    return indices;
}
} // namespace

int scopeCandidateCount (int windowLength) noexcept
{
    // For n = 8192 the window fits at 8193 offsets, which is capped to 1024. n = 16384 leaves only
    // offset 0, and any n above 16385 gives no candidate.
    return std::max (0, std::min (scopeMaxCandidates, scopeSourceLength + 1 - windowLength));
}

void takeScopePicture (const float* source, int windowLength, int offset, std::vector<float>& out)
{
    const auto indices = computePictureIndices (windowLength);
    out.assign (static_cast<std::size_t> (scopePicturePoints), 0.0f);

    for (std::size_t k = 0; k < indices.size(); ++k)
    {
        const auto index = offset + indices[k];
        if (index >= 0 && index < scopeSourceLength)
            out[k] = source[index];
    }
}

ScopeCorrelator::ScopeCorrelator (const std::vector<float>& referencePicture, int windowLength)
    : pictureIndices (computePictureIndices (windowLength)),
      referenceValid (referencePicture.size() == static_cast<std::size_t> (scopePicturePoints))
{
    if (! referenceValid)
        return;

    // These sums depend only on the reference, so they are computed once rather than per
    // candidate. A reference of the wrong size leaves referenceValid false, and every score is
    // then 0.
    float sumYY = 0.0f;
    for (std::size_t k = 0; k < reference.size(); ++k)
    {
        const auto y = referencePicture[k];
        reference[k] = y;
        sumY += y;
        sumYY += y * y;
    }

    spreadY = pointCount * sumYY - sumY * sumY;
}

float ScopeCorrelator::score (const float* source, int offset) const noexcept
{
    float result = 0.0f;
    scoreRange (source, offset, offset + 1, &result);
    return result;
}

void ScopeCorrelator::scoreRange (const float* source, int first, int end, float* scores) const noexcept
{
    if (! referenceValid)
    {
        std::fill (scores, scores + std::max (0, end - first), 0.0f);
        return;
    }

    std::vector<float> padded; // only for offsets whose block would read outside the snapshot

    for (int j = first; j < end; j += blockLanes)
    {
        // The positions rise with k, so the last one tells whether the block stays inside the snapshot.
        const float* samples = source + j;
        if (j < 0 || j + blockLanes - 1 + pictureIndices.back() >= scopeSourceLength)
        {
            // The copy starts at offset j and covers its highest read position plus eight lanes,
            // with zeros for samples before 0 or past the snapshot's end, so the loads below stay
            // inside the buffer.
            padded.assign (static_cast<std::size_t> (pictureIndices.back() + blockLanes), 0.0f);
            for (std::size_t i = 0; i < padded.size(); ++i)
            {
                const auto index = j + static_cast<int> (i);
                if (index >= 0 && index < scopeSourceLength)
                    padded[i] = source[index];
            }
            samples = padded.data();
        }

        BlockSums sums;
        accumulateBlock (samples, sums);

        // The final block may hold fewer than eight wanted offsets; the spare lanes are still
        // summed but then dropped. Lanes never share sums, so a score is the same wherever the
        // block boundaries fall.
        const auto count = std::min (blockLanes, end - j);
        for (int lane = 0; lane < count; ++lane)
        {
            const auto l = static_cast<std::size_t> (lane);
            scores[j - first + lane] = scoreFromSums (sums.x[l], sums.xx[l], sums.xy[l]);
        }
    }
}

void ScopeCorrelator::accumulateBlock (const float* samples, BlockSums& sums) const noexcept
{
#if defined(__GNUC__) || defined(__clang__)
    // Two four-lane vectors per block; each lane adds its own terms in ascending k.
    using Float4 = float __attribute__ ((vector_size (16)));
    // memcpy loads four consecutive floats at any alignment; with two loads per point, lane i
    // accumulates the picture of offset j + i.
    const auto load = [] (const float* p)
    {
        Float4 v;
        std::memcpy (&v, p, sizeof (v));
        return v;
    };

    Float4 x0 {}, x1 {}, xx0 {}, xx1 {}, xy0 {}, xy1 {};
    for (std::size_t k = 0; k < pictureIndices.size(); ++k)
    {
        const auto* at = samples + pictureIndices[k];
        const auto r = reference[k];
        const Float4 y { r, r, r, r };
        const auto a = load (at);
        const auto b = load (at + 4);
        x0 += a;
        x1 += b;
        xx0 += a * a;
        xx1 += b * b;
        xy0 += a * y;
        xy1 += b * y;
    }

    std::memcpy (sums.x.data(), &x0, sizeof (x0));
    std::memcpy (sums.x.data() + 4, &x1, sizeof (x1));
    std::memcpy (sums.xx.data(), &xx0, sizeof (xx0));
    std::memcpy (sums.xx.data() + 4, &xx1, sizeof (xx1));
    std::memcpy (sums.xy.data(), &xy0, sizeof (xy0));
    std::memcpy (sums.xy.data() + 4, &xy1, sizeof (xy1));
#else
    for (std::size_t k = 0; k < pictureIndices.size(); ++k)
    {
        const auto* at = samples + pictureIndices[k];
        const auto y = reference[k];
        for (std::size_t lane = 0; lane < sums.x.size(); ++lane)
        {
            sums.x[lane] += at[lane];
            sums.xx[lane] += at[lane] * at[lane];
            sums.xy[lane] += at[lane] * y;
        }
    }
#endif
}

float ScopeCorrelator::scoreFromSums (float sumX, float sumXX, float sumXY) const noexcept
{
    // A product below the smallest normal float, such as that of a flat candidate, counts as zero
    // spread and scores 0 instead of dividing by a tiny root.
    const auto product = (pointCount * sumXX - sumX * sumX) * spreadY;
    const auto denominator = std::abs (product) < std::numeric_limits<float>::min() ? 0.0f
                                                                                     : std::sqrt (product);
    if (denominator == 0.0f)
        return 0.0f;

    return (pointCount * sumXY - sumX * sumY) / denominator;
}

int chooseScopeOffset (const float* triggerSource, int windowLength, const std::vector<float>& referencePicture,
                       int workerCount, TaskRunner& workers)
{
    const auto candidates = scopeCandidateCount (windowLength);
    if (candidates == 0)
        return 0;

    const ScopeCorrelator correlator (referencePicture, windowLength);
    std::vector<float> scores (static_cast<std::size_t> (candidates));

    // Each range writes only its own slice of scores, so no lock is needed. With 1024 candidates,
    // the pool is told to expect 1024 * 0.025 = 25.6 microseconds of work.
    runScopeWorkers (workerCount, candidates,
                     [&] (int first, int end)
                     {
                         correlator.scoreRange (triggerSource, first, end, scores.data() + first);
                     },
                     workers, static_cast<double> (candidates) * scopeScoringMicrosecondsPerCandidate);

    // In ascending order on this thread: equal scores keep the smaller offset, and NaN never wins.
    int bestOffset = 0;
    // A candidate must score above -1 to win, so when none does, offset 0 is returned. A flat
    // source scores 0 everywhere, and offset 0 keeps the lead over later equal scores.
    float best = -1.0f;
    for (int j = 0; j < candidates; ++j)
    {
        const auto candidateScore = scores[static_cast<std::size_t> (j)];
        if (candidateScore > best)
        {
            best = candidateScore;
            bestOffset = j;
        }
    }

    return bestOffset;
}

} // namespace draxlin
