/*
 * Derives the colours and sizes of the editor's buttons and text fields from a control's size and
 * state. Each function is a pure calculation over the fixed constants below, with no shared state
 * and no call order between them. textFieldBackground runs adjustedBase itself, while
 * buttonGradient takes a base colour the caller has already put through adjustedBase.
 */
#include "editor/frame/ControlLook.h"

namespace draxlin::look
{
namespace
{
constexpr float focusedSaturation = 1.3f;
constexpr float unfocusedSaturation = 0.9f;
constexpr float disabledAlpha = 0.5f;
constexpr float contrastAmount = 0.05f;
constexpr float gradientShade = 0.2f;
const juce::Colour pressedColour { 0xa0282828 };
const juce::Colour hoverTop { 0xff3b3b3b };
const juce::Colour hoverBottom { 0xff242424 };
const juce::Colour focusedFieldColour { 0xff282828 };
constexpr float fontHeightPerButtonHeight = 0.6f;
constexpr float maximumFontHeight = 16.0f;
constexpr float insetPerButtonHeight = 0.1f;
} // namespace

juce::Rectangle<float> insetBounds (int width, int height) noexcept
{
    // jmax keeps a zero-sized control at zero width and height instead of -1.
    return { 0.5f, 0.5f, static_cast<float> (juce::jmax (width - 1, 0)), static_cast<float> (juce::jmax (height - 1, 0)) };
}

juce::Colour adjustedBase (juce::Colour colour, bool focused, bool enabled)
{
    return colour.withMultipliedSaturation (focused ? focusedSaturation : unfocusedSaturation)
                 .withMultipliedAlpha (enabled ? 1.0f : disabledAlpha);
}

GradientEnds buttonGradient (juce::Colour base, bool highlighted, bool down)
{
    // Pressed counts only while also highlighted; a down button that is not highlighted falls
    // through to the resting gradient. The pressed gradient runs darker to brighter, the reverse
    // of the resting one.
    if (highlighted && down)
        return { pressedColour.darker (gradientShade), pressedColour.brighter (gradientShade) };
    if (highlighted)
        return { hoverTop, hoverBottom };

    const auto resting = base.contrasting (contrastAmount);
    return { resting, resting.darker (gradientShade) };
}

juce::Colour textFieldBackground (juce::Colour fieldBackground, bool focusedAndEditable, bool focused, bool enabled)
{
    // The focused-and-editable case wins outright, so the focused and enabled flags only matter
    // when it is false.
    if (focusedAndEditable)
        return focusedFieldColour;
    return adjustedBase (fieldBackground, focused, enabled).contrasting (contrastAmount);
}

float textButtonFontHeight (int buttonHeight) noexcept
{
    return juce::jmin (fontHeightPerButtonHeight * static_cast<float> (buttonHeight), maximumFontHeight);
}

std::optional<juce::Rectangle<int>> buttonTextArea (int width, int height) noexcept
{
    // Example: height 30 gives inset 3, half side min(100, 30) / 2 = 15 for a width of 100, side
    // indent 15 / 3 = 5, so the box is (5, 3, 90, 24). A height of 4 rounds 0.4 to an inset of 0,
    // which would be a division by zero on the next lines.
    const int inset = juce::roundToInt (insetPerButtonHeight * static_cast<float> (height));
    if (inset <= 0)
        return std::nullopt;

    const int halfSide = juce::jmin (width, height) / 2;
    const int sideIndent = halfSide / inset;
    const int textWidth = width - 2 * sideIndent;
    // The side indent never exceeds half the width, so this is reached only for narrow buttons,
    // such as width 0, or width 2 with an inset of 1.
    if (textWidth <= 0)
        return std::nullopt;

    return juce::Rectangle<int> (sideIndent, inset, textWidth, height - 2 * inset);
}
} // namespace draxlin::look
