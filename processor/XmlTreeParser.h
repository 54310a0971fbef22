#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <string_view>

namespace draxlin
{
// How large a tree parseXmlTree builds before it refuses the text.
struct XmlTreeLimits
{
    int maxDepth = 0;                // levels of elements; the document element is level 1
    int maxAttributesPerElement = 0; // the library adds each by walking the element's list
    int maxElements = 0;             // in the whole tree, the document element included
};

// The document element of an XML text, or nullptr when the text is refused.
//
// The text is read by expat, which keeps its own stack of open elements on the
// heap, and the tree is built from its callbacks one element at a time, so
// nothing here recurses once per level of the document. For well-formed text
// the tree is the one juce::parseXML builds: attributes in their order,
// character and entity references resolved, line ends as line feeds, each run
// of text between elements (comments dropped from it) one text element unless
// it is all white space, each CDATA section one text element as it stands.
// A reference to a character that XML does not allow but the library writes
// (U+0001, U+FFFE, half a surrogate pair: XmlCharacterStandIns.h) is read as
// the library reads it, as that character.
//
// Refused: text that is not well-formed XML in UTF-8 (whatever encoding its
// declaration names), a document type declaration (and with it every entity
// but the five predefined ones), a processing instruction inside the document
// element, and a tree beyond `limits` (a text of too many elements is read no
// further than the first element past the limit). White space before the XML
// declaration is skipped, as the library's parser skips it.
std::unique_ptr<juce::XmlElement> parseXmlTree (std::string_view utf8Text, XmlTreeLimits limits);
} // namespace draxlin
