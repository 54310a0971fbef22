#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The glyphs drawn over the oscilloscope option buttons and the grid panel's
// two buttons, in white, in the button's own coordinates (w x h pixels). Each
// has an on and an off form chosen by the caller from the editor's mirror of
// the option, never from the button's toggle state.
namespace draxlin::icons
{
void drawFilledIn (juce::Graphics&, int w, int h, bool on);
void drawShaded (juce::Graphics&, int w, int h, bool on);
void drawNormalized (juce::Graphics&, int w, int h, bool on);
void drawChannelSeparated (juce::Graphics&, int w, int h, bool on);
void drawMidSide (juce::Graphics&, int w, int h, bool on);
// The ring's inside shows the button's pressed or hovered state.
void drawPeak (juce::Graphics&, int w, int h, bool on, bool down, bool highlighted);
void drawMiniSpec (juce::Graphics&, int w, int h);
void drawWidthMode (juce::Graphics&, int w, int h, bool on);
} // namespace draxlin::icons
