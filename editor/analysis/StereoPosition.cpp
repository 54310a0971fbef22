/*
 * Places each analysis row of the stereo display across the analysis width: the level balance of
 * the row's two magnitudes and, below 2560 Hz, the phase difference of its two phases give an
 * extent from 0 to the width. buildRowRecords reads the row frequencies, magnitudes, phases and
 * bin counts, computes extents through stereoExtent for rows with a bin, then fills the other rows
 * through interpolateGapRowExtents.
 */
#include "editor/analysis/StereoPosition.h"

#include <algorithm>
#include <cmath>

namespace draxlin
{
namespace
{
constexpr float phaseWrapOffsetDegrees = 540.0f;  // 360 + 180: keeps fmod's argument positive and centres the result
constexpr float fullTurnDegrees = 360.0f;
constexpr float inverseHalfTurnDegrees = 0.0055555557f; // 1 / 180 in single precision
constexpr float balanceDeadZone = 0.0001f;
} // namespace

float phaseDifference (float phaseLeftDegrees, float phaseRightDegrees) noexcept
{
    // Example: left 90, right 0 gives fmod(630, 360) = 270, times 1/180 is 1.5, minus 1 is 0.5;
    // left 0, right 180 gives fmod(360, 360) = 0, so -1.
    return std::fmod (phaseLeftDegrees + phaseWrapOffsetDegrees - phaseRightDegrees, fullTurnDegrees)
               * inverseHalfTurnDegrees
           - 1.0f;
}

bool isOppositePhase (float phaseDiff) noexcept
{
    return std::abs (phaseDiff) >= 1.0f - oppositePhaseTolerance;
}

float levelBalance (float left, float right) noexcept
{
    const float sum = right + left;
    // Both zero or equal and opposite: no balance, and no division by zero.
    if (sum == 0.0f)
        return 0.0f;

    const float balance = (left - right) / sum;
    return std::abs (balance) < balanceDeadZone ? 0.0f : balance;
}

float phaseWeight (float frequencyHz) noexcept
{
    if (frequencyHz < phaseRegionEndHz)
        return 1.0f;
    if (frequencyHz < levelOnlyFromHz)
        return 2.0f - frequencyHz / phaseRegionEndHz;
    return 0.0f;
}

StereoExtent stereoExtent (float left, float right,
                           float phaseLeftDegrees, float phaseRightDegrees,
                           float frequencyHz, int analysisWidth) noexcept
{
    const auto width = static_cast<float> (analysisWidth);
    const auto centre = static_cast<float> (analysisWidth / 2); // integer half: an odd width centres on the pixel to the left
    const float halfWidth = width / 2.0f;

    const float phaseDiff = phaseDifference (phaseLeftDegrees, phaseRightDegrees);
    const float balance = levelBalance (left, right);
    const float weight = phaseWeight (frequencyHz);

    if (balance == 0.0f)
    {
        if (frequencyHz >= levelOnlyFromHz || phaseDiff == 0.0f)
            return { centre, centre };

        if (isOppositePhase (phaseDiff))
        {
            // Spans the whole width below 1280 Hz and shrinks toward the centre
            // as the phase's share fades out.
            if (frequencyHz < phaseRegionEndHz)
                return { 0.0f, width };
            // Example: width 200, centre 100, 1920 Hz gives start (1.5 - 1) * 100 = 50, so the
            // extent runs from 50 to 150.
            const float start = (frequencyHz / phaseRegionEndHz - 1.0f) * centre;
            return { start, width - start };
        }

        // Example: width 200 at full weight: phaseDiff 0.5 (left ahead) gives 100 * 0.5 = 50, left
        // of centre; -0.5 gives 150.
        const float x = halfWidth * (1.0f - weight * phaseDiff);
        return { x, x };
    }

    // With right 0 and left above 0 the balance is 1, and the row sits at the left edge; a balance
    // of -1 puts it at the right edge.
    if (balance >= 1.0f)
        return { 0.0f, 0.0f };
    if (balance <= -1.0f)
        return { width, width };

    // The quieter channel's ratio to the louder one sets the distance from the louder channel's
    // edge. Example: left 3, right 1, weight 0, width 200: (1 / 3) * 100 = 33.3; swapped, 200 -
    // 33.3 = 166.7.
    const float x = balance > 0.0f
                        ? (right / left) * halfWidth * (1.0f - weight * phaseDiff)
                        : width - (left / right) * halfWidth * (1.0f + weight * phaseDiff);
    return { x, x };
}

float rowFrequencyHz (int row, int rows, float logMinFrequency, float logMaxFrequency) noexcept
{
    // Row 0 gets 10^logMax; row `rows` would get 10^logMin, so the last row stays above it.
    // Example: 20 to 20480 Hz over 10 rows: row 5 gives about 640 Hz.
    return std::pow (10.0f, (logMaxFrequency - logMinFrequency) * (1.0f - static_cast<float> (row) / static_cast<float> (rows))
                                + logMinFrequency);
}

bool RowFrequencyTable::prepare (int rows, float logMinFrequency, float logMaxFrequency)
{
    if (rows < 0)
        rows = 0;

    // Exact float comparison: only the same row count and the identical range reuse the table.
    if (prepared && table.size() == static_cast<std::size_t> (rows)
        && preparedMin == logMinFrequency && preparedMax == logMaxFrequency)
        return false;

    table.resize (static_cast<std::size_t> (rows));
    for (int row = 0; row < rows; ++row)
        table[static_cast<std::size_t> (row)] = rowFrequencyHz (row, rows, logMinFrequency, logMaxFrequency);

    prepared = true;
    preparedMin = logMinFrequency;
    preparedMax = logMaxFrequency;
    return true;
}

int rowsPlacedByLevelAlone (const float* rowFrequenciesHz, int rows) noexcept
{
    // Row frequencies fall from row 0 down (for an inverted range they rise,
    // and no row is counted past the first one below the limit).
    int row = 0;
    while (row < rows && rowFrequenciesHz[row] >= levelOnlyFromHz)
        ++row;
    return row;
}

void buildRowRecords (const RowRecordInputs& inputs, std::vector<RowRecord>& pixelRows)
{
    pixelRows.clear();
    pixelRows.reserve (static_cast<std::size_t> (std::max (inputs.rows, 0)));

    bool anyGapRow = false;
    for (int row = 0; row < inputs.rows; ++row)
    {
        const auto r = static_cast<std::size_t> (row);
        RowRecord record;
        record.frequencyHz = inputs.rowFrequenciesHz[r];
        // A row whose bin count is 0 gets no extent here; the gap pass fills it.
        record.hasBin = inputs.rowBinCounts[r] != 0;

        if (record.hasBin)
        {
            const auto extent = stereoExtent (inputs.leftMagnitudes[r], inputs.rightMagnitudes[r],
                                              inputs.leftPhases[r], inputs.rightPhases[r],
                                              record.frequencyHz, inputs.analysisWidth);
            record.xStart = extent.xStart;
            record.xEnd = extent.xEnd;
        }
        else
        {
            anyGapRow = true;
        }
        pixelRows.push_back (record);
    }

    if (anyGapRow)
        interpolateGapRowExtents (pixelRows);
}

void interpolateGapRowExtents (std::vector<RowRecord>& pixelRows) noexcept
{
    const int rows = static_cast<int> (pixelRows.size());
    int previous = -1; // nearest record above with a bin
    int next = -1;     // nearest record below with a bin, for the current run

    for (int row = 0; row < rows; ++row)
    {
        auto& record = pixelRows[static_cast<std::size_t> (row)];
        if (record.hasBin)
        {
            previous = row;
            continue;
        }

        // The next row with a bin serves every gap row of one run; a new search starts only once
        // the row has passed it, or on the first gap row, when next is -1.
        if (next <= row)
        {
            next = -1;
            for (int candidate = row + 1; candidate < rows; ++candidate)
                if (pixelRows[static_cast<std::size_t> (candidate)].hasBin)
                {
                    next = candidate;
                    break;
                }
        }

        // The first and the last row always have a bin; without one on a side
        // the row takes the other side's extent rather than reading outside.
        const int upper = previous >= 0 ? previous : next;
        const int lower = next >= 0 ? next : previous;
        // No record has a bin: extents stay as they are.
        if (upper < 0)
            continue;

        const auto& above = pixelRows[static_cast<std::size_t> (upper)];
        const auto& below = pixelRows[static_cast<std::size_t> (lower)];
        // Example: bins at rows 4 and 8, row 6 gives t = 0.5, the mean of both extents; with one
        // side missing, upper equals lower and t = 0 copies that record.
        const float t = lower == upper ? 0.0f
                                       : static_cast<float> (row - upper) / static_cast<float> (lower - upper);
        record.xStart = below.xStart * t + above.xStart * (1.0f - t);
        record.xEnd = below.xEnd * t + above.xEnd * (1.0f - t);
    }
}
} // namespace draxlin
