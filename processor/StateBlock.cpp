#include "processor/StateBlock.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <cstring>

namespace draxlin
{
namespace
{
constexpr juce::uint32 stateMagic = 0x21324356; // "VC2!" read as a little-endian integer
constexpr int trailingZeroSize = 1;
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
    return parseXmlTree (xmlText, stateTextLimits);
}
} // namespace draxlin
