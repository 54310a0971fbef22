#pragma once

namespace draxlin
{
// The rates audio is played at, with room on both sides. Far outside them the
// loudspeaker simulation would resample its impulse responses to gigabytes
// (a file header claiming 2147483647 Hz asks for 4.8 GB).
constexpr double minSupportedSampleRate = 8000.0;
constexpr double maxSupportedSampleRate = 768000.0;

// False for rates outside the range, and for zero, negative and NaN rates.
constexpr bool isSupportedSampleRate (double sampleRate) noexcept
{
    return sampleRate >= minSupportedSampleRate && sampleRate <= maxSupportedSampleRate;
}
} // namespace draxlin
