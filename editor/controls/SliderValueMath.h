#pragma once

// Conversions from slider positions to the values that painting, the gradient
// caches and the analysis frame read. Single precision, as those readers use.
namespace draxlin::sliders
{
// Linear gain of a slider in dB, counting whole decibels only (the value is
// truncated toward zero first): 10^(0.05 * trunc(v)).
float gainForWholeDecibels (double sliderValueDb) noexcept;

// Fade factor per repaint of unlit grid cells: log10(1 + 9 v), 0 at v = 0, 1 at v = 1.
float cellDecayFactor (float sliderValue) noexcept;

// Linear level floor of the colour mapping, 2^v (computed in double, stored as float).
float dynamicRangeLinearFor (double sliderValue) noexcept;

// The same floor in dB: 20 log10(2 * linear) - 6, not truncated.
float dynamicRangeDbFor (float dynamicRangeLinear) noexcept;

// The editor's whole-number copy of it, truncated toward zero (never below
// 20 log10(linear), which the row colours rely on).
float truncatedDynamicRangeDbFor (float dynamicRangeLinear) noexcept;

// Slider steps that Shift makes coarser.
constexpr double brightnessFloorStep = 0.01;
constexpr double brightnessFloorShiftStep = 0.05;
constexpr double dynamicRangeStep = 0.125;
constexpr double dynamicRangeShiftStep = 0.5;
} // namespace draxlin::sliders
