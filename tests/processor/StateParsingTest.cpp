#include "processor/RestoredState.h"
#include "processor/StateBlock.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

// A whole decimal number of any length reads as the nearest double, one beyond
// a double's range as an infinity (out of range, so clamped), one too small as
// zero; nothing else is a number.
TEST (StoredValue, ParsesOnlyWholeDecimalNumbers)
{
    constexpr auto infinity = std::numeric_limits<double>::infinity();
    const std::string manyZeros (400, '0');

    struct Case
    {
        juce::var stored;
        std::optional<double> expected;
    };

    const Case cases[] = {
        { "0.5", 0.5 },
        { "8192.0", 8192.0 },
        { "-51", -51.0 },
        { "1.52587890625e-05", 1.52587890625e-05 },
        { "  7 ", 7.0 },
        { "+2", 2.0 },
        { 3.25, 3.25 },
        { 12, 12.0 },
        { "", std::nullopt },
        { " ", std::nullopt },
        { "+", std::nullopt },
        { "nan", std::nullopt },
        { "NaN", std::nullopt },
        { "inf", std::nullopt },
        { "-infinity", std::nullopt },
        { "1e999", infinity },
        { "-1e999", -infinity },
        { "1e-999", 0.0 },
        { "5e4294967296", infinity },
        { "7e4294967297", infinity },
        { "-5e4294967296", -infinity },
        { "5e-4294967296", 0.0 },
        { "0e4294967296", 0.0 },
        { "5e+0000000000000000000001", 50.0 },
        { juce::String ("1" + manyZeros), infinity },
        { juce::String ("0." + manyZeros + "1"), 0.0 },
        { juce::String ("0.0000" + manyZeros + "1e400"), 1e-5 },
        { "5e", std::nullopt },
        { "+-1", std::nullopt },
        { "--1", std::nullopt },
        { "0x10", std::nullopt },
        { "1,5", std::nullopt },
        { "true", std::nullopt },
        { "12abc", std::nullopt },
        { std::numeric_limits<double>::quiet_NaN(), std::nullopt },
        { std::numeric_limits<double>::infinity(), std::nullopt },
        { juce::var(), std::nullopt },
    };

    for (const auto& c : cases)
        EXPECT_EQ (draxlin::parseStoredValue (c.stored), c.expected) << c.stored.toString();
}

TEST (StateBlockReader, NeverReadsPastTheDataItIsGiven)
{
    // A length that claims more than there is, ending in the lead byte of a
    // four-byte sequence: the reader must stop at the data's end.
    const char bytes[] = { 'V', 'C', '2', '!', 5, 0, 0, 0, '<', 'a', '/', '>', '\xf0' };
    EXPECT_EQ (draxlin::readStateBlock (bytes, static_cast<int> (sizeof (bytes))), nullptr);

    const char valid[] = { 'V', 'C', '2', '!', 4, 0, 0, 0, '<', 'a', '/', '>', 0 };
    const auto xml = draxlin::readStateBlock (valid, static_cast<int> (sizeof (valid)));
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "a");
}

TEST (RestoredStateTree, AddsMissingChildrenAndKeepsForeignOnes)
{
    const auto root = juce::parseXML ("<parameters extra=\"1\"><PARAM id=\"a\" value=\"2.5\"/><OTHER/></parameters>");
    ASSERT_NE (root, nullptr);

    const std::vector<draxlin::ParameterFacts> facts = {
        { "a", 1.0f, 2.0f, 0.0f, 10.0f },
        { "b", 3.0f, 4.0f, 0.0f, 10.0f },
    };

    const auto tree = draxlin::makeRestoredState (*root, facts);

    EXPECT_EQ (tree.getType().toString(), "PARAMETERS");
    EXPECT_EQ (tree.getProperty ("extra").toString(), "1");
    ASSERT_EQ (tree.getNumChildren(), 3);
    EXPECT_EQ (tree.getChild (0).getProperty ("value").toString(), "2.5"); // kept exactly as stored
    EXPECT_TRUE (tree.getChild (1).hasType ("OTHER"));
    EXPECT_EQ (tree.getChild (2).getProperty ("id").toString(), "b");
    EXPECT_EQ (static_cast<double> (tree.getChild (2).getProperty ("value")), 4.0);
}

// Of several "PARAM" children with one ID the last stays, where it stood;
// a child of another type with a parameter's ID goes; everything else keeps
// its order.
TEST (RestoredStateTree, KeepsTheLastParamOfEachIdInOrder)
{
    const auto root = juce::parseXML ("<PARAMETERS><PARAM id=\"a\" value=\"1\"/><X/><PARAM id=\"b\" value=\"2\"/>"
                                      "<PARAM id=\"a\" value=\"3\"/><Y/><OTHER id=\"b\"/><PARAM id=\"a\" value=\"4\"/><Z/></PARAMETERS>");
    ASSERT_NE (root, nullptr);

    const std::vector<draxlin::ParameterFacts> facts = {
        { "a", 1.0f, 2.0f, 0.0f, 10.0f },
        { "b", 3.0f, 4.0f, 0.0f, 10.0f },
    };
    const auto tree = draxlin::makeRestoredState (*root, facts);

    juce::StringArray children;
    for (const auto& child : tree)
        children.add (child.getType().toString() + child.getProperty ("value").toString());
    EXPECT_EQ (children.joinIntoString (" "), "X PARAM2.0 Y PARAM4.0 Z");
}
