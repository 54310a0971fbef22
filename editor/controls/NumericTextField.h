#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace draxlin
{
// One of the top bar's numeric fields. It knows whether the person has left
// an entry in it that the window has not applied yet: text they typed, pasted,
// cut or deleted, or undid.
//
// Leaving a field without an entry applies nothing. The window does not follow
// a host's change of these settings, so a field may show a value the host has
// since replaced; a click into the field and out again must not write that
// text back over the host's value, unfreeze the display or count as an edit.
//
// Only the person's input makes an entry. The texts the window sets (the
// applied value in normal form, a zoom or pan, a re-read after a restore) make
// none, and an entry whose text the window has replaced since is gone.
//
// Message thread only.
class NumericTextField : public juce::TextEditor
{
public:
    // The text that the person's last input left is still in the field, not yet applied.
    bool hasEntry() const;

    // The field has been applied, whatever its text was.
    void entryApplied() noexcept;

    // The person's input. Typing, pasting, cutting and deleting all reach the
    // text as an insertion at the caret; undo and redo come by key or from
    // the context menu.
    void insertTextAtCaret (const juce::String& textToInsert) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void performPopupMenuAction (int menuItemId) override;

private:
    void noteInput (const juce::String& textBefore);

    juce::String entryText;
    bool entryPending = false;
};
} // namespace draxlin
