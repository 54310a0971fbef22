// The Standalone application: JUCE's own standalone window and plug-in
// holder, in an application that also saves its settings and quits when it
// is sent SIGTERM. Without this, a terminated Standalone would lose what the
// user changed since it started; closing the window saves the plug-in state
// first, and so does this. Its window also says when it hears nothing (no
// audio device found, the JACK server stopped, or no input chosen), in a
// banner above the plug-in's editor.

#include <juce_audio_plugin_client/juce_audio_plugin_client.h>
#include <juce_audio_plugin_client/utility/juce_CreatePluginFilter.h>
#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_gui_extra/juce_gui_extra.h>

#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

#include "standalone/BannerRoom.h"
#include "standalone/InputMuteDefault.h"
#include "standalone/NoDeviceNotice.h"
#include "standalone/TerminationSignal.h"

#include <memory>

namespace draxlin
{
// The library's Standalone window, with room above the editor for our banner.
using StandaloneWindow = WithBannerRoom<juce::StandaloneFilterWindow>;

class StandaloneApp : public juce::JUCEApplication
{
public:
    StandaloneApp()
    {
        juce::PropertiesFile::Options options;
        options.applicationName = getApplicationName();
        options.filenameSuffix = ".settings";
        options.folderName = "~/.config";
        appProperties.setStorageParameters (options);
    }

    const juce::String getApplicationName() override { return JucePlugin_Name; }
    const juce::String getApplicationVersion() override { return JucePlugin_VersionString; }
    bool moreThanOneInstanceAllowed() override { return true; }
    void anotherInstanceStarted (const juce::String&) override {}

    void initialise (const juce::String&) override
    {
        // Before the window: the plug-in holder opens the audio device while
        // it is built, and from then on a SIGTERM must not end the process
        // unsaved. A signal that arrives while the window is being built is
        // taken up by the message loop once it runs.
        terminationSignal = std::make_unique<TerminationSignal> ([this] { systemRequestedQuit(); });

        mainWindow = std::make_unique<StandaloneWindow> (
            getApplicationName(),
            juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId),
            appProperties.getUserSettings(),
            false);

        auto& holder = *mainWindow->pluginHolder;
        auto& devices = holder.deviceManager;
        inputMute = std::make_unique<InputMuteDefault> (holder.getMuteInputValue(), *appProperties.getUserSettings(),
                                                        devices, [&devices] { return devices.getCurrentAudioDeviceType(); });
        noDeviceNotice = std::make_unique<NoDeviceNotice> (
            *mainWindow, devices, [&devices] { return audioInputStateOf (devices); },
            [&holder, &devices] {
                reopenOnceTheServerIsBack (devices);
                holder.showAudioSettingsDialog();
            });
        mainWindow->setVisible (true);
    }

    void shutdown() override
    {
        terminationSignal = nullptr;
        noDeviceNotice = nullptr;
        inputMute = nullptr;
        mainWindow = nullptr;
        appProperties.saveIfNeeded();
    }

    // Closing the window, SIGTERM and the desktop's quit all come here: the
    // plug-in's state is written into the settings before the window goes.
    void systemRequestedQuit() override
    {
        if (mainWindow != nullptr)
            mainWindow->pluginHolder->savePluginState();

        if (juce::ModalComponentManager::getInstance()->cancelAllModalComponents())
        {
            // Modal dialogs close asynchronously; ask again once they have.
            juce::Timer::callAfterDelay (100, [] {
                if (auto* app = juce::JUCEApplicationBase::getInstance())
                    app->systemRequestedQuit();
            });
            return;
        }

        quit();
    }

private:
    juce::ApplicationProperties appProperties;
    std::unique_ptr<StandaloneWindow> mainWindow;
    std::unique_ptr<InputMuteDefault> inputMute;
    std::unique_ptr<NoDeviceNotice> noDeviceNotice;
    std::unique_ptr<TerminationSignal> terminationSignal;
};
} // namespace draxlin

juce::JUCEApplicationBase* juce_CreateApplication();
juce::JUCEApplicationBase* juce_CreateApplication()
{
    return new draxlin::StandaloneApp();
}
