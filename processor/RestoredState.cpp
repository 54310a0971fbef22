#include "processor/RestoredState.h"

#include "processor/NumberText.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>
#include <unordered_map>

namespace draxlin
{
namespace restoredState
{
// The names the library's parameter state gives the children of its tree.
const juce::Identifier paramType ("PARAM");
const juce::Identifier idProperty ("id");
const juce::Identifier valueProperty ("value");

std::optional<double> parseNumberText (const juce::String& text)
{
    const auto trimmed = text.trim();
    const std::string_view number (trimmed.toRawUTF8(), trimmed.getNumBytesAsUTF8());
    const auto prefix = readNumberPrefix (number);

    if (! prefix.has_value() || prefix->length != number.size())
        return std::nullopt;

    return prefix->value;
}

// The number the parameter will hold for a stored value, as the tree stores it.
double restoredValue (const juce::ValueTree& child, const ParameterFacts& facts, StoredValueReading reading)
{
    const auto* stored = child.getPropertyPointer (valueProperty);

    if (stored == nullptr)
        return static_cast<double> (reading.missingValueMeansDefault ? facts.defaultValue : facts.currentValue);

    const auto parsed = reading.read (*stored);

    if (! parsed.has_value() || std::isnan (*parsed))
        return static_cast<double> (facts.defaultValue);

    const auto inRange = static_cast<float> (juce::jlimit (static_cast<double> (facts.minValue),
                                                           static_cast<double> (facts.maxValue), *parsed));
    return static_cast<double> (facts.legalValue ? facts.legalValue (inRange) : inRange);
}

// The parser keeps every copy of a repeated attribute and the tree takes them
// all, but a lookup sees only the first while the XML writer keeps the last:
// a state restored as 7 would be saved as whatever the last copy said. Keep
// the first copy, the one the parameters read.
bool hasRepeatedProperty (const juce::ValueTree& node)
{
    for (int i = 1; i < node.getNumProperties(); ++i)
        for (int j = 0; j < i; ++j)
            if (node.getPropertyName (i) == node.getPropertyName (j))
                return true;
    return false;
}

void collapseRepeatedProperties (juce::ValueTree node)
{
    if (hasRepeatedProperty (node))
    {
        juce::NamedValueSet unique;

        for (int i = 0; i < node.getNumProperties(); ++i)
        {
            const auto name = node.getPropertyName (i);
            if (! unique.contains (name))
                unique.set (name, node.getProperty (name));
        }

        node.removeAllProperties (nullptr);
        for (const auto& property : unique)
            node.setProperty (property.name, property.value, nullptr);
    }

    for (auto child : node)
        collapseRepeatedProperties (child);
}

// The tree of each child element, on its own. Building the root's tree and
// copying its children over (copyPropertiesAndChildrenFrom) would build every
// one twice; taking them out of it would tell each one that its parent went.
// A text element has no tree (and the root's tree would drop it).
std::vector<juce::ValueTree> childTrees (const juce::XmlElement& root)
{
    std::vector<juce::ValueTree> children;
    children.reserve (static_cast<size_t> (root.getNumChildElements()));

    for (const auto* element : root.getChildIterator())
        if (! element->isTextElement())
            children.push_back (juce::ValueTree::fromXml (*element));

    return children;
}

// The root's attributes as the library's tree takes them (an attribute named
// "base64:x" becomes the binary property "x"), the first of each name.
void copyRootProperties (const juce::XmlElement& root, juce::ValueTree& state)
{
    juce::NamedValueSet properties;
    properties.setFromXmlAttributes (root);

    for (const auto& property : properties)
        if (! state.hasProperty (property.name))
            state.setProperty (property.name, property.value, nullptr);
}
} // namespace restoredState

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
                               range.end,
                               [range] (float value) { return range.snapToLegalValue (value); } });
        }
    }

    return facts;
}

std::optional<double> parseStoredValue (const juce::var& stored)
{
    if (stored.isString())
        return restoredState::parseNumberText (stored.toString());

    if (stored.isInt() || stored.isInt64() || stored.isDouble() || stored.isBool())
        if (const auto value = static_cast<double> (stored); std::isfinite (value))
            return value;

    return std::nullopt;
}

juce::ValueTree makeRestoredState (const juce::XmlElement& root, const std::vector<ParameterFacts>& parameters,
                                   StoredValueReading reading)
{
    juce::ValueTree state (stateTreeType);
    restoredState::copyRootProperties (root, state);
    const auto children = restoredState::childTrees (root);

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
        const auto found = indexById.find (child.getProperty (restoredState::idProperty).toString());
        return found == indexById.end() ? -1 : static_cast<int> (found->second);
    };

    std::vector<size_t> lastChildOf (parameters.size(), children.size());
    for (size_t i = 0; i < children.size(); ++i)
        if (children[i].hasType (restoredState::paramType))
            if (const auto index = parameterIndexOf (children[i]); index >= 0)
                lastChildOf[static_cast<size_t> (index)] = i;

    for (size_t i = 0; i < children.size(); ++i)
    {
        auto child = children[i];

        if (const auto index = parameterIndexOf (child); index >= 0)
        {
            const auto parameter = static_cast<size_t> (index);

            if (lastChildOf[parameter] != i)
                continue; // another type with the ID, or an earlier copy

            child.setProperty (restoredState::valueProperty, restoredState::restoredValue (child, parameters[parameter], reading), nullptr);
        }

        state.appendChild (child, nullptr);
    }

    for (size_t i = 0; i < parameters.size(); ++i)
    {
        if (lastChildOf[i] != children.size())
            continue;

        juce::ValueTree child (restoredState::paramType);
        child.setProperty (restoredState::idProperty, parameters[i].id, nullptr);
        child.setProperty (restoredState::valueProperty, static_cast<double> (parameters[i].currentValue), nullptr);
        state.appendChild (child, nullptr);
    }

    restoredState::collapseRepeatedProperties (state);
    return state;
}
} // namespace draxlin
