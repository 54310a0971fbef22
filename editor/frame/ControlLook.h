#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

// Colours and geometry of the editor's own look-and-feel, as plain functions of
// a control's size and state (the overrides in LookAndFeel.cpp adapt them).
namespace draxlin::look
{
constexpr float cornerRadius = 6.0f;     // buttons and text fields
constexpr float outlineThickness = 1.0f;

// A control's bounds reduced by half a pixel on every side: (0.5, 0.5, bw, bh)
// with bw = max(w - 1, 0) and bh = max(h - 1, 0).
juce::Rectangle<float> insetBounds (int width, int height) noexcept;

// The two ends (top, bottom) of a button's vertical background gradient.
struct GradientEnds
{
    juce::Colour top, bottom;
};

// `base` is the button's colour with its saturation and alpha already adjusted
// for focus and enablement (adjustedBase). Pressed: translucent fixed greys;
// hovered: fixed greys whatever the button's colour; at rest: the base made
// slightly contrasting, darkening toward the bottom.
GradientEnds buttonGradient (juce::Colour base, bool highlighted, bool down);

// Saturation x1.3 with the keyboard focus (x0.9 without), alpha halved when
// disabled.
juce::Colour adjustedBase (juce::Colour colour, bool focused, bool enabled);

// The single colour of a text field's background: dark grey while it has the
// focus and can be edited, else its own background colour adjusted as buttons
// adjust theirs and made slightly contrasting.
juce::Colour textFieldBackground (juce::Colour fieldBackground, bool focusedAndEditable, bool focused, bool enabled);

// Height of a text button's plain font: 0.6 of the button, at most 16.
float textButtonFontHeight (int buttonHeight) noexcept;

// The box a text button's text is fitted into, or nothing when the button is
// too small for text (a button under 5 px high has no inset to divide by, and
// a too narrow one no width left).
std::optional<juce::Rectangle<int>> buttonTextArea (int width, int height) noexcept;
} // namespace draxlin::look
