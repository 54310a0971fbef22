#pragma once

#include "editor/analysis/RowRecord.h"

#include <cstdint>
#include <vector>

namespace draxlin
{
// Below this the phase difference places a row fully; from twice this on only
// the level balance does; in between the phase's share fades out linearly.
constexpr float phaseRegionEndHz = 1280.0f;
constexpr float levelOnlyFromHz = 2560.0f;

// Phase difference of a row: (fmod(left + 540 - right, 360)) / 180 - 1, from
// -1 (included) to 1 (excluded) for phases of -180 to 180 degrees. 0 means in
// phase, +-1 opposite phase, 0.5 the left channel 90 degrees ahead.
float phaseDifference (float phaseLeftDegrees, float phaseRightDegrees) noexcept;

// Opposite phase within single-precision rounding: exactly negated channels
// give a difference a few units in the last place away from +-1.
constexpr float oppositePhaseTolerance = 1.0e-5f;
bool isOppositePhase (float phaseDiff) noexcept;

// (L - R) / (L + R); 0 when it is below 1e-4 in size or when L + R is 0.
float levelBalance (float left, float right) noexcept;

// Share of the phase difference in the position: 1 below 1280 Hz, fading
// linearly to 0 at 2560 Hz, 0 from there on.
float phaseWeight (float frequencyHz) noexcept;

struct StereoExtent
{
    float xStart;
    float xEnd;
};

// Horizontal extent of a row with a bin, from its magnitudes, phases (degrees)
// and frequency, over positions 0 to analysisWidth.
StereoExtent stereoExtent (float left, float right,
                           float phaseLeftDegrees, float phaseRightDegrees,
                           float frequencyHz, int analysisWidth) noexcept;

// Frequency of analysis row `row` of `rows`: 10^((logMax - logMin) * (1 - row / rows) + logMin).
float rowFrequencyHz (int row, int rows, float logMinFrequency, float logMaxFrequency) noexcept;

// rowFrequencyHz for every row, kept between frames while the row count and
// the range stay the same. Owned by one editor, used on the frame thread.
class RowFrequencyTable
{
public:
    // Returns true when the table was rebuilt.
    bool prepare (int rows, float logMinFrequency, float logMaxFrequency);
    const float* frequenciesHz() const noexcept { return table.data(); }

private:
    bool prepared = false;
    float preparedMin = 0.0f, preparedMax = 0.0f;
    std::vector<float> table;
};

// Number of rows at the top of a grid (rows 0 to the result - 1) whose
// frequency is levelOnlyFromHz or more: their positions use no phases.
int rowsPlacedByLevelAlone (const float* rowFrequenciesHz, int rows) noexcept;

// Everything the records of one frame are built from; every array has at
// least `rows` entries. Phases are read only for rows with a bin.
struct RowRecordInputs
{
    int rows;
    int analysisWidth;
    const int32_t* rowBinCounts;
    const float* leftMagnitudes;
    const float* rightMagnitudes;
    const float* leftPhases;
    const float* rightPhases;
    const float* rowFrequenciesHz; // RowFrequencyTable
};

// Replaces pixelRows with one record per row, row 0 first: frequency, bin flag
// and extent; the extents of rows without a bin are interpolated between the
// nearest rows with a bin above and below. Level and colour are left at 0 and
// transparent for applyRowLevelAndColor.
void buildRowRecords (const RowRecordInputs& inputs, std::vector<RowRecord>& pixelRows);

// The gap-row step of buildRowRecords on its own: extents of records without a
// bin, linearly between the nearest records with a bin. The first and the last
// record must have a bin.
void interpolateGapRowExtents (std::vector<RowRecord>& pixelRows) noexcept;
} // namespace draxlin
