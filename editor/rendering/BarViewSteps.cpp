#include "editor/rendering/BarViewSteps.h"

#include "editor/frame/DisplayGeometry.h"

#include <algorithm>
#include <cmath>

namespace draxlin::barview
{
namespace
{
// A broken sample from the host turns a whole spectrum into NaN, and a record
// may carry an infinite level: geometry that is not finite leaves no mark, as
// silence does, instead of reaching the renderer.
juce::Rectangle<float> finiteOrNothing (juce::Rectangle<float> r) noexcept
{
    const bool finite = std::isfinite (r.getX()) && std::isfinite (r.getY()) && std::isfinite (r.getWidth())
                        && std::isfinite (r.getHeight());
    return finite ? r : juce::Rectangle<float> {};
}
} // namespace

bool channelQuiet (float inputGainDb, float peakDb) noexcept
{
    const auto sum = static_cast<float> (static_cast<double> (inputGainDb) + static_cast<double> (peakDb));
    // NaN fails the comparison and counts as quiet, like an infinite sum.
    return ! (sum >= silenceFloorDb) || std::isinf (sum);
}

SilenceFade stepSilenceFade (SilenceFade fade, bool bothQuiet, float frames) noexcept
{
    if (bothQuiet)
    {
        if (fade.factor != 0.0f)
        {
            fade.factor = (frames - fade.counter) / frames;
            fade.counter += 1.0f;
            if (fade.counter > frames)
            {
                fade.counter = 0.0f;
                fade.factor = 0.0f;
            }
        }
    }
    else if (fade.factor != 1.0f)
    {
        fade.factor = fade.counter / frames;
        fade.counter += 1.0f;
        if (fade.counter > frames)
        {
            fade.counter = 0.0f;
            fade.factor = 1.0f;
        }
    }

    fade.factor = juce::jlimit (0.0f, 1.0f, fade.factor);
    return fade;
}

int sidebarEdge (const Layout& l) noexcept { return geometry::sidebarLeftEdge (l.width); }

int sidebarColumnCentre (const Layout& l) noexcept
{
    return geometry::sidebarColumnX (l.width, geometry::SidebarColumn::strip);
}

int displayWidth (const Layout& l) noexcept { return l.sidebarMode ? sidebarEdge (l) : l.width; }

juce::Rectangle<float> mainBar (const Layout& l, float xStart, float level, float y, float rowHeight) noexcept
{
    const float b = l.maxWidthPixel * level;
    const float bb = b + 1.0f;
    float width = 2.0f * bb;

    if (l.sidebarMode)
    {
        const auto edge = static_cast<float> (sidebarEdge (l));
        if (xStart + bb > edge)
            width = std::max (bb - xStart + edge, 0.0f);
    }
    return finiteOrNothing ({ xStart - b, y, width, rowHeight });
}

juce::Rectangle<float> sidebarBar (const Layout& l, float level, float y, float rowHeight) noexcept
{
    const float s = juce::jlimit (sidebarBarMinHalf, sidebarBarMaxHalf, 1.0f + level);
    return finiteOrNothing ({ static_cast<float> (sidebarColumnCentre (l)) - s, y, 2.0f * s, rowHeight });
}

HoverMarkers hoverMarkers (const Layout& l, float xStart, float xEnd, float level, float y,
                           float hoverFadeAlpha, float silenceFactor) noexcept
{
    constexpr float markerLength = 5.0f;
    constexpr float markerGap = 6.0f;      // right marker: past the bar's far end
    constexpr float leftMarkerOffset = 10.0f;

    HoverMarkers m;
    const auto d = static_cast<float> (displayWidth (l));
    const float b = l.maxWidthPixel * level;
    const float bb = b + 1.0f;

    // The markers fade out over the outer quarter of the display on their side.
    const float rightEdgeFade = xEnd <= 0.75f * d ? 1.0f : 1.0f - 4.0f * (xEnd - 0.75f * d) / d;
    const float leftEdgeFade = xStart >= 0.25f * d ? 1.0f : 4.0f * xStart / d;
    m.rightAlpha = juce::jlimit (0.0f, 1.0f, rightEdgeFade * hoverFadeAlpha * silenceFactor);
    m.leftAlpha = juce::jlimit (0.0f, 1.0f, leftEdgeFade * hoverFadeAlpha * silenceFactor);

    float reach = bb;
    if (l.sidebarMode)
    {
        const auto edge = static_cast<float> (sidebarEdge (l));
        if (xEnd + bb > edge)
            reach = std::max (edge - xEnd, 0.0f);
    }
    m.right = finiteOrNothing ({ xEnd + reach + markerGap, y, markerLength, 1.0f });
    m.left = finiteOrNothing ({ xStart - b - leftMarkerOffset, y, markerLength, 1.0f });

    if (l.sidebarMode)
    {
        const float s = juce::jlimit (sidebarBarMinHalf, sidebarBarMaxHalf, 1.0f + level);
        const auto centre = static_cast<float> (sidebarColumnCentre (l));
        m.sidebarAlpha = juce::jlimit (0.0f, 1.0f, silenceFactor * hoverFadeAlpha);
        m.sidebarLeft = finiteOrNothing ({ centre - 5.0f - s, y, 2.0f, 1.0f });
        m.sidebarRight = finiteOrNothing ({ centre + 3.0f + s, y, 2.0f, 1.0f });
    }
    return m;
}

int edgeShadingWidth (const Layout& l) noexcept
{
    // A host may size the view below the window's minimum for a moment; the
    // sidebar then leaves no display to shade.
    return std::max (0, l.sidebarMode ? sidebarEdge (l) + edgeShadingSidebarReach : l.width);
}
} // namespace draxlin::barview
