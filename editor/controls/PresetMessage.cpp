#include "editor/controls/PresetMessage.h"

#include "editor/frame/ControlLook.h"
#include "editor/frame/PlacementMath.h"

#include <cmath>

namespace draxlin
{
namespace
{
// The look of the top bar's buttons (their text size and corners) on an
// opaque box, framed in red: it is news of a failure.
constexpr float presetMessageFontHeight = 12.0f;
constexpr float presetMessagePaddingX = 10.0f;
constexpr float presetMessagePaddingY = 3.0f; // one line is as high as a button
constexpr float presetMessageCrossSize = 7.0f;
constexpr float presetMessageCrossGap = 8.0f; // between the text and the cross
constexpr float presetMessageCrossThickness = 1.5f;
const juce::Colour presetMessageBoxColour { 0xff282828 };
const juce::Colour presetMessageOutlineColour { 0xffe04848 };
const juce::Colour presetMessageTextColour = juce::Colours::white;
const juce::Colour presetMessageCrossColour = juce::Colours::lightgrey;
} // namespace

PresetMessage::PresetMessage()
{
    setVisible (false);
    setOpaque (false);
    setWantsKeyboardFocus (false);
    setMouseClickGrabsKeyboardFocus (false); // the click only dismisses; the focus stays where it was
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

void PresetMessage::show (const juce::String& newText, juce::Rectangle<int> room)
{
    text = newText;
    setTitle (text);
    layOut (room.getWidth());
    moveInto (room);
    setVisible (true);
    toFront (false); // over the readouts that may float over the display
    repaint();
}

void PresetMessage::dismiss()
{
    if (! isVisible())
        return;
    setVisible (false);
    text.clear();
    setTitle ({});
}

void PresetMessage::placeWithin (juce::Rectangle<int> room)
{
    if (! isVisible() || room == placedRoom)
        return;

    if (room.getWidth() != placedRoom.getWidth())
        layOut (room.getWidth());
    moveInto (room);
}

void PresetMessage::moveInto (juce::Rectangle<int> room)
{
    placedRoom = room;
    setBounds (room.getX() + (room.getWidth() - messageSize.x) / 2, room.getY(), messageSize.x, messageSize.y);
}

// The text as wide as it is, or wrapped to the room; the box around it with
// the cross at its right end.
void PresetMessage::layOut (int roomWidth)
{
    const juce::Font font (presetMessageFontHeight);
    const float chrome = 2.0f * presetMessagePaddingX + presetMessageCrossGap + presetMessageCrossSize;
    const float widest = juce::jmax (1.0f, static_cast<float> (roomWidth) - chrome);
    // One pixel over the measured width, so rounding never wraps a text that fits.
    const float textWidth = juce::jmin (widest, std::ceil (font.getStringWidthFloat (text)) + 1.0f);

    juce::AttributedString attributed;
    attributed.append (text, font, presetMessageTextColour);
    attributed.setWordWrap (juce::AttributedString::byWord);
    attributed.setJustification (juce::Justification::centredLeft);
    textLayout.createLayout (attributed, textWidth);

    const float textHeight = std::ceil (textLayout.getHeight());
    const int width = static_cast<int> (std::ceil (textWidth + chrome));
    const int height = juce::jmax (placement::topBarControlHeight,
                                   static_cast<int> (std::ceil (textHeight + 2.0f * presetMessagePaddingY)));
    textArea = { presetMessagePaddingX, (static_cast<float> (height) - textHeight) * 0.5f, textWidth, textHeight };
    messageSize = { width, height };

    const auto bounds = look::insetBounds (width, height);
    box.clear();
    box.addRoundedRectangle (bounds, look::cornerRadius);
    boxOutline.clear();
    juce::PathStrokeType (look::outlineThickness).createStrokedPath (boxOutline, box);

    const float crossX = textArea.getRight() + presetMessageCrossGap;
    const float crossY = (static_cast<float> (height) - presetMessageCrossSize) * 0.5f;
    juce::Path strokes;
    strokes.startNewSubPath (crossX, crossY);
    strokes.lineTo (crossX + presetMessageCrossSize, crossY + presetMessageCrossSize);
    strokes.startNewSubPath (crossX + presetMessageCrossSize, crossY);
    strokes.lineTo (crossX, crossY + presetMessageCrossSize);
    cross.clear();
    juce::PathStrokeType (presetMessageCrossThickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded)
        .createStrokedPath (cross, strokes);
}

void PresetMessage::paint (juce::Graphics& g)
{
    g.setColour (presetMessageBoxColour);
    g.fillPath (box);
    g.setColour (presetMessageOutlineColour);
    g.fillPath (boxOutline);
    textLayout.draw (g, textArea);
    g.setColour (presetMessageCrossColour);
    g.fillPath (cross);
}

// A click anywhere on the message takes it away; a press dragged off it does not.
void PresetMessage::mouseUp (const juce::MouseEvent& event)
{
    if (getLocalBounds().contains (event.getPosition()))
        dismiss();
}
} // namespace draxlin
