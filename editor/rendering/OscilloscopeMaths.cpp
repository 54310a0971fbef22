/*
 * Turns the level bars' peak positions into the oscilloscope's marker circles. Each position is
 * clamped (or, normalised, pinned to maxX), mapped linearly to -48..0 dB, turned into a 0..1
 * reach, and placed as two circle centres per trace in the bottom bar. stepFade is the shared 0.05
 * step for the markers' fades.
 */
#include "editor/rendering/OscilloscopeMaths.h"

#include <algorithm>
#include <cmath>

namespace draxlin::scope
{
namespace
{
constexpr float fadeStep = 0.05f;
constexpr float outerInset = 5.0f;     // circles stay this far inside the bar's edge
constexpr float middleInset = 5.5f;    // and a little further from the middle line when separated

float clampTo (float v, float lo, float hi) noexcept { return std::min (std::max (v, lo), hi); }
} // namespace

MarkerPositions markerPositions (float first, float second, float minX, float maxX, bool normalised,
                                 bool firstLouder) noexcept
{
    MarkerPositions p { clampTo (first, minX, maxX), clampTo (second, minX, maxX) };

    if (normalised)
    {
        if (firstLouder)
        {
            // Uses the unclamped first. For example, first 90, second 70, maxX 100: second becomes
            // 80, first 100.
            p.second = clampTo (p.second + maxX - first, minX, maxX);
            p.first = maxX;
        }
        else
        {
            p.first = clampTo (p.first + maxX - second, minX, maxX);
            p.second = maxX;
        }
    }
    return p;
}

float positionDb (float position, float minX, float maxX) noexcept
{
    // For example, minX 0, maxX 200, position 150: 0.75 × 48 − 48 = −12 dB.
    return (position - minX) / (maxX - minX) * -floorDb + floorDb;
}

float markerAmplitude (float db) noexcept
{
    // Clamped to floorDb..0 first, so −6 dB gives about 0.50 and anything under −48 gives 10^−2.4.
    return std::pow (10.0f, std::max (std::min (db, 0.0f), floorDb) / 20.0f);
}

MarkerCentres markerCentres (int editorHeight, int barHeight, bool separated, float a1, float a2) noexcept
{
    const auto h = static_cast<float> (editorHeight);
    const auto b = static_cast<float> (barHeight);

    if (! separated)
    {
        const float centre = h - b * 0.5f;
        const float reach = b * 0.5f - outerInset;
        // For example, h 400, b 80: centre 360, reach 35, so amplitude 1 spans 325 to 395.
        return { centre - a1 * reach, centre + a1 * reach, centre - a2 * reach, centre + a2 * reach };
    }

    // Separated, the first trace owns the upper half; h 400, b 80, a1 1 puts its circles at 325
    // and 354.5.
    const float upper = h - 0.75f * b;
    const float lower = h - 0.25f * b;
    const float quarter = 0.25f * b;
    return { upper - a1 * (quarter - outerInset), upper + a1 * (quarter - middleInset),
             lower - a2 * (quarter - middleInset), lower + a2 * (quarter - outerInset) };
}

float stepFade (float value, bool rising) noexcept
{
    return clampTo (value + (rising ? fadeStep : -fadeStep), 0.0f, 1.0f);
}
} // namespace draxlin::scope
