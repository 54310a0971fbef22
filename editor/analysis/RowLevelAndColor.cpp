/*
 * Turns a row's left and right magnitudes into a linear level and a dB value, then into an RGBA
 * colour from the colour settings. applyRowLevelAndColor runs both steps and stores the level and
 * colour in a row record.
 */
#include "editor/analysis/RowLevelAndColor.h"

#include <cmath>

namespace draxlin
{
namespace
{
// Scales the sum of the two channels' unnormalised, tilted magnitudes so that
// a level of 1 is the top of the display's range.
constexpr float fullScaleLog10 = 4.1f;
constexpr float levelFloor = 1.0e-5f; // -100 dB
constexpr float dbPerLog10 = 20.0f;
constexpr float opaque = 255.0f;

uint8_t blendChannel (uint8_t from, uint8_t to, float t) noexcept
{
    const float value = static_cast<float> (from) + (static_cast<float> (to) - static_cast<float> (from)) * t;
    // The int cast truncates: blending 100 toward 200 gives 150 at t = 0.5 and 133 at t = 0.333.
    return static_cast<uint8_t> (static_cast<int> (value) & 0xff);
}
} // namespace

RowLevel rowLevel (float left, float right) noexcept
{
    const float sum = left + right;
    // Subtracting 4.1 in log10 divides the sum by 10^4.1. A sum of 10^4.1 gives level 1 (0 dB),
    // and 10^2.1 gives 0.01 (-40 dB).
    const float level = sum > 0.0f ? std::pow (10.0f, std::log10 (sum) - fullScaleLog10) : 0.0f;
    // Limiting before the log keeps levelDb within -100 to 0 dB, so a zero sum gives -100 dB
    // rather than -inf.
    const float limited = level < levelFloor ? levelFloor : (level > 1.0f ? 1.0f : level);
    return { level, dbPerLog10 * std::log10 (limited) };
}

std::array<uint8_t, 4> rowColor (const RowLevel& level, const RowColorSettings& settings) noexcept
{
    const auto& one = settings.colorOneRgb;
    const auto& two = settings.colorTwoRgb;

    if (level.levelDb >= 0.0f)
        return { one[0], one[1], one[2], 255 };

    if (level.levelDb >= settings.dynamicRangeDb)
    {
        float t = (level.level - settings.dynamicRangeLinear) / (1.0f - settings.dynamicRangeLinear);
        if (! (t > 0.0f)) // also catches NaN from a floor of exactly 1
            t = 0.0f;
        if (t > 1.0f)
            t = 1.0f;

        const float alpha = std::pow (t, settings.brightnessFloorValue) * opaque;
        return { blendChannel (two[0], one[0], t),
                 blendChannel (two[1], one[1], t),
                 blendChannel (two[2], one[2], t),
                 static_cast<uint8_t> (static_cast<int> (alpha) & 0xff) };
    }

    // Below the floor the row is fully transparent black.
    return { 0, 0, 0, 0 };
}

void applyRowLevelAndColor (RowRecord& record, float left, float right, const RowColorSettings& settings) noexcept
{
    const auto level = rowLevel (left, right);
    record.level = level.level;
    record.color = rowColor (level, settings);
}
} // namespace draxlin
