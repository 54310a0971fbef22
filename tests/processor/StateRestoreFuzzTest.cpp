#include "processor/PluginProcessor.h"
#include "tests/support/AssertionsFail.h"
#include "tests/support/StateBlocks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

// Random, truncated and mutated state blocks, hostile values in every
// parameter and entities, restored one after another into one instance. After
// each restore every parameter must be finite and in range, the tree must hold
// what the parameters hold, and a save restored into a fresh instance must
// give the same values. Seeded, so a failure repeats; the iteration count is
// small enough for a normal run and is what the checked (sanitiser) build runs.
namespace
{
constexpr unsigned fuzzSeed = 0x5eed1234u;
constexpr int fuzzIterations = 400;

const char* const hostileValues[] = {
    "nan", "NaN", "-nan", "inf", "-inf", "infinity", "1e308", "-1e308", "1e999", "-1e999", "1e-320", "-0",
    "", " ", "abc", "0x10", "1,5", "+", "-", "1e", "3.4028236e38", "-3.4028236e38", "2147483648",
    "-2147483649", "9223372036854775808", "0.5", "1", "0", "-1", "16384", "16385", "100000", "true",
    "&lt;", "&#48;", "&#x31;", "1&#46;5", " 7 ", "+3", "00000000000000000000000000000000000000001",
};

// Snippets a mutation splices in: markup, entities, declarations, bytes.
const char* const hostileSnippets[] = {
    "<", ">", "/>", "</PARAM>", "<PARAM id=\"inputGain\" value=\"nan\"/>", "<PARAMETERS>", "\"", "'", "=",
    "&e;", "&amp;", "&#0;", "&#xFFFFFFFF;", "<!DOCTYPE PARAMETERS [<!ENTITY e \"&e;\">]>", "<!ENTITY x \"y\">",
    "<!-- c -->", "<![CDATA[&e;]]>", "<?pi x?>", "value=\"inf\"", "id=\"latencySamples\"", "\xff", "\xc3",
    "\xf0\x9f", "<OTHER id=\"numRows\" value=\"-1e9\"/>",
};

struct FuzzCase
{
    std::string kind;
    juce::MemoryBlock block;
};

class StateFuzzer
{
public:
    StateFuzzer (const juce::MemoryBlock& validBlock, std::vector<juce::String> ids)
        : valid (validBlock), parameterIds (std::move (ids))
    {
    }

    FuzzCase next()
    {
        switch (pick (6))
        {
            case 0: return { "random bytes", randomBytes() };
            case 1: return { "truncated", truncated() };
            case 2: return { "mutated", mutated() };
            case 3: return { "hostile values", hostileValuesBlock() };
            case 4: return { "hostile values, mutated", mutate (hostileValuesBlock()) };
            default: return { "entities", withEntities() };
        }
    }

private:
    int pick (int count) { return std::uniform_int_distribution<int> (0, count - 1) (random); }

    static juce::MemoryBlock blockOf (const std::string& text, juce::int64 lengthField)
    {
        return draxlin::test::stateBlock (text, lengthField);
    }

    std::string validText() const
    {
        return std::string (static_cast<const char*> (valid.getData()) + 8, valid.getSize() - 9);
    }

    juce::MemoryBlock randomBytes()
    {
        juce::MemoryBlock block (static_cast<size_t> (pick (200)));
        for (size_t i = 0; i < block.getSize(); ++i)
            block[i] = static_cast<char> (pick (256));
        if (block.getSize() >= 4 && pick (2) == 0)
            block.copyFrom ("VC2!", 0, 4);
        return block;
    }

    juce::MemoryBlock truncated()
    {
        auto block = valid;
        block.setSize (static_cast<size_t> (pick (static_cast<int> (valid.getSize()))));
        return block;
    }

    juce::MemoryBlock mutated() { return mutate (valid); }

    juce::MemoryBlock mutate (const juce::MemoryBlock& source)
    {
        std::string text (static_cast<const char*> (source.getData()) + 8, source.getSize() - 9);

        for (int edits = 1 + pick (8); edits > 0 && ! text.empty(); --edits)
        {
            const auto at = static_cast<size_t> (pick (static_cast<int> (text.size())));

            switch (pick (4))
            {
                case 0: text[at] = static_cast<char> (pick (256)); break;
                case 1: text.erase (at, static_cast<size_t> (pick (40))); break;
                case 2: text.insert (at, hostileSnippets[pick (static_cast<int> (std::size (hostileSnippets)))]); break;
                default: text.insert (at, text.substr (at, static_cast<size_t> (pick (80)))); break;
            }
        }

        // Sometimes the length field lies as well.
        const auto length = pick (4) == 0 ? static_cast<juce::int64> (pick (1 << 20)) - 1000
                                          : static_cast<juce::int64> (text.size());
        return blockOf (text, length);
    }

    std::string hostileValue() { return hostileValues[pick (static_cast<int> (std::size (hostileValues)))]; }

    juce::MemoryBlock hostileValuesBlock()
    {
        // A repeated attribute makes the whole block no XML, so only one
        // block in eight has one: the others carry their values to the restore.
        const auto repeatedAt = pick (8) == 0 ? pick (static_cast<int> (parameterIds.size())) : -1;
        std::string children;
        for (int i = 0; i < static_cast<int> (parameterIds.size()); ++i)
        {
            children += "<PARAM id=\"" + parameterIds[static_cast<size_t> (i)].toStdString() + "\" value=\""
                        + hostileValue() + "\"";
            if (i == repeatedAt)
                children += " value=\"" + hostileValue() + "\"";
            children += "/>";
        }

        const auto text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <PARAMETERS>" + children + "</PARAMETERS>";
        return blockOf (text, static_cast<juce::int64> (text.size()));
    }

    juce::MemoryBlock withEntities()
    {
        auto text = validText();
        const auto root = text.find ("<PARAMETERS>");
        const std::string doctype = pick (2) == 0 ? "<!DOCTYPE PARAMETERS [<!ENTITY e \"&e;&e;\">]>" : "<!DOCTYPE PARAMETERS>";
        text.insert (root, doctype);
        const auto value = text.find ("value=\"", root + doctype.size());
        text.insert (value + 7, "&e;");
        return blockOf (text, static_cast<juce::int64> (text.size()));
    }

    const juce::MemoryBlock valid;
    const std::vector<juce::String> parameterIds;
    std::mt19937 random { fuzzSeed };
};

std::vector<juce::RangedAudioParameter*> rangedParameters (DRAXLINAudioProcessor& processor)
{
    std::vector<juce::RangedAudioParameter*> parameters;
    for (auto* p : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p))
            parameters.push_back (ranged);
    return parameters;
}

float valueInUnits (const juce::RangedAudioParameter& p) { return p.convertFrom0to1 (p.getValue()); }

// The value that a tree property gives a parameter once the parameter snaps it
// to a legal value (whole numbers, booleans).
float legalValueOf (const juce::RangedAudioParameter& p, const juce::var& stored)
{
    return p.convertFrom0to1 (p.convertTo0to1 (static_cast<float> (stored)));
}

void restoreBlock (DRAXLINAudioProcessor& processor, const juce::MemoryBlock& block)
{
    processor.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
}
} // namespace

TEST (StateRestoreFuzz, EveryParameterStaysFiniteInRangeAndRoundTrips)
{
    DRAXLINAudioProcessor processor;
    DRAXLINAudioProcessor fresh;
    const auto parameters = rangedParameters (processor);
    const auto freshParameters = rangedParameters (fresh);
    ASSERT_EQ (parameters.size(), freshParameters.size());

    juce::MemoryBlock valid;
    processor.getStateInformation (valid);

    std::vector<juce::String> ids;
    for (auto* p : parameters)
        ids.push_back (p->paramID);

    StateFuzzer fuzzer (valid, ids);

    // Mutated bytes make element and attribute names, and text between
    // elements, that JUCE's XML and value-tree code assert on in debug builds
    // and then handle (keeping the names, dropping the text); so does the restore.
    const draxlin::test::ScopedExpectedAssertions invalidXmlNames ("juce_XmlElement.cpp");
    const draxlin::test::ScopedExpectedAssertions textInTheTree ("juce_ValueTree.cpp");

    for (int iteration = 0; iteration < fuzzIterations; ++iteration)
    {
        const auto fuzzCase = fuzzer.next();
        SCOPED_TRACE (testing::Message() << "iteration " << iteration << " (" << fuzzCase.kind << ")");

        restoreBlock (processor, fuzzCase.block);
        ASSERT_TRUE (processor.stateRestored.load());

        for (auto* p : parameters)
        {
            const auto& range = p->getNormalisableRange();
            const auto value = valueInUnits (*p);
            ASSERT_TRUE (std::isfinite (value)) << p->paramID;
            ASSERT_GE (value, range.start) << p->paramID;
            ASSERT_LE (value, range.end) << p->paramID;

            // What the tree holds is what the parameter holds, and so what the
            // next save writes.
            const auto stored = processor.valueTreeState.getParameterAsValue (p->paramID).getValue();
            ASSERT_FALSE (stored.isVoid()) << p->paramID;
            ASSERT_NEAR (legalValueOf (*p, stored), value, 1.0e-5f * (range.end - range.start)) << p->paramID;
        }

        juce::MemoryBlock saved;
        processor.getStateInformation (saved);
        restoreBlock (fresh, saved);

        for (size_t i = 0; i < parameters.size(); ++i)
            ASSERT_EQ (valueInUnits (*freshParameters[i]), valueInUnits (*parameters[i])) << parameters[i]->paramID;
    }
}
