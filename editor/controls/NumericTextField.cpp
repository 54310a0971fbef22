#include "editor/controls/NumericTextField.h"

namespace draxlin
{
bool NumericTextField::hasEntry() const
{
    return entryPending && getText() == entryText;
}

void NumericTextField::entryApplied() noexcept
{
    entryPending = false;
}

void NumericTextField::insertTextAtCaret (const juce::String& textToInsert)
{
    const auto before = getText();
    juce::TextEditor::insertTextAtCaret (textToInsert);
    noteInput (before);
}

bool NumericTextField::keyPressed (const juce::KeyPress& key)
{
    const auto before = getText();
    const bool used = juce::TextEditor::keyPressed (key);
    noteInput (before);
    return used;
}

void NumericTextField::performPopupMenuAction (int menuItemId)
{
    const auto before = getText();
    juce::TextEditor::performPopupMenuAction (menuItemId);
    noteInput (before);
}

// Input that leaves the text as it was (a caret move, a copy, Backspace at the
// start) is no entry; an entry made earlier stays.
void NumericTextField::noteInput (const juce::String& textBefore)
{
    auto textAfter = getText();
    if (textAfter == textBefore)
        return;
    entryText = std::move (textAfter);
    entryPending = true;
}
} // namespace draxlin
