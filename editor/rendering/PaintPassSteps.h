#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>

// The pure steps of the paint pass's own layers: the pointer regions, the
// selection band with its alpha, the highlighted row and the band-lock icon's
// alpha. The lock icon's shape is display geometry, shared with the press handler.
namespace draxlin::paintpass
{
// Every painted fade moves by this much per repaint and stops at its ceiling.
constexpr float alphaStepPerPaint = 0.05f;
constexpr float bandAlphaCeiling = 0.75f;

// The band fades in from the left edge over this many pixels.
constexpr int bandGradientWidth = 80;
constexpr std::uint8_t bandGrey = 20;
constexpr std::uint8_t lockBoxGrey = 40;

// The library's alpha rule: 0 at or below 0, 255 at or above 1, else rounded.
std::uint8_t alphaByte (float alpha) noexcept;

struct PointerInput
{
    juce::Point<int> pointer;    // relative to the editor, unclamped
    int width = 0, height = 0;   // the editor's
    int topBarHeight = 0, bottomBarHeight = 0;
    bool sidebarMode = false;
};

struct PointerRegions
{
    float x = 0.0f, y = 0.0f;    // clamped to the window
    bool overTop = false, overBottom = false;
};

PointerRegions readPointerRegions (const PointerInput&) noexcept;

// The band brightens while Shift (or the lock) holds and the pointer is over
// the display; otherwise it fades.
bool bandAlphaRising (bool shiftDown, bool locked, const PointerRegions&) noexcept;
float stepBandAlpha (float alpha, bool rising) noexcept;

// The lock icon brightens while the lock holds; same step and ceiling.
float stepBandLockIconAlpha (float alpha, bool locked) noexcept;

struct BandRowsInput
{
    int topBarHeight = 0, bottomBarHeight = 0, height = 0;
    int bandTop = 0, bandBottom = 0; // pixel rows of the display area
};

// The band's rows on screen: cut at the bottom bar, never negative.
juce::Rectangle<int> bandRows (const BandRowsInput&) noexcept;

// The band's columns: the fade-in from the left edge, then the solid part up to
// the display's right edge. A window narrower than the fade (a host may size
// the view below its minimum for a moment) cuts both at that edge.
struct BandColumns
{
    int fadeWidth = 0;
    int solidX = 0, solidWidth = 0;
};
BandColumns bandColumns (int displayRight) noexcept;

// Drawn in the bar view while rising, or while falling with something left to show.
bool bandVisible (bool miniSpecView, bool rising, float alphaBeforeStep) noexcept;

struct HighlightInput
{
    int hoverY = -1;
    int bandPeakRow = -1;
    bool frozen = false, pinned = false, pinnedWhileFrozen = false;
};

// A frozen display keeps the pointer's row (unless the readout was pinned on
// a live display); otherwise the band's loudest row, which may be a half pixel.
float highlightRow (const HighlightInput&) noexcept;

} // namespace draxlin::paintpass
