/*
 * Tests how NumericTextField tracks pending input from a person. hasEntry becomes true when
 * typing, pasting or a menu action changes the text, and entryApplied or a setText from the window
 * clears it. The helpers drive the field through keyPressed, the way keyboard input reaches it, so
 * the library's own editing and undo handling run.
 */
#include "editor/controls/NumericTextField.h"

#include <gtest/gtest.h>

#include <functional>

using draxlin::NumericTextField;

namespace
{
void pressKey (NumericTextField& field, const juce::KeyPress& key)
{
    field.keyPressed (key);
}

void pressKey (NumericTextField& field, int keyCode)
{
    pressKey (field, juce::KeyPress (keyCode));
}

// Sends each character up to the terminator as a key whose text character is itself, so the field
// inserts it at the caret.
void typeKeys (NumericTextField& field, const char* text)
{
    for (const char* c = text; *c != '\0'; ++c)
        pressKey (field, juce::KeyPress (*c, juce::ModifierKeys(), static_cast<juce::juce_wchar> (*c)));
}

// Command-Z with no text character, so the key inserts nothing and goes to the field's command
// handling.
const juce::KeyPress undoKey ('z', juce::ModifierKeys::commandModifier, 0);
} // namespace

// Only the person's input that changes the text leaves an entry; the window's
// own texts do not, nor does input that changes nothing, and an entry goes
// once the field has been applied or the window has replaced it.
TEST (NumericTextField, OnlyThePersonsInputLeavesAnEntry)
{
    using Field = NumericTextField;
    struct Case
    {
        const char* name;
        std::function<void (Field&)> act;
        const char* text;
        bool entry;
    };
    // Every case starts from 20480 with the caret at the end. Typing the same number over a full
    // selection still counts as an entry because the text was replaced. A caret move, or a
    // Backspace with nothing before the caret, changes nothing and leaves no entry.
    const Case cases[] = {
        { "nothing", [] (Field&) {}, "20480", false },
        { "the window's text, with its change message", [] (Field& f) { f.setText ("12000", true); }, "12000", false },
        { "a digit typed at the end",
          [] (Field& f)
          {
              pressKey (f, juce::KeyPress::endKey);
              typeKeys (f, "5");
          },
          "204805", true },
        { "the same number typed over the whole text",
          [] (Field& f)
          {
              f.selectAll();
              typeKeys (f, "20480");
          },
          "20480", true },
        { "Backspace",
          [] (Field& f)
          {
              pressKey (f, juce::KeyPress::endKey);
              pressKey (f, juce::KeyPress::backspaceKey);
          },
          "2048", true },
        { "Backspace at the start",
          [] (Field& f)
          {
              pressKey (f, juce::KeyPress::homeKey);
              pressKey (f, juce::KeyPress::backspaceKey);
          },
          "20480", false },
        { "a caret move", [] (Field& f) { pressKey (f, juce::KeyPress::leftKey); }, "20480", false },
        { "a paste over the whole text",
          [] (Field& f)
          {
              f.selectAll();
              f.insertTextAtCaret ("15000");
          },
          "15000", true },
        { "Delete from the context menu",
          [] (Field& f)
          {
              f.selectAll();
              f.performPopupMenuAction (juce::StandardApplicationCommandIDs::del);
          },
          "", true },
        { "typed and applied",
          [] (Field& f)
          {
              typeKeys (f, "5");
              f.entryApplied();
          },
          "204805", false },
        { "typed, applied, then undone by key",
          [] (Field& f)
          {
              // Undo after entryApplied brings back 20480 and counts as new input, because it
              // changed the text again.
              typeKeys (f, "5");
              f.entryApplied();
              pressKey (f, undoKey);
          },
          "20480", true },
        { "typed, then replaced by the window",
          [] (Field& f)
          {
              typeKeys (f, "5");
              f.setText ("12000", false);
          },
          "12000", false },
        { "typed, applied, then typed into again",
          [] (Field& f)
          {
              typeKeys (f, "5");
              f.entryApplied();
              typeKeys (f, "6");
          },
          "2048056", true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Each case gets a new field set to 20480 through the window's own setText, which leaves
        // no entry, and the caret is then moved to the end.
        NumericTextField field;
        field.setText ("20480", false);
        pressKey (field, juce::KeyPress::endKey);
        c.act (field);
        EXPECT_EQ (field.getText(), c.text);
        EXPECT_EQ (field.hasEntry(), c.entry);
    }
}
