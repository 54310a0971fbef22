#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

// The Standalone's desktop icon: the logo's white mark on a black disc, so it
// shows on light and dark desktops alike. Drawn from the embedded logo.
namespace draxlin::icon
{
// The sizes installed under share/icons/hicolor/<size>x<size>/apps.
constexpr std::array<int, 3> iconSizes { 48, 128, 256 };

// Renders the icon with the software renderer, so every run gives the same pixels.
juce::Image drawIcon (const juce::Image& logo, int size);

// The committed file of one size, relative to the source tree.
juce::String iconPath (int size);
} // namespace draxlin::icon
