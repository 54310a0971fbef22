#pragma once

#include <cstddef>

// Sizes and unit conversions shared by the spectrum analysis steps.
namespace draxlin
{
constexpr int analysisFftOrder = 14;
constexpr int analysisFftSize = 1 << analysisFftOrder;                          // 16384-point transform
constexpr std::size_t lastSpectrumBin = analysisFftSize / 2;                    // 8192, the Nyquist bin
constexpr std::size_t spectrumBinCount = lastSpectrumBin + 1;                   // bins 0 to 8192
constexpr std::size_t spectrumWorkBufferSize = 2 * std::size_t (analysisFftSize); // 32768 floats per work buffer

// 1 / 16384, exact in binary: bin k lies at k * binSpacingFactor * sampleRate Hz.
constexpr double binSpacingFactor = 6.103515625e-5;

// The zoom span: this far either side of its centre, within the displayed range.
constexpr float zoomHalfSpanHz = 15.0f;
constexpr float zoomLowestHz = 20.0f;
constexpr float zoomHighestHz = 20480.0f;

// Frequency of a (possibly fractional) bin position, formed in double precision
// and rounded once to single precision.
inline float binFrequencyHz (double binPosition, double sampleRate) noexcept
{
    return static_cast<float> (binPosition * binSpacingFactor * sampleRate);
}

// Reads one entry of a spectrum work buffer. Row edges above the displayable
// range (a low sample rate) can name bins past the buffer's end; those read as
// the zeros that fill every bin above the Nyquist bin.
inline float readBin (const float* buffer, std::size_t bin) noexcept
{
    return bin < spectrumWorkBufferSize ? buffer[bin] : 0.0f;
}
} // namespace draxlin
