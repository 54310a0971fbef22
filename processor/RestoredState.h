#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <functional>
#include <optional>
#include <vector>

namespace juce
{
class AudioProcessorParameter;
}

namespace draxlin
{
// Type of the parameter tree; the state of every instance and preset has it.
inline constexpr const char* stateTreeType = "PARAMETERS";

// What a restore needs to know of one parameter, all in the parameter's own
// units (not normalised).
struct ParameterFacts
{
    juce::String id;
    float defaultValue = 0.0f;
    float currentValue = 0.0f;
    float minValue = 0.0f;
    float maxValue = 0.0f;

    // The value the parameter holds when it is set to one in its range: a
    // switch holds 0 or 1, a whole-number parameter a whole number. Empty for
    // a parameter that holds any value in its range.
    std::function<float (float)> legalValue {};
};

// The facts of every ranged parameter in `parameters` (a processor's
// getParameters()), as they stand now.
std::vector<ParameterFacts> describeParameters (const juce::Array<juce::AudioProcessorParameter*>& parameters);

// A stored "value" as a number, or nothing when it is no number. Text must be
// a whole decimal number (surrounding blanks allowed); one beyond a double's
// range reads as an infinity of its sign (out of range, like any too large a
// number), one too small for a double as zero. "nan", "inf" and values that
// are not finite numbers are no number.
std::optional<double> parseStoredValue (const juce::var& stored);

// How a restore reads the "value" of a parameter's child. A host's restore
// reads it with parseStoredValue and lets a missing one keep the current
// value; a preset reads more loosely and asks for the default (PresetText.h).
struct StoredValueReading
{
    std::optional<double> (*read) (const juce::var&) = parseStoredValue;
    bool missingValueMeansDefault = false;
};

// The tree to install from a parsed state whose root has already been
// accepted. It always has the type "PARAMETERS", whatever the root's case, and
// keeps the root's properties and children. Because a restored state is
// outside input, every parameter ends up with a child carrying a real value:
//  - a value that is no number becomes the parameter's default;
//  - a number outside the parameter's range is clamped to it;
//  - a missing "value" or a missing "PARAM" child gets the current value
//    (or what `reading` asks for).
// Each value is stored as the number the parameter will hold (a switch 0 or
// 1, a whole-number parameter a whole number), never as the text it was read
// from: the next save then writes the library's text of that number, the same
// for the same value in every instance, and no stored text reaches the
// library's number reader. The tree holds exactly what the parameters will
// read and the next save will write: one "PARAM" child per parameter (the last
// "PARAM" child with its ID, as the parameter state binds it; children of
// other types with a parameter's ID are dropped) and one copy of each property
// (the first, as lookups read it). Costs time in proportion to the tree.
juce::ValueTree makeRestoredState (const juce::XmlElement& root, const std::vector<ParameterFacts>& parameters,
                                   StoredValueReading reading = {});
} // namespace draxlin
