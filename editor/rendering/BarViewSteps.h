#pragma once

#include <juce_graphics/juce_graphics.h>

// The pure steps of the mini-spectrum bar view: where a record's bar, its
// sidebar bar and the hover markers go, and the silence fade that hides the
// markers while the analysed signal is silent.
namespace draxlin::barview
{
// Below this, after the input gain, a channel counts as silent.
constexpr float silenceFloorDb = -96.0f;

// The sidebar bars are centred on the strip's column and at most 14 px long.
constexpr float sidebarBarMinHalf = 1.0f;
constexpr float sidebarBarMaxHalf = 7.0f;

constexpr int edgeShadingHeight = 10;
// In the sidebar layout the shading reaches a little under the strip.
constexpr int edgeShadingSidebarReach = 34;

struct SilenceFade
{
    float counter = 0.0f;
    float factor = 1.0f;
};

bool channelQuiet (float inputGainDb, float peakDb) noexcept;

// One step (taken once per record): out while both channels are quiet, in
// otherwise, over `frames` steps; the counter is shared by both directions.
SilenceFade stepSilenceFade (SilenceFade, bool bothQuiet, float frames) noexcept;

struct Layout
{
    bool sidebarMode = false;
    int width = 0;          // the editor's
    int sidebarWidth = 0;
    float maxWidthPixel = 0.0f;
};

// Right edge of the display area in the sidebar layout; the bars stop 1 px past it.
int sidebarEdge (const Layout&) noexcept;
// Centre of the sidebar column that repeats the bars.
int sidebarColumnCentre (const Layout&) noexcept;
// Width of the display area.
int displayWidth (const Layout&) noexcept;

// A bar reaches b = maxWidthPixel * level either side of xStart, and one more
// pixel plus the pixel at xStart itself on the right.
juce::Rectangle<float> mainBar (const Layout&, float xStart, float level, float y, float rowHeight) noexcept;
juce::Rectangle<float> sidebarBar (const Layout&, float level, float y, float rowHeight) noexcept;

struct HoverMarkers
{
    juce::Rectangle<float> right, left;
    float rightAlpha = 0.0f, leftAlpha = 0.0f;
    // Sidebar layout only.
    juce::Rectangle<float> sidebarLeft, sidebarRight;
    float sidebarAlpha = 0.0f;
};

HoverMarkers hoverMarkers (const Layout&, float xStart, float xEnd, float level, float y,
                           float hoverFadeAlpha, float silenceFactor) noexcept;

// Width of the top and bottom shading strips.
int edgeShadingWidth (const Layout&) noexcept;
} // namespace draxlin::barview
