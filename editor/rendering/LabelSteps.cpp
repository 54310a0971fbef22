/*
 * Pure maths for the frequency axis labels and the "L", "C", "R" letters. Label i uses the same
 * tenth step t for its value and its row, so each text stays paired with its row. checkLcrRoom
 * decides whether the letters are on before lcrLetterPlaces places them.
 */
#include "editor/rendering/LabelSteps.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace draxlin::labels
{
float frequencyLabelValue (int index, float logMinFrequency, float logMaxFrequency) noexcept
{
    const float t = 0.1f * static_cast<float> (index);
    // Label i lies i tenths below the top of the log range. With bounds log10 20 and log10 20480,
    // label 5 gives 10^(log10 20 + 0.5 × log10 1024), which is about 640.
    const float logFrequency = index == 0 ? logMaxFrequency
                                          : logMinFrequency + (logMaxFrequency - logMinFrequency) * (1.0f - t);
    const auto f = static_cast<float> (std::pow (10.0, static_cast<double> (logFrequency)));
    // Hundredths, halves away from zero.
    return std::round (f * 100.0f) * 0.01f;
}

juce::String frequencyLabelText (float value)
{
    // %g keeps six significant digits and drops trailing zeros; the displayed
    // range (20 Hz to 20480 Hz) never needs an exponent.
    char digits[32];
    std::snprintf (digits, sizeof (digits), "%.6g", static_cast<double> (value));
    return juce::String (digits) + " Hz";
}

int frequencyLabelY (int index, int topBarHeight, int areaHeight) noexcept
{
    const float t = 0.1f * static_cast<float> (index);
    // With topBarHeight 50 and areaHeight 400, label 3 gives 50 + 8 + 120 = 178; the cast
    // truncates.
    return static_cast<int> (static_cast<float> (topBarHeight + frequencyLabelTopInset) + t * static_cast<float> (areaHeight));
}

LcrRoom checkLcrRoom (int lcrActive, int height, int bottomBarHeight) noexcept
{
    const int room = height - bottomBarHeight;
    // Only a flip is reported. A height of 500 with a 60 px bottom bar leaves 440, so active
    // letters switch off with changed set. Any nonzero lcrActive counts as on.
    if (lcrActive != 0 && room < lcrMinimumRoom)
        return { 0, true };
    if (lcrActive == 0 && room >= lcrMinimumRoom)
        return { 1, true };
    return { lcrActive, false };
}

LcrLetterPlaces lcrLetterPlaces (int width, int height, int bottomBarHeight, bool sidebarMode, int sidebarWidth) noexcept
{
    LcrLetterPlaces places;
    const int hr = std::max (height - lcrLetterBox, 0);
    const int wr = std::max (width - lcrLetterBox, 0);
    // A window of 20 px or less in either direction places nothing and leaves drawn false.
    if (hr == 0 || wr == 0)
        return places;

    const int y = hr - bottomBarHeight;
    const int d = sidebarMode ? wr - sidebarWidth : wr;
    places.drawn = true;
    // With width 820 and no sidebar, d = 800, which puts C at x 399, L at 194 and R at 604.
    places.boxes = { juce::Rectangle<int> { d / 2 - 1, y, lcrLetterBox, lcrLetterBox },
                     juce::Rectangle<int> { d / 4 - 6, y, lcrLetterBox, lcrLetterBox },
                     juce::Rectangle<int> { (3 * d) / 4 + 4, y, lcrLetterBox, lcrLetterBox } };
    return places;
}
} // namespace draxlin::labels
