#pragma once

#include "standalone/BannerRoom.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace juce
{
class AudioDeviceManager;
}

namespace draxlin
{
// What the Standalone hears, as its banner tells it.
enum class AudioInputState
{
    inputOpen,     // a device is open with at least one input channel
    noInputChosen, // a device or JACK server is there, but no input channel is open
    serverStopped, // the JACK device in use has lost its server: it stopped, and the device can never open again
    nothingFound   // no device is made and the type in use lists none (no JACK server, no sound card)
};

// The plain facts the banner's case follows from.
struct AudioDeviceFacts
{
    bool deviceOpen = false;    // a device is open
    int openInputChannels = 0;  // input channels the open device has open
    bool deviceThere = false;   // a device of the type in use is there: one is made, or the type lists one
    bool serverStopped = false; // the device made is a JACK device whose server has shut it down
};

AudioInputState audioInputStateOf (const AudioDeviceFacts&) noexcept;

// The facts of the Standalone's device manager, as it stands.
AudioDeviceFacts audioDeviceFactsOf (juce::AudioDeviceManager&);

// From the Standalone's device manager, as it stands.
AudioInputState audioInputStateOf (juce::AudioDeviceManager&);

// What the banner's button does before it opens the settings. A JACK device
// whose server has stopped can never open again, and the settings would show
// it chosen, with a sample rate of 0, so that choosing its input there again
// would change nothing. Once JACK runs again (the type, scanned afresh, lists
// a device), the device is let go and the last setup opened anew, as it was;
// while JACK is still down, nothing changes. Returns whether it reopened.
bool reopenOnceTheServerIsBack (juce::AudioDeviceManager&);

// Named for its first case, this is the banner across the top of the
// Standalone's window whenever no audio input channel is open: without one the
// window shows a silent display, and nothing else would say why. It says which
// case it is: no device or JACK server found (and how to start one), the JACK
// server stopped while DRAXLIN ran (and how to get back), or no input chosen
// in the audio settings (with JACK running and only an output chosen, say). It
// goes as soon as an input opens; once JACK runs, the next start opens it as
// before.
//
// It never lies over the plug-in's editor. In a window with banner room
// (WithBannerRoom) the editor moves down below it, as the library moves it
// below its own input-muted notice; where that notice is shown, this one lies
// over it instead, so that one banner shows at a time (both offer the same
// "Settings..." button).
class NoDeviceNotice : public juce::Component,
                       private juce::ChangeListener,
                       private juce::ComponentListener
{
public:
    static constexpr const char* noDeviceText =
        "No audio device or JACK server was found, so DRAXLIN hears nothing. Start JACK (for example with "
        "qjackctl, or jackd -d alsa) or connect a sound card, then start DRAXLIN again.";
    static constexpr const char* noInputText =
        "DRAXLIN hears nothing: no audio input is open. Choose an input in Settings...";
    static constexpr const char* serverStoppedText =
        "The JACK server has stopped, so DRAXLIN hears nothing. Start JACK again (for example with qjackctl, or "
        "jackd -d alsa), then choose the input in Settings...";

    // The banner's words for a state; none while an input is open.
    static const char* textOf (AudioInputState) noexcept;

    // The height of the library's own banner, which this one takes the place of.
    static constexpr int height = 30;

    // Shown across the top of `window`'s content while `inputState` says no
    // input is open, with the words for its case; looks again whenever
    // `deviceChanges` reports a change and whenever the window changes size
    // (as it does when the library shows or hides its notice). The button opens the audio settings through `showSettings`. A
    // child of the window, not of its content, which the window replaces when
    // it resets the plug-in. A window without banner room gets no room: there
    // the banner lies over the top of the content.
    NoDeviceNotice (juce::ResizableWindow& window, juce::ChangeBroadcaster& deviceChanges,
                    std::function<AudioInputState()> inputState, std::function<void()> showSettings);
    ~NoDeviceNotice() override;

    NoDeviceNotice (const NoDeviceNotice&) = delete;
    NoDeviceNotice& operator= (const NoDeviceNotice&) = delete;

    void paint (juce::Graphics&) override;
    void resized() override;

    const juce::Label& message() const noexcept { return messageLabel; }

private:
    void update();
    int roomNeeded() const;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void componentMovedOrResized (juce::Component&, bool wasMoved, bool wasResized) override;

    juce::ResizableWindow& window;
    BannerRoom* const room;
    juce::ChangeBroadcaster& deviceChanges;
    std::function<AudioInputState()> inputState;
    juce::Label messageLabel;
    juce::TextButton settingsButton { "Settings..." };
};
} // namespace draxlin
