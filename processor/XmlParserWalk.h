#pragma once

#include <juce_core/juce_core.h>

namespace draxlin
{
// What the library's XML parser (juce::XmlDocument, whole document with its
// content) would do with a text, found without building anything and without
// recursion. The parser calls itself once per element level and keeps going
// after most errors (an illegal character in a tag ends that element but not
// the parse), so a text that looks broken can still take it thousands of
// levels deep: only a walk that takes every step the parser takes knows how
// deep it will go.
struct XmlParserWalk
{
    // False when the walk stopped where the parser would go on in a way this
    // walk does not follow (expanding an entity from a document type
    // declaration, reading past the end of the text, going round one loop
    // forever) or because the parser would go deeper than the limit: such a
    // text must not reach the parser.
    bool followed = true;

    // The deepest level at which the parser would build an element (the
    // document element is level 1); one past the limit when the walk stopped
    // there.
    int deepestLevel = 0;

    // The text has a document type declaration where the parser reads one.
    bool hasDocumentType = false;
};

// Walks `text` as the parser would, giving up as soon as it would enter a
// level deeper than `levelLimit`.
XmlParserWalk walkAsXmlParser (const juce::String& text, int levelLimit);
} // namespace draxlin
