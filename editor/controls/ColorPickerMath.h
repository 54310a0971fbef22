#pragma once

#include <juce_graphics/juce_graphics.h>

#include <string>

// The colour picker's maths: where a hue and a shade position lead on their
// gradients, and the coarse grid the picker's sliders snap to.
namespace draxlin::picker
{
// The hue gradient from magenta (0) through blue, cyan, green and yellow to
// red (1), looked up as the library's gradients are.
juce::Colour hueAt (double position);

// The hue darkened toward black below 0.5 and lightened toward white above;
// the pure hue (made opaque) at 0.5.
juce::Colour shadeOf (juce::Colour hue, double shade);

// A picker slider's grid: 20 steps over its range, or one step per pixel of
// its height while Shift is held. A slider with no height yet keeps the
// 20-step grid, which needs no pixels.
float snapStep (double minimum, double maximum, bool shiftDown, int heightPixels);

// The grid position nearest to value (halves away from the minimum).
double snapToGrid (double value, double minimum, float step);

// The console line for a picked hue: "R: 255, G: 0, B: 255".
std::string hueConsoleLine (juce::Colour hue);
} // namespace draxlin::picker
