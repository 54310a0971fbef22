#include "editor/frame/PluginEditor.h"

// A press on a numeric field of a window that does not hold the keyboard
// focus: the window takes the focus as the press is handled and the field gets
// it, but the window system's focus-in event arrives after the press, and the
// library then hands the focus back to whatever held it when the window last
// lost it (this editor, which takes it when it opens and on presses of its
// own). Hosts that embed the editor in a window of their own take the focus
// away at every click, so without this no field could ever be typed into there.
// The press's field takes the focus back from the editor.

void DRAXLINAudioProcessorEditor::FieldPressWatcher::mouseDown (const juce::MouseEvent& e)
{
    pressed = dynamic_cast<juce::TextEditor*> (e.eventComponent);
}

// A press of the editor's own surface focuses it by mouse click and ends the
// field's press itself; only a focus handed over directly is taken back.
void DRAXLINAudioProcessorEditor::focusGained (FocusChangeType cause)
{
    if (cause != focusChangedDirectly)
        return;
    auto* field = fieldPress.pressed;
    if (field != nullptr && field->isVisible() && ! field->hasKeyboardFocus (false))
        draxlin::platform().requestKeyboardFocus (*field);
}
