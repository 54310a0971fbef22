/*
 * Holds the pure per-cell colour and fade rules that the cell workers apply. A hit blends the
 * record's colour over the cell's base by the record's own alpha, and unlit cells fade their alpha
 * or size by a decay factor. displayedColor turns a cell's colour and alpha into the colour to
 * fill, dropping to the base once the cell is out. The base colours come from the unlit and
 * grid-line constants.
 */
#include "editor/rendering/CellRule.h"

#include <algorithm>
#include <cmath>

namespace draxlin::grid
{
namespace
{
constexpr float fullAlphaByte = 255.0f;
}

juce::Colour recordColor (const std::array<std::uint8_t, 4>& rgba) noexcept
{
    return juce::Colour (rgba[0], rgba[1], rgba[2], rgba[3]);
}

juce::Colour hitColor (juce::Colour record, juce::Colour base) noexcept
{
    // The blend toward the base equals the record's transparency: alpha 255 keeps the record's
    // colour, alpha 0 gives the base, and alpha 128 lands about halfway.
    return record.interpolatedWith (base, 1.0f - static_cast<float> (record.getAlpha()) / fullAlphaByte);
}

float decayStep (float value, float decay) noexcept
{
    // The clamp keeps the result within 0..1 whatever the decay factor is.
    return std::clamp (value * decay, 0.0f, 1.0f);
}

float decayOverTicks (float decayPerTick, std::uint32_t ticks) noexcept
{
    // One tick gives the factor itself, bit for bit, as every paint used it.
    if (ticks == 1)
        return decayPerTick;
    // Zero ticks give a factor of 1, so nothing fades; a factor of 0.9 over 3 ticks gives 0.729.
    return std::pow (decayPerTick, static_cast<float> (ticks));
}

float hitSize (float level) noexcept
{
    const float clamped = std::isnan (level) ? 0.0f : std::clamp (level, 0.0f, 1.0f);
    return std::max (clamped, minHitSize);
}

bool isLit (float cellAlpha) noexcept
{
    return cellAlpha > litAlphaThreshold;
}

juce::Colour displayedColor (juce::Colour cellColor, float cellAlpha, juce::Colour base) noexcept
{
    // At or below the threshold the cell shows the base exactly, rather than a blend that is
    // almost the base.
    return isLit (cellAlpha) ? cellColor.interpolatedWith (base, 1.0f - cellAlpha) : base;
}

juce::Colour fullViewBaseColor (bool onGridLine, float gridLinesAlpha) noexcept
{
    const juce::Colour unlit (unlitCellArgb);
    // A gridLinesAlpha of 0 gives the plain unlit colour, and 1 gives the full grid-line colour.
    return onGridLine ? unlit.interpolatedWith (juce::Colour (gridLineCellArgb), gridLinesAlpha) : unlit;
}

juce::Colour scaledViewBaseColor (bool onGridLine, bool showGridLines) noexcept
{
    return juce::Colour (onGridLine && showGridLines ? gridLineCellArgb : unlitCellArgb);
}
} // namespace draxlin::grid
