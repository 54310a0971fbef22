/*
 * Feeds the state parser and the processor's restore path texts with entity declarations,
 * doctypes, repeated attributes and repeated children, and checks what is refused and what the
 * parameters and saved bytes hold afterwards. Small helpers build blocks, restore, save and read
 * every ranged parameter in its own units, so a state can be compared before and after a restore.
 * The entity blocks are restored in a death-test child, so a crash fails one test instead of
 * ending the run. The repeated-attribute cases then save, and restore the result in the same
 * instance and a fresh one, to show that it round-trips.
 */
#include "processor/ParameterIds.h"
#include "processor/PluginProcessor.h"
#include "processor/RestoredState.h"
#include "processor/StateBlock.h"
#include "tests/support/StateBlocks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <random>
#include <string>

namespace
{
using draxlin::test::xmlDeclaration;

juce::MemoryBlock blockOf (const std::string& text) { return draxlin::test::stateBlock (text); }

// Wraps the children in the XML declaration and the PARAMETERS root that the parameter tree uses,
// so only the children vary between cases.
std::string parametersText (const std::string& children)
{
    return std::string (xmlDeclaration) + " <PARAMETERS>" + children + "</PARAMETERS>";
}

void restore (DRAXLINAudioProcessor& processor, const juce::MemoryBlock& block)
{
    processor.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
}

juce::MemoryBlock save (DRAXLINAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

juce::RangedAudioParameter& parameter (DRAXLINAudioProcessor& processor, const char* id)
{
    return *processor.valueTreeState.getParameter (id);
}

// getValue is normalised to 0..1, and convertFrom0to1 maps it back to the parameter's own range,
// so a gain set to 12 reads back as 12.
float valueOf (juce::RangedAudioParameter& p) { return p.convertFrom0to1 (p.getValue()); }

// The map is keyed by paramID, so two snapshots compare with == whatever the parameter order. The
// dynamic_cast skips any parameter that is not ranged.
std::map<juce::String, float> allValues (DRAXLINAudioProcessor& processor)
{
    std::map<juce::String, float> values;
    for (auto* p : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p))
            values[ranged->paramID] = valueOf (*ranged);
    return values;
}

// Texts that declare or use entities are refused before the parser sees them;
// the ones below would expand recursively, or hide deep nesting from the
// nesting check inside a quoted declaration.
const std::pair<const char*, std::string> entityBlocks[] = {
    { "recursive entity", "<!DOCTYPE PARAMETERS [<!ENTITY e \"&xe;\">]><PARAMETERS>&e;</PARAMETERS>" },
    { "self-referencing entity",
      "<!DOCTYPE PARAMETERS [<!ENTITY e \"&e;\">]><PARAMETERS><PARAM id=\"inputGain\" value=\"&e;\"/></PARAMETERS>" },
    { "entity hiding deep nesting",
      "<!DOCTYPE PARAMETERS [<!ENTITY e \"" + std::string (40000, '<') + "\">]><PARAMETERS>&e;</PARAMETERS>" },
    { "entity hiding nested elements", [] {
          // Thirty thousand opening tags that are never closed, placed inside a single-quoted
          // entity value.
          std::string nested;
          for (int i = 0; i < 30000; ++i)
              nested += "<a>";
          return "<!DOCTYPE PARAMETERS [<!ENTITY e '" + nested + "'>]><PARAMETERS>&e;</PARAMETERS>";
      }() },
    { "doctype after the declaration", std::string (xmlDeclaration) + " <!DOCTYPE PARAMETERS><PARAMETERS/>" },
    { "undeclared entity in a value", parametersText ("<PARAM id=\"inputGain\" value=\"&e;\"/>") },
    { "external entity", "<!DOCTYPE PARAMETERS [<!ENTITY e SYSTEM \"/etc/passwd\">]><PARAMETERS>&e;</PARAMETERS>" },
};
} // namespace

// Predefined entities, decimal and small-x hexadecimal references, and anything inside comments or
// CDATA pass. Doctypes in either case, declarations, unknown names, unterminated or empty
// references and the empty text are refused. For example, "&#12a;" fails because a reference must
// end at its last digit, and the cases after a comment or CDATA show that checking resumes once
// they close.
TEST (StateTextEntities, OnlyCommentsCdataAndPredefinedEntitiesPass)
{
    struct Case
    {
        const char* text;
        bool refused;
    };

    const Case cases[] = {
        { "<a x=\"&lt;&gt;&amp;&quot;&apos;\"/>", false },
        { "<a x=\"&#55;&#x37;\">&#10;</a>", false },
        { "<a><!-- &e; <!DOCTYPE x> --></a>", false },
        { "<a><![CDATA[&e; <!ENTITY x \"y\">]]></a>", false },
        { "<?xml version=\"1.0\"?> <a/>", false },
        { "<a>fish &amp; chips</a>", false },
        { "<!DOCTYPE a><a/>", true },
        { "<!doctype a><a/>", true },
        { "<a><!ENTITY e \"x\"></a>", true },
        { "<a>&e;</a>", true },
        { "<a x=\"&ltx;\"/>", true },
        { "<a x=\"&amp\"/>", true },
        { "<a x=\"&#;\"/>", true },
        { "<a x=\"&#x;\"/>", true },
        { "<a x=\"&#X37;\"/>", true }, // XML's hexadecimal references take a small x
        { "<a x=\"&#12a;\"/>", true },
        { "<a x=\"&\"/>", true },
        { "<a>&", true },
        { "<a><!-- ok --></a>&e;", true },
        { "<a><![CDATA[x]]>&e;</a>", true },
        { "", true },
    };

    for (const auto& c : cases)
        EXPECT_EQ (draxlin::parseStateText (c.text) == nullptr, c.refused) << c.text;
}

TEST (StateTextEntities, SharedParseRefusesWhatTheStateBlockRefuses)
{
    // A numeric reference in a value still parses, so the refusals below are not a blanket
    // rejection.
    EXPECT_NE (draxlin::parseStateText ("<PARAMETERS><PARAM id=\"a\" value=\"1&#46;5\"/></PARAMETERS>"), nullptr);

    for (const auto& [name, text] : entityBlocks)
    {
        EXPECT_EQ (draxlin::parseStateText (text), nullptr) << name;
        const auto block = blockOf (text);
        // The binary state block path refuses each of the same texts.
        EXPECT_EQ (draxlin::readStateBlock (block.getData(), static_cast<int> (block.getSize())), nullptr) << name;
    }
}

// Run where a crash cannot take this program with it: each block is restored
// in a child process, which checks that nothing changed and exits cleanly.
TEST (StateTextEntitiesDeathTest, RestoringThemKeepsThePreviousStateWithoutCrashing)
{
    // In the threadsafe style the child runs the test binary again instead of continuing from a
    // bare fork.
    GTEST_FLAG_SET (death_test_style, "threadsafe");

    for (const auto& [name, text] : entityBlocks)
    {
        SCOPED_TRACE (name);
        const auto block = blockOf (text);

        // Inside the child, the gain is set to 12 so that an unchanged state differs from the
        // defaults. The child exits 0 only if the values and the saved bytes match what they were
        // before and stateRestored is set. std::_Exit skips destructors and exit handlers, so only
        // that code reaches the parent.
        EXPECT_EXIT (
            {
                DRAXLINAudioProcessor processor;
                auto& gain = parameter (processor, draxlin::paramId::inputGain);
                gain.setValueNotifyingHost (gain.convertTo0to1 (12.0f));
                const auto before = allValues (processor);
                const auto savedBefore = save (processor);

                restore (processor, block);

                const bool unchanged = allValues (processor) == before && save (processor) == savedBefore
                                       && processor.stateRestored.load();
                std::_Exit (unchanged ? 0 : 1);
            },
            ::testing::ExitedWithCode (0), "");
    }
}

// A repeated attribute is no XML, so the state is refused and the parameter
// keeps its value. Of repeated children the parameter binds the last, so the
// tree keeps that one and the next save writes it.
TEST (RepeatedAttributes, RestoredTreeIsWhatTheParametersHold)
{
    struct Case
    {
        const char* name;
        std::string children;
        float expected;
    };

    using draxlin::paramId::inputGain;
    const std::string id = inputGain;
    // 12 differs from every value in the cases, so a refused state shows up as 12.
    constexpr float before = 12.0f;

    // The first four cases repeat an attribute, so the whole text is refused and the gain stays
    // 12. With two PARAM children the last one, -9, wins, and an OTHER child carrying the same id
    // is ignored.
    const Case cases[] = {
        { "second value not a number", "<PARAM id=\"" + id + "\" value=\"7\" value=\"nan\"/>", before },
        { "second value in range", "<PARAM id=\"" + id + "\" value=\"7\" value=\"-3\"/>", before },
        { "first value not a number", "<PARAM id=\"" + id + "\" value=\"nan\" value=\"7\"/>", before },
        { "two ids", "<PARAM id=\"" + id + "\" id=\"slopeWeight\" value=\"5\"/>", before },
        { "two children, the library binds the last",
          "<PARAM id=\"" + id + "\" value=\"7\"/><PARAM id=\"" + id + "\" value=\"-9\"/>", -9.0f },
        { "a child of another type after it",
          "<PARAM id=\"" + id + "\" value=\"7\"/><OTHER id=\"" + id + "\" value=\"nan\"/>", 7.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        DRAXLINAudioProcessor processor;
        auto& gain = parameter (processor, inputGain);
        gain.setValueNotifyingHost (gain.convertTo0to1 (before));

        restore (processor, blockOf (parametersText (c.children)));
        EXPECT_FLOAT_EQ (valueOf (gain), c.expected);

        // The restored tree has one child per parameter, one copy per property.
        int childrenWithId = 0;
        for (const auto& child : processor.valueTreeState.state)
            if (child.getProperty ("id").toString() == juce::String (id))
                ++childrenWithId;
        // The tree ends with one child for the id even when the input had two.
        EXPECT_EQ (childrenWithId, 1);

        // Saved and restored again, in this instance and a fresh one.
        const auto saved = save (processor);
        // The saved bytes are restored both here and in a fresh instance, and the fresh instance
        // must match in values and save the same bytes.
        restore (processor, saved);
        EXPECT_FLOAT_EQ (valueOf (gain), c.expected);

        DRAXLINAudioProcessor fresh;
        restore (fresh, saved);
        EXPECT_EQ (allValues (fresh), allValues (processor));
        EXPECT_EQ (save (fresh), saved);
    }
}
