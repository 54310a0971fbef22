#include "editor/analysis/ChannelSpectrum.h"
#include "editor/analysis/ShortLivedWorkers.h"
#include "editor/analysis/SpectrumWorkBuffers.h"
#include "editor/frame/PluginEditor.h"

#include <algorithm>

// Steps 12 and 13 of a live frame: the two FFT workers, right channel first.
//
// The processor's snapshot belongs to the editor only while its ready flag is
// raised. A frame that finds the flag raised transforms the snapshot in place
// (while the audio runs) and copies the oscilloscope's part of it; a frame run
// because the audio stopped never touches the snapshot: its workers write the
// spectrum of silence (magnitudes and phases 0) into the editor's own bin
// buffers, exactly what the transform of a cleared snapshot would give.
//
// Phases are not tabulated here: the row mapping needs them at one bin per row,
// so it computes them on demand from the transform (or takes 0 for silence),
// which gives the same values as a full table at a fraction of the cost.

namespace
{
struct ChannelJob
{
    float* snapshot;              // the processor's FFT input, transformed in place
    float* magnitudes;
    float* phases;
    const float* scopeSources[2]; // the processor's oscilloscope buffers of this worker
    float* scopeCopies[2];        // and the editor's copies of them
};
} // namespace

draxlin::RowMappingSpectra DRAXLINAudioProcessorEditor::runSpectrumWorkers (const AnalysisFrameValues& frame)
{
    using Buffers = draxlin::SpectrumWorkBuffers;
    auto& bins = Buffers::binBuffers();

    // Read once: only this thread lowers the flag, and the audio thread leaves
    // the snapshot alone while it is raised.
    const bool snapshotInHand = audioProcessor.snapshotReady.load (std::memory_order_acquire);
    const bool transform = snapshotInHand && audioProcessor.audioActive.load();

    // Per sample rate and slope; the table's weights equal the per-bin formula.
    spectralTilt.prepare (frame.sampleRate, slopeWeightValue);
    const float* tilt = spectralTilt.weights();
    const float gain = frame.inputGainLinear;

    const ChannelJob right { audioProcessor.fftDataRight.data(), bins.R_absFreqSpectrum.data(), bins.R_PhaseSpectrum.data(),
                             { audioProcessor.scopeSnapshotRight.data(), audioProcessor.scopeSnapshotMid.data() },
                             { scopeSnapshotCopyRight.data(), scopeSnapshotCopyMid.data() } };
    const ChannelJob left { audioProcessor.fftDataLeft.data(), bins.L_absFreqSpectrum.data(), bins.L_PhaseSpectrum.data(),
                            { audioProcessor.scopeSnapshotLeft.data(), audioProcessor.scopeSnapshotSide.data() },
                            { scopeSnapshotCopyLeft.data(), scopeSnapshotCopySide.data() } };

    auto& fft = audioProcessor.forwardFFT;
    auto spectrumTask = [&fft, tilt, gain, snapshotInHand, transform] (const ChannelJob& job) {
        if (transform)
        {
            fft.performRealOnlyForwardTransform (job.snapshot, false);
            draxlin::computeChannelSpectrum (job.snapshot, tilt, gain, job.magnitudes, nullptr);
        }
        else
        {
            draxlin::writeSilentSpectrum (job.magnitudes, job.phases);
        }

        if (snapshotInHand)
            for (int i = 0; i < 2; ++i)
                std::copy_n (job.scopeSources[i], DRAXLINAudioProcessor::fifoSize, job.scopeCopies[i]);
    };

    draxlin::runOnShortLivedThreads ({ [&] { spectrumTask (right); }, [&] { spectrumTask (left); } }, workerThreadLauncher);

    // The transformed snapshot stays the editor's until the timer lowers the
    // flag after the frame, so the mapping may read its phases.
    using Phases = draxlin::BinPhaseSource;
    return { bins.L_absFreqSpectrum.data(), bins.R_absFreqSpectrum.data(),
             transform ? Phases::fromTransform (audioProcessor.fftDataLeft.data()) : Phases::silent(),
             transform ? Phases::fromTransform (audioProcessor.fftDataRight.data()) : Phases::silent(),
             frame.sampleRate };
}
