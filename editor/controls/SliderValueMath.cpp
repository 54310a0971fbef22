/*
 * Implements the slider conversions as stateless single-precision functions over cmath, so callers
 * may use them in any order. dynamicRangeLinearFor's result is the input of both dB functions, and
 * truncatedDynamicRangeDbFor wraps dynamicRangeDbFor.
 */
#include "editor/controls/SliderValueMath.h"

#include <cmath>

namespace draxlin::sliders
{
namespace
{
constexpr float decibelsToExponent = 0.05f; // 20 dB per decade
constexpr float decayCurve = 9.0f;          // 1 + 9 v spans one decade
constexpr float dbPerDecade = 20.0f;
constexpr float dynamicRangeOffsetDb = 6.0f;
} // namespace

float gainForWholeDecibels (double sliderValueDb) noexcept
{
    // Casting through int truncates toward zero: -0.9 becomes 0 and gives a gain of 1.
    const auto wholeDb = static_cast<float> (static_cast<int> (sliderValueDb));
    return std::pow (10.0f, decibelsToExponent * wholeDb);
}

float cellDecayFactor (float sliderValue) noexcept
{
    return std::log10 (1.0f + decayCurve * sliderValue);
}

float dynamicRangeLinearFor (double sliderValue) noexcept
{
    return static_cast<float> (std::pow (2.0, sliderValue));
}

float dynamicRangeDbFor (float dynamicRangeLinear) noexcept
{
    // A linear value of 1 gives 20 log10(2) - 6, about 0.02 dB.
    return dbPerDecade * std::log10 (2.0f * dynamicRangeLinear) - dynamicRangeOffsetDb;
}

float truncatedDynamicRangeDbFor (float dynamicRangeLinear) noexcept
{
    // std::trunc rounds toward zero, so -51.15 becomes -51.
    return std::trunc (dynamicRangeDbFor (dynamicRangeLinear));
}
} // namespace draxlin::sliders
