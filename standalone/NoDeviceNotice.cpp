#include "standalone/NoDeviceNotice.h"

namespace draxlin
{
namespace
{
// The library's banner colours, so the notice reads as the window's own.
const juce::Colour bannerColour = juce::Colours::lightgoldenrodyellow;
const juce::Colour edgeColour = juce::Colours::darkgoldenrod;
constexpr float messageFontHeight = 13.0f; // two lines fit the banner's height
constexpr int margin = 5;
constexpr int buttonWidth = 70;
} // namespace

NoDeviceNotice::NoDeviceNotice (juce::ResizableWindow& windowToCover, juce::ChangeBroadcaster& deviceChangesToWatch,
                                std::function<bool()> hasDeviceToAsk, std::function<void()> showSettings)
    : window (windowToCover),
      deviceChanges (deviceChangesToWatch),
      hasDevice (std::move (hasDeviceToAsk))
{
    setOpaque (true);
    messageLabel.setText (text, juce::dontSendNotification);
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

void NoDeviceNotice::update()
{
    const auto area = window.getContentComponent() != nullptr ? window.getContentComponent()->getBounds()
                                                              : window.getLocalBounds();
    setBounds (area.withHeight (height));
    setVisible (! hasDevice());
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
