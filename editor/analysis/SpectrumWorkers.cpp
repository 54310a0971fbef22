#include "editor/analysis/ChannelSpectrum.h"
#include "editor/analysis/ScopePaths.h"
#include "editor/analysis/SpectrumWorkBuffers.h"
#include "editor/analysis/WorkerPool.h"
#include "editor/frame/PluginEditor.h"

#include <algorithm>

// Steps 12 and 13 of a live frame: the two FFT workers, right channel first.
//
// The processor's snapshot belongs to the editor only while its ready flag is
// raised. A frame that finds the flag raised transforms the snapshot (while the
// audio runs) in the editor's own transform buffers and copies the
// oscilloscope's part of it; a frame run because the audio stopped never
// touches the snapshot: its workers write the
// spectrum of silence (magnitudes and phases 0) into the editor's own bin
// buffers, exactly what the transform of a cleared snapshot would give.
//
// Phases are not tabulated here: the row mapping needs them at one bin per row,
// so it computes them on demand from the transform (or takes 0 for silence),
// which gives the same values as a full table at a fraction of the cost.

namespace
{
// One FFT worker's share: a channel's transform and magnitudes, and the
// oscilloscope's copy of one raw channel with the mid or side signal derived
// from both (the processor hands over only the raw pair).
struct ChannelJob
{
    const float* snapshot;        // the processor's windowed samples, fifoSize of them
    float* transform;             // the editor's room for the in-place transform
    float* magnitudes;
    float* untiltedMagnitudes;
    float* phases;
    const float* scopeSource;     // the processor's raw channel of this worker
    float* scopeCopy;             // and the editor's copy of it
    float* scopeDerivedCopy;      // mid (right worker) or side (left worker)
    float derivedSign;            // +1: (left + right) / 2; -1: (left - right) / 2
};

// Single-thread cost of one channel's transform and magnitudes (BM_Fft16384 plus
// the magnitude pass on the development machine); tells the pool how much work
// the step is.
constexpr double channelSpectrumMicroseconds = 42.0;
} // namespace

draxlin::FrameSpectra DRAXLINAudioProcessorEditor::runSpectrumWorkers (const AnalysisFrameValues& frame)
{
    using Buffers = draxlin::SpectrumWorkBuffers;
    auto& bins = Buffers::binBuffers();
    auto& transforms = Buffers::transformBuffers();

    // Read once: only this thread finishes a frame, and the audio thread leaves
    // the snapshot alone until it does.
    const bool snapshotInHand = audioProcessor.analysisRing.windowHandedOver();
    const bool transform = snapshotInHand && audioProcessor.audioActive.load();

    // Per sample rate and slope; the table's weights equal the per-bin formula.
    spectralTilt.prepare (frame.sampleRate, slopeWeightValue);
    const float* tilt = spectralTilt.weights();
    const float gain = frame.inputGainLinear;

    const float* rawLeft = audioProcessor.scopeSnapshotLeft.data();
    const float* rawRight = audioProcessor.scopeSnapshotRight.data();
    const ChannelJob right { audioProcessor.fftDataRight.data(), transforms.right.data(),
                             bins.R_absFreqSpectrum.data(), bins.R_untiltedAbsFreqSpectrum.data(), bins.R_PhaseSpectrum.data(),
                             rawRight, scopeSnapshotCopyRight.data(), scopeSnapshotCopyMid.data(), 1.0f };
    const ChannelJob left { audioProcessor.fftDataLeft.data(), transforms.left.data(),
                            bins.L_absFreqSpectrum.data(), bins.L_untiltedAbsFreqSpectrum.data(), bins.L_PhaseSpectrum.data(),
                            rawLeft, scopeSnapshotCopyLeft.data(), scopeSnapshotCopySide.data(), -1.0f };

    auto& fft = audioProcessor.forwardFFT;
    auto spectrumTask = [&fft, tilt, gain, snapshotInHand, transform, rawLeft, rawRight] (const ChannelJob& job) {
        if (transform)
        {
            constexpr auto samples = static_cast<std::size_t> (DRAXLINAudioProcessor::fifoSize);
            std::copy_n (job.snapshot, samples, job.transform);
            std::fill (job.transform + samples, job.transform + draxlin::spectrumWorkBufferSize, 0.0f);
            fft.performRealOnlyForwardTransform (job.transform, false);
            draxlin::computeChannelSpectrum (job.transform, tilt, gain, job.magnitudes, nullptr, job.untiltedMagnitudes);
        }
        else
        {
            draxlin::writeSilentSpectrum (job.magnitudes, job.phases, job.untiltedMagnitudes);
        }

        if (snapshotInHand)
        {
            std::copy_n (job.scopeSource, DRAXLINAudioProcessor::fifoSize, job.scopeCopy);
            draxlin::deriveMidOrSide (rawLeft, rawRight, job.derivedSign, DRAXLINAudioProcessor::fifoSize,
                                      job.scopeDerivedCopy);
        }
    };

    draxlin::runOnWorkerPool ({ [&] { spectrumTask (right); }, [&] { spectrumTask (left); } }, *workerPool,
                              transform ? 2.0 * channelSpectrumMicroseconds : 0.0);

    // The transforms stay in the editor's own buffers, so the mapping may read
    // their phases whatever the audio thread does meanwhile.
    using Phases = draxlin::BinPhaseSource;
    return { { bins.L_absFreqSpectrum.data(), bins.R_absFreqSpectrum.data(),
               transform ? Phases::fromTransform (transforms.left.data()) : Phases::silent(),
               transform ? Phases::fromTransform (transforms.right.data()) : Phases::silent(),
               frame.sampleRate },
             { bins.L_untiltedAbsFreqSpectrum.data(), bins.R_untiltedAbsFreqSpectrum.data(),
               Phases::silent(), Phases::silent(), frame.sampleRate } };
}
