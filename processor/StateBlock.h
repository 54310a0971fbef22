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
// state block (too short, another magic, a length of 0 or less) or the text is
// refused by parseStateText. A length larger than the data is cut to the bytes
// present; the text ends at its first zero byte. Never reads outside
// [data, data + sizeInBytes).
std::unique_ptr<juce::XmlElement> readStateBlock (const void* data, int sizeInBytes);

// The document element of a saved parameter tree given as text (a state
// block's text or a preset file), or nullptr when the text is empty, is not
// UTF-8, would take the parser too deep, declares or uses entities, or does
// not parse. Every
// path that turns outside text into a state goes through here.
std::unique_ptr<juce::XmlElement> parseStateText (std::string_view xmlText);

// True when the text has a document type declaration (or any other "<!"
// declaration besides comments and CDATA sections) or refers to an entity
// other than the five predefined ones (lt, gt, amp, quot, apos); numeric
// character references are plain characters and pass. The parser expands
// declared entities recursively, so a few bytes of them could exhaust the
// stack or the memory of whichever thread restores the state; our own trees
// never contain any.
bool hasEntityDeclarationsOrReferences (std::string_view xmlText);

// True when the XML parser would take the elements of `xmlText` deeper than
// `maxDepth` levels, or where it would go cannot be followed (see
// XmlParserWalk), or the text is not UTF-8. The parser recurses once per
// level and carries on past most errors, so a hostile document could
// otherwise exhaust the stack of whichever thread restores the state.
bool nestsDeeperThan (std::string_view xmlText, int maxDepth);
} // namespace draxlin
