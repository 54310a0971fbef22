#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace draxlin
{
// A colour stored as a parameter's three bytes, opaque; black while the bytes
// are not all there (a state still being restored).
inline juce::Colour opaqueRgb (const std::vector<juce::uint8>& rgb)
{
    return rgb.size() >= 3 ? juce::Colour (rgb[0], rgb[1], rgb[2]) : juce::Colours::black;
}
} // namespace draxlin
