#include "editor/controls/PresetText.h"
#include "processor/PluginProcessor.h"
#include "processor/StateBlock.h"
#include "processor/XmlParserWalk.h"
#include "tests/support/AssertionsFail.h"
#include "tests/support/StateBlocks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <random>
#include <string>

#include <unistd.h>

namespace
{
std::string repeated (const std::string& unit, int count)
{
    std::string text;
    text.reserve (unit.size() * static_cast<size_t> (count));
    for (int i = 0; i < count; ++i)
        text += unit;
    return text;
}

// Deep enough to exhaust a thread's stack were the parser let in.
constexpr int crashingLevels = 30000;

// A stray quote in a tag: the parser reports the illegal character, ends that
// element, then reads the rest as content and descends into every "<x>".
const std::string strayQuoteText = "<PARAMETERS><a\"b>" + repeated ("<x>", crashingLevels);

juce::MemoryBlock blockOf (const std::string& text) { return draxlin::test::stateBlock (text); }

int treeDepth (const juce::XmlElement& element)
{
    int deepestChild = 0;
    for (const auto* child : element.getChildIterator())
        if (! child->isTextElement())
            deepestChild = std::max (deepestChild, treeDepth (*child));
    return 1 + deepestChild;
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
} // namespace

TEST (XmlParserWalk, FollowsTheParserThroughMarkupItRecoversFrom)
{
    struct Case
    {
        const char* name;
        std::string text;
        int limit;
        bool followed;
        int deepest;
    };

    const Case cases[] = {
        { "stray quote in a tag", "<a><b\"c><d><e><f>", 3, false, 4 },
        { "stray quote, shallow", "<a><b\"c><d><e>", 3, true, 3 },
        { "stray slash in a tag", "<a><b / c><d><e>", 2, false, 3 },
        { "quote in a value holds brackets", "<a v=\"><b><c>\"><d/></a>", 2, true, 2 },
        { "processing instruction hides a bracket", "<a><?p <b><c> ?><d/></a>", 2, true, 2 },
        { "comment before the root", "<!-- <a><b> --><c><d/></c>", 2, true, 2 },
        { "unterminated comment ends the content", "<a><!-- <b><c>", 1, true, 1 },
        { "CDATA holds tags", "<a><![CDATA[<b><c>]]><d/></a>", 2, true, 2 },
        { "a close tag ends the level whatever its name", "<a><b></x><c/></a>", 2, true, 2 },
        { "entity named in the content", "<a>&e;<b/></a>", 5, false, 1 },
        { "character reference cut off at the end", "<a>&#x", 5, false, 1 },
        { "document type then elements", "<!DOCTYPE a [<!ELEMENT a ANY>]><a><b/></a>", 2, true, 2 },
        { "declaration behind a processing instruction", "<?p <!-- ?><!DOCTYPE a><a/>", 1, true, 1 },
        { "state-like text", "<?xml version=\"1.0\"?> <PARAMETERS><PARAM id=\"a\" value=\"1\"/></PARAMETERS>", 2, true, 2 },
        { "processing instruction before text, which the parser never gets past", "<a><b/><?p?>x</a>", 5, false, 2 },
        { "processing instruction before an element", "<a><?p?><b/></a>", 5, true, 2 },
        { "empty", "", 1, true, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto walk = draxlin::walkAsXmlParser (juce::String::fromUTF8 (c.text.data(), static_cast<int> (c.text.size())),
                                                    c.limit);
        EXPECT_EQ (walk.followed, c.followed);
        EXPECT_EQ (walk.deepestLevel, c.deepest);
        EXPECT_EQ (walk.hasDocumentType, c.text.find ("DOCTYPE") != std::string::npos);
    }

    EXPECT_TRUE (draxlin::nestsDeeperThan (strayQuoteText, 32));
    EXPECT_EQ (draxlin::parseStateText ("<?p <!-- ?><!DOCTYPE a><PARAMETERS/><!-- -->"), nullptr);
}

// Wherever the parser builds a tree, the walk reached exactly its depth (and
// the parser returns for every text the walk follows).
TEST (XmlParserWalk, AgreesWithTheParserOnEveryTreeItBuilds)
{
    const draxlin::test::ScopedExpectedAssertions parserAssertions ("juce_XmlDocument.cpp");
    const draxlin::test::ScopedExpectedAssertions invalidXmlNames ("juce_XmlElement.cpp");
    std::mt19937 random (0x3a1c2u);
    std::uniform_int_distribution<size_t> pickOpener (0, std::size (levelOpeners) - 1);
    int treesBuilt = 0;

    for (int i = 0; i < 10000; ++i)
    {
        auto text = "<r>" + randomPrefix (random);
        const auto levels = std::uniform_int_distribution<int> (0, 8) (random);
        for (int level = 0; level < levels; ++level)
            text += std::string (levelOpeners[pickOpener (random)]) + randomPrefix (random);

        const auto string = juce::String::fromUTF8 (text.data(), static_cast<int> (text.size()));
        const auto walk = draxlin::walkAsXmlParser (string, 64);
        if (! walk.followed)
            continue; // the parser might never return

        if (const auto tree = juce::parseXML (string); tree != nullptr)
        {
            ++treesBuilt;
            ASSERT_EQ (treeDepth (*tree), walk.deepestLevel) << text;
        }
    }

    EXPECT_GT (treesBuilt, 500);
}

// Run where a crash cannot take this program with it.
TEST (XmlParserWalkDeathTest, StrayQuoteBeforeDeepNestingIsRefused)
{
    GTEST_FLAG_SET (death_test_style, "threadsafe");

    EXPECT_EXIT (
        {
            DRAXLINAudioProcessor processor;
            juce::MemoryBlock before;
            processor.getStateInformation (before);

            const auto block = blockOf (strayQuoteText);
            processor.setStateInformation (block.getData(), static_cast<int> (block.getSize()));

            juce::MemoryBlock after;
            processor.getStateInformation (after);
            const auto preset = draxlin::presets::parsePresetBytes ({ strayQuoteText.data(), strayQuoteText.size() });
            std::_Exit (after == before && preset.root == nullptr ? 0 : 1);
        },
        ::testing::ExitedWithCode (0), "");
}

// The parser never gets past text that follows a processing instruction
// inside an element: such a state or preset would hold up its thread for
// good. The child gives up after a while instead.
TEST (XmlParserWalkDeathTest, TextAfterAProcessingInstructionIsRefused)
{
    GTEST_FLAG_SET (death_test_style, "threadsafe");
    constexpr unsigned secondsAllowed = 20;
    const std::string text = "<PARAMETERS><?p?>x</PARAMETERS>";

    EXPECT_EXIT (
        {
            ::alarm (secondsAllowed);
            DRAXLINAudioProcessor processor;
            const auto block = blockOf (text);
            processor.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
            const auto preset = draxlin::presets::parsePresetBytes ({ text.data(), text.size() });
            std::_Exit (preset.root == nullptr && processor.stateRestored.load() ? 0 : 1);
        },
        ::testing::ExitedWithCode (0), "");
}

// Hostile prefixes before nesting deep enough to crash the parser: each text
// is refused, or parses to a tree within the depth limit. Seeded, so a
// failure repeats; the case that crashed or hung is the last one written out.
TEST (XmlParserWalkDeathTest, FuzzedMarkupBeforeDeepNestingStaysBounded)
{
    GTEST_FLAG_SET (death_test_style, "threadsafe");
    constexpr int cases = 300;
    constexpr unsigned secondsAllowed = 120;
    constexpr int stateDepthLimit = 32;

    EXPECT_EXIT (
        {
            ::alarm (secondsAllowed); // a text that holds the parser up for good fails too
            const draxlin::test::ScopedExpectedAssertions parserAssertions ("juce_XmlDocument.cpp");
            const draxlin::test::ScopedExpectedAssertions invalidXmlNames ("juce_XmlElement.cpp");
            std::mt19937 random (0x5a7e11u);
            std::uniform_int_distribution<size_t> pickOpener (0, std::size (levelOpeners) - 1);

            for (int i = 0; i < cases; ++i)
            {
                const auto prefix = "<PARAMETERS>" + randomPrefix (random);
                std::cerr << "case " << i << ": " << prefix << std::endl;
                const auto text = prefix + repeated (levelOpeners[pickOpener (random)], crashingLevels);

                if (const auto root = draxlin::parseStateText (text); root != nullptr && treeDepth (*root) > stateDepthLimit)
                    std::_Exit (1);
            }
            std::_Exit (0);
        },
        ::testing::ExitedWithCode (0), "");
}
