#include "standalone/NoDeviceNotice.h"

#include <gtest/gtest.h>

namespace
{
using draxlin::NoDeviceNotice;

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
} // namespace

// Without a device the window says so, across the top of its content, with
// the way to start one; a device that opens (JACK started and chosen in the
// settings) takes the notice away.
TEST (NoDeviceNotice, SaysThatNoDeviceWasFoundUntilOneOpens)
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

    app.openDevice (true);
    EXPECT_FALSE (notice.isVisible());
    app.openDevice (false);
    EXPECT_TRUE (notice.isVisible());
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

TEST (NoDeviceNotice, NotShownWhileADeviceIsOpen)
{
    StandaloneWindow app;
    app.deviceOpen = true;
    NoDeviceNotice notice (app.window, app.devices, [&app] { return app.deviceOpen; }, [] {});
    EXPECT_FALSE (notice.isVisible());
}
