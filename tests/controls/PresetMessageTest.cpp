#include "editor/controls/PlainErrorWords.h"
#include "editor/controls/PresetText.h"
#include "tests/controls/PresetFileFaults.h"
#include "editor/frame/PlacementMath.h"
#include "tests/controls/PresetFilesFixture.h"

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

// A failed preset save or load is told in the window, in plain words, until
// the person clicks it away or opens a preset dialog again; a save that works
// shows nothing. The error stream keeps its lines.
namespace draxlin::test
{
namespace
{
constexpr juce::uint32 displayBlack = 0xff000000;
constexpr juce::uint32 messageBoxArgb = 0xff282828;
constexpr int boxProbeInset = 4; // inside the box's outline, left of its text

class PresetMessages : public PresetFilesFixture
{
protected:
    // A point of the message's box that no text covers.
    juce::Point<int> boxProbe() const
    {
        const auto& message = editorPtr->presetMessage;
        return { message.getX() + boxProbeInset, message.getBounds().getCentreY() };
    }

    juce::uint32 pixelAt (const juce::Image& image, juce::Point<int> at) const
    {
        return image.getPixelAt (at.x, at.y).getARGB();
    }

    // A save that fails for want of room, through the file calls.
    void failASave()
    {
        TroubledDisk full (TroubledDisk::Fault::shortWriteThenFull);
        saveThrough (full, folder.getChildFile ("full.xml"));
        ASSERT_TRUE (editor().presetMessage.isVisible());
    }

    juce::MouseEvent releaseOnMessage (juce::Point<float> at)
    {
        auto& message = editor().presetMessage;
        const auto now = juce::Time::getCurrentTime();
        return { juce::Desktop::getInstance().getMainMouseSource(), at, juce::ModifierKeys(),
                 juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                 &message, &message, now, message.getLocalBounds().getCentre().toFloat(), now, 1, false };
    }
};
} // namespace

TEST_F (PresetMessages, AFailedSaveOnAFullDiskIsShownAndAGoodSaveShowsNothing)
{
    auto& message = editor().presetMessage;
    const auto good = folder.getChildFile ("good.xml");
    EXPECT_EQ (saveAs (good).err, success (good));
    tick();
    EXPECT_FALSE (message.isVisible());
    const auto quiet = paintEditor();

    TroubledDisk full (TroubledDisk::Fault::shortWriteThenFull);
    const auto bad = folder.getChildFile ("bad.xml");
    EXPECT_EQ (saveThrough (full, bad).err, failure (bad, "writing: No space left on device"));
    tick (3);
    ASSERT_TRUE (message.isVisible());
    EXPECT_EQ (message.getText(), "Preset not saved: no space left on the device");
    EXPECT_EQ (message.getParentComponent(), &editor());
    EXPECT_EQ (pixelAt (quiet, boxProbe()), displayBlack);
    EXPECT_EQ (pixelAt (paintEditor(), boxProbe()), messageBoxArgb);

    // Trying again takes it away; a save that works shows nothing in its place.
    const auto probe = boxProbe();
    EXPECT_EQ (saveAs (good).err, success (good));
    tick();
    EXPECT_FALSE (message.isVisible());
    EXPECT_EQ (pixelAt (paintEditor(), probe), displayBlack);
}

// Every way a load fails is told; the error stream keeps its own lines. A
// load that works after it shows nothing.
TEST_F (PresetMessages, AFailedLoadIsShown)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        bool isFolder;
        const char* line;
        const char* shown;
    };
    const Case cases[] = {
        { "empty.xml", "", false, "Failed to load preset file as string: ", "Preset not loaded: the file is empty" },
        { "text.xml", "not a preset", false, "Invalid ValueTree in preset file: ",
          "Preset not loaded: the file is not a preset" },
        { "huge.xml", std::string (presets::maxPresetFileBytes + 1, ' '), false, "Failed to load preset file as string: ",
          "Preset not loaded: the file is far larger than any preset" },
        { "folder.xml", "", true, "Failed to load preset file as string: ",
          "Preset not loaded: what was chosen is not a file" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto file = c.isFolder ? folder.getChildFile (c.name) : writeFile (c.name, c.bytes);
        if (c.isFolder)
        {
            ASSERT_TRUE (file.createDirectory());
        }
        EXPECT_EQ (load (file).err, c.line + path (file) + "\n");
        EXPECT_TRUE (editor().presetMessage.isVisible());
        EXPECT_EQ (editor().presetMessage.getText(), c.shown);
    }

    const auto good = writeFile ("good.xml", oldPreset);
    EXPECT_EQ (load (good).err, "Preset successfully loaded from: " + path (good) + "\n");
    EXPECT_FALSE (editor().presetMessage.isVisible());
}

// A click on the message takes it away; a press that leaves it before the
// release does not. Nothing else takes it away: not the ticks, not a resize.
TEST_F (PresetMessages, AClickOnTheMessageTakesItAway)
{
    failASave();
    auto& message = editor().presetMessage;
    tick (5);
    editor().setSize (600, 500);
    tick();
    EXPECT_TRUE (message.isVisible());

    message.mouseUp (releaseOnMessage ({ -5.0f, -5.0f }));
    EXPECT_TRUE (message.isVisible());

    message.mouseUp (releaseOnMessage (message.getLocalBounds().getCentre().toFloat()));
    EXPECT_FALSE (message.isVisible());
    EXPECT_EQ (message.getText(), "");
}

// Wherever the layout puts the controls, the message lies in the window
// and over none of them, centred at the top of the display area, its text
// wrapped where the room is narrow. (The targets that painting draws lie in
// the top bar or in the sidebar, which the message keeps clear of as well.)
TEST_F (PresetMessages, TheMessageKeepsClearOfEveryControl)
{
    auto& e = editor();
    failASave();
    const int oneLine = e.presetMessage.getHeight();

    struct Step
    {
        const char* layout;
        std::function<void()> change;
        bool wraps;
    };
    const Step steps[] = {
        { "at open", [] {}, false },
        { "settings panel", [&] { click (e.settingsButton); }, false },
        { "sidebar", [&] { click (e.displayModeButton); }, false },
        { "narrowest sidebar", [&] { e.setSize (300, 400); }, true },
        { "full screen", [&] { e.setSize (714, 595); e.enterFullscreenRequest = true; }, false },
        { "full screen, narrowest", [&] { e.setSize (300, 400); }, true },
        { "back from full screen", [&] { e.setSize (714, 595); e.exitFullscreenRequest = true; }, false },
        { "a top bar lower than its controls", [&] { e.topBarHeight = 30; e.resized(); }, false },
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.layout);
        step.change();
        tick (3);
        const auto bounds = e.presetMessage.getBounds();
        ASSERT_TRUE (e.presetMessage.isVisible());
        EXPECT_TRUE (e.getLocalBounds().contains (bounds));
        EXPECT_EQ (bounds.getHeight() > oneLine, step.wraps);

        const auto room = placement::presetMessageRoom (e.getWidth(), e.getHeight(), e.topBarHeight, e.sidebarWidth,
                                                        e.sidebarMode);
        EXPECT_EQ (bounds.getY(), room.getY());
        EXPECT_LE (std::abs (bounds.getCentreX() - room.getCentreX()), 1);

        for (auto* child : e.getChildren())
        {
            const bool control = dynamic_cast<juce::Button*> (child) != nullptr
                                 || dynamic_cast<juce::TextEditor*> (child) != nullptr
                                 || dynamic_cast<juce::Slider*> (child) != nullptr;
            if (control && child->isVisible())
            {
                EXPECT_FALSE (child->getBounds().intersects (bounds)) << child->getBounds().toString();
            }
        }
    }
}

TEST (PlainErrorWords, SayWhatFailedForAPerson)
{
    struct Case
    {
        int error;
        const char* words;
    };
    const Case cases[] = {
        { ENOSPC, "no space left on the device" },
        { EDQUOT, "your share of the disk (quota) is used up" },
        { EROFS, "the disk is read-only" },
        { EACCES, "no permission to write there" },
        { EIO, "the disk reported an input/output error" },
        { EXDEV, "invalid cross-device link" }, // no words of its own: the system's, in lower case
    };
    for (const auto& c : cases)
        EXPECT_EQ (presets::plainWordsForError (c.error), c.words) << c.error;
}
} // namespace draxlin::test
