#include "tests/controls/ControlsFixture.h"

#include <algorithm>

#include <sys/stat.h>

using draxlin::test::ControlsFixture;
namespace id = draxlin::paramId;

namespace
{
// Real files in a folder of the presets folder (inside the test's HOME) that
// each test starts empty.
class PresetFiles : public ControlsFixture
{
protected:
    void SetUp() override
    {
        ControlsFixture::SetUp();
        folder = processor->presetsFolder.getChildFile (::testing::UnitTest::GetInstance()->current_test_info()->name());
        folder.deleteRecursively();
        ASSERT_TRUE (folder.createDirectory());
    }

    void TearDown() override
    {
        ControlsFixture::TearDown();
        folder.deleteRecursively();
    }

    // Clicks Save or Load and closes its dialog on `chosen`.
    Console saveAs (const juce::File& chosen) { return runDialog (editor().savePresetButton, chosen); }
    Console load (const juce::File& chosen) { return runDialog (editor().loadPresetButton, chosen); }

    Console runDialog (juce::Button& button, const juce::File& chosen)
    {
        click (button);
        return capture ([&] { fake.finishDialog (fake.dialogs.size() - 1, chosen); });
    }

    juce::File writeFile (const char* name, const std::string& bytes)
    {
        const auto file = folder.getChildFile (name);
        juce::FileOutputStream out (file);
        out.write (bytes.data(), bytes.size());
        return file;
    }

    static std::string fileBytes (const juce::File& file)
    {
        juce::MemoryBlock block;
        file.loadFileAsData (block);
        return block.toString().toStdString();
    }

    // Moves every parameter off its default, to a value on its grid.
    void moveEveryParameter()
    {
        int i = 0;
        for (auto* p : processor->getParameters())
            p->setValueNotifyingHost (static_cast<float> (i++ % 7 + 1) / 8.0f);
        pumpMessages();
    }

    juce::File folder;
};

std::vector<std::string> linesOf (const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find ("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back (text.substr (start, end - start));
    EXPECT_EQ (start, text.size()) << "the text ends with a CR LF";
    return lines;
}
} // namespace

// A fresh instance writes the declaration, an empty line, and one PARAM per
// parameter in ID order, every line ended by CR LF.
TEST_F (PresetFiles, SaveWritesTheParameterTree)
{
    const auto console = saveAs (folder.getChildFile ("fresh"));
    const auto file = folder.getChildFile ("fresh.xml");
    EXPECT_EQ (console.err, "Preset successfully saved to: " + file.getFullPathName().toStdString() + "\n");

    const auto text = fileBytes (file);
    EXPECT_EQ (text.find ('\n'), text.find ("\r\n") + 1);
    const auto lines = linesOf (text);
    ASSERT_EQ (lines.size(), 66u + 4u);
    EXPECT_EQ (lines[0], "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    EXPECT_EQ (lines[1], "");
    EXPECT_EQ (lines[2], "<PARAMETERS>");
    EXPECT_EQ (lines.back(), "</PARAMETERS>");
    EXPECT_EQ (lines[3], "  <PARAM id=\"alphaDecay\" value=\"0.5\"/>");
    EXPECT_EQ (lines[4], "  <PARAM id=\"backgroundAlpha\" value=\"0.0\"/>");

    std::vector<std::string> ids;
    for (size_t i = 3; i + 1 < lines.size(); ++i)
    {
        const auto element = juce::parseXML (lines[i]);
        ASSERT_NE (element, nullptr) << lines[i];
        EXPECT_EQ (element->getTagName(), "PARAM");
        EXPECT_EQ (element->getNumAttributes(), 2);
        const auto parameterId = element->getStringAttribute ("id");
        ids.push_back (parameterId.toStdString());
        auto* p = processor->getParameters()[0];
        for (auto* candidate : processor->getParameters())
            if (dynamic_cast<juce::RangedAudioParameter*> (candidate)->paramID == parameterId)
                p = candidate;
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p);
        EXPECT_EQ (ranged->paramID, parameterId);
        EXPECT_FLOAT_EQ (static_cast<float> (element->getDoubleAttribute ("value")),
                         ranged->convertFrom0to1 (ranged->getDefaultValue()))
            << lines[i];
    }
    EXPECT_TRUE (std::is_sorted (ids.begin(), ids.end()));
    EXPECT_EQ (ids.size(), 66u);
}

TEST_F (PresetFiles, SaveForcesTheExtensionAndReplacesAnExistingFile)
{
    const std::pair<const char*, const char*> cases[] = {
        { "mypreset", "mypreset.xml" }, { "a.txt", "a.xml" }, { "A.XML", "A.XML" }, { "A.XML", "A.XML" },
    };
    for (const auto& [chosen, written] : cases)
    {
        SCOPED_TRACE (chosen);
        setParameter (id::bufferSpeed, 20 + static_cast<int> (fake.dialogs.size()));
        const auto file = folder.getChildFile (written);
        EXPECT_EQ (saveAs (folder.getChildFile (chosen)).err,
                   "Preset successfully saved to: " + file.getFullPathName().toStdString() + "\n");
        EXPECT_NE (fileBytes (file).find ("value=\"" + std::to_string (intParameter (id::bufferSpeed))),
                   std::string::npos);
    }
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 3);
}

TEST_F (PresetFiles, SaveFailuresAreReported)
{
    const auto blocker = writeFile ("plain", "x"); // a file where a folder would have to be
    folder.getChildFile ("folder.xml").getChildFile ("inside").create(); // a folder that cannot be replaced
    const juce::File targets[] = { blocker.getChildFile ("sub").getChildFile ("p.xml"), folder.getChildFile ("folder.xml") };
    for (const auto& target : targets)
    {
        SCOPED_TRACE (target.getFullPathName());
        EXPECT_EQ (saveAs (target).err, "Failed to write preset to file: " + target.getFullPathName().toStdString() + "\n");
    }
}

TEST_F (PresetFiles, CancelledDialogsDoNothing)
{
    const auto before = allParameterValues();
    for (auto* button : { &editor().savePresetButton, &editor().loadPresetButton })
    {
        const auto console = runDialog (*button, juce::File());
        EXPECT_EQ (console.err, "");
        EXPECT_EQ (console.out, "");
    }
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
    EXPECT_FALSE (editor().presetLoadPending);
    EXPECT_EQ (allParameterValues(), before);
}

// Every parameter comes back; the next frame is asked to take the editor's
// state over.
TEST_F (PresetFiles, RoundTripRestoresEveryValue)
{
    moveEveryParameter();
    const auto saved = allParameterValues();
    const auto file = folder.getChildFile ("round.xml");
    saveAs (file);

    for (auto* p : processor->getParameters())
        p->setValueNotifyingHost (p->getDefaultValue());
    pumpMessages();
    ASSERT_NE (allParameterValues(), saved);

    const auto console = load (file);
    EXPECT_EQ (console.err, "Preset successfully loaded from: " + file.getFullPathName().toStdString() + "\n");
    EXPECT_TRUE (editor().presetLoadPending);
    const auto loaded = allParameterValues();
    for (const auto& [parameterId, value] : saved)
        EXPECT_FLOAT_EQ (loaded.at (parameterId), value) << parameterId;
}

// A failed load changes no parameter and asks the next frame for nothing.
TEST_F (PresetFiles, FailedLoadsChangeNothing)
{
    moveEveryParameter();
    const auto before = allParameterValues();
    std::string deep = "<PARAMETERS>";
    for (int i = 0; i < 100; ++i)
        deep += "<a>";

    struct Case
    {
        const char* name;
        std::string bytes;
        const char* message;
    };
    const Case cases[] = {
        { "empty.xml", "", "Failed to load preset file as string: " },
        { "text.xml", "not a preset", "Invalid ValueTree in preset file: " },
        { "foreign.xml", "<?xml version=\"1.0\"?>\r\n<OTHER><PARAM id=\"bufferSpeed\" value=\"3\"/></OTHER>",
          "Invalid ValueTree in preset file: " },
        { "latin1.xml", "<PARAMETERS><PARAM id=\"bufferSpeed\" value=\"3\xE9\"/></PARAMETERS>",
          "Invalid ValueTree in preset file: " },
        { "deep.xml", deep, "Invalid ValueTree in preset file: " },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto file = writeFile (c.name, c.bytes);
        const auto console = load (file);
        EXPECT_EQ (console.err, c.message + file.getFullPathName().toStdString() + "\n");
        EXPECT_FALSE (editor().presetLoadPending);
        EXPECT_EQ (allParameterValues(), before);
    }

    // Nothing at all where the dialog pointed: no message either.
    const auto console = load (folder.getChildFile ("gone.xml"));
    EXPECT_EQ (console.err, "");
    EXPECT_FALSE (editor().presetLoadPending);
    EXPECT_EQ (allParameterValues(), before);
}

// Root reads any file, so the case only runs for other users.
TEST_F (PresetFiles, UnreadableFileIsReported)
{
    const auto file = writeFile ("locked.xml", "<PARAMETERS/>");
    ASSERT_EQ (::chmod (file.getFullPathName().toRawUTF8(), 0), 0);
    if (juce::FileInputStream (file).openedOk())
        GTEST_SKIP() << "this user reads files without read permission";

    const auto console = load (file);
    EXPECT_EQ (console.err, "Failed to load preset file as string: " + file.getFullPathName().toStdString() + "\n");
    EXPECT_FALSE (editor().presetLoadPending);
}

// Preset values pass the checks of a host restore; a parameter the file lacks
// keeps its value, one without a value goes to its default.
TEST_F (PresetFiles, LoadedValuesAreSanitised)
{
    setParameter (id::bufferSpeed, 77);
    setParameter (id::masterTuning, 450);
    const auto file = writeFile ("odd.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<PARAMETERS>\r\n"
                                            "  <PARAM id=\"numColumns\" value=\"nan\"/>\r\n"
                                            "  <PARAM id=\"numRows\" value=\"1e9\"/>\r\n"
                                            "  <PARAM id=\"maxWidthPixel\" value=\"-5\"/>\r\n"
                                            "  <PARAM id=\"inputGain\" value=\"-inf\"/>\r\n"
                                            "  <PARAM id=\"masterTuning\"/>\r\n"
                                            "  <PARAM id=\"latencySamples\" value=\"512\"/>\r\n"
                                            "  <PARAM id=\"someFutureSetting\" value=\"1\"/>\r\n"
                                            "</PARAMETERS>\r\n");
    setParameter (id::numColumns, 31);
    setParameter (id::inputGain, 6);

    const auto console = load (file);
    EXPECT_EQ (console.err, "Preset successfully loaded from: " + file.getFullPathName().toStdString() + "\n");
    struct Case
    {
        const char* parameterId;
        double value;
    };
    const Case cases[] = {
        { id::numColumns, 27.0 },   { id::numRows, 90.0 },     { id::maxWidthPixel, 1.0 },
        { id::inputGain, 0.0 },     { id::masterTuning, 440.0 }, { id::latencySamples, 512.0 },
        { id::bufferSpeed, 77.0 },
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ (parameter (c.parameterId), c.value) << c.parameterId;

    // A later save writes every parameter again, the unknown child too.
    saveAs (folder.getChildFile ("again.xml"));
    const auto text = fileBytes (folder.getChildFile ("again.xml"));
    EXPECT_NE (text.find ("someFutureSetting"), std::string::npos);
    EXPECT_NE (text.find ("id=\"bufferSpeed\" value=\"77"), std::string::npos);
}

// A dialog closed after its window has gone reaches nothing.
TEST_F (PresetFiles, DialogOutlivingTheWindowDoesNothing)
{
    const auto file = writeFile ("late.xml", "<PARAMETERS><PARAM id=\"bufferSpeed\" value=\"3\"/></PARAMETERS>");
    click (editor().loadPresetButton);
    closeEditor();
    const auto console = capture ([&] { fake.finishDialog (0, file); });
    EXPECT_EQ (console.err, "");
    EXPECT_EQ (intParameter (id::bufferSpeed), 50);
}
