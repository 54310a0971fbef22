#include "standalone/NoDeviceNotice.h"
#include "tests/standalone/MessageLoop.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using draxlin::NoDeviceNotice;

using draxlin::test::pumpMessageLoop;

// The Standalone's window with its content (the plug-in's window and, above
// it, the library's banner), and its device manager's change messages.
struct StandaloneWindow
{
    StandaloneWindow()
    {
        content->setSize (714, 625);
        window.setContentNonOwned (content.get(), true);
    }

    ~StandaloneWindow() { window.clearContentComponent(); }

    void openDevice (bool opened)
    {
        deviceOpen = opened;
        devices.sendSynchronousChangeMessage();
    }

    juce::ResizableWindow window { "DRAXLIN", false };
    std::unique_ptr<juce::Component> content = std::make_unique<juce::Component>();
    juce::ChangeBroadcaster devices;
    bool deviceOpen = false;
    int settingsShown = 0;
};

juce::Button* settingsButtonOf (NoDeviceNotice& notice)
{
    for (auto* child : notice.getChildren())
        if (auto* button = dynamic_cast<juce::Button*> (child); button != nullptr && button->getButtonText() == "Settings...")
            return button;
    return nullptr;
}
} // namespace

// Without a device the window says so, across the top of its content, with
// the way to start one, and its button opens the audio settings.
TEST (NoDeviceNotice, SaysThatNoDeviceWasFoundAndOffersTheSettings)
{
    StandaloneWindow app;
    NoDeviceNotice notice (app.window, app.devices, [&app] { return app.deviceOpen; }, [&app] { ++app.settingsShown; });

    EXPECT_TRUE (notice.isVisible());
    EXPECT_EQ (notice.getParentComponent(), &app.window);
    EXPECT_EQ (notice.getBounds(), app.content->getBounds().withHeight (NoDeviceNotice::height));
    const auto text = notice.message().getText();
    EXPECT_TRUE (text.contains ("No audio device or JACK server was found")) << text;
    EXPECT_TRUE (text.contains ("Start JACK")) << text;

    app.window.setSize (900, 700);
    EXPECT_EQ (notice.getWidth(), app.content->getWidth()) << "follows the window";

    auto* settings = settingsButtonOf (notice);
    ASSERT_NE (settings, nullptr);
    EXPECT_TRUE (settings->isVisible());
    EXPECT_FALSE (settings->getBounds().isEmpty());
    EXPECT_TRUE (notice.getLocalBounds().contains (settings->getBounds()));
    EXPECT_EQ (app.settingsShown, 0);
    settings->triggerClick();
    pumpMessageLoop();
    EXPECT_EQ (app.settingsShown, 1);
}

// Shown exactly while no device is open: when the window opens and after each
// change the device manager reports (JACK started and chosen in the settings,
// or a device lost).
TEST (NoDeviceNotice, ShowsWhileNoDeviceIsOpen)
{
    struct Case
    {
        const char* what;
        bool openWhenTheWindowOpens;
        std::vector<bool> openAfterEachChange;
        bool shown;
    };
    const Case cases[] = {
        { "no device", false, {}, true },
        { "a device open from the start", true, {}, false },
        { "a device that opens", false, { true }, false },
        { "a device that opens and is lost", false, { true, false }, true },
        { "a device open from the start and lost", true, { false }, true },
    };
    for (const auto& c : cases)
    {
        StandaloneWindow app;
        app.deviceOpen = c.openWhenTheWindowOpens;
        NoDeviceNotice notice (app.window, app.devices, [&app] { return app.deviceOpen; }, [] {});
        for (const bool open : c.openAfterEachChange)
            app.openDevice (open);
        EXPECT_EQ (notice.isVisible(), c.shown) << c.what;
    }
}

TEST (NoDeviceNotice, StaysOverTheContentThatAResetPutsIn)
{
    StandaloneWindow app;
    NoDeviceNotice notice (app.window, app.devices, [] { return false; }, [] {});

    auto replacement = std::make_unique<juce::Component>();
    replacement->setSize (714, 625);
    app.window.setContentNonOwned (replacement.get(), true);
    const auto& children = app.window.getChildren();
    const auto noticeAt = children.indexOf (&notice);
    const auto contentAt = children.indexOf (replacement.get());
    EXPECT_GT (noticeAt, contentAt);
    app.window.clearContentComponent();
}
