#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A failed preset save or load, told in the window: inside a host no one sees
// the error stream, and a save that failed would otherwise look like one that
// worked. The message stays until the person clicks it or opens a preset
// dialog again. Its text is laid out and its shapes are built when the text
// or the room for it changes, never while painting.
namespace draxlin
{
class PresetMessage final : public juce::Component
{
public:
    PresetMessage();

    // Shows `text` at the top of `room` (see placeWithin).
    void show (const juce::String& text, juce::Rectangle<int> room);
    void dismiss();
    // Centred at the top of `room`, as wide as the text needs and no wider
    // than the room; a text too long for the room wraps onto more lines.
    // Nothing is done while hidden or when the room is as before.
    void placeWithin (juce::Rectangle<int> room);

    const juce::String& getText() const noexcept { return text; }

    void paint (juce::Graphics&) override;
    void mouseUp (const juce::MouseEvent&) override;

private:
    void layOut (int roomWidth);
    void moveInto (juce::Rectangle<int> room);

    juce::String text;
    juce::Rectangle<int> placedRoom;
    juce::TextLayout textLayout;
    juce::Rectangle<float> textArea;
    juce::Point<int> messageSize;
    juce::Path box;
    juce::Path boxOutline;
    juce::Path cross;   // tells that a click takes the message away
};
} // namespace draxlin
