#include "editor/analysis/RowMapping.h"

#include "editor/analysis/AnalysisConstants.h"

namespace draxlin
{
namespace
{
// Stored for a gap row whose interpolation came out 0 or negative, so that its
// level stays finite and its stereo balance defined.
constexpr float gapRowMagnitudeFloor = 0.001f;

// Nearest row below `row` that has a bin, or the last row when none has.
int nextRowWithBin (const RowGrid& grid, int row) noexcept
{
    const int rows = grid.rows();
    for (int candidate = row + 1; candidate < rows; ++candidate)
        if (! grid.isGapRow (candidate))
            return candidate;
    return rows - 1;
}

// Nearest row above `row` that has a bin, not searching row 0: a run of gap rows
// that begins at row 1 takes row 1's own peak bins as its upper end.
int previousRowWithBin (const RowGrid& grid, int row) noexcept
{
    for (int candidate = row - 1; candidate >= 1; --candidate)
        if (! grid.isGapRow (candidate))
            return candidate;
    return 1;
}

// Two ends of a run of gap rows on one bin would interpolate nothing; the lower
// end moves one bin down, and stays there for the rest of the frame. (Peak bins
// of a grid are at least 1, so this never goes below bin 0; the guard keeps a
// hand-made grid from wrapping round.)
std::size_t lowerEndBin (std::size_t upperEnd, std::size_t lowerEnd) noexcept
{
    return upperEnd == lowerEnd && upperEnd > 0 ? upperEnd - 1 : lowerEnd;
}

float interpolateBinPosition (std::size_t upperEnd, std::size_t lowerEnd, float t) noexcept
{
    return static_cast<float> (upperEnd) * (1.0f - t) + static_cast<float> (lowerEnd) * t;
}

float gapRowFraction (int row, int previous, int next) noexcept
{
    return static_cast<float> (row - previous) / static_cast<float> (next - previous);
}
} // namespace

std::optional<GapRowPosition> firstGapRowPosition (const RowGrid& grid) noexcept
{
    const int rows = grid.rows();
    for (int row = 0; row < rows; ++row)
    {
        if (! grid.isGapRow (row))
            continue;

        const int previous = previousRowWithBin (grid, row);
        const int next = nextRowWithBin (grid, row);
        const auto p = static_cast<std::size_t> (previous);
        const auto n = static_cast<std::size_t> (next);
        const float t = gapRowFraction (row, previous, next);

        // The rows above the first gap row all have a bin and change no peak
        // bin, so these are the ends the worker will see.
        return GapRowPosition {
            interpolateBinPosition (grid.rowPeakBinLeft[p], lowerEndBin (grid.rowPeakBinLeft[p], grid.rowPeakBinLeft[n]), t),
            interpolateBinPosition (grid.rowPeakBinRight[p], lowerEndBin (grid.rowPeakBinRight[p], grid.rowPeakBinRight[n]), t)
        };
    }
    return std::nullopt;
}

void mapBinsOntoRows (RowGrid& grid,
                      const RowMappingSpectra& spectra,
                      LanczosChannelWeights& leftWeights,
                      LanczosChannelWeights& rightWeights,
                      const RowMappingOutputs& outputs)
{
    const int rows = grid.rows();
    auto& frequencies = *outputs.frequenciesHz;
    frequencies.clear();
    frequencies.reserve (static_cast<std::size_t> (rows));

    const bool writePhases = outputs.leftPhases != nullptr && outputs.rightPhases != nullptr;
    int previousWithBin = 0;  // last row >= 1 that had a bin; 0: none yet
    int nextWithBin = -1;     // lower end of the current run of gap rows
    std::size_t gapRowIndex = 0;

    for (int row = 0; row < rows; ++row)
    {
        const auto r = static_cast<std::size_t> (row);

        if (! grid.isGapRow (row))
        {
            const std::size_t peakLeft = grid.rowPeakBinLeft[r];
            const std::size_t peakRight = grid.rowPeakBinRight[r];
            const float left = readBin (spectra.leftMagnitudes, peakLeft);
            const float right = readBin (spectra.rightMagnitudes, peakRight);
            outputs.leftMagnitudes[r] = left;
            outputs.rightMagnitudes[r] = right;

            // Both phases at one bin, the louder channel's, so the row's phase
            // difference compares like with like.
            const std::size_t louderBin = left > right ? peakLeft : peakRight;
            if (writePhases && row >= outputs.firstRowTakingPhases)
            {
                outputs.leftPhases[r] = spectra.leftPhases.at (louderBin);
                outputs.rightPhases[r] = spectra.rightPhases.at (louderBin);
            }
            frequencies.push_back (binFrequencyHz (static_cast<double> (louderBin), spectra.sampleRate));

            if (row >= 1)
                previousWithBin = row;
            continue;
        }

        const int previous = previousWithBin >= 1 ? previousWithBin : 1;
        if (nextWithBin <= row)
            nextWithBin = nextRowWithBin (grid, row);

        const auto p = static_cast<std::size_t> (previous);
        const auto n = static_cast<std::size_t> (nextWithBin);
        grid.rowPeakBinLeft[n] = lowerEndBin (grid.rowPeakBinLeft[p], grid.rowPeakBinLeft[n]);
        grid.rowPeakBinRight[n] = lowerEndBin (grid.rowPeakBinRight[p], grid.rowPeakBinRight[n]);

        const float t = gapRowFraction (row, previous, nextWithBin);
        const float positionLeft = interpolateBinPosition (grid.rowPeakBinLeft[p], grid.rowPeakBinLeft[n], t);
        const float positionRight = interpolateBinPosition (grid.rowPeakBinRight[p], grid.rowPeakBinRight[n], t);

        float left = leftWeights.sumAt (gapRowIndex, positionLeft, spectra.leftMagnitudes);
        float right = rightWeights.sumAt (gapRowIndex, positionRight, spectra.rightMagnitudes);
        if (left <= 0.0f)
            left = gapRowMagnitudeFloor;
        if (right <= 0.0f)
            right = gapRowMagnitudeFloor;
        outputs.leftMagnitudes[r] = left;
        outputs.rightMagnitudes[r] = right;

        const float louderPosition = left > right ? positionLeft : positionRight;
        frequencies.push_back (binFrequencyHz (static_cast<double> (louderPosition), spectra.sampleRate));
        ++gapRowIndex;
    }
}
} // namespace draxlin
