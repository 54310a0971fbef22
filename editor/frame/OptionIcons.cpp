/*
 * Draws the white on/off glyphs for the option buttons into a w x h graphics context, one free
 * function per button. Each function builds its shape from fractions of the button's size, so the
 * glyph scales with the button. The on and off forms differ in the shape drawn, not only in
 * colour. Three helpers in the unnamed namespace hold the shared pieces: the size record, the
 * triangle path and the rounded fill. No state is kept between calls.
 */
#include "editor/frame/OptionIcons.h"

namespace draxlin::icons
{
namespace
{
const juce::Colour glyphColour = juce::Colours::white;

// bw and bh: the button's size less one pixel (half a pixel each side).
struct Size
{
    // Clamping at zero keeps bw and bh from going negative on a zero-sized button, so a 0 x 0 call
    // draws collapsed shapes rather than mirrored ones.
    Size (int w, int h)
        : W (static_cast<float> (w)), H (static_cast<float> (h)),
          bw (static_cast<float> (juce::jmax (w - 1, 0))), bh (static_cast<float> (juce::jmax (h - 1, 0)))
    {
    }

    float W, H, bw, bh;
};

// Returns the triangle as a path so callers can round its corners before filling.
juce::Path triangle (juce::Point<float> a, juce::Point<float> b, juce::Point<float> c)
{
    juce::Path path;
    path.addTriangle (a, b, c);
    return path;
}

void fillRounded (juce::Graphics& g, const juce::Path& path, float radius)
{
    g.fillPath (path.createPathWithRoundedCorners (radius));
}
} // namespace

// A square pulse; filled when on.
void drawFilledIn (juce::Graphics& g, int w, int h, bool on)
{
    // The 0.5 offsets below place vertical lines on pixel centres. For a 25 x 25 button bw = 24,
    // so the x positions are left 6.5, middle 12.5 and right 18.5.
    const Size s (w, h);
    const float left = 0.5f + 0.25f * s.bw, middle = 0.5f + 0.5f * s.bw, right = 0.5f + 0.75f * s.bw;

    juce::Path pulse;
    pulse.startNewSubPath (left, 0.5f + 0.5f * s.bh);
    pulse.lineTo (left, 1.0f + 0.75f * s.bh);
    pulse.lineTo (middle, 1.0f + 0.75f * s.bh);
    pulse.lineTo (middle, 0.25f * s.bh);
    pulse.lineTo (right, 0.25f * s.bh);
    pulse.lineTo (right, 0.5f + 0.5f * s.bh);
    // Closing the path joins the right end back to the start at mid height, which gives a region
    // to fill. The off form stays an open stroked line.
    if (on)
        pulse.closeSubPath();

    constexpr float cornerRadius = 1.5f;
    constexpr float strokeWidth = 2.5f;
    // The one rounded path serves both the stroke and the fill, so the filled area lines up with
    // the outline.
    const auto rounded = pulse.createPathWithRoundedCorners (cornerRadius);
    g.setColour (glyphColour);
    g.strokePath (rounded, juce::PathStrokeType (strokeWidth, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    if (on)
        g.fillPath (rounded);
}

// Two overlapping bars shaded toward the middle (on) or away from it (off).
void drawShaded (juce::Graphics& g, int w, int h, bool on)
{
    const Size s (w, h);
    const float x0 = 0.5f + 0.25f * s.bw;
    const float barWidth = s.bw / 2.0f;
    // For bh = 24: barHeight 8.5, upper bar from 5 to 13.5, lower bar from 11.5 to 20. The two
    // bars overlap by 2 px.
    const float barHeight = 0.375f * s.bh - 0.5f;
    const float upperY = 0.25f * s.bh - 1.0f;
    const float lowerY = 0.5f * s.bh - 0.5f;
    constexpr float cornerRadius = 2.0f;
    const auto clear = juce::Colours::transparentBlack;

    auto fillBar = [&] (float y, juce::Colour topColour, juce::Colour bottomColour)
    {
        // Both gradient points have x 0, so the shading runs only vertically and spans exactly the
        // bar's height.
        g.setGradientFill (juce::ColourGradient (topColour, 0.0f, y, bottomColour, 0.0f, y + barHeight, false));
        g.fillRoundedRectangle (x0, y, barWidth, barHeight, cornerRadius);
    };

    if (on)
    {
        fillBar (upperY, glyphColour, clear);
        fillBar (lowerY, clear, glyphColour);
    }
    else
    {
        fillBar (upperY, clear, glyphColour);
        fillBar (lowerY, glyphColour, clear);
    }
}

// Two triangles pointing at each other (on) or away from each other (off).
void drawNormalized (juce::Graphics& g, int w, int h, bool on)
{
    const Size s (w, h);
    // Both triangles share these x positions, so their apexes sit on the button's centre line.
    const float left = 0.5f + 0.25f * s.bw, apexX = 0.5f + 0.5f * s.bw, right = 0.5f + 0.75f * s.bw;

    auto pointing = [&] (float baseY, float apexY)
    {
        return triangle ({ left, baseY }, { right, baseY }, { apexX, apexY });
    };

    g.setColour (glyphColour);
    if (on)
    {
        constexpr float cornerRadius = 2.0f;
        // For bh = 24 the lower triangle has its base at 19.5 and its apex at 13.5, and the upper
        // one its base at 5.5 and its apex at 11.5.
        fillRounded (g, pointing (1.5f + 0.75f * s.bh, 1.5f + 0.5f * s.bh), cornerRadius);
        fillRounded (g, pointing (0.25f * s.bh - 0.5f, 0.5f * s.bh - 0.5f), cornerRadius);
    }
    else
    {
        constexpr float cornerRadius = 1.5f;
        // For bh = 24 the upper triangle has its base at 10.5 and its apex up at 4.5, and the
        // lower one its base at 14.5 and its apex down at 20.5.
        fillRounded (g, pointing (0.5f * s.bh - 1.5f, 0.25f * s.bh - 1.5f), cornerRadius);
        fillRounded (g, pointing (0.5f * s.bh + 2.5f, 0.75f * s.bh + 2.5f), cornerRadius);
    }
}

// Two dots with one bar between them stacked (on), or side by side with two bars (off).
void drawChannelSeparated (juce::Graphics& g, int w, int h, bool on)
{
    const Size s (w, h);
    constexpr float dot = 6.0f;
    constexpr float barThickness = 3.0f;
    constexpr float barCorner = 1.5f;
    constexpr float barInset = 6.0f;
    // Uses the unreduced width. For W = 25 the bars are 13 px long, starting 6 px in.
    const float barLength = s.W - 2.0f * barInset;

    g.setColour (glyphColour);
    if (on)
    {
        // The 6 px dots are centred horizontally, 3 px from the top edge and 3 px from the bottom
        // edge.
        g.fillEllipse (0.5f * s.W - 3.0f, 3.0f, dot, dot);
        g.fillEllipse (0.5f * s.W - 3.0f, s.H - 9.0f, dot, dot);
        g.fillRoundedRectangle (barInset, 0.5f * s.H - 1.5f, barLength, barThickness, barCorner);
    }
    else
    {
        g.fillEllipse (3.0f, 0.5f * s.H - 3.0f, dot, dot);
        g.fillEllipse (s.W - 9.0f, 0.5f * s.H - 3.0f, dot, dot);
        g.fillRoundedRectangle (barInset, 0.5f * s.H - 9.0f, barLength, barThickness, barCorner);
        g.fillRoundedRectangle (barInset, 0.5f * s.H + 6.0f, barLength, barThickness, barCorner);
    }
}

// "M" over "S" (on), or "L" beside "R" (off).
void drawMidSide (juce::Graphics& g, int w, int h, bool on)
{
    constexpr int letterHeight = 11;
    g.setColour (glyphColour);
    g.setFont (juce::Font (static_cast<float> (letterHeight), juce::Font::bold));

    auto letter = [&] (const char* text, int x, int y)
    {
        // Each letter's box spans the whole button width, so the x offset shifts its centre. In
        // the off form, L sits 3 px left of centre and R 3 px right.
        g.drawText (text, juce::Rectangle<int> (x, y, w, letterHeight), juce::Justification::centred);
    };

    if (on)
    {
        letter ("M", 0, 2);
        letter ("S", 0, h / 2 - 1);
    }
    else
    {
        letter ("L", -3, 7);
        letter ("R", 3, 7);
    }
}

// A ring lit at the top and the bottom; two dots on it when on.
void drawPeak (juce::Graphics& g, int w, int h, bool on, bool down, bool highlighted)
{
    const Size s (w, h);
    const float d = s.W - 6.0f;
    const float x = 0.5f * s.W - 0.5f * d;
    // For a 25 x 25 button: d 19, x 3, y 3, ringBottom 10.5. The ring rectangle then spans from
    // (3,3) to (22,13.5).
    const float y = 0.5f * s.H - 0.5f * d;
    const float ringBottom = s.H - 0.5f * d - 5.0f;
    const juce::Rectangle<float> ring (x, y, d, ringBottom);
    // Fading to transparent white keeps the colour white while only the alpha falls.
    const auto clearWhite = juce::Colour (0x00ffffff);

    g.setGradientFill (juce::ColourGradient (glyphColour, 0.0f, y, clearWhite, 0.0f, ringBottom, false));
    g.fillEllipse (ring);
    g.setGradientFill (juce::ColourGradient (clearWhite, 0.0f, 0.5f * s.H, glyphColour, 0.0f, s.H - 6.0f, false));
    g.fillEllipse (ring);

    // A pressed state wins over a hover state when both are set.
    const juce::Colour inside = down ? juce::Colour (0xff242424)
                                     : (highlighted ? juce::Colour (0xff282828) : juce::Colours::black);
    g.setColour (inside);
    // This ellipse is 4 px smaller than the ring in both directions and starts 2 px further in.
    // That leaves a 2 px lit band all round.
    g.fillEllipse (x + 2.0f, y + 2.0f, s.W - 10.0f, s.H - 0.5f * d - 9.0f);

    if (on)
    {
        constexpr float dot = 6.0f;
        g.setColour (glyphColour);
        g.fillEllipse (x + 4.0f, y - 2.5f, dot, dot);
        g.fillEllipse (x + 4.0f, s.H - 9.5f, dot, dot);
    }
}

// A triangle pointing left: back to the bar view.
void drawMiniSpec (juce::Graphics& g, int w, int h)
{
    const Size s (w, h);
    constexpr float halfBase = 5.196152f; // 3 * sqrt(3)
    constexpr float cornerRadius = 2.6666667f;
    g.setColour (glyphColour);
    // For W = 25 the apex is at x 5.25 and the base at x 17.75. The base is 6 * sqrt(3), about
    // 10.4 px, tall.
    fillRounded (g,
                 triangle ({ 0.25f * s.W - 1.0f, 0.5f * s.H }, { 0.75f * s.W - 1.0f, 0.5f * s.H + halfBase },
                           { 0.75f * s.W - 1.0f, 0.5f * s.H - halfBase }),
                 cornerRadius);
}

// Four bars (on), or a lightning bolt (off).
void drawWidthMode (juce::Graphics& g, int w, int h, bool on)
{
    const Size s (w, h);
    g.setColour (glyphColour);

    if (on)
    {
        constexpr float barCorner = 0.75f;
        const float barWidth = s.bw / 2.0f;
        const float thickness = s.bw * 2.0f / 11.0f;
        const float left = 0.25f * s.bw + 0.5f;
        const float cy = 0.5f * s.bh + 0.5f;
        // For bw = 24, cy is 12.5. The bar centres fall at about 5.7, 10.3, 14.7 and 19.3.
        const float centres[] = { 0.3333333f * cy + 1.5f, 0.6666666f * cy + 2.0f, 1.3333334f * cy - 2.0f,
                                  1.6666667f * cy - 1.5f };
        for (const float centre : centres)
            g.fillRoundedRectangle (left, centre - thickness / 2.0f, barWidth, thickness, barCorner);
        // Returning here keeps the bolt halves below from drawing over the bars.
        return;
    }

    const float mx = 0.5f * s.bw;
    const float top = 0.125f * s.bh;
    // The two halves overlap between top + 8.875 and top + 11.125, which joins them into one bolt.
    const juce::Path halves[] = {
        triangle ({ mx + 0.5f, top + 11.125f }, { mx + 2.75f, top + 2.125f }, { mx - 4.0f, top + 11.125f }),
        triangle ({ mx + 0.5f, top + 8.875f }, { mx + 5.0f, top + 8.875f }, { mx - 1.75f, top + 17.875f }),
    };
    constexpr float cornerRadius = 3.0f;
    constexpr float strokeWidth = 2.0f;
    for (const auto& half : halves)
    {
        const auto rounded = half.createPathWithRoundedCorners (cornerRadius);
        // Stroking before filling widens each half by 1 px on every side. The fill then covers the
        // inside.
        g.strokePath (rounded, juce::PathStrokeType (strokeWidth, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
        g.fillPath (rounded);
    }
}
} // namespace draxlin::icons
