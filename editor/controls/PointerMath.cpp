#include "editor/controls/PointerMath.h"

#include "editor/controls/NumericFieldParsing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace draxlin::pointer
{
namespace
{
double hertz (float logValue) noexcept { return std::pow (10.0, static_cast<double> (logValue)); }

// The span in Hz as the range guards see it: powers in double, compared as float.
float spanHz (LogRange r) noexcept { return static_cast<float> (hertz (r.hi) - hertz (r.lo)); }

// The wheel amount that sizes a range step: a zoom in (or an upward field step)
// scales with the displayed span, so the same notch moves a narrow range less.
float rangeWheelAmount (LogRange r, float delta) noexcept
{
    return delta > 0.0f ? delta * (r.hi - r.lo) : delta;
}

float logStep (float amount) noexcept { return std::log10 (std::abs (amount) + 1.0f); }

// A fraction of the display's height, as the pivot of a zoom.
float clampedFraction (float v) noexcept { return std::clamp (v, 0.0f, 1.0f); }

RangeStep storedOrUnchanged (LogRange r) noexcept
{
    return { r.lo > r.hi ? RangeOutcome::unchanged : RangeOutcome::stored, r };
}

// A frequency that is not a number (log10 of a negative difference) takes the
// lower limit, like any value below it.
float limited (float v, float lower, float upper) noexcept
{
    return ! (v >= lower) ? lower : std::min (v, upper);
}
} // namespace

float limitLowEnd (float lo) noexcept { return limited (lo, lowEndMin, lowEndMax); }
float limitHighEnd (float hi) noexcept { return limited (hi, highEndMin, highEndMax); }

int minFreqParameterFor (float lo) noexcept
{
    const double hz = hertz (lo);
    if (! (hz > 21.0))
        return 20;
    if (hz >= 20450.0)
        return 20450;
    return fields::wholeHertzFor (hz);
}

int maxFreqParameterFor (float hi) noexcept
{
    const double hz = hertz (hi);
    if (hz >= 20479.0)
        return 20480;
    if (! (hz > 50.0))
        return 50;
    return fields::wholeHertzFor (hz);
}

juce::String frequencyFieldText (float logValue)
{
    char text[32];
    std::snprintf (text, sizeof (text), "%.0f", static_cast<double> (std::pow (10.0f, logValue)));
    return text;
}

RangeStep zoomRange (LogRange current, float delta, int pointerRow, int displayHeight) noexcept
{
    const float amount = rangeWheelAmount (current, delta);
    if (! (spanHz (current) > static_cast<float> (minimumSpanHz)) && amount > 0.0f)
        return { RangeOutcome::dropped, current };

    // The pivot keeps the frequency under the pointer where it is: the share of
    // the step taken at the low end is the pointer's distance from the bottom.
    const float height = static_cast<float> (std::max (1, displayHeight));
    const float pivot = clampedFraction ((height - static_cast<float> (pointerRow)) / height);
    const float s = logStep (amount);

    LogRange next = current;
    if (amount > 0.0f)
    {
        next.lo = current.lo + pivot * s;
        next.hi = current.hi - (1.0f - pivot) * s;
    }
    else if (amount < 0.0f)
    {
        next.lo = current.lo - pivot * s;
        next.hi = current.hi + (1.0f - pivot) * s;
    }

    if (hertz (next.hi) - hertz (next.lo) < minimumSpanHz)
    {
        if (next.hi > next.lo)
            next.lo = static_cast<float> (std::log10 (hertz (next.hi) - minimumSpanHz));
        else
            next.hi = static_cast<float> (std::log10 (hertz (next.lo) + minimumSpanHz));
    }

    return storedOrUnchanged ({ limitLowEnd (next.lo), limitHighEnd (next.hi) });
}

namespace
{
// The field steps share their guard and step size; shift makes the step a
// tenth, in the same direction.
bool fieldStepDropped (LogRange current, float amount) noexcept
{
    constexpr int narrowestSteppableSpanHz = 28;
    return static_cast<int> (spanHz (current)) <= narrowestSteppableSpanHz && amount > 0.0f;
}

float fieldStep (float amount, bool shift) noexcept
{
    constexpr float fineStepFactor = 0.1f;
    return shift ? fineStepFactor * logStep (amount) : logStep (amount);
}

float stepped (float value, float amount, float step) noexcept
{
    if (amount > 0.0f)
        return value + step;
    if (amount < 0.0f)
        return value - step;
    return value;
}
} // namespace

RangeStep stepLowEnd (LogRange current, float delta, bool shift) noexcept
{
    const float amount = rangeWheelAmount (current, delta);
    if (fieldStepDropped (current, amount))
        return { RangeOutcome::dropped, current };

    float lo = stepped (current.lo, amount, fieldStep (amount, shift));
    if (hertz (current.hi) - hertz (lo) <= minimumSpanHz)
        lo = static_cast<float> (std::log10 (hertz (current.hi) - minimumSpanHz));
    lo = limitLowEnd (lo);

    if (lo > limitHighEnd (current.hi))
        return { RangeOutcome::unchanged, current };
    return { RangeOutcome::stored, { lo, current.hi } };
}

RangeStep stepHighEnd (LogRange current, float delta, bool shift) noexcept
{
    const float amount = rangeWheelAmount (current, delta);
    if (fieldStepDropped (current, amount))
        return { RangeOutcome::dropped, current };

    float hi = stepped (current.hi, amount, fieldStep (amount, shift));
    if (hertz (hi) - hertz (current.lo) <= minimumSpanHz)
        hi = static_cast<float> (std::log10 (hertz (current.lo) + minimumSpanHz));
    hi = limitHighEnd (hi);

    if (limitLowEnd (current.lo) > hi)
        return { RangeOutcome::unchanged, current };
    return { RangeOutcome::stored, { current.lo, hi } };
}

RangeStep panRange (LogRange current, float deltaUp) noexcept
{
    // About a quarter of a percent of the span per pixel: the spectrum follows
    // the pointer, high frequencies being at the top.
    constexpr float panPerPixel = -0.0025131945f;
    const float d = panPerPixel * deltaUp * (current.hi - current.lo);

    LogRange next { limitLowEnd (current.lo + d), limitHighEnd (current.hi + d) };
    if (hertz (next.hi) - hertz (next.lo) < minimumSpanHz)
        next.lo = static_cast<float> (std::log10 (hertz (next.hi) - minimumSpanHz));

    if (! (next.lo <= next.hi))
        return { RangeOutcome::unchanged, current };
    return { RangeOutcome::stored, next };
}

int stepBufferSpeed (int value, float delta, bool shift) noexcept
{
    constexpr int coarseStep = 5;
    int next = value;
    if (shift)
        next = delta > 0.0f ? value + 1 : (delta < 0.0f ? value - 1 : value);
    else if (delta > 0.0f)
        next = (value / coarseStep) * coarseStep + coarseStep;
    else if (delta < 0.0f)
        next = value % coarseStep == 0 ? value - coarseStep : value - value % coarseStep;
    return std::clamp (next, bufferSpeedMin, bufferSpeedMax);
}

int stepByWheelMagnitude (int value, float delta, int minimum, int maximum) noexcept
{
    // A host may report any wheel delta, up to infinity: the step is taken in
    // double and limited to the field's range before it becomes an integer, so
    // a huge notch reaches the limit on its own side.
    const double step = std::trunc (static_cast<double> (std::abs (delta) + 1.0f));
    const double next = delta > 0.0f ? value + step : (delta < 0.0f ? value - step : value);
    return static_cast<int> (std::clamp (next, static_cast<double> (minimum), static_cast<double> (maximum)));
}

int stepLatency (int value, float delta) noexcept
{
    const int next = delta > 0.0f ? value + latencyWheelStep : (delta < 0.0f ? value - latencyWheelStep : value);
    return std::clamp (next, latencyMin, latencyMax);
}

//==============================================================================
namespace
{
constexpr int displayMinimumHeight = 120;
constexpr int defaultBarHeight = 90;
constexpr int snapDivisions = 8;
} // namespace

BottomBarResize resizeBottomBar (int bottomBar, float deltaUp, int height, int topBar)
{
    const int room = height - topBar;
    const int tallest = room - displayMinimumHeight;

    const int followed = static_cast<int> (static_cast<float> (bottomBar) + deltaUp);
    int bar = followed < 0 ? 0 : std::min (followed, tallest);

    BottomBarResize result;
    // 0 and the first seven eighths of the space below the top bar.
    result.snapHeights.reserve (snapDivisions);
    for (int i = 0; i < snapDivisions; ++i)
        result.snapHeights.push_back (i * (room / snapDivisions));

    // The snapping tolerance grows with the room below the top bar; in a window
    // with no room for the display there is none.
    const float tolerance = static_cast<float> (room * 6 - 720) / static_cast<float> (height);
    const float current = static_cast<float> (bar);
    const float home = static_cast<float> (defaultBarHeight);

    if (home - tolerance < current && current < home + tolerance)
    {
        bar = std::min (room, defaultBarHeight + displayMinimumHeight) - displayMinimumHeight;
    }
    else
    {
        for (const int snap : result.snapHeights)
        {
            const auto s = static_cast<float> (snap);
            if (s - tolerance < current && current < s + tolerance)
            {
                bar = snap < 0 ? 0 : std::min (snap, tallest);
                break;
            }
        }

        // A bar is either closed or tall enough to read.
        if (bar < defaultBarHeight)
            bar = deltaUp > 0.0f ? defaultBarHeight : 0;
    }

    result.height = bar;
    return result;
}

//==============================================================================
bool isOnHeadphoneIcon (int x, int y, int width) noexcept
{
    return width - 24 <= x && x <= width - 6 && 40 <= y && y <= 57;
}

bool isOnLogoDot (int x, int y) noexcept
{
    // Within 40 px of the dot's centre, the circle itself included.
    constexpr int centreX = 44, centreY = 42, radius = 40;
    const int dx = x - centreX, dy = y - centreY;
    return dx * dx + dy * dy <= radius * radius;
}

bool isInPinZone (int x, int y, int width, int height, int topBar, int bottomBar, int sidebarWidth,
                  bool sidebarMode) noexcept
{
    constexpr int labelStripRight = 80;  // the frequency labels' strip never pins
    constexpr int lcrBandHeight = 20;    // nor does the L/C/R band above the bar
    if (x <= labelStripRight || y >= height - bottomBar - lcrBandHeight)
        return false;
    if (topBar == 0)
        return x < width;
    return y > topBar && x < (sidebarMode ? width - sidebarWidth : width);
}

bool isInLcrLabelBand (int x, int y, int width, int height, int bottomBar, int sidebarWidth,
                       bool sidebarMode) noexcept
{
    constexpr int lcrRoomNeeded = 450;
    const int edge = height - bottomBar;
    return edge - 20 <= y && y < edge - 5 && edge >= lcrRoomNeeded
           && (! sidebarMode || x <= width - sidebarWidth);
}

bool isInFrequencyLabelStrip (int x, int y, int height, int topBar, int bottomBar) noexcept
{
    constexpr int stripRight = 80, stripTop = 90;
    if (x > stripRight)
        return false;
    return topBar == 0 || (stripTop <= y && y <= height - bottomBar);
}

bool containsHalfOpen (juce::Rectangle<float> r, juce::Point<float> p) noexcept
{
    return r.getX() <= p.x && p.x < r.getRight() && r.getY() <= p.y && p.y < r.getBottom();
}

bool isOverLegendStrip (juce::Point<float> p, int width, int height, int topBar, int sidebarWidth) noexcept
{
    const auto top = static_cast<float> (topBar + 4);
    const float stripHeight = static_cast<float> (height - 30) - top - 90.0f;
    const auto left = static_cast<float> (width - (5 * sidebarWidth) / 8 - 6);
    return top <= p.y && p.y <= top + stripHeight && left <= p.x && p.x <= left + 12.0f;
}

bool isOverDisplayRows (int y, int height, int topBar, int bottomBar) noexcept
{
    return topBar < y && y < height - bottomBar;
}

bool isOverScopeBar (int y, int height, int bottomBar) noexcept
{
    return height - bottomBar < y && y < height;
}
} // namespace draxlin::pointer
