#include "processor/XmlTreeParser.h"

#include "processor/XmlCharacterStandIns.h"

// The billion-laughs limits are declared only where the library is built with
// document type support, as Debian's is (the link fails otherwise).
#define XML_DTD 1
#include <expat.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

static_assert (XML_MAJOR_VERSION > 2 || (XML_MAJOR_VERSION == 2 && XML_MINOR_VERSION >= 4),
               "expat 2.4 or later: earlier versions have no billion-laughs protection");

namespace draxlin
{
namespace
{
// Expat takes a length as an int, so a longer text goes in pieces. Only then:
// a token cut by the end of a piece is read again from its start with the
// next, which smaller pieces would make cost the square of its length.
constexpr size_t chunkBytes = size_t { 1 } << 30;

// No entity can be declared once document types are refused, so nothing can
// expand; these limits are the second line should that ever change, at the
// figures expat recommends (lower ones refuse benign documents).
constexpr float maxEntityAmplification = 100.0f;
constexpr unsigned long long amplificationCheckAfterBytes = 8ull * 1024 * 1024;

using ParserHandle = std::unique_ptr<std::remove_pointer_t<XML_Parser>, decltype (&XML_ParserFree)>;

juce::String utf8String (const XML_Char* begin, const XML_Char* end)
{
    return juce::String (juce::CharPointer_UTF8 (begin), juce::CharPointer_UTF8 (end));
}

// Element and attribute names are pooled by the library; given as a range,
// a name already in the pool costs no new string.
juce::Identifier pooledName (const XML_Char* name)
{
    return { juce::CharPointer_UTF8 (name), juce::CharPointer_UTF8 (name + std::strlen (name)) };
}

bool isXmlWhiteSpace (char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Builds the tree from expat's callbacks. An element's children are collected
// while it is open and linked to it, in order, when it closes: appending to an
// element's list one at a time would walk the list each time.
class TreeBuilder
{
public:
    TreeBuilder (XML_Parser parserToStop, XmlTreeLimits limitsToKeep, bool textHasStandIns)
        : parser (parserToStop), limits (limitsToKeep), standIns (textHasStandIns)
    {
        XML_SetUserData (parser, this);
        XML_SetElementHandler (parser, startElement, endElement);
        XML_SetCharacterDataHandler (parser, characterData);
        XML_SetCdataSectionHandler (parser, startCdata, endCdata);
        XML_SetProcessingInstructionHandler (parser, processingInstruction);
        XML_SetStartDoctypeDeclHandler (parser, startDocumentType);
        XML_SetEntityDeclHandler (parser, entityDeclaration);
    }

    bool wasRefused() const { return refused; }

    std::unique_ptr<juce::XmlElement> takeDocumentElement() { return std::move (documentElement); }

private:
    struct OpenElement
    {
        std::unique_ptr<juce::XmlElement> element;
        std::vector<std::unique_ptr<juce::XmlElement>> children;
    };

    XML_Parser parser;
    const XmlTreeLimits limits;
    const bool standIns; // the text expat reads has stand-ins for characters it refuses
    bool refused = false;
    int elementCount = 0;
    std::vector<OpenElement> openElements;
    std::unique_ptr<juce::XmlElement> documentElement;

    // The text read since the last element boundary or CDATA section, or the
    // contents of the CDATA section being read.
    std::string text;

    static TreeBuilder& self (void* userData) { return *static_cast<TreeBuilder*> (userData); }

    // Character data as the library's parser would have read it.
    juce::String readText (const XML_Char* begin, const XML_Char* end) const
    {
        if (! standIns)
            return utf8String (begin, end);

        const auto restored = xmlStandIns::withoutStandIns ({ begin, static_cast<size_t> (end - begin) });
        return utf8String (restored.data(), restored.data() + restored.size());
    }

    // Expat may still deliver a callback or two for what it had in hand when
    // it was stopped; every handler ignores them.
    void refuse()
    {
        if (! refused)
            XML_StopParser (parser, XML_FALSE);
        refused = true;
    }

    // A run of text becomes a text element unless it is all white space, by
    // the library's own test of white space.
    void finishText()
    {
        if (text.empty())
            return;

        if (auto content = readText (text.data(), text.data() + text.size()); content.containsNonWhitespaceChars())
            openElements.back().children.emplace_back (juce::XmlElement::createTextElement (content));

        text.clear();
    }

    static void XMLCALL startElement (void* userData, const XML_Char* name, const XML_Char** attributes)
    {
        auto& builder = self (userData);

        if (builder.refused)
            return;

        const auto attributeCount = XML_GetSpecifiedAttributeCount (builder.parser) / 2; // names and values

        ++builder.elementCount;

        if (static_cast<int> (builder.openElements.size()) >= builder.limits.maxDepth
            || attributeCount > builder.limits.maxAttributesPerElement || builder.elementCount > builder.limits.maxElements)
        {
            builder.refuse();
            return;
        }

        if (! builder.openElements.empty())
            builder.finishText();

        auto element = std::make_unique<juce::XmlElement> (pooledName (name));

        // Expat refuses a repeated attribute, so each one is new and goes last
        // (after a walk along the ones before it: hence their limit).
        for (auto** attribute = attributes; *attribute != nullptr; attribute += 2)
            element->setAttribute (pooledName (attribute[0]), builder.readText (attribute[1], attribute[1] + std::strlen (attribute[1])));

        builder.openElements.push_back ({ std::move (element), {} });
    }

    static void XMLCALL endElement (void* userData, const XML_Char*)
    {
        auto& builder = self (userData);

        if (builder.refused)
            return;

        builder.finishText();

        auto closing = std::move (builder.openElements.back());
        builder.openElements.pop_back();

        // Prepending takes constant time; going backwards keeps the order.
        for (auto child = closing.children.rbegin(); child != closing.children.rend(); ++child)
            closing.element->prependChildElement (child->release());

        if (builder.openElements.empty())
            builder.documentElement = std::move (closing.element);
        else
            builder.openElements.back().children.push_back (std::move (closing.element));
    }

    static void XMLCALL characterData (void* userData, const XML_Char* data, int length)
    {
        auto& builder = self (userData);

        if (! builder.refused)
            builder.text.append (data, static_cast<size_t> (length));
    }

    static void XMLCALL startCdata (void* userData)
    {
        auto& builder = self (userData);

        if (builder.refused)
            return;

        builder.finishText();
    }

    // A CDATA section is a text element of its own, even an empty or blank one.
    static void XMLCALL endCdata (void* userData)
    {
        auto& builder = self (userData);

        if (builder.refused)
            return;

        builder.openElements.back().children.emplace_back (
            juce::XmlElement::createTextElement (builder.readText (builder.text.data(), builder.text.data() + builder.text.size())));
        builder.text.clear();
    }

    // Outside the document element an instruction is skipped, as the library
    // skips it. Inside it, the library's parser loops forever on text that
    // follows one, so a text that has one there was never a state that loaded;
    // ours never contain one.
    static void XMLCALL processingInstruction (void* userData, const XML_Char*, const XML_Char*)
    {
        auto& builder = self (userData);

        if (! builder.openElements.empty())
            builder.refuse();
    }

    // A document type is where entities are declared; ours never have one.
    static void XMLCALL startDocumentType (void* userData, const XML_Char*, const XML_Char*, const XML_Char*, int)
    {
        self (userData).refuse();
    }

    static void XMLCALL entityDeclaration (void* userData, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                                           const XML_Char*, const XML_Char*, const XML_Char*)
    {
        self (userData).refuse();
    }
};
} // namespace

std::unique_ptr<juce::XmlElement> parseXmlTree (std::string_view utf8Text, XmlTreeLimits limits)
{
    const auto start = std::find_if_not (utf8Text.begin(), utf8Text.end(), isXmlWhiteSpace);
    utf8Text.remove_prefix (static_cast<size_t> (start - utf8Text.begin()));

    // Naming the encoding overrides the declaration's: the text is UTF-8,
    // as the library reads it, whatever the declaration says.
    const ParserHandle parser (XML_ParserCreate ("UTF-8"), &XML_ParserFree);

    if (parser == nullptr
        || XML_SetBillionLaughsAttackProtectionMaximumAmplification (parser.get(), maxEntityAmplification) == XML_FALSE
        || XML_SetBillionLaughsAttackProtectionActivationThreshold (parser.get(), amplificationCheckAfterBytes) == XML_FALSE)
        return {};

    // Only a text that needs them is copied with stand-ins.
    const auto withStandIns = xmlStandIns::withStandIns (utf8Text);
    if (withStandIns.has_value())
        utf8Text = *withStandIns;

    TreeBuilder builder (parser.get(), limits, withStandIns.has_value());

    for (;;)
    {
        const auto chunk = std::min (utf8Text.size(), chunkBytes);
        const bool last = chunk == utf8Text.size();

        if (XML_Parse (parser.get(), utf8Text.data(), static_cast<int> (chunk), last ? XML_TRUE : XML_FALSE) != XML_STATUS_OK
            || builder.wasRefused())
            return {};

        if (last)
            break;

        utf8Text.remove_prefix (chunk);
    }

    return builder.takeDocumentElement();
}
} // namespace draxlin
