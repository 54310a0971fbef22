#include "standalone/NoDeviceNotice.h"
#include "tests/standalone/MessageLoop.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
using draxlin::AudioInputState;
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

    void openDevice (bool opened) { change (opened ? AudioInputState::inputOpen : AudioInputState::nothingFound); }

    void change (AudioInputState now)
    {
        state = now;
        devices.sendSynchronousChangeMessage();
    }

    std::function<AudioInputState()> inputState()
    {
        return [this] { return state; };
    }

    juce::ResizableWindow window { "DRAXLIN", false };
    std::unique_ptr<juce::Component> content = std::make_unique<juce::Component>();
    juce::ChangeBroadcaster devices;
    AudioInputState state = AudioInputState::nothingFound;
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
    NoDeviceNotice notice (app.window, app.devices, app.inputState(), [&app] { ++app.settingsShown; });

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
        app.state = c.openWhenTheWindowOpens ? AudioInputState::inputOpen : AudioInputState::nothingFound;
        NoDeviceNotice notice (app.window, app.devices, app.inputState(), [] {});
        for (const bool open : c.openAfterEachChange)
            app.openDevice (open);
        EXPECT_EQ (notice.isVisible(), c.shown) << c.what;
    }
}

TEST (NoDeviceNotice, StaysOverTheContentThatAResetPutsIn)
{
    StandaloneWindow app;
    NoDeviceNotice notice (app.window, app.devices, [] { return AudioInputState::nothingFound; }, [] {});

    auto replacement = std::make_unique<juce::Component>();
    replacement->setSize (714, 625);
    app.window.setContentNonOwned (replacement.get(), true);
    const auto& children = app.window.getChildren();
    const auto noticeAt = children.indexOf (&notice);
    const auto contentAt = children.indexOf (replacement.get());
    EXPECT_GT (noticeAt, contentAt);
    app.window.clearContentComponent();
}

// The banner shows whenever no input channel is open, and says which case it
// is: nothing found (start JACK or connect a sound card), the JACK server
// stopped under a chosen device (start it again, then choose the input), or a
// device or JACK server there with no input chosen (JACK started and chosen
// with no output and no input, or with an output and the input at none). Each
// step is the state after one change the device manager reports.
TEST (NoDeviceNotice, SaysWhetherNothingWasFoundOrNoInputWasChosen)
{
    struct Case
    {
        const char* what;
        std::vector<AudioInputState> states; // at the start, then after each change
    };
    using S = AudioInputState;
    const Case cases[] = {
        { "no server; JACK started and chosen without output or input; an output chosen; an input chosen",
          { S::nothingFound, S::noInputChosen, S::noInputChosen, S::inputOpen } },
        { "an input open, then switched off in the settings, then the device lost",
          { S::inputOpen, S::noInputChosen, S::nothingFound } },
        { "a device without an input from the start", { S::noInputChosen } },
        { "an input open, the JACK server stopped, then started again and the input chosen",
          { S::inputOpen, S::serverStopped, S::inputOpen } },
        { "the JACK server stopped, then started again with no input chosen", { S::serverStopped, S::noInputChosen } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        StandaloneWindow app;
        app.state = c.states.front();
        NoDeviceNotice notice (app.window, app.devices, app.inputState(), [] {});
        for (size_t step = 0; step < c.states.size(); ++step)
        {
            SCOPED_TRACE ("step " + std::to_string (step));
            if (step > 0)
                app.change (c.states[step]);

            const auto state = c.states[step];
            EXPECT_EQ (notice.isVisible(), state != S::inputOpen);
            if (state == S::inputOpen)
                continue;
            const auto text = notice.message().getText();
            if (state == S::nothingFound)
            {
                EXPECT_EQ (text, NoDeviceNotice::noDeviceText);
                EXPECT_TRUE (text.contains ("No audio device or JACK server was found")) << text;
            }
            else if (state == S::serverStopped)
            {
                EXPECT_EQ (text, NoDeviceNotice::serverStoppedText);
                EXPECT_TRUE (text.startsWith ("The JACK server has stopped")) << text;
                EXPECT_TRUE (text.contains ("Start JACK again")) << text;
                EXPECT_TRUE (text.contains ("choose the input in Settings")) << text;
                EXPECT_FALSE (text.contains ("no audio input is open")) << text;
            }
            else
            {
                EXPECT_EQ (text, NoDeviceNotice::noInputText);
                EXPECT_TRUE (text.startsWith ("DRAXLIN hears nothing")) << text;
                EXPECT_TRUE (text.contains ("choose an input in Settings") || text.contains ("Choose an input in Settings")) << text;
                EXPECT_FALSE (text.contains ("was found")) << text;
            }
            EXPECT_EQ (notice.getBounds(), app.content->getBounds().withHeight (NoDeviceNotice::height));
        }
    }
}

// What the device manager's facts make of it.
TEST (NoDeviceNotice, TellsItsCaseFromTheDevicesFacts)
{
    struct Case
    {
        draxlin::AudioDeviceFacts facts; // open, inputs open, there, server stopped
        AudioInputState expected;
    };
    using S = AudioInputState;
    const Case cases[] = {
        { { true, 2, true, false }, S::inputOpen },
        { { true, 1, true, false }, S::inputOpen },
        { { true, 0, true, false }, S::noInputChosen },   // an output only
        { { false, 0, true, false }, S::noInputChosen },  // JACK runs, nothing chosen (or every channel off)
        { { false, 0, false, false }, S::nothingFound },  // no server, no sound card
        { { true, 0, false, false }, S::noInputChosen },  // open, whatever the list says
        { { false, 0, true, true }, S::serverStopped },   // the server has gone: the device closed itself
        { { false, 0, false, true }, S::serverStopped },  // and the settings' scan since found nothing
        { { true, 2, true, true }, S::serverStopped },    // gone, though the device has not yet marked itself closed
    };
    for (const auto& c : cases)
        EXPECT_EQ (draxlin::audioInputStateOf (c.facts), c.expected)
            << c.facts.deviceOpen << " " << c.facts.openInputChannels << " " << c.facts.deviceThere << " "
            << c.facts.serverStopped;
}
