#include "standalone/InputMuteDefault.h"
#include "tests/standalone/MessageLoop.h"

#include <gtest/gtest.h>

namespace
{
using draxlin::InputMuteDefault;

using draxlin::test::pumpMessageLoop;

// The Standalone's pieces: its mute setting (true until told otherwise, as
// the library starts it), its settings, and a device of some type.
struct Standalone
{
    juce::Value muteInput { true };
    juce::PropertySet settings;
    juce::ChangeBroadcaster devices;
    juce::String deviceType;

    void switchDevice (const juce::String& type)
    {
        deviceType = type;
        devices.sendSynchronousChangeMessage();
    }
};
} // namespace

TEST (InputMuteDefault, OnlyJackStartsWithTheInputOn)
{
    struct Case
    {
        const char* deviceType;
        bool muted;
    };
    for (const auto& c : { Case { "JACK", false }, Case { "ALSA", true }, Case { "", true } })
    {
        Standalone app;
        app.deviceType = c.deviceType;
        InputMuteDefault guard (app.muteInput, app.settings, app.devices, [&app] { return app.deviceType; });
        pumpMessageLoop();
        EXPECT_EQ (static_cast<bool> (app.muteInput.getValue()), c.muted) << c.deviceType;
        EXPECT_FALSE (app.settings.containsKey (InputMuteDefault::chosenKey)) << c.deviceType;
    }
}

// The default follows the device until the user sets the mute; from then on
// the user's setting stands, in this run and in the next.
TEST (InputMuteDefault, TheUsersChoiceStands)
{
    Standalone app;
    app.deviceType = "ALSA";
    {
        InputMuteDefault guard (app.muteInput, app.settings, app.devices, [&app] { return app.deviceType; });
        app.switchDevice ("JACK");
        pumpMessageLoop();
        EXPECT_FALSE (static_cast<bool> (app.muteInput.getValue()));

        app.muteInput = true; // the user mutes the input on JACK
        pumpMessageLoop();
        EXPECT_TRUE (app.settings.getBoolValue (InputMuteDefault::chosenKey));
        app.switchDevice ("ALSA");
        app.switchDevice ("JACK");
        pumpMessageLoop();
        EXPECT_TRUE (static_cast<bool> (app.muteInput.getValue()));
    }

    InputMuteDefault nextRun (app.muteInput, app.settings, app.devices, [&app] { return app.deviceType; });
    pumpMessageLoop();
    EXPECT_TRUE (static_cast<bool> (app.muteInput.getValue()));
}
