#include "processor/RestoredState.h"
#include "processor/StateBlock.h"

#include <gtest/gtest.h>

TEST (StoredValue, ParsesOnlyWholeFiniteNumbers)
{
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
        { "1e999", std::nullopt },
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
