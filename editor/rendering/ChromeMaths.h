#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>
#include <vector>

// The top bar's and the sidebar's chrome as plain maths: the grid-view
// preview's columns and groups, the "Show RMS" switch's animation, the hover
// value's fade, and small helpers of the icons and the legend.
namespace draxlin::chrome
{
// --- Grid-view preview -------------------------------------------------------
// The preview column of a record centred at centreX on a display this wide.
int previewColumn (float centreX, float displayWidth, int columns) noexcept;

// First record index and count of preview group k of 10 over n records.
struct RecordGroup
{
    int first = 0, count = 0;
};
RecordGroup previewGroup (int k, int n) noexcept;

// --- "Show RMS" switch ---------------------------------------------------------
struct ShowRmsState
{
    float hoverAlpha = 0.0f;   // outlines and inner dots
    float pupilAlpha = 0.0f;
    float textAlpha = 1.0f;
    float boxAlpha = 1.0f;
    int hoverFrames = 0;
    bool latched = false;
    bool showValues = true;
    bool released = false;
};
// One timer tick's step (a paint takes one per tick since the previous
// paint) with the top bar shown and the settings panel closed; returns true
// when the switch flips (showValues negated, released cleared).
bool stepShowRms (ShowRmsState& s, bool pointerOver) noexcept;
// With the settings panel open or in full screen.
void restShowRms (ShowRmsState& s) noexcept;

// --- Hover value and edge line --------------------------------------------
struct HintFade
{
    float alpha = 0.0f;
    int holdFrames = 0;
    bool fadingIn = false;
};
// Whether the text is drawn at the fade as it stands: while hovered, fading
// in, or not yet faded out.
bool hintDrawn (const HintFade& h, bool hovered) noexcept;
// One paint: returns whether the text is drawn this paint (at the alpha before the step).
bool stepHint (HintFade& h, bool hovered) noexcept;

// Default number form: six significant digits, no trailing zeros, C locale.
juce::String defaultNumberText (double value);

// The legend's level at pointer y: 0 dB at its top, -96 dB at its full height.
int legendLevelDb (float pointerY, int topBarHeight, int editorHeight) noexcept;

// --- Colour legend -------------------------------------------------------------
struct LegendInputs
{
    juce::uint8 one[3] {}, two[3] {};
    float dynamicRangeDb = 0.0f, dynamicRangeLinear = 0.0f, brightness = 0.0f;
    int editorHeight = 0, topBarHeight = 0;
    bool operator== (const LegendInputs& o) const noexcept;
};
// Row i's colour of a legend of n filled rows.
juce::Colour legendRowColor (const LegendInputs& in, int i, int n) noexcept;
// Filled rows and the legend's height.
int legendHeight (int editorHeight, int topBarHeight) noexcept;
int legendFilledRows (int editorHeight, int topBarHeight, float dynamicRangeDb) noexcept;

// The colour picker's hue at slider position v (0 magenta .. 1 red).
juce::Colour pickerHue (float v) noexcept;

// Whether colour one is light enough for the dark logo.
bool isLightColor (juce::uint8 r, juce::uint8 g, juce::uint8 b) noexcept;
} // namespace draxlin::chrome
