#pragma once

#include <juce_graphics/juce_graphics.h>

// The plug-in's logo: a square white mark on a transparent ground, drawn here
// so that anyone can rebuild resources/logo.png and see how it was made.
namespace draxlin::logo
{
constexpr int logoSize = 1118; // pixels, square

// Renders the mark with the software renderer, so every run gives the same pixels.
juce::Image drawLogo();

// The PNG file for an image, as the library's PNG writer encodes it.
juce::MemoryBlock encodePng (const juce::Image& image);
} // namespace draxlin::logo
