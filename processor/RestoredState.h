#pragma once

#include <juce_data_structures/juce_data_structures.h>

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
};

// The facts of every ranged parameter in `parameters` (a processor's
// getParameters()), as they stand now.
std::vector<ParameterFacts> describeParameters (const juce::Array<juce::AudioProcessorParameter*>& parameters);

// A stored "value" as a number, or nothing when it is not a finite number.
// Text must be a whole decimal number (surrounding blanks allowed).
std::optional<double> parseStoredValue (const juce::var& stored);

// The tree to install from a parsed state whose root has already been
// accepted. It always has the type "PARAMETERS", whatever the root's case, and
// keeps the root's properties and children. Because a restored state is
// outside input, every parameter ends up with a child carrying a real value:
//  - a value that is not a finite number becomes the parameter's default;
//  - a number outside the parameter's range is clamped to it;
//  - a missing "value" or a missing "PARAM" child gets the current value.
// A well-formed value is kept exactly as it was stored. The tree holds exactly
// what the parameters will read and the next save will write: one "PARAM"
// child per parameter (the last "PARAM" child with its ID, as the parameter
// state binds it; children of other types with a parameter's ID are dropped)
// and one copy of each property (the first, as lookups read it).
juce::ValueTree makeRestoredState (const juce::XmlElement& root, const std::vector<ParameterFacts>& parameters);
} // namespace draxlin
