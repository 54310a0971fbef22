/*
 * Pure helpers for the paint pass's own layers. The clamped pointer regions decide whether the
 * band's alpha rises. bandVisible gates drawing on the alpha before the step. bandRows and
 * bandColumns cut the band to the display, and alphaByte gives its colour's alpha.
 */
#include "editor/rendering/PaintPassSteps.h"

#include "editor/frame/DisplayGeometry.h"

#include <algorithm>

namespace draxlin::paintpass
{
std::uint8_t alphaByte (float alpha) noexcept
{
    // Written as a negation so NaN also gives 0.
    if (! (alpha > 0.0f))
        return 0;
    if (alpha >= 1.0f)
        return 255;
    // For example, 0.5 gives 127.5, which rounds to 128.
    return static_cast<std::uint8_t> (juce::roundToInt (alpha * 255.0f));
}

PointerRegions readPointerRegions (const PointerInput& in) noexcept
{
    PointerRegions r;
    // A pointer outside the window counts as at its edge; y −10 becomes 0, inside any top bar.
    const int x = juce::jlimit (0, in.width, in.pointer.x);
    const int y = juce::jlimit (0, in.height, in.pointer.y);
    r.x = static_cast<float> (x);
    r.y = static_cast<float> (y);

    const bool inTopBar = y < in.topBarHeight;
    // Strict: with height 400 and bar 80, only rows 321 to 400 count.
    const bool inBottomBar = y > in.height - in.bottomBarHeight;

    if (in.sidebarMode)
    {
        const bool pastStrip = x > geometry::sidebarDisplayEdge (in.width);
        r.overTop = inTopBar || pastStrip;
        r.overBottom = inBottomBar || pastStrip;
    }
    else
    {
        // A pointer clamped to x == width, at or past the right edge, is over neither bar.
        r.overTop = inTopBar && x < in.width;
        r.overBottom = inBottomBar && x < in.width;
    }
    return r;
}

bool bandAlphaRising (bool shiftDown, bool locked, const PointerRegions& regions) noexcept
{
    return (shiftDown || locked) && ! regions.overTop && ! regions.overBottom;
}

namespace
{
float stepClamped (float alpha, bool up) noexcept
{
    return juce::jlimit (0.0f, bandAlphaCeiling, up ? alpha + alphaStepPerPaint : alpha - alphaStepPerPaint);
}
} // namespace

float stepBandAlpha (float alpha, bool rising) noexcept
{
    return stepClamped (alpha, rising);
}

float stepBandLockIconAlpha (float alpha, bool locked) noexcept
{
    // Held where it is at either end, so the float sum never creeps past it.
    if (locked && alpha == bandAlphaCeiling)
        return alpha;
    if (! locked && alpha == 0.0f)
        return alpha;
    return stepClamped (alpha, locked);
}

juce::Rectangle<int> bandRows (const BandRowsInput& in) noexcept
{
    const int top = in.topBarHeight + in.bandTop;
    const int span = std::max (0, in.bandBottom - in.bandTop);
    // For example, top 40 + 10 = 50, height 400, bottom bar 80: room 270 rows.
    const int room = (in.height - in.bottomBarHeight) - top;
    return { 0, top, 0, std::max (0, std::min (span, room)) };
}

BandColumns bandColumns (int displayRight) noexcept
{
    const int right = std::max (0, displayRight);
    // For example, displayRight 50 gives fadeWidth 50, solidX 80, solidWidth 0.
    return { std::min (bandGradientWidth, right), bandGradientWidth, std::max (0, right - bandGradientWidth) };
}

bool bandVisible (bool miniSpecView, bool rising, float alphaBeforeStep) noexcept
{
    return miniSpecView && (rising || alphaBeforeStep != 0.0f);
}

float highlightRow (const HighlightInput& in) noexcept
{
    // Frozen and not pinned on a live display: the pointer's row.
    if (in.frozen && (! in.pinned || in.pinnedWhileFrozen))
        return static_cast<float> (in.hoverY);
    // Half the band's peak row; 7 gives 3.5.
    return static_cast<float> (in.bandPeakRow) / 2.0f;
}

} // namespace draxlin::paintpass
