/*
 * Creates the process-wide work buffers on first use, each held by a function-local static
 * unique_ptr that is never reset, so every call returns the same heap object. The row buffers are
 * built from the bin buffers.
 */
#include "editor/analysis/SpectrumWorkBuffers.h"

#include <memory>

namespace draxlin
{
SpectrumWorkBuffers::BinBuffers& SpectrumWorkBuffers::binBuffers()
{
    // Function-local static: initialised exactly once even if two threads get
    // here together; 512 KiB, so on the heap.
    static const auto buffers = std::make_unique<BinBuffers>();
    return *buffers;
}

SpectrumWorkBuffers::TransformBuffers& SpectrumWorkBuffers::transformBuffers()
{
    // make_unique value-initialises the struct, so both arrays start as zeros.
    static const auto buffers = std::make_unique<TransformBuffers>();
    return *buffers;
}

SpectrumWorkBuffers::RowBuffers& SpectrumWorkBuffers::rowBuffers()
{
    static const auto buffers = [] {
        // Creates the bin buffers first if no call has yet done so, so the copies below read
        // existing data.
        const auto& bins = binBuffers();
        auto rows = std::make_unique<RowBuffers>();
        rows->interpolated_L_absFreqSpectrum = bins.L_absFreqSpectrum;
        rows->interpolated_R_absFreqSpectrum = bins.R_absFreqSpectrum;
        rows->interpolated_L_PhaseSpectrum = bins.L_PhaseSpectrum;
        rows->interpolated_R_PhaseSpectrum = bins.R_PhaseSpectrum;
        rows->interpolated_L_absFreqSpectrum_Zoom = bins.L_absFreqSpectrum;
        rows->interpolated_R_absFreqSpectrum_Zoom = bins.R_absFreqSpectrum;
        return rows;
    }();
    return *buffers;
}
} // namespace draxlin
