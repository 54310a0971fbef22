/*
 * Maps picker positions to colours through fixed gradients and works out the grid a picker slider
 * snaps to. The hue gradient is built once and reused, while the shade gradient is rebuilt from
 * the given hue on each call. snapStep picks the spacing that snapToGrid then rounds values onto.
 */
#include "editor/controls/ColorPickerMath.h"

#include <cmath>

namespace draxlin::picker
{
namespace
{
constexpr float coarseStepFraction = 0.05f; // 20 steps over the range

juce::ColourGradient makeHueGradient()
{
    juce::ColourGradient gradient;
    gradient.addColour (0.0, juce::Colour (0xFFFF00FF)); // magenta
    gradient.addColour (0.2, juce::Colour (0xFF0000FF)); // blue
    gradient.addColour (0.4, juce::Colour (0xFF00FFFF)); // cyan
    gradient.addColour (0.6, juce::Colour (0xFF00FF00)); // green
    gradient.addColour (0.8, juce::Colour (0xFFFFFF00)); // yellow
    gradient.addColour (1.0, juce::Colour (0xFFFF0000)); // red
    return gradient;
}
} // namespace

juce::Colour hueAt (double position)
{
    // Built on the first call only; C++ makes this initialisation of a function-local static
    // happen once, even across threads.
    static const juce::ColourGradient hueGradient = makeHueGradient();
    return hueGradient.getColourAtPosition (position);
}

juce::Colour shadeOf (juce::Colour hue, double shade)
{
    juce::ColourGradient gradient;
    gradient.addColour (0.0, juce::Colour (0xFF000000));
    // The hue is forced opaque so that shade 0.5 gives a fully opaque colour. Shade 0.25 then lies
    // halfway between black and that hue.
    gradient.addColour (0.5, hue.withAlpha (static_cast<juce::uint8> (0xFF)));
    gradient.addColour (1.0, juce::Colour (0xFFFFFFFF));
    return gradient.getColourAtPosition (shade);
}

float snapStep (double minimum, double maximum, bool shiftDown, int heightPixels)
{
    const auto range = static_cast<float> (maximum - minimum);
    // A height of zero or less falls back to the coarse grid. For example, a range of 0 to 1 over
    // 200 pixels gives a step of 0.005 with Shift held, and 0.05 without it.
    if (shiftDown && heightPixels > 0)
        return range / static_cast<float> (heightPixels);
    return range * coarseStepFraction;
}

double snapToGrid (double value, double minimum, float step)
{
    // For example, a value of 0.37 with minimum 0 and step 0.05 gives 7.4, which rounds to 7 and
    // yields 0.35.
    const double k = std::round ((value - minimum) / static_cast<double> (step));
    return minimum + static_cast<double> (static_cast<float> (k) * step);
}

std::string hueConsoleLine (juce::Colour hue)
{
    return "R: " + std::to_string (hue.getRed()) + ", G: " + std::to_string (hue.getGreen())
           + ", B: " + std::to_string (hue.getBlue());
}
} // namespace draxlin::picker
