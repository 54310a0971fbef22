/*
 * Mutes or unmutes the Standalone's input by device type, and keeps the mute value at that default
 * from construction and on each device change until the settings record a user choice. The
 * `applied` flag holds the last value set here, so a later change notice can be told apart from
 * the user's.
 */
#include "standalone/InputMuteDefault.h"

namespace draxlin
{
bool inputMutedByDefault (const juce::String& deviceTypeName)
{
    // Any other type name, an empty one included, starts muted.
    return deviceTypeName != "JACK";
}

InputMuteDefault::InputMuteDefault (juce::Value muteInputToUse, juce::PropertySet& settingsToUse,
                                    juce::ChangeBroadcaster& deviceChangesToUse,
                                    std::function<juce::String()> currentDeviceTypeToUse)
    : muteInput (std::move (muteInputToUse)),
      settings (settingsToUse),
      deviceChanges (deviceChangesToUse),
      currentDeviceType (std::move (currentDeviceTypeToUse))
{
    apply();
    muteInput.addListener (this);
    deviceChanges.addChangeListener (this);
}

InputMuteDefault::~InputMuteDefault()
{
    deviceChanges.removeChangeListener (this);
    muteInput.removeListener (this);
}

void InputMuteDefault::apply()
{
    // Once the user has chosen, device changes leave the value alone.
    if (settings.getBoolValue (chosenKey, false))
        return;
    // Recorded before the value is set, so the queued notice of this change matches `applied` and
    // is not taken as the user's.
    applied = inputMutedByDefault (currentDeviceType());
    muteInput = applied;
}

// Value changes arrive from the message queue, our own included: a value other
// than the one applied last is the user's.
void InputMuteDefault::valueChanged (juce::Value& value)
{
    if (static_cast<bool> (value.getValue()) != applied)
        settings.setValue (chosenKey, true);
}

void InputMuteDefault::changeListenerCallback (juce::ChangeBroadcaster*)
{
    apply();
}
} // namespace draxlin
