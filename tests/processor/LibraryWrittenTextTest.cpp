#include "editor/controls/PresetText.h"
#include "processor/PluginProcessor.h"
#include "processor/StateBlock.h"
#include "processor/XmlCharacterStandIns.h"
#include "tests/support/StateBlocks.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

// What the library's XML writer makes of characters that XML does not allow:
// a state or preset holding one reads back as the library reads it.
namespace libraryWrittenText
{
// The mark that opens a stand-in, and the stand-in of U+0001, in UTF-8.
const std::string mark = "\xF4\x8F\xBF\xBD";
const std::string standInOf1 = mark + "\xF4\x80\x80\x81";

// A string holding the characters the writer keeps as references, between
// letters: U+0001, U+001B, U+FFFF and the first half of a surrogate pair.
juce::String awkwardText()
{
    const juce::juce_wchar codes[] = { 'a', 0x1, 0x1b, 0xffff, 0xd800, 'b', 0 };
    return juce::String (juce::CharPointer_UTF32 (codes));
}

// What the previous version saved for a state whose root carries that string
// (restored from an older state, kept and saved again), with three parameters
// and a child of another type: the bytes of its getStateInformation.
const char savedByThePreviousVersion[] =
    "VC2!\xe4\x00\x00\x00"
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <PARAMETERS note=\"a&#1;&#27;&#65535;&#55296;b\">"
    "<PARAM id=\"inputGain\" value=\"-12.5\"/><PARAM id=\"gridLines\" value=\"1.0\"/>"
    "<PARAM id=\"numColumns\" value=\"40.0\"/><OTHER text=\"&#2;\"/></PARAMETERS>";

juce::MemoryBlock previousVersionBlock() { return { savedByThePreviousVersion, sizeof (savedByThePreviousVersion) }; }

// The tree those bytes were written from.
juce::ValueTree previousVersionTree()
{
    juce::ValueTree state ("PARAMETERS");
    state.setProperty ("note", awkwardText(), nullptr);

    const std::pair<const char*, double> values[] = { { "inputGain", -12.5 }, { "gridLines", 1.0 }, { "numColumns", 40.0 } };
    for (const auto& [id, value] : values)
    {
        juce::ValueTree param ("PARAM");
        param.setProperty ("id", id, nullptr);
        param.setProperty ("value", value, nullptr);
        state.appendChild (param, nullptr);
    }

    juce::ValueTree other ("OTHER");
    other.setProperty ("text", juce::String::charToString (0x2), nullptr);
    state.appendChild (other, nullptr);
    return state;
}

float valueOf (DRAXLINAudioProcessor& processor, const char* id)
{
    return processor.valueTreeState.getRawParameterValue (id)->load();
}

juce::MemoryBlock saved (DRAXLINAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}
} // namespace libraryWrittenText

// Only references to the characters the writer keeps as references, where XML
// reads references, become stand-ins; a mark in a text that has any is doubled.
TEST (CharacterStandIns, ReplaceOnlyTheReferencesThatExpatRefuses)
{
    using libraryWrittenText::mark;
    using libraryWrittenText::standInOf1;

    struct Case
    {
        const char* name;
        std::string text;
        std::optional<std::string> expected;
    };

    const Case cases[] = {
        { "none", "<a v=\"&#9;&#10;&#13;&#32;&#233;&#x1F3B5;\">&amp;</a>", std::nullopt },
        { "in a value", "<a v=\"x&#1;y\"/>", "<a v=\"x" + standInOf1 + "y\"/>" },
        { "in text, hexadecimal", "<a>&#x1;</a>", "<a>" + standInOf1 + "</a>" },
        { "leading zeros", "<a>&#0001;</a>", "<a>" + standInOf1 + "</a>" },
        { "half a surrogate pair", "<a>&#55296;</a>", "<a>" + mark + "\xF4\x8D\xA0\x80</a>" },
        { "U+FFFF", "<a>&#xffff;</a>", "<a>" + mark + "\xF4\x8F\xBF\xBF</a>" },
        { "only in a comment, CDATA or instruction", "<a><!--&#1;--><![CDATA[&#1;]]><?p &#1;?></a>", std::nullopt },
        { "comment and CDATA keep theirs", "<a>&#1;<!--&#1;--><![CDATA[&#1;]]></a>",
          "<a>" + standInOf1 + "<!--&#1;--><![CDATA[&#1;]]></a>" },
        { "the mark doubled, as text and as a reference", "<a v=\"" + mark + "&#1114109;\">&#1;<![CDATA[" + mark + "]]></a>",
          "<a v=\"" + mark + mark + mark + mark + "\">" + standInOf1 + "<![CDATA[" + mark + mark + "]]></a>" },
        { "a mark alone needs no stand-in", "<a v=\"" + mark + "\"/>", std::nullopt },
        { "no character, malformed, capital X", "<a v=\"&#0;&#1&#X1;&#;&#x;&#1114112;\"/>", std::nullopt },
    };

    for (const auto& c : cases)
        EXPECT_EQ (draxlin::xmlStandIns::withStandIns (c.text), c.expected) << c.name;

    // And back: each stand-in is its character, each doubled mark one mark.
    EXPECT_EQ (draxlin::xmlStandIns::withoutStandIns ("x" + standInOf1 + mark + mark + "y" + mark + "\xF4\x8D\xA0\x80"),
               "x\x01" + mark + "y\xED\xA0\x80");
}

// A state block written by the library's writer restores, whatever text its
// root carries: its parameters, the text itself, and the same text on saving.
TEST (LibraryWrittenState, CharactersXmlDoesNotAllowReadBack)
{
    using namespace libraryWrittenText;

    DRAXLINAudioProcessor writer;
    auto& gain = *writer.valueTreeState.getParameter ("inputGain");
    gain.setValueNotifyingHost (gain.convertTo0to1 (-12.5f));
    writer.valueTreeState.state.setProperty ("note", awkwardText(), nullptr);
    const auto written = saved (writer); // copyXmlToBinary

    const std::string text (static_cast<const char*> (written.getData()), written.getSize());
    ASSERT_NE (text.find ("note=\"a&#1;&#27;&#65535;&#55296;b\""), std::string::npos) << text.substr (0, 120);

    DRAXLINAudioProcessor reader;
    reader.setStateInformation (written.getData(), static_cast<int> (written.getSize()));

    EXPECT_FLOAT_EQ (valueOf (reader, "inputGain"), -12.5f);
    EXPECT_EQ (reader.valueTreeState.state.getProperty ("note").toString(), awkwardText());
    EXPECT_EQ (saved (reader), written);
}

// The bytes the previous version saved: the library's own writer makes them
// from the tree, and they restore every parameter they hold.
TEST (LibraryWrittenState, WhatThePreviousVersionSavedRestores)
{
    using namespace libraryWrittenText;

    juce::MemoryBlock written;
    juce::AudioProcessor::copyXmlToBinary (*previousVersionTree().createXml(), written);
    EXPECT_EQ (written, previousVersionBlock());

    DRAXLINAudioProcessor processor;
    const auto block = previousVersionBlock();
    processor.setStateInformation (block.getData(), static_cast<int> (block.getSize()));

    EXPECT_FLOAT_EQ (valueOf (processor, "inputGain"), -12.5f);
    EXPECT_FLOAT_EQ (valueOf (processor, "gridLines"), 1.0f);
    EXPECT_FLOAT_EQ (valueOf (processor, "numColumns"), 40.0f);

    const auto& state = processor.valueTreeState.state;
    EXPECT_EQ (state.getProperty ("note").toString(), awkwardText());
    EXPECT_EQ (state.getChildWithName ("OTHER").getProperty ("text").toString(), juce::String::charToString (0x2));

    // Saved again and restored in another instance, nothing changes.
    const auto again = saved (processor);
    DRAXLINAudioProcessor next;
    next.setStateInformation (again.getData(), static_cast<int> (again.getSize()));
    EXPECT_EQ (saved (next), again);
}

// A preset the library wrote with such a character loads as well.
TEST (LibraryWrittenState, APresetWithSuchCharactersLoads)
{
    using namespace libraryWrittenText;

    juce::MemoryOutputStream out;
    previousVersionTree().createXml()->writeTo (out);
    const auto parsed = draxlin::presets::parsePresetBytes (out.getMemoryBlock());

    ASSERT_NE (parsed.root, nullptr);
    EXPECT_EQ (parsed.root->getStringAttribute ("note"), awkwardText());
    EXPECT_EQ (parsed.root->getNumChildElements(), 4);
}
