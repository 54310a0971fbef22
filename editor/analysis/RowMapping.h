#pragma once

#include "editor/analysis/ChannelSpectrum.h"
#include "editor/analysis/LanczosKernel.h"
#include "editor/analysis/RowGrid.h"

#include <optional>
#include <vector>

namespace draxlin
{
// Fractional bin positions of a gap row, interpolated between the peak bins of
// the rows with a bin above and below it.
struct GapRowPosition
{
    float left;
    float right;
};

// The positions of the first gap row of a grid as the mapping worker will find
// them (including the lowered lower end when both ends share a bin), or nothing
// when the grid has no gap row. The frame thread uses this to decide the weight
// caches before the workers start.
std::optional<GapRowPosition> firstGapRowPosition (const RowGrid& grid) noexcept;

// The bin spectra a mapping worker reads: two work buffers of magnitudes and
// the phases of both channels (used only when the outputs take phases).
struct RowMappingSpectra
{
    const float* leftMagnitudes;
    const float* rightMagnitudes;
    BinPhaseSource leftPhases = BinPhaseSource::silent();
    BinPhaseSource rightPhases = BinPhaseSource::silent();
    double sampleRate;
};

// One frame's bin spectra: as the display shows them, with the tilt, and the
// same magnitudes without it (no phases), on which the readouts find their
// peak: the zoom rows are mapped from these, and the zoom span is centred by
// them.
struct FrameSpectra
{
    RowMappingSpectra tilted;
    RowMappingSpectra untilted;
};

// Where a mapping worker writes, indexed by row (each at least grid.rows()
// entries). Phases are left out for the zoom rows. frequenciesHz is refilled
// with one frequency per row, in row order.
struct RowMappingOutputs
{
    float* leftMagnitudes;
    float* rightMagnitudes;
    float* leftPhases;
    float* rightPhases;
    std::vector<float>* frequenciesHz;
    // Rows above this one get no phases: from 2560 Hz up a row's position
    // depends on its levels alone, so the top rows' phases are never read.
    // Their phase entries are left as they are, like those of gap rows.
    int firstRowTakingPhases = 0;
};

// Body of a mapping worker: gives every row of the grid a magnitude per channel,
// the phases of both channels at the louder channel's peak bin (rows with a bin
// only; gap rows' phase entries are left as they are) and a frequency. Gap rows
// are evaluated with the Lanczos kernel at their interpolated positions, with
// weights as the frame's plan decided. The grid's first and last rows must have
// a bin (markFirstAndLastRows). May lower the grid's peak bins (see RowGrid).
void mapBinsOntoRows (RowGrid& grid,
                      const RowMappingSpectra& spectra,
                      LanczosChannelWeights& leftWeights,
                      LanczosChannelWeights& rightWeights,
                      const RowMappingOutputs& outputs);
} // namespace draxlin
