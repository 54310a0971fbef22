#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <string_view>

namespace draxlin
{
// The host state block: the four bytes "VC2!", a 32-bit little-endian count N
// of text bytes, N bytes of single-line UTF-8 XML, then one zero byte.
constexpr int stateBlockHeaderSize = 8;

// Replaces the contents of `dest` with the state block for `xml`.
void writeStateBlock (const juce::XmlElement& xml, juce::MemoryBlock& dest);

// The document element of a state block, or nullptr when the bytes are not a
// state block (too short, another magic, a length of 0 or less), the text is
// not UTF-8 or does not parse. A length larger than the data is cut to the
// bytes present. Never reads outside [data, data + sizeInBytes).
std::unique_ptr<juce::XmlElement> readStateBlock (const void* data, int sizeInBytes);

// True when the elements of `xmlText` nest deeper than `maxDepth`. The XML
// parser recurses once per level, so a hostile document could otherwise
// exhaust the stack of whichever thread restores the state.
bool nestsDeeperThan (std::string_view xmlText, int maxDepth);
} // namespace draxlin
