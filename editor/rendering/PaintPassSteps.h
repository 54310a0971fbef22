#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>

// The pure steps of the paint pass's own layers: the pointer regions, the
// selection band with its alpha, the highlighted row and the band-lock icon.
// Painting draws with what these return; the press handler derives the lock
// icon's area from the same geometry.
namespace draxlin::paintpass
{
// Every painted fade moves by this much per repaint and stops at its ceiling.
constexpr float alphaStepPerPaint = 0.05f;
constexpr float bandAlphaCeiling = 0.75f;

// The first pixels of the sidebar hold the strip, which counts as display.
constexpr int sidebarStripReach = 38;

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
    int sidebarWidth = 0;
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

// The band's horizontal extent runs to the display area's right edge.
int displayRightEdge (int width, bool sidebarMode, int sidebarWidth) noexcept;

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

struct BandLockIcon
{
    float scale = 1.0f;
    juce::Rectangle<float> box;   // rounded, corner 4
    juce::Rectangle<float> outline;
    juce::Rectangle<float> rightTick, leftTick;
    juce::Rectangle<float> bar;   // in colour one
};

constexpr float bandLockBoxCorner = 4.0f;
constexpr float bandLockPressedScale = 0.9f;

BandLockIcon bandLockIconGeometry (juce::Rectangle<int> colorOneButtonBounds, bool armed) noexcept;
} // namespace draxlin::paintpass
