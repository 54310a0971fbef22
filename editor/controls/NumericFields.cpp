#include "editor/controls/NumericFieldParsing.h"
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

void writeParameter (Editor& e, const char* id, int value)
{
    e.audioProcessor.parameters.set (id, value);
}

// Where an accepted or default value of a digits-only field goes.
void storeMaxWidthPixel (Editor& e, int value)
{
    e.maxWidthPixel = value;
    writeParameter (e, paramId::maxWidthPixel, value);
}

void storeLatency (Editor& e, int value)
{
    // Reported to the host at once; the audio thread resizes its delay line
    // to the request on its next block.
    e.audioProcessor.requestLatency (value);
    writeParameter (e, paramId::latencySamples, value);
}

void storeBufferSpeed (Editor& e, int value)
{
    e.bufferSpeed = value;
    writeParameter (e, paramId::bufferSpeed, value);
    // The readout averages would otherwise mix lengths.
    e.historyResetRequest = true;
}

void storeMasterTuning (Editor& e, int value)
{
    e.audioProcessor.masterTuningHz = value;
    writeParameter (e, paramId::masterTuning, value);
}

struct DigitField
{
    NumericTextField Editor::*field;
    const fields::DigitFieldLimits& limits;
    void (*store) (Editor&, int);
};

const DigitField digitFields[] = {
    { &Editor::maxWidthPixelField, fields::maxWidthPixelLimits, storeMaxWidthPixel },
    { &Editor::latencyField, fields::latencyLimits, storeLatency },
    { &Editor::bufferSpeedField, fields::bufferSpeedLimits, storeBufferSpeed },
    { &Editor::masterTuningField, fields::masterTuningLimits, storeMasterTuning },
};

struct FrequencyField
{
    NumericTextField Editor::*field;
    NumericTextField Editor::*partner;
    float Editor::*logFrequency;
    const char* parameterId;
    float defaultHz;
    fields::FrequencyEntry (*parse) (const std::string& edited, const std::string& partner);
};

const FrequencyField frequencyFields[] = {
    { &Editor::minFreqField, &Editor::maxFreqField, &Editor::logMinFrequency, paramId::minFreq,
      fields::lowestFrequencyHz, fields::parseMinimumFrequencyEntry },
    { &Editor::maxFreqField, &Editor::minFreqField, &Editor::logMaxFrequency, paramId::maxFreq,
      fields::highestFrequencyHz, fields::parseMaximumFrequencyEntry },
};

void applyDigitField (Editor& e, const DigitField& spec)
{
    auto& field = e.*spec.field;
    auto entry = fields::parseDigitEntry (field.getText().toStdString(), spec.limits);
    if (! entry.accepted)
    {
        reportRejection (entry.message);
        entry.value = spec.limits.defaultValue;
    }
    spec.store (e, entry.value);
    field.setText (juce::String (entry.value), true);
}

// The display follows the unrounded number at once; the field shows it and
// the parameter keeps it in whole hertz.
void applyFrequencyField (Editor& e, const FrequencyField& spec)
{
    auto& field = e.*spec.field;
    auto entry = spec.parse (field.getText().toStdString(), (e.*spec.partner).getText().toStdString());
    if (! entry.accepted)
    {
        reportRejection (entry.message);
        entry.value = spec.defaultHz;
    }
    field.setText (fields::wholeHertzText (entry.value), true);
    e.*spec.logFrequency = std::log10 (entry.value);
    writeParameter (e, spec.parameterId, fields::wholeHertzFor (entry.value));
}

template <typename Spec, size_t count>
const Spec* findField (Editor& e, const Spec (&specs)[count], const juce::TextEditor& field)
{
    for (const auto& spec : specs)
        if (&field == &(e.*spec.field))
            return &spec;
    return nullptr;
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

    if (const auto* digits = findField (*this, digitFields, field))
        applyDigitField (*this, *digits);
    else if (const auto* frequency = findField (*this, frequencyFields, field))
        applyFrequencyField (*this, *frequency);

    // Whatever the field and the outcome, a typed value unfreezes the display.
    isFrozen = false;
    updateFreezeButtonPosition();
}
