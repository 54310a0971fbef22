#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <cstdint>

// What one grid cell looks like on one paint, as pure steps: the colour a hit
// gives it, its fade, its size in the shrinking view, and the quantised colour
// under which it is batched and filled.
namespace draxlin::grid
{
constexpr juce::uint32 unlitCellArgb = 0xFF141414;      // opaque (20, 20, 20)
constexpr juce::uint32 gridLineCellArgb = 0xFF282828;   // opaque (40, 40, 40)
constexpr juce::uint32 gridLineBackdropKey = 0xF0202020; // (32, 32, 32), drawn at the grid lines' alpha
constexpr juce::uint32 quantizeMask = 0xF0F0F0F0;       // 16 levels per channel bound the number of batches
constexpr float litAlphaThreshold = 0.01f;              // at or below, a cell counts as out
constexpr float minHitSize = 0.05f;                     // a hit cell is never smaller than this in the shrinking view

// A record's colour bytes (red, green, blue, alpha) as a colour.
juce::Colour recordColor (const std::array<std::uint8_t, 4>& rgba) noexcept;

// The colour a hit takes: the record's colour over the cell's base colour, as
// transparent as the record is (an opaque record keeps its colour).
juce::Colour hitColor (juce::Colour record, juce::Colour base) noexcept;

// One paint's fade of an unlit cell's alpha or size by the decay factor.
float decayStep (float value, float decay) noexcept;

// The factor of `ticks` steps of the decay slider's per-tick factor: a paint
// after a large host block fades the cells as much as that many paints, one
// per tick, would have; a repaint between two ticks (no tick) fades nothing.
float decayOverTicks (float decayPerTick, std::uint32_t ticks) noexcept;

// The size factor a hit gives in the shrinking view: the level within 0..1
// (NaN counts as 0), at least minHitSize.
float hitSize (float level) noexcept;

// The colour drawn for a cell: its colour faded toward the base by its alpha,
// or the base once it is out.
juce::Colour displayedColor (juce::Colour cellColor, float cellAlpha, juce::Colour base) noexcept;

bool isLit (float cellAlpha) noexcept;

// The batch key of a drawn colour, which is also the colour filled.
inline juce::uint32 quantizedColorKey (juce::Colour c) noexcept { return c.getARGB() & quantizeMask; }

// The base colour of a full-size view cell: grid-line rows and columns are
// tinted toward the grid-line colour by the grid lines' fade alpha.
juce::Colour fullViewBaseColor (bool onGridLine, float gridLinesAlpha) noexcept;

// The base colour of a shrinking-view or strip cell: the grid-line colour only
// while grid lines are shown.
juce::Colour scaledViewBaseColor (bool onGridLine, bool showGridLines) noexcept;
} // namespace draxlin::grid
