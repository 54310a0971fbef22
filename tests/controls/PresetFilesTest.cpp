/*
 * Drives the editor's Save and Load buttons through the fixture's fake dialog, which is finished
 * on a chosen file, and checks four things: the bytes written, the error-stream message, every
 * parameter's value, and the editor's presetLoadPending flag. Each test starts with an empty
 * folder of its own. A save test reads the file back with fileBytes. A load test usually takes a
 * snapshot of allParameterValues before loading, so it can tell that nothing moved. The pinned
 * file and the host announcement test both count 66 parameters, so adding a parameter changes
 * both.
 */
#include "editor/controls/PresetText.h"
#include "tests/controls/PresetFilesFixture.h"

#include <iterator>
#include <set>

#include <sys/stat.h>

namespace id = draxlin::paramId;

// The fixture's name is the suite's.
using PresetFiles = draxlin::test::PresetFilesFixture;

// A fresh instance (its window open, which stores the window size as whole
// numbers) writes the declaration, an empty line, and one PARAM per parameter
// in ID order, every line ended by CR LF. The file format is what stored
// presets rely on, so it is pinned byte for byte.
TEST_F (PresetFiles, SaveWritesTheParameterTree)
{
    // The table holds the declaration, the empty line, the opening and closing tags and one PARAM
    // per parameter, so 66 parameters give 70 entries, as checked at the end of the test.
    const char* const expectedLines[] = {
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
        "",
        "<PARAMETERS>",
        "  <PARAM id=\"alphaDecay\" value=\"0.5\"/>",
        "  <PARAM id=\"backgroundAlpha\" value=\"0.0\"/>",
        "  <PARAM id=\"bottomBar\" value=\"90.0\"/>",
        "  <PARAM id=\"brightnessFloor\" value=\"0.5\"/>",
        "  <PARAM id=\"brightnessFloorSliderValue\" value=\"0.5\"/>",
        "  <PARAM id=\"bufferSpeed\" value=\"50.0\"/>",
        "  <PARAM id=\"c1ButtonColor_b\" value=\"255.0\"/>",
        "  <PARAM id=\"c1ButtonColor_g\" value=\"0.0\"/>",
        "  <PARAM id=\"c1ButtonColor_r\" value=\"255.0\"/>",
        "  <PARAM id=\"c1_b\" value=\"255.0\"/>",
        "  <PARAM id=\"c1_g\" value=\"0.0\"/>",
        "  <PARAM id=\"c1_r\" value=\"255.0\"/>",
        "  <PARAM id=\"c2ButtonColor_b\" value=\"0.0\"/>",
        "  <PARAM id=\"c2ButtonColor_g\" value=\"0.0\"/>",
        "  <PARAM id=\"c2ButtonColor_r\" value=\"255.0\"/>",
        "  <PARAM id=\"c2_b\" value=\"0.0\"/>",
        "  <PARAM id=\"c2_g\" value=\"0.0\"/>",
        "  <PARAM id=\"c2_r\" value=\"255.0\"/>",
        "  <PARAM id=\"currentFrequencyLabelsAlpha\" value=\"1.0\"/>",
        "  <PARAM id=\"currentGridLinesAlpha\" value=\"0.0\"/>",
        "  <PARAM id=\"currentLCRLabelsAlpha\" value=\"0.0\"/>",
        "  <PARAM id=\"currentOscGridLinesAlpha\" value=\"0.0\"/>",
        "  <PARAM id=\"dynamicRange\" value=\"0.001953125\"/>",
        "  <PARAM id=\"dynamicRangeDB\" value=\"-51.0\"/>",
        "  <PARAM id=\"dynamicRangeSliderValue\" value=\"-8.5\"/>",
        "  <PARAM id=\"frequencyLabels\" value=\"1.0\"/>",
        "  <PARAM id=\"gridLines\" value=\"0.0\"/>",
        "  <PARAM id=\"guiHeightState\" value=\"595\"/>",
        "  <PARAM id=\"guiWidthState\" value=\"714\"/>",
        "  <PARAM id=\"headphoneModeActive\" value=\"1.0\"/>",
        "  <PARAM id=\"inputGain\" value=\"0.0\"/>",
        "  <PARAM id=\"isMiniSpecActive\" value=\"1.0\"/>",
        "  <PARAM id=\"isOscChannelSeparated\" value=\"0.0\"/>",
        "  <PARAM id=\"isOscFilledIn\" value=\"0.0\"/>",
        "  <PARAM id=\"isOscMidSideActive\" value=\"0.0\"/>",
        "  <PARAM id=\"isOscNormalized\" value=\"0.0\"/>",
        "  <PARAM id=\"isOscPeakActive\" value=\"0.0\"/>",
        "  <PARAM id=\"isOscShaded\" value=\"0.0\"/>",
        "  <PARAM id=\"lastBRGBWSliderPositionColorOne\" value=\"0.5\"/>",
        "  <PARAM id=\"lastBRGBWSliderPositionColorTwo\" value=\"0.5\"/>",
        "  <PARAM id=\"lastSliderPositionColorOne\" value=\"0.0\"/>",
        "  <PARAM id=\"lastSliderPositionColorTwo\" value=\"1.0\"/>",
        "  <PARAM id=\"latencySamples\" value=\"16384.0\"/>",
        "  <PARAM id=\"lcrActive\" value=\"1.0\"/>",
        "  <PARAM id=\"lcrLabels\" value=\"0.0\"/>",
        "  <PARAM id=\"leftAmpOsc\" value=\"0.0\"/>",
        "  <PARAM id=\"masterTuning\" value=\"440.0\"/>",
        "  <PARAM id=\"maxFreq\" value=\"20480.0\"/>",
        "  <PARAM id=\"maxWidthPixel\" value=\"8.0\"/>",
        "  <PARAM id=\"minFreq\" value=\"20.0\"/>",
        "  <PARAM id=\"monoButton\" value=\"0.0\"/>",
        "  <PARAM id=\"numColumns\" value=\"27.0\"/>",
        "  <PARAM id=\"numRows\" value=\"50.0\"/>",
        "  <PARAM id=\"oscGridLines\" value=\"0.0\"/>",
        "  <PARAM id=\"oscWindow\" value=\"8192.0\"/>",
        "  <PARAM id=\"resetInitColorSlider\" value=\"0.0\"/>",
        "  <PARAM id=\"rightAmpOsc\" value=\"0.0\"/>",
        "  <PARAM id=\"showRMS_TextValues\" value=\"1.0\"/>",
        "  <PARAM id=\"slopeWeight\" value=\"4.5\"/>",
        "  <PARAM id=\"stereoAmpOsc\" value=\"0.0\"/>",
        "  <PARAM id=\"targetFrequencyLabelsAlpha\" value=\"0.0\"/>",
        "  <PARAM id=\"targetGridLinesAlpha\" value=\"1.0\"/>",
        "  <PARAM id=\"targetLCRLabelsAlpha\" value=\"1.0\"/>",
        "  <PARAM id=\"targetOscGridLinesAlpha\" value=\"1.0\"/>",
        "  <PARAM id=\"topBar\" value=\"90.0\"/>",
        "  <PARAM id=\"widthModeActive\" value=\"0.0\"/>",
        "</PARAMETERS>",
    };
    // Every entry, the last one included, gets CR LF, so the expected file also ends with CR LF.
    std::string expected;
    for (const auto* line : expectedLines)
        expected += std::string (line) + "\r\n";

    // The chosen name has no extension; the check below expects the file at fresh.xml, so the save
    // adds it.
    const auto console = saveAs (folder.getChildFile ("fresh"));
    const auto file = folder.getChildFile ("fresh.xml");
    EXPECT_EQ (console.err, "Preset successfully saved to: " + file.getFullPathName().toStdString() + "\n");
    EXPECT_EQ (fileBytes (file), expected);
    // Keeps the table in step with the parameter count: a new parameter fails here even if its
    // line was added in the right place.
    EXPECT_EQ (std::size (expectedLines), 66u + 4u);
}

// Cases: a name with no extension gets .xml, another extension is swapped for .xml, and an
// upper-case .XML is kept. That last case is saved twice, so the second save must replace the file
// the first one wrote.
TEST_F (PresetFiles, SaveForcesTheExtensionAndReplacesAnExistingFile)
{
    const std::pair<const char*, const char*> cases[] = {
        { "mypreset", "mypreset.xml" }, { "a.txt", "a.xml" }, { "A.XML", "A.XML" }, { "A.XML", "A.XML" },
    };
    for (const auto& [chosen, written] : cases)
    {
        SCOPED_TRACE (chosen);
        // Each click adds a dialog, so this sets bufferSpeed to 20, 21, 22 and 23 on the four
        // saves. The repeated A.XML must therefore hold 23, not the 22 left from the first save.
        setParameter (id::bufferSpeed, 20 + static_cast<int> (fake.dialogs.size()));
        const auto file = folder.getChildFile (written);
        EXPECT_EQ (saveAs (folder.getChildFile (chosen)).err,
                   "Preset successfully saved to: " + file.getFullPathName().toStdString() + "\n");
        // intParameter gives a whole number, so "value=\"23" matches the written "23.0" as a
        // prefix.
        EXPECT_NE (fileBytes (file).find ("value=\"" + std::to_string (intParameter (id::bufferSpeed))),
                   std::string::npos);
    }
    // mypreset.xml, a.xml and A.XML are different names on a case-sensitive file system; the
    // second A.XML save added no fourth file.
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 3);
}

TEST_F (PresetFiles, SaveFailuresAreReported)
{
    // Saving to plain/sub/p.xml needs the folder plain/sub, and creating it fails because plain is
    // a file.
    const auto blocker = writeFile ("plain", "x"); // a file where a folder would have to be
    // The child file makes folder.xml a folder that is not empty.
    folder.getChildFile ("folder.xml").getChildFile ("inside").create(); // a folder that cannot be replaced
    struct Case
    {
        juce::File target;
        std::string reason;
    };
    // The folder failure names the folder it could not create, not the preset file.
    const Case cases[] = {
        { blocker.getChildFile ("sub").getChildFile ("p.xml"),
          "creating the folder " + blocker.getChildFile ("sub").getFullPathName().toStdString() + ": Not a directory" },
        { folder.getChildFile ("folder.xml"), "a folder has this name" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.target.getFullPathName());
        EXPECT_EQ (saveAs (c.target).err,
                   "Failed to write preset to file: " + c.target.getFullPathName().toStdString() + " (" + c.reason + ")\n");
    }
    // Neither failed save left anything new beside the two names set up above.
    EXPECT_EQ (namesIn(), (std::set<std::string> { "folder.xml", "plain" }));
}

TEST_F (PresetFiles, CancelledDialogsDoNothing)
{
    const auto before = allParameterValues();
    for (auto* button : { &editor().savePresetButton, &editor().loadPresetButton })
    {
        // An empty juce::File is how the fake dialog reports a cancel.
        const auto console = runDialog (*button, juce::File());
        EXPECT_EQ (console.err, "");
        EXPECT_EQ (console.out, "");
    }
    // A cancelled save creates no file, and a cancelled load leaves no pending state and no
    // changed value.
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
    EXPECT_FALSE (editor().presetLoadPending);
    EXPECT_EQ (allParameterValues(), before);
}

// Every parameter comes back; the next frame is asked to take the editor's
// state over.
TEST_F (PresetFiles, RoundTripRestoresEveryValue)
{
    // Moves parameters off their defaults so that a restore which only reset them to defaults
    // would fail.
    moveEveryParameter();
    const auto saved = allParameterValues();
    const auto file = folder.getChildFile ("round.xml");
    saveAs (file);

    for (auto* p : processor->getParameters())
        p->setValueNotifyingHost (p->getDefaultValue());
    pumpMessages();
    // Guards the test itself: if the reset matched the saved values, the load below would prove
    // nothing.
    ASSERT_NE (allParameterValues(), saved);

    const auto console = load (file);
    EXPECT_EQ (console.err, "Preset successfully loaded from: " + file.getFullPathName().toStdString() + "\n");
    // The load sets presetLoadPending, so the next frame takes the editor's state over.
    EXPECT_TRUE (editor().presetLoadPending);
    const auto loaded = allParameterValues();
    // at() throws if a saved ID is missing after loading, so a dropped parameter fails the test
    // instead of comparing a default.
    for (const auto& [parameterId, value] : saved)
        EXPECT_FLOAT_EQ (loaded.at (parameterId), value) << parameterId;
}

// A failed load changes no parameter and asks the next frame for nothing.
TEST_F (PresetFiles, FailedLoadsChangeNothing)
{
    moveEveryParameter();
    const auto before = allParameterValues();
    // A hundred <a> elements nested under PARAMETERS, none of them closed.
    std::string deep = "<PARAMETERS>";
    for (int i = 0; i < 100; ++i)
        deep += "<a>";
    // Grows 4 bytes at a time until it reaches half of maxPresetFileBytes, so the whole file stays
    // under the limit and fails only as a ValueTree.
    std::string wideChildren; // as many elements as fit under the size limit
    while (wideChildren.size() < draxlin::presets::maxPresetFileBytes / 2)
        wideChildren += "<a/>";

    struct Case
    {
        const char* name;
        std::string bytes;
        const char* message;
    };
    // An empty file and one over maxPresetFileBytes both fail at reading text. The others are read
    // and then fail as a ValueTree: a foreign root, a lone 0xE9 byte that is not valid UTF-8, the
    // deep nesting and the wide list of children.
    const Case cases[] = {
        { "empty.xml", "", "Failed to load preset file as string: " },
        { "text.xml", "not a preset", "Invalid ValueTree in preset file: " },
        { "foreign.xml", "<?xml version=\"1.0\"?>\r\n<OTHER><PARAM id=\"bufferSpeed\" value=\"3\"/></OTHER>",
          "Invalid ValueTree in preset file: " },
        { "latin1.xml", "<PARAMETERS><PARAM id=\"bufferSpeed\" value=\"3\xE9\"/></PARAMETERS>",
          "Invalid ValueTree in preset file: " },
        { "deep.xml", deep, "Invalid ValueTree in preset file: " },
        { "wide.xml", "<PARAMETERS><PARAM id=\"bufferSpeed\" value=\"3\"/>" + wideChildren + "</PARAMETERS>",
          "Invalid ValueTree in preset file: " },
        { "huge.xml",
          "<PARAMETERS><PARAM id=\"bufferSpeed\" value=\"3\"/><!--" + std::string (draxlin::presets::maxPresetFileBytes, 'x')
              + "--></PARAMETERS>",
          "Failed to load preset file as string: " },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Each case goes through a real file; the snapshot taken before the loop must survive
        // every one of them.
        const auto file = writeFile (c.name, c.bytes);
        const auto console = load (file);
        EXPECT_EQ (console.err, c.message + file.getFullPathName().toStdString() + "\n");
        // A failed load must not set the pending flag, or the next frame would take over a state
        // that was never loaded.
        EXPECT_FALSE (editor().presetLoadPending);
        EXPECT_EQ (allParameterValues(), before);
    }

    // Nothing at all where the dialog pointed: no message either.
    const auto console = load (folder.getChildFile ("gone.xml"));
    // A chosen file that does not exist produces no message at all, unlike the empty file above.
    EXPECT_EQ (console.err, "");
    EXPECT_FALSE (editor().presetLoadPending);
    EXPECT_EQ (allParameterValues(), before);
}

// Root reads any file, so the case only runs for other users.
TEST_F (PresetFiles, UnreadableFileIsReported)
{
    const auto file = writeFile ("locked.xml", "<PARAMETERS/>");
    // Mode 0 removes every permission, including the owner's read.
    ASSERT_EQ (::chmod (file.getFullPathName().toRawUTF8(), 0), 0);
    // Probes with a real open rather than checking the user ID, so any user who can bypass
    // permissions skips the test.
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
    // bufferSpeed is absent from the file, so 77 must survive; masterTuning's PARAM has no value,
    // so 450 must go to its default 440.
    setParameter (id::bufferSpeed, 77);
    setParameter (id::masterTuning, 450);
    // Entries: numColumns is nan, numRows is far too large, maxWidthPixel is negative, inputGain
    // is -inf, masterTuning has no value, latencySamples is a plain valid 512, someFutureSetting
    // is unknown, and gridLines is a switch given 0.02.
    const auto file = writeFile ("odd.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<PARAMETERS>\r\n"
                                            "  <PARAM id=\"numColumns\" value=\"nan\"/>\r\n"
                                            "  <PARAM id=\"numRows\" value=\"1e9\"/>\r\n"
                                            "  <PARAM id=\"maxWidthPixel\" value=\"-5\"/>\r\n"
                                            "  <PARAM id=\"inputGain\" value=\"-inf\"/>\r\n"
                                            "  <PARAM id=\"masterTuning\"/>\r\n"
                                            "  <PARAM id=\"latencySamples\" value=\"512\"/>\r\n"
                                            "  <PARAM id=\"someFutureSetting\" value=\"1\"/>\r\n"
                                            "  <PARAM id=\"gridLines\" value=\"0.02\"/>\r\n"
                                            "</PARAMETERS>\r\n");
    // Set after the file is written: numColumns 31 and inputGain 6 differ from their defaults 27
    // and 0 in the pinned table, so the expected values show that nan and -inf went to defaults,
    // not to the old values.
    setParameter (id::numColumns, 31);
    setParameter (id::inputGain, 6);

    const auto console = load (file);
    EXPECT_EQ (console.err, "Preset successfully loaded from: " + file.getFullPathName().toStdString() + "\n");
    struct Case
    {
        const char* parameterId;
        double value;
    };
    // numRows goes to 90 and maxWidthPixel to 1, neither one its default, while latencySamples
    // takes 512 unchanged.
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
    // The 0.02 given to gridLines comes back as 0.0.
    EXPECT_NE (text.find ("id=\"gridLines\" value=\"0.0\""), std::string::npos); // a switch is off or on
}

// An LV2 host hears every parameter's value after a preset load, those the
// preset left as they were included (it would otherwise show them as 0).
TEST_F (PresetFiles, LoadAnnouncesEveryParameterToAnLv2Host)
{
    // A set, so a parameter announced more than once is counted once.
    struct HeardChanges : juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override { heard.insert (index); }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
        std::set<int> heard;
    };

    // The editor is closed before its processor is replaced. The wrapper type is set only for the
    // new instance and then reset, so later instances are not LV2.
    closeEditor();
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_LV2);
    processor = std::make_unique<DRAXLINAudioProcessor>();
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    openEditor();
    pumpMessages();
    // The file names only bufferSpeed, at its default 50, so a listener that heard only changed
    // values would hear nothing.
    const auto file = writeFile ("one.xml", "<PARAMETERS><PARAM id=\"bufferSpeed\" value=\"50\"/></PARAMETERS>");

    HeardChanges listener;
    processor->addListener (&listener);
    load (file);
    processor->removeListener (&listener);

    // All 66 parameters are announced, not just the one the preset named.
    EXPECT_EQ (listener.heard.size(), 66u);
}

// A dialog closed after its window has gone reaches nothing.
TEST_F (PresetFiles, DialogOutlivingTheWindowDoesNothing)
{
    const auto file = writeFile ("late.xml", "<PARAMETERS><PARAM id=\"bufferSpeed\" value=\"3\"/></PARAMETERS>");
    // The click opens dialog 0; the editor is closed before that dialog is finished.
    click (editor().loadPresetButton);
    closeEditor();
    const auto console = capture ([&] { fake.finishDialog (0, file); });
    EXPECT_EQ (console.err, "");
    // 50 is bufferSpeed's default; the file's 3 was never applied.
    EXPECT_EQ (intParameter (id::bufferSpeed), 50);
}
