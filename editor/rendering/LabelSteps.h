#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

// The pure steps of the frequency labels and the "L", "C", "R" letters: the
// label values and texts, where each goes, and the room check for the letters.
namespace draxlin::labels
{
constexpr int frequencyLabelCount = 10;
constexpr float labelFontHeight = 15.0f;
constexpr int frequencyLabelX = 6;
constexpr int frequencyLabelWidth = 80;
constexpr int frequencyLabelTopInset = 8;

// The letters need this much height above the bottom bar.
constexpr int lcrMinimumRoom = 450;
constexpr int lcrLetterBox = 20;

// The frequency label i names, from the top: the highest displayed frequency,
// then one tenth of the log range lower for each further label.
float frequencyLabelValue (int index, float logMinFrequency, float logMaxFrequency) noexcept;

// Six significant digits, plain decimals, no trailing zeros, then " Hz".
juce::String frequencyLabelText (float value);

// Top of label i's one-pixel row: the text is centred on it.
int frequencyLabelY (int index, int topBarHeight, int areaHeight) noexcept;

struct LcrRoom
{
    int lcrActive;
    bool changed; // the timer's fade must run
};

// Switches the letters off when the window without the bottom bar is 449 px
// or less, and back on from 450 px.
LcrRoom checkLcrRoom (int lcrActive, int height, int bottomBarHeight) noexcept;

struct LcrLetterPlaces
{
    bool drawn = false;
    // In drawing order: "C", "L", "R".
    std::array<juce::Rectangle<int>, 3> boxes {};
};

LcrLetterPlaces lcrLetterPlaces (int width, int height, int bottomBarHeight, bool sidebarMode, int sidebarWidth) noexcept;
} // namespace draxlin::labels
