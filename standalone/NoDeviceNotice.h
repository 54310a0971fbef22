#pragma once

#include "standalone/BannerRoom.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace draxlin
{
// A banner across the top of the Standalone's window while no audio device is
// open: with no JACK server running and no sound card the window would
// otherwise show a silent display, and nothing would say why. It says what is
// missing and how to start it, and goes as soon as a device opens; once JACK
// runs, the next start opens it as before.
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
    static constexpr const char* text =
        "No audio device or JACK server was found, so DRAXLIN hears nothing. Start JACK (for example with "
        "qjackctl, or jackd -d alsa) or connect a sound card, then start DRAXLIN again.";

    // The height of the library's own banner, which this one takes the place of.
    static constexpr int height = 30;

    // Shown across the top of `window`'s content while `hasDevice` says no;
    // looks again whenever `deviceChanges` reports a change and whenever the
    // window changes size (as it does when the library shows or hides its
    // notice). The button opens the audio settings through `showSettings`. A
    // child of the window, not of its content, which the window replaces when
    // it resets the plug-in. A window without banner room gets no room: there
    // the banner lies over the top of the content.
    NoDeviceNotice (juce::ResizableWindow& window, juce::ChangeBroadcaster& deviceChanges,
                    std::function<bool()> hasDevice, std::function<void()> showSettings);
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
    std::function<bool()> hasDevice;
    juce::Label messageLabel;
    juce::TextButton settingsButton { "Settings..." };
};
} // namespace draxlin
