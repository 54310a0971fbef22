/*
 * Stateless maths for the top bar's and sidebar's chrome. It maps a record's centre to a preview
 * column, splits records into ten groups, and formats numbers in the C locale. It also derives the
 * legend's level, height, filled rows and row colours, the picker's hue and a luminance test. The
 * two animations, the switch and the hint, keep their state in structs the caller owns: each step
 * call changes the struct passed in and holds nothing between calls. Most results pass through
 * clamp01, so a value that is not a number falls to 0 rather than spreading.
 */
#include "editor/rendering/ChromeMaths.h"

#include <algorithm>
#include <cmath>
#include <locale>
#include <sstream>

namespace draxlin::chrome
{
namespace
{
constexpr int previewGroups = 10;

// 0.05 a tick takes about 20 ticks from 0 to 1; the pupils' 0.2 takes about 5.
constexpr float switchFadeStep = 0.05f;
constexpr float pupilStep = 0.2f;
constexpr int holdPaints = 60;             // paints the switch and the hint stay after the hover

// 0.1 a paint: about ten paints for a full fade either way.
constexpr float hintStep = 0.1f;

// A value that is not a number (a broken sample from the host spreads through
// the analysis to the positions) takes 0, like one below the range; std::max
// and std::min would pass it on.
float clamp01 (float v) noexcept { return v > 0.0f ? std::min (v, 1.0f) : 0.0f; }
} // namespace

int previewColumn (float centreX, float displayWidth, int columns) noexcept
{
    // A width of 0 or below sends every record to column 0. Example: centreX 150 on a width of 300
    // with 5 columns gives unit 0.5 and round(0.5 * 4) = column 2.
    const float unit = displayWidth > 0.0f ? clamp01 (centreX / displayWidth) : 0.0f;
    const auto column = static_cast<int> (std::round (unit * static_cast<float> (columns - 1)));
    return std::min (std::max (column, 0), columns - 1);
}

RecordGroup previewGroup (int k, int n) noexcept
{
    // Integer division, so the last group takes the remainder. Example: n = 25 gives size 2,
    // groups 0 to 8 hold two records each, and group 9 starts at 18 and holds 7. With n below 10,
    // every group but the last is empty.
    const int size = n / previewGroups;
    const int first = k * size;
    return { first, k == previewGroups - 1 ? n - first : size };
}

void restShowRms (ShowRmsState& s) noexcept
{
    s.hoverAlpha = 0.0f;
    s.pupilAlpha = 0.0f;
    s.hoverFrames = 0;
    // textAlpha, latched and released are left as they stand; the box simply shows or hides with
    // showValues.
    s.boxAlpha = s.showValues ? 1.0f : 0.0f;
}

bool stepShowRms (ShowRmsState& s, bool pointerOver) noexcept
{
    if (s.released)
    {
        // The flip waits until the outline and texts have faded and the pupils closed.
        s.hoverAlpha = clamp01 (s.hoverAlpha - switchFadeStep);
        s.textAlpha = clamp01 (s.textAlpha - switchFadeStep);
        // The pupils start to close only once the outline is fully gone. The flip then happens on
        // the tick the pupils reach 0, about 25 ticks after release from full hover.
        if (s.hoverAlpha == 0.0f)
        {
            s.pupilAlpha = clamp01 (s.pupilAlpha - pupilStep);
            if (s.pupilAlpha == 0.0f)
            {
                s.showValues = ! s.showValues;
                s.released = false;
                return true;
            }
        }
        return false;
    }

    if (pointerOver || s.latched)
    {
        // Pupils open first, then the outline and the texts.
        if (s.pupilAlpha == 1.0f)
        {
            // This is tested before the pupils are raised below, so the outline starts on the tick
            // after the pupils reach 1.
            s.hoverAlpha = clamp01 (s.hoverAlpha + switchFadeStep);
            s.textAlpha = clamp01 (s.textAlpha + switchFadeStep);
        }
        s.pupilAlpha = clamp01 (s.pupilAlpha + pupilStep);
        s.boxAlpha = clamp01 (s.boxAlpha + pupilStep);
        // Any tick with the pointer over the switch, or with values hidden, restarts the hold
        // count kept in hoverFrames.
        if (pointerOver || ! s.showValues)
            s.hoverFrames = 0;
        // Once the fade-in starts it runs to full pupils and outline even if the pointer leaves at
        // once, because latched keeps this branch taken.
        s.latched = ! (s.pupilAlpha == 1.0f && s.hoverAlpha == 1.0f);
        return false;
    }

    // With values shown, the texts come back to full off hover, for example after a flip that
    // faded them out.
    if (s.showValues)
        s.textAlpha = clamp01 (s.textAlpha + switchFadeStep);

    // Only after 60 ticks off the switch do the outline and then the pupils fade. With values
    // hidden, the texts and the box fade too.
    if (s.hoverFrames == holdPaints)
    {
        s.hoverAlpha = clamp01 (s.hoverAlpha - switchFadeStep);
        if (! s.showValues)
            s.textAlpha = clamp01 (s.textAlpha - switchFadeStep);
        if (s.hoverAlpha == 0.0f)
        {
            s.pupilAlpha = clamp01 (s.pupilAlpha - pupilStep);
            if (! s.showValues)
                s.boxAlpha = clamp01 (s.boxAlpha - switchFadeStep);
        }
    }
    else if (s.hoverAlpha == 0.0f && ! s.showValues)
    {
        s.boxAlpha = clamp01 (s.boxAlpha - switchFadeStep);
    }

    s.hoverFrames = std::min (s.hoverFrames + 1, holdPaints);
    return false;
}

bool hintDrawn (const HintFade& h, bool hovered) noexcept
{
    return hovered || h.fadingIn || h.alpha > 0.0f;
}

bool stepHint (HintFade& h, bool hovered) noexcept
{
    // This is taken before the step, so the paint that fades the alpha to 0 still draws the text.
    const bool drawn = hintDrawn (h, hovered);
    if (hovered || h.fadingIn)
    {
        h.alpha = clamp01 (h.alpha + hintStep);
        // fadingIn carries the fade on to 1 after the hover ends.
        h.fadingIn = h.alpha != 1.0f;
    }
    else if (h.alpha > 0.0f)
    {
        // The hint holds at its alpha for 60 paints, then fades in ten. holdFrames is cleared only
        // once the alpha is 0, so leaving again during a fade-out skips the hold.
        if (h.holdFrames == holdPaints)
            h.alpha = clamp01 (h.alpha - hintStep);
        h.holdFrames = std::min (h.holdFrames + 1, holdPaints);
    }
    else
        h.holdFrames = 0;
    return drawn;
}

juce::String defaultNumberText (double value)
{
    std::ostringstream stream;
    // The classic locale keeps a point as the decimal separator whatever the host's locale is. The
    // stream's default precision gives six significant digits, for example 0.1234567 becomes
    // "0.123457".
    stream.imbue (std::locale::classic());
    stream << value;
    return stream.str();
}

int legendLevelDb (float pointerY, int topBarHeight, int editorHeight) noexcept
{
    const auto top = static_cast<float> (topBarHeight + 4);
    const auto span = static_cast<float> ((editorHeight - 30) - 90) - top;
    // Example: a top bar of 40 and a height of 600 give top 44 and span 436. A pointer at 262
    // gives -96 * 218 / 436 = -48. The result truncates toward zero, and a span of 0 gives 0.
    return span != 0.0f ? static_cast<int> (-96.0f * (pointerY - top) / span) : 0;
}

bool LegendInputs::operator== (const LegendInputs& o) const noexcept
{
    // Each colour channel and each number must match exactly. A NaN field never compares equal, so
    // inputs holding one always count as changed.
    return std::equal (std::begin (one), std::end (one), std::begin (o.one))
           && std::equal (std::begin (two), std::end (two), std::begin (o.two))
           && dynamicRangeDb == o.dynamicRangeDb && dynamicRangeLinear == o.dynamicRangeLinear
           && brightness == o.brightness && editorHeight == o.editorHeight && topBarHeight == o.topBarHeight;
}

int legendHeight (int editorHeight, int topBarHeight) noexcept
{
    // Example: a height of 600 and a top bar of 40 give 600 - 70 - 90 = 440.
    return static_cast<int> (static_cast<float> (editorHeight) - static_cast<float> (topBarHeight + 30) - 90.0f);
}

int legendFilledRows (int editorHeight, int topBarHeight, float dynamicRangeDb) noexcept
{
    // Example: with a height of 440 and a range of -48 dB, the result is 440 * (-1/96) * (-48) =
    // 220 rows, truncated.
    const float height = static_cast<float> (editorHeight) - static_cast<float> (topBarHeight + 30) - 90.0f;
    // The legend's full height stands for 96 dB.
    return static_cast<int> (height * (-1.0f / 96.0f) * dynamicRangeDb);
}

juce::Colour legendRowColor (const LegendInputs& in, int i, int n) noexcept
{
    // Row i's amplitude lies i/n of the way down the dB range: row 0 is 10^0 = 1, and row n would
    // reach the range's linear floor.
    const float level = std::pow (10.0f, static_cast<float> (i) * 0.05f * in.dynamicRangeDb / static_cast<float> (n));
    // t maps the amplitude from the floor up to 1 onto 0 to 1. Row 0 (t = 1) takes colour one, and
    // rows near the floor approach colour two.
    const float t = (level - in.dynamicRangeLinear) / (1.0f - in.dynamicRangeLinear);

    auto channel = [t] (juce::uint8 c1, juce::uint8 c2)
    {
        const auto v = static_cast<int> ((static_cast<float> (c1) - static_cast<float> (c2)) * t + static_cast<float> (c2));
        // The channel blends from c2 to c1 by t. A result outside 0 to 255 wraps modulo 256
        // instead of clamping.
        return static_cast<juce::uint8> (((v % 256) + 256) % 256);
    };

    // Brightness, dynamic range and its dB twin are automated apart, so the
    // level can fall below the linear floor: clamp before the power, which
    // has no real value for a negative base.
    const float alpha = std::pow (clamp01 (t), in.brightness) * 255.0f;
    return juce::Colour (channel (in.one[0], in.two[0]), channel (in.one[1], in.two[1]), channel (in.one[2], in.two[2]),
                         static_cast<juce::uint8> (static_cast<int> (alpha)));
}

juce::Colour pickerHue (float v) noexcept
{
    static const juce::uint32 stops[] { 0xFFFF00FF, 0xFF0000FF, 0xFF00FFFF, 0xFF00FF00, 0xFFFFFF00, 0xFFFF0000 };
    constexpr int last = 5;
    // Five segments between six stops. Example: v = 0.5 gives position 2.5, halfway from stop 2 to
    // stop 3.
    const float position = clamp01 (v) * static_cast<float> (last);
    // At v = 1 the position is 5, so below becomes 4 with a fraction of 1: exactly the last stop,
    // never reading past the array.
    const int below = std::min (static_cast<int> (position), last - 1);
    return juce::Colour (stops[below]).interpolatedWith (juce::Colour (stops[below + 1]), position - static_cast<float> (below));
}

bool isLightColor (juce::uint8 r, juce::uint8 g, juce::uint8 b) noexcept
{
    constexpr float lightFrom = 0.6f;
    // The channels are weighted 0.2126, 0.7152 and 0.0722 without linearising them. Pure green
    // (0.7152) counts as light, pure red (0.2126) does not.
    const float luminance = 0.2126f * (static_cast<float> (r) / 255.0f) + 0.7152f * (static_cast<float> (g) / 255.0f)
                            + 0.0722f * (static_cast<float> (b) / 255.0f);
    // This is the same as luminance >= 0.6, so a colour exactly at the threshold counts as light.
    return ! (luminance < lightFrom);
}
} // namespace draxlin::chrome
