#include "editor/controls/PresetText.h"

#include <gtest/gtest.h>

using namespace draxlin::presets;
using draxlin::ParameterFacts;

namespace
{
juce::MemoryBlock bytesOf (const std::string& text)
{
    return { text.data(), text.size() };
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
        { "parameter tree", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<PARAMETERS/>\r\n",
          PresetTextProblem::none },
        { "after a byte-order mark", bom + "<PARAMETERS/>", PresetTextProblem::none },
        { "nested a little", nested (3), PresetTextProblem::none },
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
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("preset-read-test");
    folder.deleteRecursively();
    ASSERT_TRUE (folder.createDirectory());
    const auto present = folder.getChildFile ("p.xml");
    ASSERT_TRUE (present.replaceWithText ("<PARAMETERS/>"));

    juce::MemoryBlock bytes;
    EXPECT_EQ (readPresetFile (present, bytes), PresetFileRead::ok);
    EXPECT_EQ (bytes.toString(), "<PARAMETERS/>");
    EXPECT_EQ (readPresetFile (folder.getChildFile ("gone.xml"), bytes), PresetFileRead::missing);
    folder.deleteRecursively();
}
