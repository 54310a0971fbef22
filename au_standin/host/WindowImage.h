#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace draxlin::host
{
// Paints `window` and all its children, headless, into an image of its size.
juce::Image paintWindow (juce::Component& window);

// Writes `image` as a PNG file, creating or truncating it. On failure returns
// false with a one-line reason in `error`.
bool writePng (const juce::Image& image, const juce::File& file, juce::String& error);
} // namespace draxlin::host
