/*
 * Tests the processor's state block: four magic bytes, a little-endian length field, one line of
 * XML text and a closing zero byte. A fixture owns one processor; its helpers set parameters in
 * their own units, read raw values, and snapshot every ranged parameter by ID, while restore
 * lowers stateRestored first so each test sees that the call raised it again. Blocks are built
 * with stateBlock from the test support, and textOf and lengthFieldOf take a saved block apart.
 * Rejected blocks must change no value, malformed values must become real numbers, and re-saves
 * must match byte for byte.
 */
#include "processor/PluginProcessor.h"
#include "tests/support/StateBlocks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

namespace
{
// Four magic bytes plus the four-byte length field; the text starts right after them.
constexpr int headerSize = 8;
using draxlin::test::xmlDeclaration;

// Drops the 8-byte header and the final zero byte, so a 100-byte block gives 91 text bytes; it
// expects a block of at least 9 bytes.
std::string textOf (const juce::MemoryBlock& block)
{
    return std::string (static_cast<const char*> (block.getData()) + headerSize, block.getSize() - headerSize - 1);
}

// Bytes 4 to 7 read as an unsigned little-endian 32-bit value.
juce::uint32 lengthFieldOf (const juce::MemoryBlock& block)
{
    return juce::ByteOrder::littleEndianInt (static_cast<const char*> (block.getData()) + 4);
}

using draxlin::test::stateBlock;

// Builds text shaped like what a save writes, all on one line: the declaration, one space, then
// the root wrapped around the children.
std::string stateText (const std::string& rootTag, const std::string& children)
{
    return std::string (xmlDeclaration) + " <" + rootTag + ">" + children + "</" + rootTag + ">";
}

// For example, paramElement ("numColumns", "40.0") gives <PARAM id="numColumns" value="40.0"/>.
std::string paramElement (const std::string& id, const std::string& value)
{
    return "<PARAM id=\"" + id + "\" value=\"" + value + "\"/>";
}

// A count of zero or less gives an empty string.
std::string repeatedText (const std::string& unit, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += unit;
    return text;
}

// Google Test builds a new fixture for each TEST_F, so each test starts from a freshly constructed
// processor with default values.
class StateFixture : public ::testing::Test
{
protected:
    DRAXLINAudioProcessor processor;

    // Takes the value in the parameter's units and converts it to 0..1; the parameter may snap it.
    // The ASSERT only leaves this helper, not the calling test.
    void set (const char* id, float value)
    {
        auto* p = processor.valueTreeState.getParameter (id);
        ASSERT_NE (p, nullptr) << id;
        p->setValueNotifyingHost (p->convertTo0to1 (value));
    }

    // Reads the atomic raw value, in the parameter's units.
    float get (const char* id) const { return processor.valueTreeState.getRawParameterValue (id)->load(); }

    // What the editor sees through the tree.
    juce::var treeValue (const char* id) { return processor.valueTreeState.getParameterAsValue (id).getValue(); }

    // Keyed by ID, so two snapshots compare every ranged parameter at once, whatever order the
    // processor lists them in.
    std::map<juce::String, float> allValues() const
    {
        std::map<juce::String, float> values;
        for (auto* p : processor.getParameters())
            if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p))
                values[ranged->paramID] = ranged->convertFrom0to1 (ranged->getValue());
        return values;
    }

    // Lowering the flag first lets a test tell that this very call raised it.
    void restore (const juce::MemoryBlock& block)
    {
        processor.stateRestored = false;
        processor.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
    }

    juce::MemoryBlock save()
    {
        juce::MemoryBlock block;
        processor.getStateInformation (block);
        return block;
    }
};
} // namespace

// The block starts as 100000 zero bytes, so a save that appended instead of replacing would fail
// the size and length checks.
TEST_F (StateFixture, BlockIsHeaderSingleLineXmlAndZero)
{
    // Whatever the block held before is replaced.
    juce::MemoryBlock block (100000, true);
    processor.getStateInformation (block);

    ASSERT_GT (block.getSize(), 9u);
    EXPECT_EQ (std::memcmp (block.getData(), "VC2!", 4), 0);
    // The same four magic bytes read as a little-endian integer.
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (block.getData()), 0x21324356u);
    // The length counts only the text: 8 header bytes plus the zero byte make up the other 9.
    EXPECT_EQ (lengthFieldOf (block), block.getSize() - 9);
    EXPECT_EQ (static_cast<const char*> (block.getData())[block.getSize() - 1], 0);

    const auto text = textOf (block);
    EXPECT_EQ (text.find_first_of ("\r\n"), std::string::npos);
    EXPECT_EQ (text.find ('\0'), std::string::npos);
    // rfind from position 0 finds the prefix only at the very start, so this checks that the text
    // begins with it.
    EXPECT_EQ (text.rfind (std::string (xmlDeclaration) + " <PARAMETERS>", 0), 0u) << text.substr (0, 80);
    // 13 is the length of "</PARAMETERS>".
    EXPECT_EQ (text.substr (text.size() - 13), "</PARAMETERS>");

    const auto xml = juce::parseXML (juce::String::fromUTF8 (text.data(), static_cast<int> (text.size())));
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getNumAttributes(), 0);
    // One PARAM child per parameter; the processor has 66.
    EXPECT_EQ (xml->getNumChildElements(), 66);

    const auto expected = allValues();
    std::map<juce::String, float> stored;
    for (auto* child : xml->getChildIterator())
    {
        EXPECT_EQ (child->getTagName(), "PARAM");
        EXPECT_EQ (child->getNumAttributes(), 2);
        // Read back as double and narrowed to float, each stored value must equal the live value
        // exactly, so the text carries enough digits.
        stored[child->getStringAttribute ("id")] = static_cast<float> (child->getDoubleAttribute ("value"));
    }
    EXPECT_EQ (stored, expected);
}

TEST_F (StateFixture, SavingTwiceGivesTheSameBytes)
{
    // Nothing changes between the two saves, so the text may hold no varying parts.
    EXPECT_EQ (save(), save());
}

TEST_F (StateFixture, RoundTripRestoresEveryValueAsSaved)
{
    // Several values lie off the parameters' steps; the snapshot below takes whatever they were
    // snapped to, so that is what is compared.
    set ("numColumns", 33.5f);
    set ("dynamicRange", 0.0625f);
    set ("minFreq", 123.45f);
    set ("masterTuning", 432.0f);
    set ("latencySamples", 1000.0f);
    set ("monoButton", 1.0f);
    set ("headphoneModeActive", 0.0f);
    set ("showRMS_TextValues", 0.0f);
    const auto saved = allValues();
    const auto block = save();

    // Changed after saving, so the restore has to write these back.
    set ("numColumns", 5.0f);
    set ("minFreq", 20.0f);
    set ("monoButton", 0.0f);
    set ("latencySamples", 0.0f);
    restore (block);

    EXPECT_TRUE (processor.stateRestored.load());
    EXPECT_EQ (allValues(), saved);
    EXPECT_EQ (processor.valueTreeState.state.getType().toString(), "PARAMETERS");

    // Into another instance as well, and its state then saves to the same bytes.
    DRAXLINAudioProcessor other;
    // A fresh instance with default values must reach the same state from the block alone.
    other.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
    juce::MemoryBlock again;
    other.getStateInformation (again);
    EXPECT_EQ (again, block);
}

// Each case is run with numColumns at 30 first and must leave every value as it was, still raise
// the flag, and keep the tree's root as PARAMETERS.
TEST_F (StateFixture, RejectedBlocksChangeNothingButRaiseTheFlag)
{
    const auto validChildren = paramElement ("numColumns", "40.0");

    struct Case
    {
        const char* name;
        juce::MemoryBlock block;
    };

    std::string deepNesting;
    // 200000 opening tags that never close.
    for (int i = 0; i < 200000; ++i)
        deepNesting += "<a>";

    // A PARAM carrying 1000 extra empty attributes besides id and value.
    std::string crowdedParam = "<PARAM id=\"numColumns\" value=\"40.0\"";
    for (int i = 0; i < 1000; ++i)
        crowdedParam += " a" + std::to_string (i) + "=\"\"";
    crowdedParam += "/>";

    const Case cases[] = {
        { "empty block", {} },
        { "shorter than 9 bytes", stateBlock ("", 0, false) },
        { "header and zero but no text", stateBlock ("", 0) },
        { "wrong magic", stateBlock (stateText ("PARAMETERS", validChildren), 60, true, "VC3!") },
        { "length zero", stateBlock (stateText ("PARAMETERS", validChildren), 0) },
        { "length negative", stateBlock (stateText ("PARAMETERS", validChildren), -1) },
        { "length most negative", stateBlock (stateText ("PARAMETERS", validChildren), std::numeric_limits<juce::int32>::min()) },
        { "text is not XML", stateBlock ("not xml at all") },
        { "unterminated element", stateBlock (std::string (xmlDeclaration) + " <PARAMETERS><PARAM id=\"numColumns\"") },
        { "first text byte is zero", stateBlock (std::string ("\0", 1) + stateText ("PARAMETERS", validChildren)) },
        { "foreign root", stateBlock (stateText ("SETTINGS", validChildren)) },
        { "root with a longer name", stateBlock (stateText ("PARAMETERSX", validChildren)) },
        { "root PARAM", stateBlock (stateText ("PARAM", validChildren)) },
        { "text that is not UTF-8", stateBlock (stateText ("PARAMETERS", paramElement ("numColumns", "40\xff"))) },
        { "multi-byte sequence cut by the end of the data", stateBlock ("<PARAMETERS/>\xf0", 14, false) },
        { "elements nested far too deep", stateBlock (deepNesting) },
        { "an element with far too many attributes", stateBlock (stateText ("PARAMETERS", crowdedParam)) },
        { "600,000 elements", stateBlock (stateText ("PARAMETERS", validChildren + repeatedText ("<a/>", 600000))) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Set before each case, so a value changed by any earlier case cannot hide a change made
        // by this one.
        set ("numColumns", 30.0f);
        const auto before = allValues();

        restore (c.block);

        EXPECT_TRUE (processor.stateRestored.load());
        EXPECT_EQ (allValues(), before);
        EXPECT_EQ (processor.valueTreeState.state.getType().toString(), "PARAMETERS");
    }
}

TEST_F (StateFixture, NullDataOnlyRaisesTheFlag)
{
    // No data with a nonzero size: only the flag is checked.
    processor.setStateInformation (nullptr, 100);
    EXPECT_TRUE (processor.stateRestored.load());
}

TEST_F (StateFixture, RootIsComparedIgnoringCaseAndInstalledAsPARAMETERS)
{
    for (const char* root : { "parameters", "Parameters", "PARAMETERS" })
    {
        SCOPED_TRACE (root);
        set ("numColumns", 30.0f);
        // 41.5 lies inside numColumns' range, so reading it back shows the restore took the block.
        restore (stateBlock (stateText (root, paramElement ("numColumns", "41.5"))));

        EXPECT_TRUE (processor.stateRestored.load());
        EXPECT_FLOAT_EQ (get ("numColumns"), 41.5f);
        EXPECT_EQ (processor.valueTreeState.state.getType().toString(), "PARAMETERS");

        // The next save writes the proper root again.
        EXPECT_NE (textOf (save()).find ("<PARAMETERS>"), std::string::npos);
    }
}

// The length field claims 1000 bytes where only 200 of text follow; the reader uses the bytes
// present.
TEST_F (StateFixture, LengthLongerThanTheDataIsCutToTheBytesPresent)
{
    constexpr size_t textBytes = 200;
    auto text = stateText ("PARAMETERS", paramElement ("numColumns", "33.0"));
    // Blanks after the closing tag are whitespace, so the padded text is still one XML document.
    text.append (textBytes - text.size(), ' ');
    ASSERT_EQ (text.size(), textBytes);

    restore (stateBlock (text, 1000, false));

    EXPECT_TRUE (processor.stateRestored.load());
    EXPECT_FLOAT_EQ (get ("numColumns"), 33.0f);
}

TEST_F (StateFixture, BytesAfterTheCountedTextAreIgnored)
{
    const auto text = stateText ("PARAMETERS", paramElement ("numColumns", "34.0"));
    // The length field covers only the well-formed text, so the trailing "<garbage" lies outside
    // what is read.
    auto block = stateBlock (text + "<garbage", static_cast<juce::int64> (text.size()));

    restore (block);

    EXPECT_FLOAT_EQ (get ("numColumns"), 34.0f);
}

TEST_F (StateFixture, MalformedValuesBecomeRealValues)
{
    // Before each restore "numColumns" holds 30 (its default is 27, its range 5 to 49).
    constexpr float current = 30.0f;
    constexpr float defaultValue = 27.0f;

    struct Case
    {
        const char* name;
        std::string children;
        float expected;
    };

    // Text that is not a number, or is nan or an infinity, gives the default, 27. Overflow to an
    // infinity clamps to the top, 49, and underflow to zero clamps to the bottom, 5. A missing
    // value attribute or PARAM child, or the wrong tag case, keeps the current 30.
    const Case cases[] = {
        { "not a number", paramElement ("numColumns", "nan"), defaultValue },
        { "infinite", paramElement ("numColumns", "inf"), defaultValue },
        { "minus infinite", paramElement ("numColumns", "-inf"), defaultValue },
        { "too large for a double", paramElement ("numColumns", "1e999"), 49.0f },
        { "exponent beyond an int", paramElement ("numColumns", "5e4294967296"), 49.0f },
        { "exponent beyond an int, wrapping to 1", paramElement ("numColumns", "7e4294967297"), 49.0f },
        { "too small for a double", paramElement ("numColumns", "5e-4294967296"), 5.0f },
        { "words", paramElement ("numColumns", "abc"), defaultValue },
        { "number followed by words", paramElement ("numColumns", "12abc"), defaultValue },
        { "empty", paramElement ("numColumns", ""), defaultValue },
        { "missing value attribute", "<PARAM id=\"numColumns\"/>", current },
        { "missing PARAM child", paramElement ("numRows", "60.0"), current },
        { "child of another type", "<param id=\"numColumns\" value=\"40.0\"/>", current },
        { "above the range", paramElement ("numColumns", "1e6"), 49.0f },
        { "below the range", paramElement ("numColumns", "-5"), 5.0f },
        { "blanks around", paramElement ("numColumns", " 33.5 "), 33.5f },
        { "leading plus", paramElement ("numColumns", "+33.5"), 33.5f },
        { "exponent form", paramElement ("numColumns", "3.35e1"), 33.5f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // 30 differs from the default 27, so the cases that keep the current value can be told
        // apart from those that fall back to the default.
        set ("numColumns", current);
        restore (stateBlock (stateText ("PARAMETERS", c.children)));

        EXPECT_TRUE (processor.stateRestored.load());
        EXPECT_FLOAT_EQ (get ("numColumns"), c.expected);

        // Every later read through the tree sees the same real number.
        const auto stored = treeValue ("numColumns");
        EXPECT_FALSE (stored.isVoid());
        EXPECT_FLOAT_EQ (static_cast<float> (static_cast<double> (stored)), c.expected);
    }
}

TEST_F (StateFixture, PartialStateKeepsTheOtherParametersAndFillsTheTree)
{
    set ("masterTuning", 450.0f);
    set ("gridLines", 1.0f);

    // Only numColumns is in the block; the other parameters keep the values set above.
    restore (stateBlock (stateText ("PARAMETERS", paramElement ("numColumns", "40.0"))));

    EXPECT_FLOAT_EQ (get ("numColumns"), 40.0f);
    EXPECT_FLOAT_EQ (get ("masterTuning"), 450.0f);
    EXPECT_FLOAT_EQ (get ("gridLines"), 1.0f);

    int children = 0;
    for (const auto& child : processor.valueTreeState.state)
    {
        ++children;
        EXPECT_TRUE (child.hasProperty ("value")) << child.getProperty ("id").toString();
    }
    // The restore adds the missing children, so the tree again has one per parameter.
    EXPECT_EQ (children, 66);
    EXPECT_EQ (static_cast<int> (treeValue ("masterTuning")), 450);
    EXPECT_TRUE (static_cast<bool> (treeValue ("gridLines")));
}

TEST_F (StateFixture, WellFormedValuesAreKeptAsStored)
{
    set ("dynamicRange", 0.25f);
    const auto block = save();
    set ("dynamicRange", 0.5f);

    restore (block);

    const auto savedText = textOf (block);
    // The saved text holds exactly the string the tree gives back after the restore, so restoring
    // does not reformat a well-formed value.
    EXPECT_NE (savedText.find ("id=\"dynamicRange\" value=\"" + treeValue ("dynamicRange").toString().toStdString() + "\""),
               std::string::npos);
    EXPECT_FLOAT_EQ (get ("dynamicRange"), 0.25f);
}

// Two instances whose parameters hold the same values save the same bytes,
// whatever text their values were restored from: a switch holds off or on, a
// whole-number parameter a whole number, and the tree stores that value.
TEST_F (StateFixture, EqualValuesAreSavedAsTheSameText)
{
    struct Case
    {
        const char* id;
        const char* storedText;
        float value;
    };

    // Each text is written another way or lies off the parameter's grid; for example, gridLines
    // stored as "0.7" becomes 1 and bufferSpeed stored as "50.4" becomes 50.
    const Case cases[] = {
        { "gridLines", "0.02", 0.0f },    { "gridLines", "0.7", 1.0f },      { "monoButton", "0.5", 1.0f },
        { "lcrActive", "1e0", 1.0f },     { "bufferSpeed", "50.4", 50.0f },  { "masterTuning", "4.42e2", 442.0f },
        { "alphaDecay", "0.50", 0.5f },   { "minFreq", "100.004", 100.0f },  { "inputGain", "+6", 6.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (c.id) + " stored as " + c.storedText);

        // A fresh instance per case gives the bytes expected for exactly this one value, with
        // every other parameter at its default.
        DRAXLINAudioProcessor other;
        auto* parameter = other.valueTreeState.getParameter (c.id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (c.value));
        juce::MemoryBlock expected;
        other.getStateInformation (expected);

        // The other instance's state with this value written another way.
        auto text = textOf (expected);
        const auto valueStart = text.find ("id=\"" + std::string (c.id) + "\" value=\"");
        ASSERT_NE (valueStart, std::string::npos);
        // Adding 7 skips past value=" itself; the replace covers the text up to the closing quote.
        const auto start = text.find ("value=\"", valueStart) + 7;
        text.replace (start, text.find ('"', start) - start, c.storedText);

        set (c.id, c.value); // the restore changes no parameter's value
        // The text is a whole state, so after this restore every parameter matches the other
        // instance's.
        restore (stateBlock (text));

        EXPECT_FLOAT_EQ (get (c.id), c.value);
        // The tree stores the snapped value, written just as the other instance writes it, so the
        // saved bytes match.
        EXPECT_EQ (save(), expected);
    }
}
