#include "editor/controls/PresetText.h"
#include "processor/PluginProcessor.h"
#include "processor/StateBlock.h"
#include "processor/XmlTreeParser.h"
#include "tests/support/AssertionsFail.h"
#include "tests/support/StateBlocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <pthread.h>
#include <unistd.h>

namespace
{
// The limits a state is parsed with.
constexpr auto stateLimits = draxlin::stateTextLimits;
constexpr int stateDepthLimit = stateLimits.maxDepth;

// Deep enough to exhaust a thread's stack were a recursive parser let in.
constexpr int crashingLevels = 30000;

// A stack far smaller than any host gives the thread that restores a state.
constexpr size_t smallStackBytes = 64 * 1024;

std::string repeated (const std::string& unit, int count)
{
    std::string text;
    text.reserve (unit.size() * static_cast<size_t> (count));
    for (int i = 0; i < count; ++i)
        text += unit;
    return text;
}

std::string nested (int levels)
{
    return repeated ("<a>", levels) + repeated ("</a>", levels);
}

std::string withAttributes (int count)
{
    std::string text = "<a";
    for (int i = 0; i < count; ++i)
        text += " a" + std::to_string (i) + "=\"" + std::to_string (i) + "\"";
    return text + "/>";
}

// A stray quote in a tag: the library's parser reported the illegal
// character, ended that element, then read the rest as content and descended
// into every "<x>".
const std::string strayQuoteText = "<PARAMETERS><a\"b>" + repeated ("<x>", crashingLevels);

juce::String asString (const std::string& text) { return juce::String::fromUTF8 (text.data(), static_cast<int> (text.size())); }

// What the library's own parser makes of a well-formed text.
std::unique_ptr<juce::XmlElement> libraryTree (const std::string& text) { return juce::parseXML (asString (text)); }

::testing::AssertionResult sameTree (const juce::XmlElement* built, const juce::XmlElement* expected)
{
    if (built == nullptr || expected == nullptr)
        return ::testing::AssertionFailure() << (built == nullptr ? "refused" : "the library refused it");

    if (built->isEquivalentTo (expected, false))
        return ::testing::AssertionSuccess();

    return ::testing::AssertionFailure() << "built:\n"
                                         << built->toString().toStdString() << "\nthe library's:\n"
                                         << expected->toString().toStdString();
}

int treeDepth (const juce::XmlElement& element)
{
    int deepestChild = 0;
    for (const auto* child : element.getChildIterator())
        if (! child->isTextElement())
            deepestChild = std::max (deepestChild, treeDepth (*child));
    return 1 + deepestChild;
}

// Runs `work` on a thread with a small stack and waits for it.
void runOnSmallStack (std::function<void()> work)
{
    pthread_attr_t attributes;
    ASSERT_EQ (pthread_attr_init (&attributes), 0);
    ASSERT_EQ (pthread_attr_setstacksize (&attributes, smallStackBytes), 0);

    pthread_t thread;
    const auto started = pthread_create (
        &thread, &attributes,
        [] (void* job) -> void*
        {
            (*static_cast<std::function<void()>*> (job))();
            return nullptr;
        },
        &work);
    pthread_attr_destroy (&attributes);
    ASSERT_EQ (started, 0);
    pthread_join (thread, nullptr);
}

// Fragments of markup that a hostile text mixes: stray quotes, brackets and
// slashes in names and values, comments, CDATA, processing instructions,
// declarations and entities, cut at any point.
const char* const fragments[] = {
    "<PARAMETERS>", "<a", "<b ", "\"", "'", "<", ">", "/", "/>", "=", " ", "\r\n", "x", "v=\"1\"", "w='>'",
    "<!--", "-->", "<![CDATA[", "]]>", "<?", "?>", "<?xml version=\"1.0\"?>", "<!DOCTYPE x>", "</a>", "</",
    "&amp;", "&#60;", "&#x3c;", "&#x", "&lt;", "<x>", "<x/>", "<!", "\xc3\xa9", "]]",
};

const char* const levelOpeners[] = { "<x>", "<x a=\"1\">", "<x\n>", "<x><!-- c -->", "<x a='\"'>", "<x>text" };

std::string randomPrefix (std::mt19937& random)
{
    std::uniform_int_distribution<size_t> pickFragment (0, std::size (fragments) - 1);
    const auto count = std::uniform_int_distribution<int> (1, 12) (random);
    std::string text;
    for (int i = 0; i < count; ++i)
        text += fragments[pickFragment (random)];
    return text;
}

// Random well-formed documents in the shapes the library's parser and expat
// agree on: names and attribute values as the library writes them (literal
// tabs and line ends in values are turned into spaces by XML's rules, which
// the library does not follow), text with every kind of reference, line end
// and blank run, comments inside and around it, CDATA sections without
// carriage returns (the library keeps those raw).
class DocumentGenerator
{
public:
    explicit DocumentGenerator (unsigned seed) : random (seed) {}

    std::string next()
    {
        std::string text;
        if (pick (2) == 0)
            text += pick (2) == 0 ? "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" : "<?xml version='1.0'?>";
        text += oneOf (prologue);
        element (text, 1);
        text += oneOf (epilogue);
        return text;
    }

private:
    static constexpr int deepestLevel = 5;

    static constexpr const char* names[] = { "PARAMETERS", "PARAM", "a", "b", "x-y", "n.m", "_u", "p:q", "Z9" };
    static constexpr const char* attributeNames[] = { "id", "value", "a", "b-c", "d.e", "f_g", "h:i" };
    static constexpr const char* prologue[] = { "", "\r\n\r\n", " ", "<!-- c -->", "<?p x?>\n", "\n<!--<a>-->\n" };
    static constexpr const char* epilogue[] = { "", "\r\n", "  \n", "<!-- end -->", "<?q?>" };

    // Pieces of character data, valid in text, in attribute values (but for
    // their own quote) and in CDATA alike; line ends only in text.
    static constexpr const char* commonPieces[] = {
        "a", "Z", "0", " ", "  ", "&amp;", "&lt;", "&gt;", "&quot;", "&apos;", "&#233;", "&#x1F3B5;", "&#10;",
        "&#13;", "&#9;", "&#32;", "&#xe9;", "\xc3\xa9", "\xe5\x90\x8d", "\xf0\x9f\x8e\xb5", "'", "\"", ">", "=",
        "/", ";", "?", "!", "-", "#", "0.5", "-51", "&#1;", "&#x1b;", "&#11;", "&#55296;", "&#65535;",
        "\xF4\x8F\xBF\xBD", "&#1114109;",
    };
    static constexpr const char* lineEnds[] = { "\n", "\r\n", "\r", "\t", "\n  \n" };

    std::mt19937 random;

    int pick (int count) { return std::uniform_int_distribution<int> (0, count - 1) (random); }

    template <size_t count>
    const char* oneOf (const char* const (&choices)[count])
    {
        return choices[pick (static_cast<int> (count))];
    }

    std::string run (bool lineEndsAllowed, char quote, bool referencesAllowed)
    {
        std::string text;
        for (int pieces = pick (6); pieces > 0; --pieces)
        {
            if (lineEndsAllowed && pick (4) == 0)
            {
                text += oneOf (lineEnds);
                continue;
            }

            const std::string piece = oneOf (commonPieces);
            if (piece.find (quote) != std::string::npos || (! referencesAllowed && piece.front() == '&'))
                continue;
            text += piece;
        }
        return text;
    }

    void attributes (std::string& text)
    {
        std::vector<std::string> unused (std::begin (attributeNames), std::end (attributeNames));
        for (int count = pick (4); count > 0; --count)
        {
            const auto index = static_cast<size_t> (pick (static_cast<int> (unused.size())));
            const char quote = pick (3) == 0 ? '\'' : '"';
            text += (pick (4) == 0 ? "\n  " : " ") + unused[index] + "=" + quote + run (false, quote, true) + quote;
            unused.erase (unused.begin() + static_cast<std::ptrdiff_t> (index));
        }
    }

    void content (std::string& text, int level)
    {
        for (int items = pick (5); items > 0; --items)
        {
            switch (pick (5))
            {
                case 0: text += run (true, 0, true); break;
                case 1: text += "<!--" + run (true, '-', false) + " -->"; break;
                case 2:
                {
                    // CDATA holds markup as it stands; no "]]>" can arise from the pieces.
                    auto cdata = run (false, 0, true) + (pick (2) == 0 ? "<b>&e;</b>" : "");
                    text += "<![CDATA[" + cdata + "]]>";
                    break;
                }
                default:
                    if (level < deepestLevel)
                        element (text, level + 1);
                    break;
            }
        }
    }

    void element (std::string& text, int level)
    {
        const std::string name = oneOf (names);
        text += "<" + name;
        attributes (text);

        if (pick (3) == 0)
        {
            text += pick (2) == 0 ? "/>" : " />";
            return;
        }

        text += ">";
        content (text, level);
        text += "</" + name + (pick (4) == 0 ? " >" : ">");
    }
};
} // namespace

// The library's tree, for text in every form a state or preset may take.
TEST (XmlTreeParser, BuildsTheLibrarysTreeFromWellFormedText)
{
    const std::pair<const char*, std::string> cases[] = {
        { "state as the host gets it",
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <PARAMETERS><PARAM id=\"a\" value=\"0.5\"/><PARAM id=\"b\" value=\"-51.0\"/></PARAMETERS>" },
        { "preset as the library writes it",
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<PARAMETERS>\r\n  <PARAM id=\"a\" value=\"0.5\"/>\r\n</PARAMETERS>\r\n" },
        { "attributes keep their order", "<a z=\"1\" b=\"2\" m='3' a=\"4\"/>" },
        { "references in values", "<a v=\"&lt;&gt;&amp;&quot;&apos; &#233;&#x1F3B5;&#10;&#13;&#9;\"/>" },
        { "encoded characters", "<a v=\"\xc3\xa9\xe5\x90\x8d\xf0\x9f\x8e\xb5\">\xc3\xa9 \xf0\x9f\x8e\xb5</a>" },
        { "text keeps the blanks around it", "<a>  x y \n<b/>\tz\t</a>" },
        { "blank text between elements is dropped", "<a>\r\n  <b/>\n\t<c/>  </a>" },
        { "references in text", "<a>fish &amp; chips &lt;&#60;&#x3c;&gt; &#32;&#10;</a>" },
        { "blank references alone are dropped", "<a>&#32;&#10;<b/></a>" },
        { "line ends become line feeds", "<a>x\r\ny\rz\n</a>" },
        { "a comment joins the text around it", "<a>x<!-- <b> -->y <!-- --> <c/></a>" },
        { "CDATA is a text of its own", "<a>x<![CDATA[ <b>&amp; ]]>y</a>" },
        { "empty and blank CDATA are kept", "<a><![CDATA[]]> <![CDATA[  ]]></a>" },
        { "comments and instructions around the document", "<!-- c --><?p x?>\n<a/>\n<!-- d --><?q?>\r\n" },
        { "white space before the declaration", "\r\n  <?xml version=\"1.0\"?><a/>" },
        { "close tag with a blank", "<a><b></b ></a >" },
        { "another declared encoding", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a v=\"\xc3\xa9\"/>" },
        { "nesting at the limit", nested (stateDepthLimit) },
        { "attributes at the limit", withAttributes (stateLimits.maxAttributesPerElement) },
        { "elements at the limit", "<a>" + repeated ("<b/>", stateLimits.maxElements - 1) + "</a>" },
        // The library writes these as references; XML does not allow them.
        { "characters XML does not allow, in values",
          "<a v=\"&#1;&#8;&#11;&#12;&#14;&#27;&#31;&#55296;&#57343;&#65534;&#65535;\" w=\"x&#x1;&#xDBFF;&#xfffe;y\"/>" },
        { "characters XML does not allow, in text", "<a>x&#1;y<b/>&#11;<c/> &#12;&#9; <d/>&#28;&#31;<e/>&#2;</a>" },
        { "characters XML does not allow, beside CDATA and comments",
          "<a>&#1;<![CDATA[&#1;\xF4\x8F\xBF\xBD]]><!-- &#2; -->&#3;</a>" },
        { "characters XML does not allow, beside the stand-ins' mark",
          "<a v=\"\xF4\x8F\xBF\xBD&#1;&#1114109;\xF4\x8F\xBF\xBD\xF4\x80\x80\x81\">&#x10FFFD;&#1;\xF4\x80\x80\x81</a>" },
    };

    // The library asserts on an encoding other than UTF-8 in debug builds.
    const draxlin::test::ScopedExpectedAssertions otherEncoding ("juce_XmlDocument.cpp");

    for (const auto& [name, text] : cases)
    {
        SCOPED_TRACE (name);
        const auto built = draxlin::parseXmlTree (text, stateLimits);
        EXPECT_TRUE (sameTree (built.get(), libraryTree (text).get()));
    }
}

// Everything that is no well-formed document, or that could make reading it
// unsafe, is refused: the text is given to nothing else.
TEST (XmlTreeParser, RefusesWhatIsNotAWellFormedDocument)
{
    const std::pair<const char*, std::string> cases[] = {
        { "empty", "" },
        { "blank", " \r\n" },
        { "not XML", "not xml at all" },
        { "stray quote in a tag", "<a><b\"c><d><e><f>" },
        { "stray slash in a tag", "<a><b / c><d><e>" },
        { "bracket in a value", "<a v=\"><b><c>\"><d/></a>" },
        { "unterminated element", "<PARAMETERS><PARAM id=\"x\"" },
        { "unterminated comment", "<a><!-- <b><c>" },
        { "unterminated CDATA", "<a><![CDATA[x" },
        { "close tag of another element", "<a><b></x><c/></a>" },
        { "content after the document element", "<a></a><b></b><c></c>" },
        { "text before the document element", "x<a/>" },
        { "repeated attribute", "<a v=\"7\" v=\"nan\"/>" },
        { "attribute without quotes", "<a v=1/>" },
        { "entity named in the content", "<a>&e;<b/></a>" },
        { "entity named in a value", "<a v=\"&e;\"/>" },
        { "predefined entity in capitals", "<a v=\"&AMP;\"/>" },
        { "character reference with a capital X", "<a v=\"&#X37;\"/>" },
        { "character reference to no character", "<a v=\"&#0;\"/>" },
        { "character reference cut off at the end", "<a>&#x" },
        { "document type", "<!DOCTYPE a><a/>" },
        { "billion laughs", [] {
              std::string declarations = "<!ENTITY l0 \"lol\">";
              for (int i = 1; i < 10; ++i)
                  declarations += "<!ENTITY l" + std::to_string (i) + " \"" + repeated ("&l" + std::to_string (i - 1) + ";", 10) + "\">";
              return "<!DOCTYPE a [" + declarations + "]><a>&l9;</a>";
          }() },
        { "document type then elements", "<!DOCTYPE a [<!ELEMENT a ANY>]><a><b/></a>" },
        { "declaration behind a processing instruction", "<?p <!-- ?><!DOCTYPE a><a/>" },
        { "processing instruction before text", "<a><b/><?p?>x</a>" },
        { "processing instruction before an element", "<a><?p?><b/></a>" },
        { "processing instruction hiding brackets", "<a><?p <b><c> ?><d/></a>" },
        { "not UTF-8", "<a v=\"40\xff\"/>" },
        { "encoded surrogate", "<a v=\"\xed\xa0\x80\"/>" },
        { "multi-byte sequence cut by the end", "<a/>\xf0" },
        { "zero byte", std::string ("<a>\0</a>", 8) },
        { "one level too deep", nested (stateDepthLimit + 1) },
        { "one attribute too many", withAttributes (stateLimits.maxAttributesPerElement + 1) },
        { "one attribute too many, deeper down", "<a><b>" + withAttributes (stateLimits.maxAttributesPerElement + 1) + "</b></a>" },
        { "one element too many", "<a>" + repeated ("<b/>", stateLimits.maxElements) + "</a>" },
        { "one element too many, nested", "<a>" + repeated ("<b><c/></b>", stateLimits.maxElements / 2) + "</a>" },
        { "far too many elements", "<a>" + repeated ("<b/>", 600000) + "</a>" },
        { "character references to no character", "<a v=\"&#0;\"/><!-- &#1; -->" },
        { "character reference beyond the last character", "<a v=\"&#1114112;&#1;\"/>" },
        { "stray quote before deep nesting", strayQuoteText },
    };

    for (const auto& [name, text] : cases)
        EXPECT_EQ (draxlin::parseXmlTree (text, stateLimits), nullptr) << name;
}

// Documents the library's parser reads as XML requires them: blanks, tabs and
// line ends in a value become spaces. The library escapes all three when it
// writes a value, so what it wrote keeps them.
TEST (XmlTreeParser, ValuesAreNormalisedAsXmlRequires)
{
    const auto literal = draxlin::parseXmlTree ("<a v=\"x\ty\r\nz\nw\"/>", stateLimits);
    ASSERT_NE (literal, nullptr);
    EXPECT_EQ (literal->getStringAttribute ("v"), "x y z w");

    juce::XmlElement written ("a");
    written.setAttribute ("v", "x\ty\r\nz\nw");
    const auto text = written.toString().toStdString();
    EXPECT_TRUE (sameTree (draxlin::parseXmlTree (text, stateLimits).get(), &written));
}

// For random well-formed documents the tree is the library's, node for node.
TEST (XmlTreeParser, BuildsTheSameTreeAsTheLibraryForRandomDocuments)
{
    constexpr int documents = 3000;
    DocumentGenerator generator (0x7e11ee5u);

    for (int i = 0; i < documents; ++i)
    {
        const auto text = generator.next();
        const auto built = draxlin::parseXmlTree (text, stateLimits);
        ASSERT_TRUE (sameTree (built.get(), libraryTree (text).get())) << "document " << i << ":\n" << text;
    }
}

// Nesting is counted in elements, whatever their tags hold or what lies
// between them.
TEST (XmlTreeParser, CountsNestingInElements)
{
    struct Case
    {
        const char* text;
        int maxDepth;
        bool accepted;
    };

    const Case cases[] = {
        { "<a/>", 1, true },
        { "<a><b/></a>", 1, false },
        { "<a><b/></a>", 2, true },
        { "<a><b/><c/><d/></a>", 2, true },
        { "<a><b><c/></b></a>", 2, false },
        { "<?xml version=\"1.0\"?> <a><b x=\"/>\" y='>'/></a>", 2, true },
        { "<a x=\"/>\"><b><c/></b></a>", 2, false },
        { "<a><!-- <b><c><d> --></a>", 1, true },
        { "<a><![CDATA[<b><c>]]></a>", 1, true },
        { "<a>x<b>y</b>z</a>", 2, true },
    };

    for (const auto& c : cases)
    {
        const draxlin::XmlTreeLimits limits { c.maxDepth, stateLimits.maxAttributesPerElement, stateLimits.maxElements };
        EXPECT_EQ (draxlin::parseXmlTree (c.text, limits) != nullptr, c.accepted) << c.text << " limit " << c.maxDepth;
    }
}

// Every state the plug-in saves, and every preset it writes, reads back as
// the library reads it, and restores to the same state.
TEST (StateText, WhatThePlugInWritesReadsAsTheLibraryReadsIt)
{
    const juce::String awkward = juce::String::fromUTF8 ("<&>\"' \xc3\xa9\xe5\x90\x8d\xf0\x9f\x8e\xb5 \t\r\n x");

    const std::pair<const char*, std::function<void (juce::ValueTree&)>> cases[] = {
        { "default state", [] (juce::ValueTree&) {} },
        { "extra properties on the root",
          [&] (juce::ValueTree& state)
          {
              state.setProperty ("note", awkward, nullptr);
              state.setProperty ("count", 3, nullptr);
          } },
        { "extra children",
          [&] (juce::ValueTree& state)
          {
              juce::ValueTree other ("OTHER");
              other.setProperty ("id", "notAParameter", nullptr);
              other.setProperty ("text", awkward, nullptr);
              juce::ValueTree inner ("INNER");
              inner.setProperty ("v", "&amp;", nullptr);
              other.appendChild (inner, nullptr);
              state.appendChild (other, nullptr);
          } },
    };

    for (const auto& [name, change] : cases)
    {
        SCOPED_TRACE (name);
        DRAXLINAudioProcessor processor;
        auto state = processor.valueTreeState.state;
        change (state);

        juce::MemoryBlock block;
        processor.getStateInformation (block);
        const std::string blockText (static_cast<const char*> (block.getData()) + draxlin::stateBlockHeaderSize,
                                     block.getSize() - draxlin::stateBlockHeaderSize - 1);
        const auto fromBlock = draxlin::readStateBlock (block.getData(), static_cast<int> (block.getSize()));
        EXPECT_TRUE (sameTree (fromBlock.get(), libraryTree (blockText).get()));

        const auto presetText = processor.valueTreeState.copyState().createXml()->toString().toStdString();
        const auto preset = draxlin::presets::parsePresetBytes ({ presetText.data(), presetText.size() });
        EXPECT_TRUE (sameTree (preset.root.get(), libraryTree (presetText).get()));

        // Restored into a fresh instance, it saves the same bytes again.
        DRAXLINAudioProcessor fresh;
        fresh.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
        juce::MemoryBlock again;
        fresh.getStateInformation (again);
        EXPECT_EQ (again, block);
    }
}

// Hostile text is refused on a thread with a small stack: nothing recurses
// once per level, in reading, building or freeing.
TEST (XmlTreeParser, DeepTextIsRefusedOnASmallStack)
{
    const std::string texts[] = { strayQuoteText, repeated ("<a>", 200000), nested (100000),
                                  "<PARAMETERS>" + nested (100000) + "</PARAMETERS>" };

    for (const auto& text : texts)
    {
        bool refused = false;
        runOnSmallStack ([&] { refused = draxlin::parseStateText (text) == nullptr; });
        EXPECT_TRUE (refused) << text.substr (0, 40);
    }

    bool accepted = false;
    const auto atLimit = "<PARAMETERS>" + nested (stateDepthLimit - 1) + "</PARAMETERS>";
    runOnSmallStack ([&] { accepted = draxlin::parseStateText (atLimit) != nullptr; });
    EXPECT_TRUE (accepted);
}

// Run where a crash cannot take this program with it.
TEST (XmlTreeParserDeathTest, StrayQuoteBeforeDeepNestingIsRefused)
{
    GTEST_FLAG_SET (death_test_style, "threadsafe");

    EXPECT_EXIT (
        {
            DRAXLINAudioProcessor processor;
            juce::MemoryBlock before;
            processor.getStateInformation (before);

            const auto block = draxlin::test::stateBlock (strayQuoteText);
            processor.setStateInformation (block.getData(), static_cast<int> (block.getSize()));

            juce::MemoryBlock after;
            processor.getStateInformation (after);
            const auto preset = draxlin::presets::parsePresetBytes ({ strayQuoteText.data(), strayQuoteText.size() });
            std::_Exit (after == before && preset.root == nullptr ? 0 : 1);
        },
        ::testing::ExitedWithCode (0), "");
}

// The library's parser never got past text that follows a processing
// instruction inside an element: such a state or preset is refused, and
// nothing waits on it. The child gives up after a while instead.
TEST (XmlTreeParserDeathTest, TextAfterAProcessingInstructionIsRefused)
{
    GTEST_FLAG_SET (death_test_style, "threadsafe");
    constexpr unsigned secondsAllowed = 20;
    const std::string text = "<PARAMETERS><?p?>x</PARAMETERS>";

    EXPECT_EXIT (
        {
            ::alarm (secondsAllowed);
            DRAXLINAudioProcessor processor;
            const auto block = draxlin::test::stateBlock (text);
            processor.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
            const auto preset = draxlin::presets::parsePresetBytes ({ text.data(), text.size() });
            std::_Exit (preset.root == nullptr && processor.stateRestored.load() ? 0 : 1);
        },
        ::testing::ExitedWithCode (0), "");
}

// Hostile prefixes before nesting deep enough to crash a recursive parser,
// read on a small stack: each text is refused, or parses to a tree within the
// depth limit. Seeded, so a failure repeats; the case that crashed or hung is
// the last one written out.
TEST (XmlTreeParserDeathTest, FuzzedMarkupBeforeDeepNestingStaysBounded)
{
    GTEST_FLAG_SET (death_test_style, "threadsafe");
    constexpr int cases = 300;
    constexpr unsigned secondsAllowed = 120;

    EXPECT_EXIT (
        {
            ::alarm (secondsAllowed); // a text that holds the parser up for good fails too
            // Names that are XML's but not the library's idea of one (letters
            // beyond ASCII) are asserted on in debug builds, and kept.
            const draxlin::test::ScopedExpectedAssertions invalidXmlNames ("juce_XmlElement.cpp");
            std::mt19937 random (0x5a7e11u);
            std::uniform_int_distribution<size_t> pickOpener (0, std::size (levelOpeners) - 1);
            bool bounded = true;

            runOnSmallStack (
                [&]
                {
                    for (int i = 0; i < cases && bounded; ++i)
                    {
                        const auto prefix = "<PARAMETERS>" + randomPrefix (random);
                        std::cerr << "case " << i << ": " << prefix << std::endl;
                        const auto text = prefix + repeated (levelOpeners[pickOpener (random)], crashingLevels);

                        if (const auto root = draxlin::parseStateText (text); root != nullptr)
                            bounded = treeDepth (*root) <= stateDepthLimit;
                    }
                });
            std::_Exit (bounded ? 0 : 1);
        },
        ::testing::ExitedWithCode (0), "");
}
