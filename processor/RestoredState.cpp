#include "processor/RestoredState.h"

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
} // namespace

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

    std::unordered_map<juce::String, size_t> indexById;
    for (size_t i = 0; i < parameters.size(); ++i)
        indexById.emplace (parameters[i].id, i);

    std::vector<bool> hasChild (parameters.size(), false);

    for (auto child : state)
    {
        if (! child.hasType (paramType))
            continue;

        const auto found = indexById.find (child.getProperty (idProperty).toString());

        if (found == indexById.end())
            continue;

        hasChild[found->second] = true;
        child.setProperty (valueProperty, sanitisedValue (child, parameters[found->second]), nullptr);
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
