#pragma once

#include "editor/analysis/RowRecord.h"

#include <array>
#include <cstdint>

namespace draxlin
{
struct RowLevel
{
    float level;   // (L + R) * 10^-4.1, not clamped; 0 for a sum of 0
    float levelDb; // 20 * log10 of the level limited to 1e-5 .. 1: -100 to 0
};

RowLevel rowLevel (float left, float right) noexcept;

// The settings the level-to-colour mapping reads (editor mirrors of parameters).
struct RowColorSettings
{
    std::array<uint8_t, 3> colorOneRgb;  // full scale
    std::array<uint8_t, 3> colorTwoRgb;  // at the dynamic-range floor
    float dynamicRangeLinear;
    float dynamicRangeDb;
    float brightnessFloorValue;          // exponent of the alpha
};

// Colour one, opaque, at full scale; from the dynamic-range floor up, colour
// two blended toward colour one by t = (level - floor) / (1 - floor) with alpha
// t^brightness; transparent below the floor. t is kept within 0 .. 1: the
// floor's dB and linear values are separate parameters, and a restored pair
// that disagrees must not produce a negative t (a NaN alpha) or wrapped bytes.
std::array<uint8_t, 4> rowColor (const RowLevel& level, const RowColorSettings& settings) noexcept;

// Writes level and colour into a record (the per-row level and colour pass).
void applyRowLevelAndColor (RowRecord& record, float left, float right, const RowColorSettings& settings) noexcept;
} // namespace draxlin
