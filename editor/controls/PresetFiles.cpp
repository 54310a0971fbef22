#include "editor/controls/PresetFileWrite.h"
#include "editor/controls/PresetText.h"
#include "editor/frame/PluginEditor.h"
#include "processor/Lv2ParameterAnnouncement.h"

#include <iostream>
#include <optional>

// Completions of the preset dialogs, on the message thread. Every outcome but
// a cancelled dialog is one line on standard error, and every failure is also
// told in the window, in plain words, until the person clicks it away or opens
// a preset dialog again: inside a host no one sees the error stream. A save
// that works shows nothing. A load that fails leaves the parameters as they
// were and asks the analysis frame for nothing: taking the editor's state over
// would still switch the headphone mode and the label switches back as if a
// preset had loaded.
namespace
{
const juce::String notSaved = "Preset not saved: ";
const juce::String notLoaded = "Preset not loaded: ";
// The new preset has replaced the old one, but its folder could not be
// flushed: said, because a power cut may still take the save back.
const juce::String savedButNotFlushed = "Preset saved, but it may not survive a power cut: ";
const juce::String noPresetFromState = "the settings could not be put into a preset";

// A load that failed: the error stream's line (before the path) and the
// window's words.
struct LoadFailure
{
    const char* line;
    const char* words;
};

std::optional<LoadFailure> failureOfRead (draxlin::presets::PresetFileRead read)
{
    using draxlin::presets::PresetFileRead;
    constexpr auto notAsString = "Failed to load preset file as string: ";
    switch (read)
    {
        case PresetFileRead::missing:    return LoadFailure { "Preset file does not exist: ", "the file is no longer there" };
        case PresetFileRead::unreadable: return LoadFailure { notAsString, "the file cannot be read" };
        // A pipe or a device: never opened, never waited on.
        case PresetFileRead::notAFile:   return LoadFailure { notAsString, "what was chosen is not a file" };
        // No preset comes near the limit.
        case PresetFileRead::tooLarge:   return LoadFailure { notAsString, "the file is far larger than any preset" };
        case PresetFileRead::ok:         break;
    }
    return std::nullopt;
}

std::optional<LoadFailure> failureOfText (draxlin::presets::PresetTextProblem problem)
{
    using draxlin::presets::PresetTextProblem;
    if (problem == PresetTextProblem::none)
        return std::nullopt;
    if (problem == PresetTextProblem::empty)
        return LoadFailure { "Failed to load preset file as string: ", "the file is empty" };
    return LoadFailure { "Invalid ValueTree in preset file: ", "the file is not a preset" };
}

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
        showPresetMessage (notSaved + noPresetFromState);
        return;
    }

    // The library's default text format, written by our own checked writer:
    // an existing preset is replaced whole or not at all.
    const auto xml = state.createXml();
    if (xml == nullptr)
    {
        report ("Failed to write preset to file: " + path);
        showPresetMessage (notSaved + noPresetFromState);
        return;
    }
    juce::MemoryOutputStream text;
    xml->writeTo (text);

    const auto written = draxlin::presets::writePresetFile (file, text.getMemoryBlock(), draxlin::platform().presetFileCalls());
    if (written.ok)
    {
        report ("Preset successfully saved to: " + path);
        return;
    }
    report ("Failed to write preset to file: " + path + " (" + written.reason + ")");
    showPresetMessage ((written.inPlace ? savedButNotFlushed : notSaved) + written.words);
}

void DRAXLINAudioProcessorEditor::loadPresetCallback (const juce::File& chosenFile)
{
    // A folder is refused below like any other thing that is not a file.
    if (! chosenFile.existsAsFile() && ! chosenFile.isDirectory())
        return; // cancelled, or nothing to read

    const auto path = chosenFile.getFullPathName();
    const auto refuse = [this, &path] (const LoadFailure& failure)
    {
        report (failure.line + path);
        showPresetMessage (notLoaded + failure.words);
    };

    juce::MemoryBlock bytes;
    if (const auto failure = failureOfRead (draxlin::presets::readPresetFile (chosenFile, bytes)))
    {
        refuse (*failure);
        return;
    }

    const auto parsed = draxlin::presets::parsePresetBytes (bytes);
    if (const auto failure = failureOfText (parsed.problem))
    {
        refuse (*failure);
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
