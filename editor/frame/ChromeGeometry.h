#pragma once

#include "editor/frame/DisplayGeometry.h"

#include <juce_graphics/juce_graphics.h>

// Fixed geometry of the window's chrome that construction, layout, the frame
// requests and the state re-read all place: one definition, so they agree.
namespace draxlin::chrome
{
// The top-right icons: the exit cross in full screen, the settings gear otherwise.
constexpr int iconInsetFromRight = 25;
constexpr int exitButtonTop = 5;
constexpr int exitButtonSize = 20;
constexpr int gearTop = 11;
constexpr int gearSize = 18;

inline juce::Rectangle<int> exitButtonBounds (int editorWidth) noexcept
{
    return { editorWidth - iconInsetFromRight, exitButtonTop, exitButtonSize, exitButtonSize };
}

inline juce::Rectangle<int> settingsButtonBounds (int editorWidth) noexcept
{
    return { editorWidth - iconInsetFromRight, gearTop, gearSize, gearSize };
}

// Where the grid-options panel sits in the top bar before painting moves it.
inline constexpr juce::Point<float> gridPanelHomeOrigin = geometry::gridPanelOrigin;
constexpr float gridPanelHomeHeight = geometry::gridPanelHeight;
} // namespace draxlin::chrome
