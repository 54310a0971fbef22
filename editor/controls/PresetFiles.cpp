#include "editor/controls/PresetFileWrite.h"
#include "editor/controls/PresetText.h"
#include "editor/frame/PluginEditor.h"
#include "processor/Lv2ParameterAnnouncement.h"

#include <iostream>

// Completions of the preset dialogs, on the message thread. Every outcome but
// a cancelled dialog is one line on standard error. A load that fails leaves
// the parameters as they were and asks the analysis frame for nothing: taking
// the editor's state over would still switch the headphone mode and the label
// switches back as if a preset had loaded.
namespace
{
void report (const juce::String& line)
{
    std::cerr << line << std::endl;
}
} // namespace

void DRAXLINAudioProcessorEditor::savePresetCallback (const juce::File& chosenFile)
{
    if (chosenFile == juce::File())
        return; // cancelled

    const auto file = draxlin::presets::presetFileFor (chosenFile);
    const auto path = file.getFullPathName();

    const auto state = audioProcessor.parameters.copyState(); // flushes and copies under the tree lock
    if (! state.isValid())
    {
        report ("Failed to create XML from state.");
        return;
    }

    // The library's default text format, written by our own checked writer:
    // an existing preset is replaced whole or not at all.
    const auto xml = state.createXml();
    if (xml == nullptr)
    {
        report ("Failed to write preset to file: " + path);
        return;
    }
    juce::MemoryOutputStream text;
    xml->writeTo (text);

    const auto written = draxlin::presets::writePresetFile (file, text.getMemoryBlock(), draxlin::platform().presetFileCalls());
    if (written.ok)
        report ("Preset successfully saved to: " + path);
    else
        report ("Failed to write preset to file: " + path + " (" + written.reason + ")");
}

void DRAXLINAudioProcessorEditor::loadPresetCallback (const juce::File& chosenFile)
{
    // A folder is refused below like any other thing that is not a file.
    if (! chosenFile.existsAsFile() && ! chosenFile.isDirectory())
        return; // cancelled, or nothing to read

    using draxlin::presets::PresetFileRead;
    using draxlin::presets::PresetTextProblem;
    const auto path = chosenFile.getFullPathName();

    juce::MemoryBlock bytes;
    switch (draxlin::presets::readPresetFile (chosenFile, bytes))
    {
        case PresetFileRead::missing:
            report ("Preset file does not exist: " + path);
            return;
        case PresetFileRead::unreadable:
        case PresetFileRead::notAFile: // a pipe or a device: never opened, never waited on
        case PresetFileRead::tooLarge: // no preset comes near the limit
            report ("Failed to load preset file as string: " + path);
            return;
        case PresetFileRead::ok:
            break;
    }

    const auto parsed = draxlin::presets::parsePresetBytes (bytes);
    if (parsed.problem == PresetTextProblem::empty)
    {
        report ("Failed to load preset file as string: " + path);
        return;
    }
    if (parsed.problem != PresetTextProblem::none)
    {
        report ("Invalid ValueTree in preset file: " + path);
        return;
    }

    // Every parameter gets a child with a value, so the replacement sets each
    // one to the preset's value or leaves it where it was; none falls back to
    // its default for want of a child.
    audioProcessor.parameters.replaceState (draxlin::presets::makePresetState (*parsed.root, draxlin::describeParameters (audioProcessor.getParameters())));
    draxlin::announceParametersToLv2Host (audioProcessor);
    report ("Preset successfully loaded from: " + path);
    presetLoadPending = true;
    personEdits.noteEdit();
}
