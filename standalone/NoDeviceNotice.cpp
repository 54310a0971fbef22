#include "standalone/NoDeviceNotice.h"

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_processors/juce_audio_processors.h>

namespace draxlin
{
AudioInputState audioInputStateOf (const AudioDeviceFacts& facts) noexcept
{
    if (facts.serverStopped)
        return AudioInputState::serverStopped;
    if (facts.deviceOpen && facts.openInputChannels > 0)
        return AudioInputState::inputOpen;
    return facts.deviceOpen || facts.deviceThere ? AudioInputState::noInputChosen : AudioInputState::nothingFound;
}

namespace
{
// The library's name for JACK's device type.
constexpr const char* jackTypeName = "JACK";

bool typeListsADevice (const juce::AudioIODeviceType& type)
{
    return ! type.getDeviceNames (true).isEmpty() || ! type.getDeviceNames (false).isEmpty();
}
} // namespace

// The type in use is the one the settings show; its list is the one of its
// last scan (the device manager's at start-up, the settings' whenever they
// open). It is not scanned again here: a scan opens a client of the JACK
// server, and one opened while the process's own client is being shut down
// with a server that has gone can end the process inside libjack. A device
// made but not open (every channel switched off) is there all the same: the
// settings are where to choose again.
//
// When its server shuts down, JACK's device lets go of its client (on the
// client's own thread) and closes itself; from then on it reports a sample
// rate of 0 and can never open again. It reports the stop, which the device
// manager passes on as a change, before it marks itself closed, so that fact
// is read first and holds whatever isOpen() still says.
AudioDeviceFacts audioDeviceFactsOf (juce::AudioDeviceManager& devices)
{
    AudioDeviceFacts facts;
    auto* device = devices.getCurrentAudioDevice();
    facts.serverStopped = device != nullptr && device->getTypeName() == jackTypeName && device->getCurrentSampleRate() <= 0.0;
    facts.deviceOpen = device != nullptr && device->isOpen();
    facts.openInputChannels = facts.deviceOpen ? device->getActiveInputChannels().countNumberOfSetBits() : 0;

    facts.deviceThere = device != nullptr;
    if (auto* type = devices.getCurrentDeviceTypeObject())
        facts.deviceThere = facts.deviceThere || typeListsADevice (*type);

    return facts;
}

AudioInputState audioInputStateOf (juce::AudioDeviceManager& devices)
{
    return audioInputStateOf (audioDeviceFactsOf (devices));
}

// Called from a click, long after the shutdown, so the scan's client is safe
// to open. The restart opens the setup the device manager holds (the devices,
// rate and channels last chosen); where JACK now lists neither device of that
// setup, none is made, and the banner asks for an input instead. The change
// sent at the end lets the banner look again whatever came of it.
bool reopenOnceTheServerIsBack (juce::AudioDeviceManager& devices)
{
    auto* type = devices.getCurrentDeviceTypeObject();
    if (type == nullptr || audioInputStateOf (devices) != AudioInputState::serverStopped)
        return false;

    type->scanForDevices();
    if (! typeListsADevice (*type))
        return false;

    devices.closeAudioDevice();
    devices.restartLastAudioDevice();
    devices.sendChangeMessage();
    return true;
}

namespace
{
// The library's banner colours, so the notice reads as the window's own.
const juce::Colour bannerColour = juce::Colours::lightgoldenrodyellow;
const juce::Colour edgeColour = juce::Colours::darkgoldenrod;
constexpr float messageFontHeight = 13.0f; // two lines fit the banner's height
constexpr int margin = 5;
constexpr int buttonWidth = 70;

// The top of the plug-in's editor in its content (the library's content holds
// the editor and, above it while it is shown, the library's notice); the
// content's own top where it holds no editor, so that all of it is kept clear.
int editorTopInContent (const juce::Component& content)
{
    for (auto* child : content.getChildren())
        if (auto* editor = dynamic_cast<juce::AudioProcessorEditor*> (child))
            return content.getLocalArea (editor, editor->getLocalBounds()).getY();

    return 0;
}
} // namespace

const char* NoDeviceNotice::textOf (AudioInputState state) noexcept
{
    switch (state)
    {
        case AudioInputState::nothingFound:
            return noDeviceText;
        case AudioInputState::serverStopped:
            return serverStoppedText;
        case AudioInputState::noInputChosen:
            return noInputText;
        case AudioInputState::inputOpen:
            break;
    }
    return "";
}

NoDeviceNotice::NoDeviceNotice (juce::ResizableWindow& windowToCover, juce::ChangeBroadcaster& deviceChangesToWatch,
                                std::function<AudioInputState()> inputStateToAsk, std::function<void()> showSettings)
    : window (windowToCover),
      room (dynamic_cast<BannerRoom*> (&windowToCover)),
      deviceChanges (deviceChangesToWatch),
      inputState (std::move (inputStateToAsk))
{
    setOpaque (true);
    messageLabel.setFont (juce::Font (messageFontHeight));
    messageLabel.setColour (juce::Label::textColourId, juce::Colours::black);
    messageLabel.setJustificationType (juce::Justification::centredLeft);
    messageLabel.setMinimumHorizontalScale (1.0f);
    addAndMakeVisible (messageLabel);

    settingsButton.onClick = std::move (showSettings);
    addAndMakeVisible (settingsButton);

    // Over the content, and over a content that a reset of the plug-in puts in.
    setAlwaysOnTop (true);
    window.juce::Component::addChildComponent (this);
    window.addComponentListener (this);
    deviceChanges.addChangeListener (this);
    update();
}

NoDeviceNotice::~NoDeviceNotice()
{
    deviceChanges.removeChangeListener (this);
    window.removeComponentListener (this);
    window.juce::Component::removeChildComponent (this);
}

void NoDeviceNotice::paint (juce::Graphics& g)
{
    auto r = getLocalBounds();
    g.setColour (edgeColour);
    g.fillRect (r.removeFromBottom (1));
    g.setColour (bannerColour);
    g.fillRect (r);
}

void NoDeviceNotice::resized()
{
    auto r = getLocalBounds().reduced (margin, 1);
    settingsButton.setBounds (r.removeFromRight (buttonWidth).reduced (0, margin - 1));
    messageLabel.setBounds (r);
}

// Making room resizes the window, which calls this again; by then the room is
// what it should be, so the nested call only places the banner.
void NoDeviceNotice::update()
{
    const auto state = inputState();
    const auto shown = state != AudioInputState::inputOpen;
    if (shown)
        messageLabel.setText (textOf (state), juce::dontSendNotification);

    if (room != nullptr)
        room->setBannerRoom (shown ? roomNeeded() : 0);

    const auto roomHeight = room != nullptr ? room->getBannerRoom() : 0;
    const auto area = window.getContentComponent() != nullptr
                          ? window.getContentComponent()->getBounds().withTrimmedTop (-roomHeight)
                          : window.getLocalBounds();
    setBounds (area.withHeight (height));
    setVisible (shown);
}

// Room for whatever part of the banner would otherwise lie over the editor:
// none while the library's notice holds the top of the content (the banner
// then lies over that notice alone), the banner's height while the editor
// starts at the top.
int NoDeviceNotice::roomNeeded() const
{
    if (auto* content = window.getContentComponent())
        return juce::jmax (0, height - editorTopInContent (*content));

    return 0;
}

void NoDeviceNotice::changeListenerCallback (juce::ChangeBroadcaster*)
{
    update();
}

void NoDeviceNotice::componentMovedOrResized (juce::Component&, bool, bool wasResized)
{
    if (wasResized)
        update();
}
} // namespace draxlin
