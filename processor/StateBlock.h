#pragma once

#include "processor/XmlTreeParser.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <string_view>

namespace draxlin
{
// The host state block: the four bytes "VC2!", a 32-bit little-endian count N
// of text bytes, N bytes of single-line UTF-8 XML, then one zero byte.
constexpr int stateBlockHeaderSize = 8;

// Our own tree is two levels deep (PARAMETERS, then PARAM), no element has
// more than two attributes and the whole tree holds 67 elements; a text far
// beyond that is not a state of ours. The limits also bound what goes through
// the tree one level per call once it is built (freeing it, the value tree
// made from it), what adding and de-duplicating properties costs, which grows
// with the square of their count, and what a wide text costs: every element
// becomes an XML element, a value tree and the host's next saved state, at
// several times the cost of the library's own parse, so a text of more
// elements than the bound is refused when expat reaches the first past it.
constexpr XmlTreeLimits stateTextLimits { 32, 256, 4096 };

// Replaces the contents of `dest` with the state block for `xml`.
void writeStateBlock (const juce::XmlElement& xml, juce::MemoryBlock& dest);

// The document element of a state block, or nullptr when the bytes are not a
// state block (too short, another magic, a length of 0 or less) or the text is
// refused by parseStateText. A length larger than the data is cut to the bytes
// present; the text ends at its first zero byte. Never reads outside
// [data, data + sizeInBytes).
std::unique_ptr<juce::XmlElement> readStateBlock (const void* data, int sizeInBytes);

// The document element of a saved parameter tree given as text (a state
// block's text or a preset file), or nullptr when the text is not well-formed
// UTF-8 XML, has a document type (where entities are declared), a processing
// instruction inside its document element, or a tree beyond stateTextLimits
// (see parseXmlTree). Every path that turns outside text
// into a state goes through here, and the library's own XML parser never sees
// that text.
std::unique_ptr<juce::XmlElement> parseStateText (std::string_view xmlText);
} // namespace draxlin
