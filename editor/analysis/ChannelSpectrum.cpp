/*
 * Turns one channel's interleaved real transform into gain- and tilt-weighted magnitudes for bins
 * 0 to 8192, with optional untilted magnitudes and phases, and writes zeros in their place for a
 * stopped-audio frame. BinPhaseSource gives a bin's phase either from a filled phase table or
 * straight from the transform, both through phaseDegrees, so a caller that skips the phase table
 * gets the same values.
 */
#include "editor/analysis/ChannelSpectrum.h"

#include "editor/analysis/AnalysisConstants.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace draxlin
{
namespace
{
constexpr double gainDbToExponent = 0.05;                 // dB / 20
constexpr double radiansToDegrees = 57.29577791868205;    // 180 / pi, pi rounded to single precision
} // namespace

float inputGainLinearFromDb (double gainDb) noexcept
{
    // Example: gainDb = -6 gives an exponent of -0.3, so a linear gain of about 0.501.
    return std::pow (10.0f, static_cast<float> (gainDbToExponent * gainDb));
}

float phaseDegrees (float re, float im) noexcept
{
    return static_cast<float> (static_cast<double> (std::atan2 (im, re)) * radiansToDegrees);
}

void computeChannelSpectrum (const float* transformed,
                             const float* tiltWeights,
                             float inputGainLinear,
                             float* magnitudes,
                             float* phasesDegrees,
                             float* untiltedMagnitudes) noexcept
{
    // Bin k reads entries 2k and 2k + 1, so bin 8192 reads entries 16384 and 16385 of the
    // transform.
    const auto untiltedMagnitude = [transformed, inputGainLinear] (std::size_t bin) {
        const float re = transformed[2 * bin];
        const float im = transformed[2 * bin + 1];
        return std::sqrt (re * re + im * im) * inputGainLinear;
    };

    // Two loops rather than a test per bin, so that each vectorises.
    if (untiltedMagnitudes != nullptr)
    {
        for (std::size_t bin = 0; bin < spectrumBinCount; ++bin)
        {
            const float untilted = untiltedMagnitude (bin);
            untiltedMagnitudes[bin] = untilted;
            // The tilt is applied last, so untiltedMagnitudes[k] * tiltWeights[k] equals
            // magnitudes[k].
            magnitudes[bin] = untilted * tiltWeights[bin];
        }
    }
    else
    {
        for (std::size_t bin = 0; bin < spectrumBinCount; ++bin)
            magnitudes[bin] = untiltedMagnitude (bin) * tiltWeights[bin];
    }

    if (phasesDegrees != nullptr)
        for (std::size_t bin = 0; bin < spectrumBinCount; ++bin)
            phasesDegrees[bin] = phaseDegrees (transformed[2 * bin], transformed[2 * bin + 1]);
}

void writeSilentSpectrum (float* magnitudes, float* phasesDegrees, float* untiltedMagnitudes) noexcept
{
    for (auto* buffer : { magnitudes, phasesDegrees, untiltedMagnitudes })
        if (buffer != nullptr)
            std::fill_n (buffer, spectrumBinCount, 0.0f);
}

float BinPhaseSource::at (std::size_t bin) const noexcept
{
    // A table wins over a transform.
    if (table != nullptr)
        return readBin (table, bin);

    // Bins above 8192, and a source from silent(), read 0 without touching memory.
    if (transform == nullptr || bin > lastSpectrumBin)
        return 0.0f;

    return phaseDegrees (transform[2 * bin], transform[2 * bin + 1]);
}
} // namespace draxlin
