#pragma once

#include <vector>

namespace draxlin
{
// Weight that tilts a magnitude by +36 dB at 1280 Hz and slopeDbPerOctave dB
// per octave away from it; 1 for frequencies of 0 Hz or less. Single precision
// throughout, so the table below and a direct evaluation agree bit for bit.
float spectralTiltWeight (float frequencyHz, float slopeDbPerOctave) noexcept;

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

private:
    bool prepared = false;
    double preparedSampleRate = 0.0;
    float preparedSlope = 0.0f;
    std::vector<float> table;
};
} // namespace draxlin
