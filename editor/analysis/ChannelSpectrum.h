#pragma once

#include <cstddef>

namespace draxlin
{
// 10^(0.05 * gainDb): the product is formed in double precision and rounded to
// single precision, the power is taken in single precision.
float inputGainLinearFromDb (double gainDb) noexcept;

// atan2(im, re) in single precision, converted to degrees (-180 to 180) with
// 180 / pi rounded to single precision, the product rounded to single precision.
float phaseDegrees (float re, float im) noexcept;

// Turns one channel's in-place real transform (interleaved re/im pairs, bin k at
// entries 2k and 2k + 1, as juce::dsp::FFT::performRealOnlyForwardTransform
// leaves it) into magnitudes with input gain and tilt for bins 0 to 8192:
//   magnitudes[k] = sqrt(re^2 + im^2) * inputGainLinear * tiltWeights[k],
// and, where untiltedMagnitudes is not null, the same without the tilt:
//   untiltedMagnitudes[k] = sqrt(re^2 + im^2) * inputGainLinear.
// phasesDegrees may be null: the row mapping needs phases only at a few peak
// bins and can take them from a BinPhaseSource over the same transform instead.
// Entries above 8192 of the outputs are not written.
void computeChannelSpectrum (const float* transformed,
                             const float* tiltWeights,
                             float inputGainLinear,
                             float* magnitudes,
                             float* phasesDegrees,
                             float* untiltedMagnitudes = nullptr) noexcept;

// What a stopped-audio frame produces: magnitude and phase 0 for bins 0 to 8192
// (the same values a transform of silence gives), without touching the snapshot.
// Either pointer after the first may be null.
void writeSilentSpectrum (float* magnitudes, float* phasesDegrees, float* untiltedMagnitudes = nullptr) noexcept;

// The phase in degrees of one bin, read from a phase table filled by
// computeChannelSpectrum or computed on demand from the transform itself; both
// give the same value. Bins above 8192 read 0, like the untouched table entries.
class BinPhaseSource
{
public:
    static BinPhaseSource fromTable (const float* phasesDegrees) noexcept { return { phasesDegrees, nullptr }; }
    static BinPhaseSource fromTransform (const float* transformed) noexcept { return { nullptr, transformed }; }
    static BinPhaseSource silent() noexcept { return { nullptr, nullptr }; }

    float at (std::size_t bin) const noexcept;

private:
    BinPhaseSource (const float* tableToUse, const float* transformToUse) noexcept
        : table (tableToUse), transform (transformToUse) {}

    const float* table;
    const float* transform;
};
} // namespace draxlin
