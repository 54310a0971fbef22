#include "editor/controls/PresetText.h"
#include "processor/StateBlock.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <string>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace draxlin::presets;
using draxlin::ParameterFacts;

namespace
{
juce::MemoryBlock bytesOf (const std::string& text)
{
    return { text.data(), text.size() };
}

// UTF-16 bytes with a byte-order mark; each unit in the given byte order.
std::string utf16Bytes (const std::u16string& text, bool bigEndian)
{
    std::string bytes;
    for (const auto unit : u"\ufeff" + text)
    {
        const auto high = static_cast<char> (unit >> 8);
        const auto low = static_cast<char> (unit & 0xff);
        bytes += bigEndian ? std::string { high, low } : std::string { low, high };
    }
    return bytes;
}

// For a child that runs a read which may never end or may take all memory.
void limitThisProcess()
{
    constexpr unsigned secondsAllowed = 20;
    ::alarm (secondsAllowed);
#if ! defined(__SANITIZE_ADDRESS__) // the sanitiser reserves far more address space
    constexpr rlim_t memoryAllowed = rlim_t { 4 } << 30;
    const rlimit limit { memoryAllowed, memoryAllowed };
    ::setrlimit (RLIMIT_AS, &limit);
#endif
}

std::string nested (int depth)
{
    std::string text = "<PARAMETERS>";
    for (int i = 0; i < depth; ++i)
        text += "<a>";
    for (int i = 0; i < depth; ++i)
        text += "</a>";
    return text + "</PARAMETERS>";
}

// A tree of `children` empty elements below the root.
std::string wideTree (int children)
{
    return "<PARAMETERS>" + juce::String::repeatedString ("<a/>", children).toStdString() + "</PARAMETERS>";
}
} // namespace

TEST (PresetText, SavesForceTheXmlExtension)
{
    const juce::File folder ("/tmp/presets");
    const std::pair<const char*, const char*> cases[] = {
        { "mypreset", "mypreset.xml" }, { "a.txt", "a.xml" }, { "A.XML", "A.XML" },
        { "b.Xml", "b.Xml" },           { "a.b.c", "a.b.xml" },
    };
    for (const auto& [chosen, written] : cases)
        EXPECT_EQ (presetFileFor (folder.getChildFile (chosen)), folder.getChildFile (written)) << chosen;
}

TEST (PresetText, OnlyAParameterTreeIsAccepted)
{
    const std::string bom = "\xEF\xBB\xBF";
    struct Case
    {
        const char* name;
        std::string text;
        PresetTextProblem problem;
    };
    const Case cases[] = {
        { "empty", "", PresetTextProblem::empty },
        { "byte-order mark only", bom, PresetTextProblem::empty },
        { "not XML", "hello", PresetTextProblem::invalid },
        { "unclosed", "<PARAMETERS><PARAM id=\"x\"", PresetTextProblem::invalid },
        { "another root", "<?xml version=\"1.0\"?><OTHER/>", PresetTextProblem::invalid },
        { "not UTF-8", "<PARAMETERS><PARAM id=\"\xFF\"/></PARAMETERS>", PresetTextProblem::invalid },
        { "nested too deep", nested (100), PresetTextProblem::invalid },
        { "too many elements", wideTree (draxlin::stateTextLimits.maxElements), PresetTextProblem::invalid },
        { "far too many elements", wideTree (250000), PresetTextProblem::invalid },
        { "parameter tree", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<PARAMETERS/>\r\n",
          PresetTextProblem::none },
        { "after a byte-order mark", bom + "<PARAMETERS/>", PresetTextProblem::none },
        { "nested a little", nested (3), PresetTextProblem::none },
        { "as many elements as allowed", wideTree (draxlin::stateTextLimits.maxElements - 1), PresetTextProblem::none },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto parsed = parsePresetBytes (bytesOf (c.text));
        EXPECT_EQ (parsed.problem, c.problem);
        EXPECT_EQ (parsed.root != nullptr, c.problem == PresetTextProblem::none);
    }
}

// Values are outside input: the tree installed holds a real, in-range value
// for every parameter.
TEST (PresetText, ValuesAreSanitisedAndMissingOnesFilledIn)
{
    const std::vector<ParameterFacts> facts = {
        { "columns", 27.0f, 31.0f, 5.0f, 49.0f },
        { "rows", 50.0f, 70.0f, 10.0f, 90.0f },
        { "tuning", 440.0f, 450.0f, 400.0f, 500.0f },
        { "speed", 50.0f, 77.0f, 1.0f, 100.0f },
        { "width", 8.0f, 9.0f, 1.0f, 6000.0f },
        { "gain", 0.0f, 3.0f, -48.0f, 48.0f },
    };
    const auto root = juce::parseXML ("<PARAMETERS>"
                                      "<PARAM id=\"columns\" value=\"nan\"/>"
                                      "<PARAM id=\"rows\" value=\"1e9\"/>"
                                      "<PARAM id=\"tuning\"/>"
                                      "<PARAM id=\"width\" value=\"-5\"/>"
                                      "<PARAM id=\"gain\" value=\"inf\"/>"
                                      "<PARAM id=\"unknown\" value=\"1\"/>"
                                      "</PARAMETERS>");
    ASSERT_NE (root, nullptr);
    const auto state = makePresetState (*root, facts);

    EXPECT_TRUE (state.hasType ("PARAMETERS"));
    auto valueOf = [&state] (const char* parameterId)
    {
        return static_cast<double> (state.getChildWithProperty ("id", parameterId).getProperty ("value"));
    };
    struct Case
    {
        const char* parameterId;
        double value;
    };
    const Case cases[] = {
        { "columns", 27.0 }, // not a number: default
        { "rows", 90.0 },    // clamped
        { "tuning", 440.0 }, // no value: default
        { "speed", 77.0 },   // not in the file: keeps the current value
        { "width", 1.0 },    // clamped
        { "gain", 0.0 },     // infinite: default
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ (valueOf (c.parameterId), c.value) << c.parameterId;
    EXPECT_TRUE (state.getChildWithProperty ("id", "unknown").isValid());
    EXPECT_EQ (state.getNumChildren(), 7);
}

// A file gone between the dialog and the read is told apart from one that
// cannot be opened.
TEST (PresetText, ReadingTellsMissingFromUnreadable)
{
    // Inside this program's own home: a fixed name in the shared temporary
    // folder would collide with another run of the suite on the same machine.
    const auto folder = draxlin::test::currentHome().getNonexistentChildFile ("preset-read-test", {});
    ASSERT_TRUE (folder.createDirectory());
    const auto present = folder.getChildFile ("p.xml");
    ASSERT_TRUE (present.replaceWithText ("<PARAMETERS/>"));

    juce::MemoryBlock bytes;
    EXPECT_EQ (readPresetFile (present, bytes), PresetFileRead::ok);
    EXPECT_EQ (bytes.toString(), "<PARAMETERS/>");
    EXPECT_EQ (readPresetFile (folder.getChildFile ("gone.xml"), bytes), PresetFileRead::missing);
    folder.deleteRecursively();
}

// A preset saved as UTF-16 is read as the library reads such a file as text.
TEST (PresetText, Utf16WithAByteOrderMarkIsDecoded)
{
    const std::u16string preset = u"<PARAMETERS><PARAM id=\"\u00e9\U0001F3B5\" value=\"7\"/></PARAMETERS>";
    struct Case
    {
        const char* name;
        std::string bytes;
        PresetTextProblem problem;
    };
    const Case cases[] = {
        { "little-endian", utf16Bytes (preset, false), PresetTextProblem::none },
        { "big-endian", utf16Bytes (preset, true), PresetTextProblem::none },
        { "odd last byte ignored", utf16Bytes (preset, false) + "<", PresetTextProblem::none },
        { "ends at a zero", utf16Bytes (preset + std::u16string (1, u'\0') + u"<x", false), PresetTextProblem::none },
        { "mark only", utf16Bytes (u"", true), PresetTextProblem::empty },
        { "lone surrogate", utf16Bytes (u"<PARAMETERS a=\"" + std::u16string (1, char16_t (0xd800)) + u"\"/>", false),
          PresetTextProblem::invalid },
        { "another root", utf16Bytes (u"<OTHER/>", false), PresetTextProblem::invalid },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto parsed = parsePresetBytes (bytesOf (c.bytes));
        EXPECT_EQ (parsed.problem, c.problem);
        if (c.problem == PresetTextProblem::none)
        {
            ASSERT_NE (parsed.root, nullptr);
            const auto* param = parsed.root->getChildByName ("PARAM");
            ASSERT_NE (param, nullptr);
            EXPECT_EQ (param->getStringAttribute ("id"), juce::String::fromUTF8 ("\xc3\xa9\xf0\x9f\x8e\xb5"));
        }
    }
}

// A value is read as the library reads a number from text, from its start,
// but with an exponent of any length: a number beyond a double's range is out
// of range and clamped, never the number the library's reader makes of it
// ("5e4294967296" as 5). What is no number still falls to the default.
TEST (PresetText, ValuesReadTheNumberTheyStartWith)
{
    constexpr auto infinity = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char* text;
        std::optional<double> expected;
    };
    const Case cases[] = {
        { "70abc", 70.0 },  { "70", 70.0 },   { "  7 ", 7.0 },        { "+2", 2.0 },   { "-3.5e1x", -35.0 },
        { ".5x", 0.5 },     { "1,5", 1.0 },   { "0x10", 0.0 },        { "1e999", infinity },
        { "5e4294967296", infinity }, { "7e4294967297x", infinity }, { "-5e4294967296", -infinity },
        { "5e-4294967296x", 0.0 }, { "5e", 5.0 }, { "5e+x", 5.0 },
        { "nan", std::nullopt }, { "-inf", std::nullopt }, { "abc", std::nullopt }, { "", std::nullopt },
        { "-", std::nullopt }, { ".", std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ (parsePresetValue (c.text), c.expected) << c.text;

    const std::vector<ParameterFacts> facts = { { "rows", 50.0f, 60.0f, 10.0f, 90.0f },
                                                { "columns", 27.0f, 31.0f, 5.0f, 49.0f },
                                                { "gain", 0.0f, 3.0f, -48.0f, 48.0f },
                                                { "width", 8.0f, 9.0f, 1.0f, 6000.0f },
                                                { "speed", 50.0f, 77.0f, 1.0f, 100.0f },
                                                { "tuning", 440.0f, 450.0f, 400.0f, 500.0f } };
    const auto root = juce::parseXML ("<PARAMETERS><PARAM id=\"rows\" value=\"70abc\"/>"
                                      "<PARAM id=\"columns\" value=\"99 columns\"/>"
                                      "<PARAM id=\"gain\" value=\"loud\"/>"
                                      "<PARAM id=\"width\" value=\"5e4294967296\"/>"
                                      "<PARAM id=\"speed\" value=\"7e4294967297 fast\"/>"
                                      "<PARAM id=\"tuning\" value=\"5e-4294967296\"/></PARAMETERS>");
    ASSERT_NE (root, nullptr);
    const auto state = makePresetState (*root, facts);
    const auto valueOf = [&state] (const char* parameterId)
    { return state.getChildWithProperty ("id", parameterId).getProperty ("value"); };

    // Stored as numbers, so a host restore of the next save reads the same.
    EXPECT_EQ (draxlin::parseStoredValue (valueOf ("rows")), 70.0);
    EXPECT_EQ (draxlin::parseStoredValue (valueOf ("columns")), 49.0); // clamped
    EXPECT_EQ (draxlin::parseStoredValue (valueOf ("gain")), 0.0);     // no number: default
    EXPECT_EQ (draxlin::parseStoredValue (valueOf ("width")), 6000.0); // beyond a double: clamped, not 5
    EXPECT_EQ (draxlin::parseStoredValue (valueOf ("speed")), 100.0);  // not 70
    EXPECT_EQ (draxlin::parseStoredValue (valueOf ("tuning")), 400.0); // zero, clamped
}

// A pipe would hold up the read until something writes into it, a link to
// /dev/zero never ends and a huge file takes gigabytes to parse: only regular
// files within the limit are read. In a child that gives up after a while,
// with its memory capped where the sanitiser allows it. Each child runs the
// test from its start again, making the same files in the same folder: the
// program's temporary home, which the children share and the program removes.
TEST (PresetTextDeathTest, OnlyRegularFilesWithinTheLimitAreRead)
{
    GTEST_FLAG_SET (death_test_style, "threadsafe");
    const auto folder = draxlin::test::currentHome().getChildFile ("preset-kinds");
    folder.deleteRecursively();
    ASSERT_TRUE (folder.createDirectory());

    const auto atLimit = folder.getChildFile ("at-limit.xml");
    const auto overLimit = folder.getChildFile ("over-limit.xml");
    ASSERT_TRUE (atLimit.replaceWithText (juce::String::repeatedString (" ", static_cast<int> (maxPresetFileBytes))));
    ASSERT_TRUE (overLimit.replaceWithText (juce::String::repeatedString (" ", static_cast<int> (maxPresetFileBytes) + 1)));
    const auto pipe = folder.getChildFile ("pipe.xml");
    ASSERT_EQ (::mkfifo (pipe.getFullPathName().toRawUTF8(), 0600), 0);
    const auto zeros = folder.getChildFile ("zeros.xml");
    ASSERT_TRUE (juce::File ("/dev/zero").createSymbolicLink (zeros, true));
    const auto linkToFile = folder.getChildFile ("link.xml");
    ASSERT_TRUE (atLimit.createSymbolicLink (linkToFile, true));

    struct Case
    {
        juce::File file;
        PresetFileRead expected;
        size_t size;
    };
    const Case cases[] = {
        { atLimit, PresetFileRead::ok, maxPresetFileBytes },
        { linkToFile, PresetFileRead::ok, maxPresetFileBytes },
        { overLimit, PresetFileRead::tooLarge, 0 },
        { pipe, PresetFileRead::notAFile, 0 },
        { zeros, PresetFileRead::notAFile, 0 },
        { folder, PresetFileRead::notAFile, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.file.getFileName());
        EXPECT_EXIT (
            {
                limitThisProcess();
                juce::MemoryBlock bytes ("x", 1);
                const auto result = readPresetFile (c.file, bytes);
                const bool asExpected = result == c.expected
                                        && bytes.getSize() == (c.expected == PresetFileRead::ok ? c.size : 1);
                std::_Exit (asExpected ? 0 : 1);
            },
            ::testing::ExitedWithCode (0), "");
    }

    folder.deleteRecursively();
}
