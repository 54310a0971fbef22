#include "editor/controls/PresetText.h"

#include "processor/StateBlock.h"

#include <cstring>
#include <limits>
#include <unordered_map>

namespace draxlin::presets
{
namespace
{
const juce::Identifier paramTag ("PARAM");
const juce::Identifier idAttribute ("id");
const juce::Identifier valueAttribute ("value");

constexpr unsigned char utf8ByteOrderMark[] = { 0xEF, 0xBB, 0xBF };
constexpr int trailingZeroSize = 1;

// The bytes as the state block that a host would hand over, so that the file
// goes through exactly the checks of a host restore.
juce::MemoryBlock asStateBlock (const char* text, size_t size)
{
    juce::MemoryBlock block;
    block.ensureSize (static_cast<size_t> (stateBlockHeaderSize) + size + trailingZeroSize);
    juce::MemoryOutputStream out (block, false);
    out.write ("VC2!", 4);
    out.writeInt (static_cast<int> (size)); // little-endian, as the block's reader expects
    out.write (text, size);
    out.writeByte (0);
    out.flush();
    return block;
}
} // namespace

juce::File presetFileFor (const juce::File& chosen)
{
    return chosen.hasFileExtension ("xml") ? chosen : chosen.withFileExtension (".xml");
}

PresetFileRead readPresetFile (const juce::File& file, juce::MemoryBlock& bytes)
{
    juce::FileInputStream in (file);
    if (in.failedToOpen())
        return file.existsAsFile() ? PresetFileRead::unreadable : PresetFileRead::missing;
    in.readIntoMemoryBlock (bytes);
    return PresetFileRead::ok;
}

ParsedPreset parsePresetBytes (const juce::MemoryBlock& bytes)
{
    ParsedPreset parsed;
    const auto* text = static_cast<const char*> (bytes.getData());
    auto size = bytes.getSize();

    if (size >= sizeof (utf8ByteOrderMark) && std::memcmp (text, utf8ByteOrderMark, sizeof (utf8ByteOrderMark)) == 0)
    {
        text += sizeof (utf8ByteOrderMark);
        size -= sizeof (utf8ByteOrderMark);
    }

    if (size == 0)
    {
        parsed.problem = PresetTextProblem::empty;
        return parsed;
    }

    // A state block counts its text in a signed 32-bit length.
    constexpr auto largestText = static_cast<size_t> (std::numeric_limits<int>::max() - stateBlockHeaderSize
                                                      - trailingZeroSize);
    if (size <= largestText)
    {
        const auto block = asStateBlock (text, size);
        parsed.root = readStateBlock (block.getData(), static_cast<int> (block.getSize()));
    }

    // Compared as a host restore compares it.
    if (parsed.root == nullptr || parsed.root->getTagName().compareIgnoreCase (stateTreeType) != 0)
    {
        parsed.root.reset();
        parsed.problem = PresetTextProblem::invalid;
    }
    return parsed;
}

juce::ValueTree makePresetState (const juce::XmlElement& root, const std::vector<ParameterFacts>& parameters)
{
    std::unordered_map<juce::String, float> defaults;
    for (const auto& parameter : parameters)
        defaults.emplace (parameter.id, parameter.defaultValue);

    // The restore gives a missing "value" the current value; a preset that
    // names a parameter without one asks for its default.
    juce::XmlElement withDefaults (root);
    for (auto* child : withDefaults.getChildWithTagNameIterator (paramTag.toString()))
    {
        if (child->hasAttribute (valueAttribute.toString()))
            continue;
        const auto found = defaults.find (child->getStringAttribute (idAttribute.toString()));
        if (found != defaults.end())
            child->setAttribute (valueAttribute, static_cast<double> (found->second));
    }

    return makeRestoredState (withDefaults, parameters);
}
} // namespace draxlin::presets
