#include "editor/controls/PresetText.h"

#include "processor/NumberText.h"
#include "processor/StateBlock.h"

#include <cstring>
#include <limits>
#include <string>

namespace draxlin::presets
{
namespace
{
constexpr unsigned char utf8ByteOrderMark[] = { 0xEF, 0xBB, 0xBF };
constexpr int trailingZeroSize = 1;

bool startsWithUtf16ByteOrderMark (const char* bytes, size_t size)
{
    return size >= 2 && (juce::CharPointer_UTF16::isByteOrderMarkBigEndian (bytes)
                         || juce::CharPointer_UTF16::isByteOrderMarkLittleEndian (bytes));
}

// UTF-16 text after its byte-order mark, as UTF-8. As the library reads it,
// the text ends at its first zero and an odd last byte is ignored; a
// surrogate without its partner is no text, so the preset is refused.
bool decodeUtf16 (const char* bytes, size_t size, std::string& utf8)
{
    constexpr size_t unitSize = 2;
    const auto* units = reinterpret_cast<const unsigned char*> (bytes);
    const bool bigEndian = juce::CharPointer_UTF16::isByteOrderMarkBigEndian (bytes);
    const auto unitAt = [&] (size_t index)
    {
        const auto* unit = units + unitSize * index;
        return static_cast<juce::uint32> (bigEndian ? (unit[0] << 8) | unit[1] : (unit[1] << 8) | unit[0]);
    };
    const auto isLeading = [] (juce::uint32 unit) { return unit >= 0xd800 && unit <= 0xdbff; };
    const auto isTrailing = [] (juce::uint32 unit) { return unit >= 0xdc00 && unit <= 0xdfff; };

    const auto count = size / unitSize;
    juce::MemoryOutputStream out;

    for (size_t i = 1; i < count; ++i) // unit 0 is the mark
    {
        auto codePoint = unitAt (i);

        if (codePoint == 0)
            break;

        if (isTrailing (codePoint))
            return false;

        if (isLeading (codePoint))
        {
            if (i + 1 >= count || ! isTrailing (unitAt (i + 1)))
                return false;
            codePoint = 0x10000 + ((codePoint - 0xd800) << 10) + (unitAt (++i) - 0xdc00);
        }

        out.appendUTF8Char (static_cast<juce::juce_wchar> (codePoint));
    }

    utf8.assign (static_cast<const char*> (out.getData()), out.getDataSize());
    return true;
}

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

ParsedPreset parsePresetBytes (const juce::MemoryBlock& bytes)
{
    ParsedPreset parsed;
    const auto* text = static_cast<const char*> (bytes.getData());
    auto size = bytes.getSize();

    std::string decoded;
    if (startsWithUtf16ByteOrderMark (text, size))
    {
        if (! decodeUtf16 (text, size, decoded))
        {
            parsed.problem = PresetTextProblem::invalid;
            return parsed;
        }
        text = decoded.data();
        size = decoded.size();
    }
    else if (size >= sizeof (utf8ByteOrderMark)
             && std::memcmp (text, utf8ByteOrderMark, sizeof (utf8ByteOrderMark)) == 0)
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

std::optional<double> parsePresetValue (const juce::String& text)
{
    // The library reads text without a number as 0; a preset value that is
    // no number at all is refused instead. The number is read as the library
    // finds it, but with an exponent of any length: "5e4294967296" is beyond
    // every range, where the library's reader makes it 5.
    const auto start = text.getCharPointer().findEndOfWhitespace();
    const auto* bytes = start.getAddress();
    const auto prefix = readNumberPrefix ({ bytes, std::strlen (bytes) });
    return prefix.has_value() ? std::optional<double> (prefix->value) : std::nullopt;
}

juce::ValueTree makePresetState (const juce::XmlElement& root, const std::vector<ParameterFacts>& parameters)
{
    // A "PARAM" that names a parameter without a "value" asks for its default;
    // a value is the number the library would read from it.
    const auto readPresetValue = [] (const juce::var& stored) -> std::optional<double>
    {
        if (auto value = parseStoredValue (stored))
            return value;
        return stored.isString() ? parsePresetValue (stored.toString()) : std::nullopt;
    };

    return makeRestoredState (root, parameters, { readPresetValue, true });
}
} // namespace draxlin::presets
