/*
 * Runs two channels of samples through the same chain a live frame uses, in this order: Nuttall
 * window and JUCE real FFT, per-bin magnitudes with gain and spectral tilt, row grid and peak
 * bins, Lanczos-weighted mapping of bins onto rows, row records, and each row's level and colour.
 * Every stage writes into the PipelineResult vectors that the next stage reads. sine, noise and
 * scaled build the input signals for the tests.
 */
#include "AnalysisTestPipeline.h"

#include "editor/analysis/AnalysisConstants.h"
#include "editor/analysis/ChannelSpectrum.h"
#include "editor/analysis/RowMapping.h"
#include "editor/analysis/RowMappingCaches.h"
#include "editor/analysis/SpectralTilt.h"
#include "editor/analysis/StereoPosition.h"
#include "processor/AnalysisWindow.h"

#include <juce_dsp/juce_dsp.h>

#include <random>

namespace draxlin::test
{
// The two colours are 255,0,255 and 255,0,0. The linear floor is 2^-8.5 (about 0.00276). The dB
// floor is worked from it: 20·log10(2·0.00276) = -45.15, minus 6 gives -51.15, and truncating
// toward zero gives -51, which the colour test asserts.
RowColorSettings defaultColorSettings()
{
    RowColorSettings settings {};
    settings.colorOneRgb = { 255, 0, 255 };
    settings.colorTwoRgb = { 255, 0, 0 };
    settings.dynamicRangeLinear = static_cast<float> (std::pow (2.0, -8.5));
    settings.dynamicRangeDb = std::trunc (20.0f * std::log10 (2.0f * settings.dynamicRangeLinear) - 6.0f);
    settings.brightnessFloorValue = 0.5f;
    return settings;
}

namespace
{
// Only the first window.size() samples are windowed into a zeroed buffer of the work-buffer size,
// so samples must be at least that long. JUCE's real-only transform works in place and needs room
// beyond the input for its complex output. Passing false asks it to fill in the negative
// frequencies too.
std::vector<float> transform (const std::vector<float>& samples, juce::dsp::FFT& fft, const std::vector<float>& window)
{
    std::vector<float> buffer (spectrumWorkBufferSize, 0.0f);
    for (std::size_t i = 0; i < window.size(); ++i)
        buffer[i] = samples[i] * window[i];
    fft.performRealOnlyForwardTransform (buffer.data(), false);
    return buffer;
}
} // namespace

PipelineResult analyse (const std::vector<float>& left, const std::vector<float>& right, const PipelineSettings& settings)
{
    juce::dsp::FFT fft (analysisFftOrder);
    const auto window = makeNuttallWindow (analysisFftSize);
    const auto transformedLeft = transform (left, fft, window);
    const auto transformedRight = transform (right, fft, window);

    // The tilt table must be prepared before the spectrum is computed, because its weights are
    // read per bin.
    PipelineResult result;
    SpectralTiltTable tilt;
    tilt.prepare (settings.sampleRate, settings.slopeDbPerOctave);
    const float gain = inputGainLinearFromDb (settings.inputGainDb);
    result.binMagnitudesLeft.assign (spectrumWorkBufferSize, 0.0f);
    result.binMagnitudesRight.assign (spectrumWorkBufferSize, 0.0f);
    computeChannelSpectrum (transformedLeft.data(), tilt.weights(), gain, result.binMagnitudesLeft.data(), nullptr);
    computeChannelSpectrum (transformedRight.data(), tilt.weights(), gain, result.binMagnitudesRight.data(), nullptr);

    RowGridLayout layout;
    // The layout must be prepared before peak bins are found. The first and last rows must be
    // marked before firstGapRowPosition reads the grid to choose the cache plan.
    layout.prepare (settings.rows, settings.logMinFrequency, settings.logMaxFrequency, settings.sampleRate);
    findRowPeakBins (layout, result.binMagnitudesLeft.data(), result.binMagnitudesRight.data(), result.grid);
    markFirstAndLastRows (result.grid);

    MainLanczosCaches caches;
    const auto plan = caches.decide (firstGapRowPosition (result.grid),
                                     { settings.logMinFrequency, settings.logMaxFrequency, 714, 595, 90, false, settings.sampleRate });

    // The four row vectors are sized here before the mapping writes them through raw pointers.
    const auto rows = static_cast<std::size_t> (settings.rows);
    result.rowMagnitudesLeft.assign (rows, 0.0f);
    result.rowMagnitudesRight.assign (rows, 0.0f);
    result.rowPhasesLeft.assign (rows, 0.0f);
    result.rowPhasesRight.assign (rows, 0.0f);

    // Phases are read straight from the transformed buffers, which must stay alive until the
    // mapping below has run.
    RowMappingSpectra spectra { result.binMagnitudesLeft.data(), result.binMagnitudesRight.data(),
                                BinPhaseSource::fromTransform (transformedLeft.data()),
                                BinPhaseSource::fromTransform (transformedRight.data()),
                                settings.sampleRate };
    auto leftWeights = caches.leftWeights (plan);
    auto rightWeights = caches.rightWeights (plan);
    mapBinsOntoRows (result.grid, spectra, leftWeights, rightWeights,
                     { result.rowMagnitudesLeft.data(), result.rowMagnitudesRight.data(),
                       result.rowPhasesLeft.data(), result.rowPhasesRight.data(), &result.rowFrequenciesHz });

    RowFrequencyTable frequencies;
    frequencies.prepare (settings.rows, settings.logMinFrequency, settings.logMaxFrequency);
    buildRowRecords ({ settings.rows, settings.analysisWidth, result.grid.rowBinCounts.data(),
                       result.rowMagnitudesLeft.data(), result.rowMagnitudesRight.data(),
                       result.rowPhasesLeft.data(), result.rowPhasesRight.data(), frequencies.frequenciesHz() },
                     result.records);

    const auto colors = defaultColorSettings();
    for (std::size_t row = 0; row < rows; ++row)
        applyRowLevelAndColor (result.records[row], result.rowMagnitudesLeft[row], result.rowMagnitudesRight[row], colors);

    return result;
}

// Sample n is amplitude · sin(2π·f·n/sampleRate + phase). At f = binHz(k, sampleRate), the 16384
// samples hold exactly k whole cycles.
std::vector<float> sine (double frequencyHz, double sampleRate, float amplitude, double phaseRadians)
{
    std::vector<float> samples (static_cast<std::size_t> (analysisFftSize));
    for (std::size_t n = 0; n < samples.size(); ++n)
        samples[n] = amplitude * static_cast<float> (std::sin (2.0 * juce::MathConstants<double>::pi * frequencyHz * static_cast<double> (n) / sampleRate + phaseRadians));
    return samples;
}

// A fixed seed gives the same uniform samples in [-amplitude, amplitude) on every run.
std::vector<float> noise (uint32_t seed, float amplitude)
{
    std::mt19937 generator (seed);
    std::uniform_real_distribution<float> distribution (-amplitude, amplitude);
    std::vector<float> samples (static_cast<std::size_t> (analysisFftSize));
    for (auto& sample : samples)
        sample = distribution (generator);
    return samples;
}

std::vector<float> scaled (const std::vector<float>& signal, float factor)
{
    auto result = signal;
    for (auto& sample : result)
        sample *= factor;
    return result;
}
} // namespace draxlin::test
