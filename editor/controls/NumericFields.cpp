#include "editor/controls/NumericFieldParsing.h"
#include "editor/controls/NumericFieldTable.h"
#include "editor/frame/PluginEditor.h"
#include "processor/ParameterIds.h"

#include <cmath>
#include <iostream>

// The six numeric fields. Applying one validates its text, clamps the number,
// writes the parameter and the copy of the setting that the editor or the
// processor works with, and shows the number in normal form. A rejected entry
// is reported on standard error and the field's default takes its place
// everywhere, so the field, the parameter and the setting always agree.
//
// Return and the wheel apply a field; its focus loss applies it only when the
// person has left an entry in it (controls/NumericTextField.h).
namespace
{
using Editor = DRAXLINAudioProcessorEditor;
using namespace draxlin;

void reportRejection (const std::string& line)
{
    std::cerr << line << std::endl;
}

void applySettingField (Editor& e, const NumericField& entry)
{
    auto& field = e.*entry.field;
    const auto& limits = entry.setting->limits;
    auto parsed = fields::parseDigitEntry (field.getText().toStdString(), limits);
    if (! parsed.accepted)
    {
        reportRejection (parsed.message);
        parsed.value = limits.defaultValue;
    }
    storeSetting (e, entry, parsed.value);
    field.setText (juce::String (parsed.value), true);
}

// The display follows the unrounded number at once; the field shows it and
// the parameter keeps it in whole hertz.
void applyRangeEndField (Editor& e, const NumericField& entry)
{
    auto& field = e.*entry.field;
    const auto& end = *entry.rangeEnd;
    auto parsed = end.parse (field.getText().toStdString(), (e.*end.partner).getText().toStdString());
    if (! parsed.accepted)
    {
        reportRejection (parsed.message);
        parsed.value = end.defaultHz;
    }
    field.setText (fields::wholeHertzText (parsed.value), true);
    e.*end.logFrequency = std::log10 (parsed.value);
    e.audioProcessor.parameters.set (entry.parameterId, fields::wholeHertzFor (parsed.value));
}
} // namespace

void DRAXLINAudioProcessorEditor::textEditorFocusLost (juce::TextEditor& field)
{
    // The press that focused the field is over once the field has given the
    // focus up (the report comes later, from the message queue: the field may
    // have it again by then).
    if (fieldPress.pressed == &field && ! field.hasKeyboardFocus (false))
        fieldPress.pressed = nullptr;

    // A focus that only passed through the field is no entry: the field may
    // still show a value that the host has replaced since.
    const auto* numeric = dynamic_cast<const draxlin::NumericTextField*> (&field);
    if (numeric == nullptr || ! numeric->hasEntry())
        return;
    updateInputValue (field);
}

// Return applies the entry once. Giving the focus away makes the library
// report a focus loss, which comes like the Return itself through the message
// queue: a host's write or a Freeze handled in between must stand, so that
// focus loss applies only what the person typed after the Return.
void DRAXLINAudioProcessorEditor::textEditorReturnKeyPressed (juce::TextEditor& field)
{
    updateInputValue (field);
    juce::Component::unfocusAllComponents();
}

// Applying a text that the field already showed (a Return on a field left as
// it was) changes nothing and is no edit.
void DRAXLINAudioProcessorEditor::updateInputValue (juce::TextEditor& field)
{
    const draxlin::PersonEdits::HandlerSpan edit (personEdits);
    if (auto* numeric = dynamic_cast<draxlin::NumericTextField*> (&field))
        numeric->entryApplied();

    if (const auto* entry = draxlin::findNumericField (*this, field))
    {
        if (entry->setting != nullptr)
            applySettingField (*this, *entry);
        else
            applyRangeEndField (*this, *entry);
    }

    // Whatever the field and the outcome, a typed value unfreezes the display.
    isFrozen = false;
    updateFreezeButtonPosition();
}
