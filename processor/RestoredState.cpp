#include "processor/RestoredState.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <charconv>
#include <cmath>
#include <unordered_map>

namespace draxlin
{
namespace
{
// The names the library's parameter state gives the children of its tree.
const juce::Identifier paramType ("PARAM");
const juce::Identifier idProperty ("id");
const juce::Identifier valueProperty ("value");

std::optional<double> parseNumberText (const juce::String& text)
{
    const auto trimmed = text.trim();
    const auto* begin = trimmed.toRawUTF8();
    const auto* end = begin + trimmed.getNumBytesAsUTF8();

    // from_chars takes no sign for positives, but a '+' is still a number.
    if (begin != end && *begin == '+')
        ++begin;

    double value = 0.0;
    const auto [stop, error] = std::from_chars (begin, end, value);

    if (error != std::errc() || stop != end || begin == end)
        return std::nullopt;

    return value;
}

juce::var sanitisedValue (const juce::ValueTree& child, const ParameterFacts& facts)
{
    const auto* stored = child.getPropertyPointer (valueProperty);

    if (stored == nullptr)
        return static_cast<double> (facts.currentValue);

    const auto parsed = parseStoredValue (*stored);

    if (! parsed.has_value())
        return static_cast<double> (facts.defaultValue);

    const auto minValue = static_cast<double> (facts.minValue);
    const auto maxValue = static_cast<double> (facts.maxValue);

    if (*parsed < minValue)
        return minValue;

    if (*parsed > maxValue)
        return maxValue;

    return *stored;
}

// The parser keeps every copy of a repeated attribute and the tree takes them
// all, but a lookup sees only the first while the XML writer keeps the last:
// a state restored as 7 would be saved as whatever the last copy said. Keep
// the first copy, the one the parameters read.
void collapseRepeatedProperties (juce::ValueTree node)
{
    juce::NamedValueSet unique;

    for (int i = 0; i < node.getNumProperties(); ++i)
    {
        const auto name = node.getPropertyName (i);
        if (! unique.contains (name))
            unique.set (name, node.getProperty (name));
    }

    if (unique.size() != node.getNumProperties())
    {
        node.removeAllProperties (nullptr);
        for (const auto& property : unique)
            node.setProperty (property.name, property.value, nullptr);
    }

    for (auto child : node)
        collapseRepeatedProperties (child);
}
} // namespace

std::vector<ParameterFacts> describeParameters (const juce::Array<juce::AudioProcessorParameter*>& parameters)
{
    std::vector<ParameterFacts> facts;
    facts.reserve (static_cast<size_t> (parameters.size()));

    for (auto* parameter : parameters)
    {
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
        {
            const auto& range = ranged->getNormalisableRange();
            facts.push_back ({ ranged->paramID,
                               ranged->convertFrom0to1 (ranged->getDefaultValue()),
                               ranged->convertFrom0to1 (ranged->getValue()),
                               range.start,
                               range.end });
        }
    }

    return facts;
}

std::optional<double> parseStoredValue (const juce::var& stored)
{
    std::optional<double> value;

    if (stored.isString())
        value = parseNumberText (stored.toString());
    else if (stored.isInt() || stored.isInt64() || stored.isDouble() || stored.isBool())
        value = static_cast<double> (stored);

    if (value.has_value() && ! std::isfinite (*value))
        return std::nullopt;

    return value;
}

juce::ValueTree makeRestoredState (const juce::XmlElement& root, const std::vector<ParameterFacts>& parameters)
{
    juce::ValueTree state (stateTreeType);
    state.copyPropertiesAndChildrenFrom (juce::ValueTree::fromXml (root), nullptr);
    collapseRepeatedProperties (state);

    std::unordered_map<juce::String, size_t> indexById;
    for (size_t i = 0; i < parameters.size(); ++i)
        indexById.emplace (parameters[i].id, i);

    // The parameter state binds each parameter to the last child that carries
    // its ID, whatever the child's type, takes the value from it and saves
    // into it. Only "PARAM" children count as a parameter's: a child of
    // another type with a parameter's ID goes, or it would take the binding
    // unchecked. Of several "PARAM" children with one ID the last is kept, as
    // the binding picks it; earlier ones would be saved back and never read.
    const auto parameterIndexOf = [&] (const juce::ValueTree& child)
    {
        const auto found = indexById.find (child.getProperty (idProperty).toString());
        return found == indexById.end() ? -1 : static_cast<int> (found->second);
    };

    std::vector<int> lastChildOf (parameters.size(), -1);
    for (int i = 0; i < state.getNumChildren(); ++i)
        if (const auto child = state.getChild (i); child.hasType (paramType))
            if (const auto index = parameterIndexOf (child); index >= 0)
                lastChildOf[static_cast<size_t> (index)] = i;

    std::vector<bool> hasChild (parameters.size(), false);

    for (int i = state.getNumChildren() - 1; i >= 0; --i)
    {
        auto child = state.getChild (i);
        const auto index = parameterIndexOf (child);

        if (index < 0)
            continue;

        const auto parameter = static_cast<size_t> (index);

        if (! child.hasType (paramType) || lastChildOf[parameter] != i)
        {
            state.removeChild (i, nullptr);
            continue;
        }

        hasChild[parameter] = true;
        child.setProperty (valueProperty, sanitisedValue (child, parameters[parameter]), nullptr);
    }

    for (size_t i = 0; i < parameters.size(); ++i)
    {
        if (hasChild[i])
            continue;

        juce::ValueTree child (paramType);
        child.setProperty (idProperty, parameters[i].id, nullptr);
        child.setProperty (valueProperty, static_cast<double> (parameters[i].currentValue), nullptr);
        state.appendChild (child, nullptr);
    }

    return state;
}
} // namespace draxlin
