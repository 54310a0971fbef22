#pragma once

#include "editor/analysis/ScopeWorkers.h"

#include <array>
#include <vector>

// The oscilloscope's software trigger: the start offset whose 128-point picture
// of the trigger trace correlates best with the previous frame's picture, so the
// trace stands still from frame to frame.

namespace draxlin
{

constexpr int scopeSourceLength = 16384;  // samples in each oscilloscope snapshot
constexpr int scopePicturePoints = 128;   // points in a trigger picture
constexpr int scopeMaxCandidates = 1024;  // start offsets tried per frame
// Scoring one candidate on one thread (BM_ScopeScoring: 1024 candidates in about
// 21-26 us on the development machine); tells the pool how much work a search is.
constexpr double scopeScoringMicrosecondsPerCandidate = 0.025;

/** The number of start offsets tried for window length n: min(1024, 16385 - n), at least 0. */
int scopeCandidateCount (int windowLength) noexcept;

/** The picture of the source from offset j: 128 samples spread over the window of n
    samples, source[j + trunc(k * (n - 1) / 127 + 0.5)] for k = 0 to 127, 0 beyond the
    source. Replaces the contents of out. */
void takeScopePicture (const float* source, int windowLength, int offset, std::vector<float>& out);

/** Scores candidate offsets against a reference picture by Pearson correlation. What does
    not change between candidates (the picture's sample positions, the reference's sums
    and spread) is computed once in the constructor; each score is then one pass of three
    running sums over the candidate's picture, in single precision and ascending order. */
class ScopeCorrelator
{
public:
    ScopeCorrelator (const std::vector<float>& referencePicture, int windowLength);

    /** The score of the picture from this offset: in -1 to 1; 0 when either picture is flat
        or the reference is not a 128-point picture; NaN when rounding makes the spread
        negative (such a candidate is never chosen). */
    float score (const float* source, int offset) const noexcept;

    /** Scores the offsets first to end - 1 into scores[0 ...]. Neighbouring offsets are
        scored side by side in blocks, each with its own running sums in ascending order.
        Every score, however the offsets are split into ranges, comes from this one
        computation, so the choice cannot depend on the number of workers. */
    void scoreRange (const float* source, int first, int end, float* scores) const noexcept;

private:
    static constexpr int blockLanes = 8; // offsets scored together

    struct BlockSums
    {
        std::array<float, blockLanes> x {}, xx {}, xy {};
    };

    void accumulateBlock (const float* samples, BlockSums& sums) const noexcept;
    float scoreFromSums (float sumX, float sumXX, float sumXY) const noexcept;

    std::array<int, scopePicturePoints> pictureIndices {};
    std::array<float, scopePicturePoints> reference {};
    bool referenceValid = false;
    float sumY = 0.0f;
    float spreadY = 0.0f; // N * Syy - Sy^2
};

/** The best start offset for the trigger source: the candidates are scored in workerCount
    ranges handed to workers, then chosen in ascending order, so the smallest offset wins
    equal scores and the result is the same for any worker count. A flat source gives 0. */
int chooseScopeOffset (const float* triggerSource, int windowLength, const std::vector<float>& referencePicture,
                       int workerCount, TaskRunner& workers);

} // namespace draxlin
