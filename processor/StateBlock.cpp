#include "processor/StateBlock.h"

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
    // Checking the encoding first keeps the decoder from reading past a
    // multi-byte sequence cut off by the end of the text.
    if (xmlText.empty() || xmlText.size() > static_cast<size_t> (std::numeric_limits<int>::max())
        || ! juce::CharPointer_UTF8::isValidString (xmlText.data(), static_cast<int> (xmlText.size())))
        return {};

    if (nestsDeeperThan (xmlText, maxStateNestingDepth) || hasEntityDeclarationsOrReferences (xmlText))
        return {};

    return juce::parseXML (juce::String::fromUTF8 (xmlText.data(), static_cast<int> (xmlText.size())));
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
    // Follows the parser's notion of depth: a start tag opens a level unless it
    // ends in "/>", any "</" closes one; comments, CDATA sections, processing
    // instructions and declarations open none. Quoted attribute values may hold
    // '>' and '/', so tags are scanned quote-aware.
    const auto startsWithAt = [xmlText] (size_t pos, std::string_view prefix)
    { return xmlText.compare (pos, prefix.size(), prefix) == 0; };

    const auto skipPast = [xmlText] (size_t from, std::string_view terminator)
    {
        const auto found = xmlText.find (terminator, from);
        return found == std::string_view::npos ? xmlText.size() : found + terminator.size();
    };

    int depth = 0;
    size_t pos = 0;

    while ((pos = xmlText.find ('<', pos)) != std::string_view::npos)
    {
        if (startsWithAt (pos, "<!--"))
            pos = skipPast (pos + 4, "-->");
        else if (startsWithAt (pos, "<![CDATA["))
            pos = skipPast (pos + 9, "]]>");
        else if (startsWithAt (pos, "<?"))
            pos = skipPast (pos + 2, "?>");
        else if (startsWithAt (pos, "<!"))
            pos = skipPast (pos + 2, ">");
        else if (startsWithAt (pos, "</"))
        {
            depth = std::max (0, depth - 1);
            pos = skipPast (pos + 2, ">");
        }
        else
        {
            if (++depth > maxDepth)
                return true;

            char quote = 0;
            auto end = pos + 1;

            for (; end < xmlText.size(); ++end)
            {
                const auto c = xmlText[end];

                if (quote != 0)
                {
                    if (c == quote)
                        quote = 0;
                }
                else if (c == '"' || c == '\'')
                    quote = c;
                else if (c == '>')
                    break;
            }

            if (end < xmlText.size() && xmlText[end - 1] == '/')
                --depth;

            pos = end;
        }
    }

    return false;
}
} // namespace draxlin
