#include "processor/StateBlock.h"

#include "processor/XmlParserWalk.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace draxlin
{
namespace
{
constexpr juce::uint32 stateMagic = 0x21324356; // "VC2!" read as a little-endian integer
constexpr int trailingZeroSize = 1;

// Our own tree is two levels deep (PARAMETERS, then PARAM); anything far
// deeper is not a state of ours.
constexpr int maxStateNestingDepth = 32;

// Checking the encoding first keeps the decoder from reading past a
// multi-byte sequence cut off by the end of the text.
bool isUtf8 (std::string_view text)
{
    return text.size() <= static_cast<size_t> (std::numeric_limits<int>::max())
           && juce::CharPointer_UTF8::isValidString (text.data(), static_cast<int> (text.size()));
}

juce::String asString (std::string_view utf8Text)
{
    return juce::String::fromUTF8 (utf8Text.data(), static_cast<int> (utf8Text.size()));
}
} // namespace

void writeStateBlock (const juce::XmlElement& xml, juce::MemoryBlock& dest)
{
    // The library's helper writes exactly this layout: magic, zero length,
    // single-line text with the default declaration, zero byte, then patches
    // the length to size - 9.
    juce::AudioProcessor::copyXmlToBinary (xml, dest);
}

std::unique_ptr<juce::XmlElement> readStateBlock (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes < stateBlockHeaderSize + trailingZeroSize)
        return {};

    const auto* bytes = static_cast<const char*> (data);

    if (juce::ByteOrder::littleEndianInt (bytes) != stateMagic)
        return {};

    const auto declaredLength = static_cast<juce::int32> (juce::ByteOrder::littleEndianInt (bytes + 4));

    if (declaredLength <= 0)
        return {};

    const auto* text = bytes + stateBlockHeaderSize;
    const auto available = sizeInBytes - stateBlockHeaderSize;
    const auto textLength = std::min (static_cast<int> (declaredLength), available);

    // The text ends at the first zero byte, as a C string would.
    const auto* textEnd = static_cast<const char*> (std::memchr (text, 0, static_cast<size_t> (textLength)));
    return parseStateText (std::string_view (text, textEnd != nullptr ? static_cast<size_t> (textEnd - text)
                                                                        : static_cast<size_t> (textLength)));
}

std::unique_ptr<juce::XmlElement> parseStateText (std::string_view xmlText)
{
    if (xmlText.empty() || ! isUtf8 (xmlText) || hasEntityDeclarationsOrReferences (xmlText))
        return {};

    // The walk takes the parser's own steps, so it sees what the parser will
    // see: a declaration hidden from the scan above inside a processing
    // instruction, or markup that the parser recovers from and descends into.
    const auto text = asString (xmlText);
    const auto walk = walkAsXmlParser (text, maxStateNestingDepth);

    if (! walk.followed || walk.hasDocumentType)
        return {};

    return juce::parseXML (text);
}

bool hasEntityDeclarationsOrReferences (std::string_view xmlText)
{
    static constexpr std::string_view predefinedEntities[] { "lt;", "gt;", "amp;", "quot;", "apos;" };

    const auto isDigit = [] (char c) { return c >= '0' && c <= '9'; };
    const auto isHexDigit = [isDigit] (char c) { return isDigit (c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); };

    // "&#123;" or "&#x7b;": digits only, then ';'.
    const auto isCharacterReference = [&] (std::string_view rest)
    {
        size_t pos = 1; // past '#'
        const bool hex = rest.size() > pos && (rest[pos] == 'x' || rest[pos] == 'X');
        pos += hex ? 1 : 0;
        const auto firstDigit = pos;

        while (pos < rest.size() && (hex ? isHexDigit (rest[pos]) : isDigit (rest[pos])))
            ++pos;

        return pos > firstDigit && pos < rest.size() && rest[pos] == ';';
    };

    const auto isAllowedReference = [&] (std::string_view rest) // rest starts after '&'
    {
        if (! rest.empty() && rest.front() == '#')
            return isCharacterReference (rest);

        for (auto name : predefinedEntities)
            if (rest.substr (0, name.size()) == name)
                return true;

        return false;
    };

    // Comments and CDATA sections are copied or skipped by the parser as they
    // are: neither a '&' nor a "<!" inside them means anything.
    for (size_t pos = 0; pos < xmlText.size(); ++pos)
    {
        const auto rest = xmlText.substr (pos);

        if (rest.substr (0, 4) == "<!--")
        {
            const auto end = xmlText.find ("-->", pos + 4);
            if (end == std::string_view::npos)
                return false; // unterminated: the parser refuses it anyway
            pos = end + 2;
        }
        else if (rest.substr (0, 9) == "<![CDATA[")
        {
            const auto end = xmlText.find ("]]>", pos + 9);
            if (end == std::string_view::npos)
                return false;
            pos = end + 2;
        }
        else if (rest.substr (0, 2) == "<!")
        {
            return true; // DOCTYPE, ENTITY, ELEMENT, ...
        }
        else if (rest.front() == '&' && ! isAllowedReference (rest.substr (1)))
        {
            return true;
        }
    }

    return false;
}

bool nestsDeeperThan (std::string_view xmlText, int maxDepth)
{
    if (! isUtf8 (xmlText))
        return true;

    return ! walkAsXmlParser (asString (xmlText), maxDepth).followed;
}
} // namespace draxlin
