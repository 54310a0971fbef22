#include "standalone/BannerRoom.h"
#include "standalone/NoDeviceNotice.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
using draxlin::AudioInputState;
using draxlin::NoDeviceNotice;

// All the banner needs to know of the plug-in's editor is where it is.
class StandinEditor : public juce::AudioProcessorEditor
{
public:
    explicit StandinEditor (juce::AudioProcessor& owner)
        : juce::AudioProcessorEditor (owner)
    {
        setSize (714, 595);
    }
};

// The library's Standalone content as it lays itself out: the editor and,
// above it while the input is muted, the input-muted notice. It grows by the
// notice's height, so the editor keeps its size, and the window follows it.
class LibraryContent : public juce::Component
{
public:
    static constexpr int noticeHeight = 30;

    LibraryContent (juce::AudioProcessor& owner, bool noticeShown)
        : editor (owner)
    {
        addAndMakeVisible (editor);
        addChildComponent (notice);
        showNotice (noticeShown);
    }

    void showNotice (bool shown)
    {
        notice.setVisible (shown);
        setSize (editor.getWidth(), editor.getHeight() + (shown ? noticeHeight : 0));
        resized();
    }

    void resized() override
    {
        auto r = getLocalBounds();

        if (notice.isVisible())
            notice.setBounds (r.removeFromTop (noticeHeight));

        editor.setTopLeftPosition (r.getTopLeft());
    }

    StandinEditor editor;
    juce::Component notice;
};

// The Standalone's window as the program makes it (the library's title bar,
// room for our banner) around the library's content, and the device
// manager's change messages.
struct RoomyStandalone
{
    RoomyStandalone (bool libraryNotice, bool deviceOpened)
        : deviceOpen (deviceOpened)
    {
        content = std::make_unique<LibraryContent> (processor, libraryNotice);
        window.setContentNonOwned (content.get(), true);
    }

    ~RoomyStandalone() { window.clearContentComponent(); }

    void openDevice (bool opened) { change (opened ? AudioInputState::inputOpen : AudioInputState::nothingFound); }

    void change (AudioInputState now)
    {
        deviceOpen = now == AudioInputState::inputOpen;
        state = now;
        devices.sendSynchronousChangeMessage();
    }

    std::function<AudioInputState()> inputState()
    {
        return [this] { return state; };
    }

    juce::Rectangle<int> inWindow (juce::Component& c) { return window.getLocalArea (&c, c.getLocalBounds()); }

    juce::AudioProcessorGraph processor;
    draxlin::WithBannerRoom<juce::DocumentWindow> window { "DRAXLIN", juce::Colours::black,
                                                           juce::DocumentWindow::closeButton, false };
    std::unique_ptr<LibraryContent> content;
    juce::ChangeBroadcaster devices;
    bool deviceOpen; // with an input open
    AudioInputState state = deviceOpen ? AudioInputState::inputOpen : AudioInputState::nothingFound;
};

// What the person sees at any moment: the banner while no device is open,
// never over the editor, which keeps its size and starts right below the
// title bar and the one banner shown, if any. Where the library's notice is
// shown, ours lies exactly over it.
void expectEditorClearOfBanners (RoomyStandalone& app, const NoDeviceNotice& notice)
{
    const auto editor = app.inWindow (app.content->editor);
    const auto libraryNotice = app.content->notice.isVisible();
    const auto bannerShown = notice.isVisible() || libraryNotice;

    EXPECT_EQ (notice.isVisible(), ! app.deviceOpen);
    EXPECT_EQ (editor.getWidth(), 714);
    EXPECT_EQ (editor.getHeight(), 595);
    EXPECT_EQ (editor.getY(), app.window.getTitleBarArea().getBottom() + (bannerShown ? NoDeviceNotice::height : 0))
        << "the editor starts right below the title bar and the banner shown";
    EXPECT_EQ (app.window.getContentComponent()->getBottom(), editor.getBottom()) << "nothing below the editor";

    if (notice.isVisible())
    {
        EXPECT_FALSE (notice.getBounds().intersects (editor)) << "banner " << notice.getBounds().toString()
                                                              << " editor " << editor.toString();
        EXPECT_EQ (notice.getBottom(), editor.getY());
        EXPECT_EQ (notice.getX(), editor.getX());
        EXPECT_EQ (notice.getWidth(), editor.getWidth());

        if (libraryNotice)
        {
            EXPECT_EQ (notice.getBounds().toString(), app.inWindow (app.content->notice).toString())
                << "one banner at a time";
        }
    }
}
} // namespace

// The ways a person comes to see the banner, and what they do next. Each step
// is one message: the device manager's report, or the library showing or
// hiding its input-muted notice (it does so when the mute changes, which
// follows the device type); the two arrive in either order.
TEST (NoDeviceNoticeRoom, TheEditorNeverLiesUnderABanner)
{
    enum class Change { openDevice, closeDevice, chooseNoInput, showLibraryNotice, hideLibraryNotice };

    struct Way
    {
        const char* name;
        bool libraryNotice;
        bool deviceOpen;
        std::vector<Change> steps;
    };

    const Way ways[] = {
        { "saved settings choose JACK, no server runs; then JACK starts and its output is chosen",
          false, false, { Change::openDevice } },
        { "fresh start without a device (input muted); JACK picked in the settings, then its output",
          true, false, { Change::hideLibraryNotice, Change::openDevice } },
        { "fresh start without a device; JACK picked and opened at once, its device reported first",
          true, false, { Change::openDevice, Change::hideLibraryNotice } },
        { "on JACK without a device, the input muted and unmuted in the settings",
          false, false, { Change::showLibraryNotice, Change::hideLibraryNotice, Change::showLibraryNotice } },
        { "the device goes and comes back",
          false, true, { Change::closeDevice, Change::openDevice, Change::closeDevice } },
        { "the device goes and comes back while the input is muted",
          true, true, { Change::closeDevice, Change::openDevice } },
        { "no server; JACK started and chosen with neither output nor input, then an output, then an input",
          false, false, { Change::chooseNoInput, Change::chooseNoInput, Change::openDevice } },
        { "the input switched off in the settings and on again",
          false, true, { Change::chooseNoInput, Change::openDevice, Change::chooseNoInput } },
        { "the input switched off while the library's notice shows, then the notice goes",
          true, true, { Change::chooseNoInput, Change::hideLibraryNotice, Change::showLibraryNotice } },
    };

    for (const auto& way : ways)
    {
        SCOPED_TRACE (way.name);
        RoomyStandalone app (way.libraryNotice, way.deviceOpen);
        NoDeviceNotice notice (app.window, app.devices, app.inputState(), [] {});
        {
            SCOPED_TRACE ("at the start");
            expectEditorClearOfBanners (app, notice);
        }

        for (size_t step = 0; step < way.steps.size(); ++step)
        {
            SCOPED_TRACE ("after step " + std::to_string (step + 1));

            switch (way.steps[step])
            {
                case Change::openDevice: app.openDevice (true); break;
                case Change::closeDevice: app.openDevice (false); break;
                case Change::chooseNoInput: app.change (AudioInputState::noInputChosen); break;
                case Change::showLibraryNotice: app.content->showNotice (true); break;
                case Change::hideLibraryNotice: app.content->showNotice (false); break;
            }

            expectEditorClearOfBanners (app, notice);
        }
    }
}

// Resetting the plug-in puts a new content (and editor) into the window.
TEST (NoDeviceNoticeRoom, KeepsClearOfTheEditorOfANewContent)
{
    RoomyStandalone app (true, false);
    NoDeviceNotice notice (app.window, app.devices, [] { return AudioInputState::nothingFound; }, [] {});

    auto replacement = std::make_unique<LibraryContent> (app.processor, false);
    app.window.setContentNonOwned (replacement.get(), true);
    app.content.swap (replacement);
    expectEditorClearOfBanners (app, notice);
}
