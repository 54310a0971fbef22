#pragma once

#include <juce_data_structures/juce_data_structures.h>
#include <juce_events/juce_events.h>

#include <functional>

namespace draxlin
{
// Whether the Standalone's input starts muted on a device of this type. The
// guard keeps a microphone from feeding the speakers it hears; on JACK every
// connection is made on purpose, so there the input is on from the start.
bool inputMutedByDefault (const juce::String& deviceTypeName);

// Keeps the Standalone's "Mute audio input" setting at the default for the
// device type in use (on start and whenever the device changes) until the user
// changes the setting; from then on the user's choice stands, in this run and
// in later ones (the choice is recorded in the settings).
class InputMuteDefault : private juce::Value::Listener,
                         private juce::ChangeListener
{
public:
    static constexpr const char* chosenKey = "inputMuteChosenByUser";

    InputMuteDefault (juce::Value muteInput, juce::PropertySet& settings,
                      juce::ChangeBroadcaster& deviceChanges, std::function<juce::String()> currentDeviceType);
    ~InputMuteDefault() override;

    InputMuteDefault (const InputMuteDefault&) = delete;
    InputMuteDefault& operator= (const InputMuteDefault&) = delete;

private:
    void apply();
    void valueChanged (juce::Value&) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    juce::Value muteInput;
    juce::PropertySet& settings;
    juce::ChangeBroadcaster& deviceChanges;
    std::function<juce::String()> currentDeviceType;
    bool applied = true;
};
} // namespace draxlin
