#pragma once

#include <vector>

namespace draxlin
{
// Weight that tilts a magnitude by +36 dB at 1280 Hz and slopeDbPerOctave dB
// per octave away from it; 1 for frequencies of 0 Hz or less. Single precision
// throughout, so the table below and a direct evaluation agree bit for bit.
float spectralTiltWeight (float frequencyHz, float slopeDbPerOctave) noexcept;

// Takes the tilt out of a magnitude at any frequency: at(f) is
// 1 / spectralTiltWeight(f, slope) up to rounding. The tilt is a power of the
// frequency, so two constants per slope give it with one logarithm and one
// power of two, without the three powers of the weight itself. For comparing
// tilted magnitudes across frequencies as they were before the tilt; the
// default object takes nothing out (at(f) = 1).
class SpectralTiltInverse
{
public:
    SpectralTiltInverse() = default;
    explicit SpectralTiltInverse (float slopeDbPerOctave) noexcept;

    float at (float frequencyHz) const noexcept;

private:
    float log2WeightAtTwentyHz = 0.0f; // log2 of the weight at 20 Hz
    float log2WeightPerOctave = 0.0f;  // what log2 of the weight rises by each octave
};

// The tilt weight of every FFT bin 0 to 8192 for one sample rate and slope.
// prepare() runs on the frame thread before the FFT workers start; the workers
// only read weights(). Rebuilt only when the sample rate or the slope changes.
class SpectralTiltTable
{
public:
    // Returns true when the table was rebuilt.
    bool prepare (double sampleRate, float slopeDbPerOctave);

    // spectrumBinCount entries, valid after prepare().
    const float* weights() const noexcept { return table.data(); }

    // The inverse for the same slope, valid after prepare().
    const SpectralTiltInverse& inverse() const noexcept { return inverseForSlope; }

private:
    bool prepared = false;
    double preparedSampleRate = 0.0;
    float preparedSlope = 0.0f;
    std::vector<float> table;
    SpectralTiltInverse inverseForSlope;
};
} // namespace draxlin
