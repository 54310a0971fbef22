#pragma once

#include "processor/RestoredState.h"

#include <juce_core/juce_core.h>
#include <juce_data_structures/juce_data_structures.h>

#include <memory>
#include <optional>
#include <vector>

// Preset files as text: the file a save writes to, and what a loaded file's
// bytes come to. A preset is outside input, like a host's state block, and
// passes the same checks before any parameter sees it.
namespace draxlin::presets
{
// The file a save writes: the chosen one, its extension replaced by ".xml"
// unless it already is "xml" in any case ("a.txt" -> "a.xml", "mypreset" ->
// "mypreset.xml", "A.XML" stays).
juce::File presetFileFor (const juce::File& chosen);

// Far above any preset (66 parameters take about 3 KB), far below what would
// hold up the message thread or take gigabytes to parse.
constexpr size_t maxPresetFileBytes = 1024 * 1024;

enum class PresetFileRead
{
    ok,
    missing,     // nothing there when it came to opening it
    unreadable,  // there, but it cannot be opened
    notAFile,    // a folder, a device, a pipe: anything but a regular file (after links)
    tooLarge     // more than maxPresetFileBytes
};

// Reads a whole preset file into bytes. Only a regular file (a link counts as
// what it leads to) of at most maxPresetFileBytes is read; anything else is
// refused without reading it, and a pipe is never waited on.
PresetFileRead readPresetFile (const juce::File& file, juce::MemoryBlock& bytes);

enum class PresetTextProblem
{
    none,
    empty,     // no text at all
    invalid    // not a parameter tree: malformed, not UTF-8, too deep, or another root
};

struct ParsedPreset
{
    std::unique_ptr<juce::XmlElement> root;  // set exactly when problem is none
    PresetTextProblem problem = PresetTextProblem::none;
};

// Parses a preset file's bytes with the checks of a host state block. The
// bytes are text as the library reads a file as text: UTF-16 in either byte
// order when it starts with a byte-order mark, otherwise UTF-8 (a leading
// byte-order mark skipped). Only a root of the state's own
// type is accepted: any other tree, installed, would make the host's next saved
// session one that its own restore refuses.
ParsedPreset parsePresetBytes (const juce::MemoryBlock& bytes);

// A preset's "value" as the library reads a number from text: blanks, then the
// number at the start, whatever follows it ("70abc" reads 70). Nothing when
// the text does not start with a number. A number beyond a double's range is
// an infinity of its sign, one too small for a double zero (readNumberPrefix):
// never the number the library's reader makes of a long exponent.
std::optional<double> parsePresetValue (const juce::String& text);

// The tree to install from an accepted root, as makeRestoredState makes it:
// values that are no numbers become the default, numbers are clamped into the
// parameter's range and stored as the number the parameter holds, a parameter
// the file lacks keeps its current value, and other children stay. Unlike a
// restore, a value is read by parsePresetValue when it is not a whole number,
// and a "PARAM" of a known parameter that has no "value" sets that parameter
// to its default. The root is read once, into the tree returned.
juce::ValueTree makePresetState (const juce::XmlElement& root, const std::vector<ParameterFacts>& parameters);
} // namespace draxlin::presets
