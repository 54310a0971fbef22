#pragma once

#include "editor/analysis/AnalysisConstants.h"

#include <array>

namespace draxlin
{
// The analysis frame's twelve spectrum work buffers of 32768 floats. They exist
// once per process: created on first use, never resized, shared by every
// editor, alive until the process ends. Every live frame fills and consumes
// them within one call on the message thread, and every editor's frames run on
// that one thread, so no two frames use them at once. Creation is thread-safe.
class SpectrumWorkBuffers
{
public:
    using Buffer = std::array<float, spectrumWorkBufferSize>;

    // Indexed by FFT bin; bins 0 to 8192 are written by the spectrum step,
    // the other entries stay 0.
    struct BinBuffers
    {
        Buffer R_absFreqSpectrum;
        Buffer R_PhaseSpectrum;
        Buffer L_absFreqSpectrum;
        Buffer L_PhaseSpectrum;
        // The same magnitudes without the display's tilt, for the readouts'
        // peak search: where a bin is wide against a low tone, the tilt across
        // the tone's bins would pull the peak upward.
        Buffer R_untiltedAbsFreqSpectrum;
        Buffer L_untiltedAbsFreqSpectrum;
    };

    // Indexed by analysis row (or zoom row). The zoom rows carry no tilt: they
    // only refine the readouts' frequency.
    struct RowBuffers
    {
        Buffer interpolated_L_absFreqSpectrum;
        Buffer interpolated_R_absFreqSpectrum;
        Buffer interpolated_L_PhaseSpectrum;
        Buffer interpolated_R_PhaseSpectrum;
        Buffer interpolated_L_absFreqSpectrum_Zoom;
        Buffer interpolated_R_absFreqSpectrum_Zoom;
    };

    // The in-place transforms' room: each frame copies the processor's windowed
    // samples into the lower half and clears the upper half, which the previous
    // transform wrote, so every transform sees the snapshot followed by zeros.
    // The processor hands over only the samples, never the empty half.
    struct TransformBuffers
    {
        Buffer left;
        Buffer right;
    };

    // Created as zeros on the first call, before the first FFT step.
    static BinBuffers& binBuffers();
    static TransformBuffers& transformBuffers();

    // Created on the first call, before the first mapping step, as copies of
    // the bin buffers as they then stand (each row buffer of its channel's
    // magnitudes or phases), so rows a frame does not write hold defined data.
    static RowBuffers& rowBuffers();

    SpectrumWorkBuffers() = delete;
};
} // namespace draxlin
