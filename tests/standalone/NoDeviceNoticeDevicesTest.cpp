/*
 * Checks, against a real juce::AudioDeviceManager, how the banner's input state and its reopen
 * button follow a JACK server that stops and starts again. StoppingJackServer holds a running flag
 * and the devices made while it exists; its stop() calls serverShutDown on each device.
 * StoppingJackType lists the "system" port only if the server ran at its last scan, and it counts
 * scans. JackStandalone puts that type into a device manager opened with two inputs and two
 * outputs. The tests read draxlin::audioInputStateOf and call draxlin::reopenOnceTheServerIsBack.
 */
#include "standalone/NoDeviceNotice.h"
#include "tests/standalone/MessageLoop.h"

#include <juce_audio_devices/juce_audio_devices.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

// The banner's case read from a real device manager whose JACK server stops
// and starts again, with a device type that behaves as the library's JACK
// device does: made while a server runs it holds a client; when the server
// shuts it down it lets go of the client (from then on its sample rate is 0
// and it cannot open), stops its callback, which the device manager reports
// as a change, and only then marks itself closed.
namespace
{
using draxlin::AudioInputState;

// Declared ahead because the server keeps pointers to devices, and StoppingJackServer::stop is
// defined after the device class, since it calls serverShutDown.
class StoppingJackDevice;

struct StoppingJackServer
{
    // Read once by each new device to decide whether it holds a client, and by each scan. Setting
    // it back to true gives no client to devices that already exist.
    bool running = true;
    // Each device adds itself on construction and removes itself on destruction.
    std::vector<StoppingJackDevice*> clients;
    // Called between the device's report of the stop and its marking itself closed.
    std::function<void()> onStopReported;

    void stop();
};

class StoppingJackDevice : public juce::AudioIODevice
{
public:
    StoppingJackDevice (StoppingJackServer& serverToJoin, const juce::String& input, const juce::String& output)
        : juce::AudioIODevice (output.isEmpty() ? input : output, "JACK"),
          inputName (input),
          outputName (output),
          server (serverToJoin),
          hasClient (serverToJoin.running)
    {
        server.clients.push_back (this);
    }

    ~StoppingJackDevice() override
    {
        close();
        // The constructor registered this device, so find always hits an element here.
        server.clients.erase (std::find (server.clients.begin(), server.clients.end(), this));
    }

    // The order matters. The client goes first, so the sample rate already reads 0 when
    // onStopReported runs. The device is still marked open at that point, which is the moment the
    // first test inspects.
    void serverShutDown()
    {
        hasClient = false;
        // stop() is start(nullptr), so the current callback receives audioDeviceStopped while
        // opened is still true.
        stop();
        if (server.onStopReported)
            server.onStopReported();
        opened = false;
    }

    juce::StringArray getOutputChannelNames() override { return channelNames (outputName); }
    juce::StringArray getInputChannelNames() override { return channelNames (inputName); }
    juce::Array<double> getAvailableSampleRates() override { return hasClient ? juce::Array<double> { rate } : juce::Array<double>(); }
    juce::Array<int> getAvailableBufferSizes() override { return hasClient ? juce::Array<int> { block } : juce::Array<int>(); }
    // Follows the current size: 512 with a client, 0 without one.
    int getDefaultBufferSize() override { return getCurrentBufferSizeSamples(); }

    juce::String open (const juce::BigInteger& inputs, const juce::BigInteger& outputs, double, int) override
    {
        // Fails without a client and leaves opened false. The error is kept for getLastError.
        if (! hasClient)
            return lastError = "No JACK client running";
        opened = true;
        activeInputs = inputs;
        // Clears bits from the channel count up to bit 64. With channels "1" and "2", only bits 0
        // and 1 can stay set, which the tests count as 2.
        activeInputs.setRange (getInputChannelNames().size(), 64, false);
        activeOutputs = outputs;
        activeOutputs.setRange (getOutputChannelNames().size(), 64, false);
        return {};
    }

    void close() override
    {
        stop();
        opened = false;
    }

    void start (juce::AudioIODeviceCallback* newCallback) override
    {
        // Does nothing while closed or when given the current callback. A stop after close
        // therefore notifies no one.
        if (! opened || newCallback == callback)
            return;
        // The new callback hears audioDeviceAboutToStart before it is installed. The one it
        // replaces hears audioDeviceStopped afterwards.
        if (newCallback != nullptr)
            newCallback->audioDeviceAboutToStart (this);
        auto* const old = std::exchange (callback, newCallback);
        if (old != nullptr)
            old->audioDeviceStopped();
    }

    void stop() override { start (nullptr); }
    bool isOpen() override { return opened; }
    bool isPlaying() override { return callback != nullptr; }
    juce::String getLastError() override { return lastError; }
    int getCurrentBufferSizeSamples() override { return hasClient ? block : 0; }
    double getCurrentSampleRate() override { return hasClient ? rate : 0.0; }
    int getCurrentBitDepth() override { return 32; }
    juce::BigInteger getActiveOutputChannels() const override { return activeOutputs; }
    juce::BigInteger getActiveInputChannels() const override { return activeInputs; }
    int getOutputLatencyInSamples() override { return 0; }
    int getInputLatencyInSamples() override { return 0; }

    const juce::String inputName, outputName;

private:
    static constexpr double rate = 48000.0;
    static constexpr int block = 512;

    // Two channels only while a client exists and the port was named. A device made without an
    // input name reports no inputs.
    juce::StringArray channelNames (const juce::String& client) const
    {
        return hasClient && client.isNotEmpty() ? juce::StringArray { "1", "2" } : juce::StringArray();
    }

    StoppingJackServer& server;
    // Set from server.running at construction and cleared only by serverShutDown. Once the server
    // restarts, a new device is needed to get a client back.
    bool hasClient;
    bool opened = false;
    juce::String lastError;
    juce::AudioIODeviceCallback* callback = nullptr;
    juce::BigInteger activeInputs, activeOutputs;
};

void StoppingJackServer::stop()
{
    running = false;
    // Loops over a copy, so the loop still holds if onStopReported makes or destroys devices that
    // edit clients.
    for (auto* client : std::vector<StoppingJackDevice*> (clients))
        client->serverShutDown();
}

// Lists the server's "system" ports while the server ran at its last scan.
class StoppingJackType : public juce::AudioIODeviceType
{
public:
    explicit StoppingJackType (StoppingJackServer& serverToScan) : juce::AudioIODeviceType ("JACK"), server (serverToScan) {}

    void scanForDevices() override
    {
        // Counted so a test can see that the button does not rescan while the server never
        // stopped.
        ++scans;
        // A snapshot. A later change to running is seen only at the next scan.
        names = server.running ? juce::StringArray { "system" } : juce::StringArray();
    }

    juce::StringArray getDeviceNames (bool) const override { return names; }
    int getDefaultDeviceIndex (bool) const override { return 0; }
    bool hasSeparateInputsAndOutputs() const override { return true; }

    int getIndexOfDevice (juce::AudioIODevice* device, bool asInput) const override
    {
        // Position of the device's port in the last scan. It is -1 after a scan taken while the
        // server was stopped.
        if (auto* jack = dynamic_cast<StoppingJackDevice*> (device))
            return names.indexOf (asInput ? jack->inputName : jack->outputName);
        return -1;
    }

    juce::AudioIODevice* createDevice (const juce::String& output, const juce::String& input) override
    {
        // Creates a device only for a port the last scan listed. The new device holds a client
        // only if the server is running now.
        if (! names.contains (output) && ! names.contains (input))
            return nullptr;
        return new StoppingJackDevice (server, input, output);
    }

    int scans = 0;

private:
    StoppingJackServer& server;
    juce::StringArray names;
};

// The Standalone's device manager on JACK, both ports of "system" in and out.
struct JackStandalone
{
    JackStandalone()
    {
        // The raw pointer is taken before the device manager takes ownership, so the tests can
        // still read scans.
        auto owned = std::make_unique<StoppingJackType> (server);
        type = owned.get();
        devices.addAudioDeviceType (std::move (owned));
        devices.initialise (2, 2, nullptr, false);
    }

    AudioInputState state() { return draxlin::audioInputStateOf (devices); }

    // Declared before devices, so it outlives them. Each device erases itself from server.clients
    // when destroyed.
    StoppingJackServer server;
    juce::AudioDeviceManager devices;
    StoppingJackType* type = nullptr;
};
} // namespace

TEST (NoDeviceNoticeDevices, SaysTheServerStoppedFromTheMomentTheDeviceReportsIt)
{
    JackStandalone app;
    ASSERT_EQ (app.state(), AudioInputState::inputOpen);
    ASSERT_EQ (app.devices.getCurrentAudioDevice()->getActiveInputChannels().countNumberOfSetBits(), 2);

    int changes = 0;
    struct Counter : juce::ChangeListener
    {
        explicit Counter (int& n) : count (n) {}
        void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }
        int& count;
    } counter (changes);
    app.devices.addChangeListener (&counter);

    std::vector<AudioInputState> whenReported;
    // Records the state in the window between the stop's report and the device marking itself
    // closed.
    app.server.onStopReported = [&app, &whenReported] { whenReported.push_back (app.state()); };
    app.server.stop();
    // Lets the device manager's change messages reach the counter.
    draxlin::test::pumpMessageLoop();
    // Removed before counter goes out of scope.
    app.devices.removeChangeListener (&counter);

    EXPECT_GE (changes, 1) << "the banner hears of the stop";
    ASSERT_EQ (whenReported.size(), 1u);
    EXPECT_EQ (whenReported.front(), AudioInputState::serverStopped) << "while the device still says it is open";
    EXPECT_EQ (app.state(), AudioInputState::serverStopped);
    EXPECT_NE (app.devices.getCurrentAudioDevice(), nullptr) << "the device stays, closed, as the library leaves it";
}

// The banner's button lets go of the stopped device and opens the last setup
// anew once the server runs again; until then it changes nothing, and where
// the server never stopped it does nothing at all (no scan either).
TEST (NoDeviceNoticeDevices, TheButtonReopensTheSetupOnceTheServerIsBack)
{
    JackStandalone app;
    const auto scansBefore = app.type->scans;
    // With the server running and the device open, the button returns false and triggers no scan.
    EXPECT_FALSE (draxlin::reopenOnceTheServerIsBack (app.devices));
    EXPECT_EQ (app.type->scans, scansBefore);
    EXPECT_EQ (app.state(), AudioInputState::inputOpen);

    auto* const stopped = app.devices.getCurrentAudioDevice();
    app.server.stop();
    // While the server is down the button returns false, and the stopped device stays current.
    EXPECT_FALSE (draxlin::reopenOnceTheServerIsBack (app.devices)) << "the server is still down";
    EXPECT_EQ (app.devices.getCurrentAudioDevice(), stopped);
    EXPECT_EQ (app.state(), AudioInputState::serverStopped);

    // Only the flag changes. The old device still lacks a client, so reopening has to rescan and
    // create a new device.
    app.server.running = true;
    EXPECT_TRUE (draxlin::reopenOnceTheServerIsBack (app.devices));
    EXPECT_EQ (app.state(), AudioInputState::inputOpen);
    auto* const reopened = app.devices.getCurrentAudioDevice();
    ASSERT_NE (reopened, nullptr);
    EXPECT_EQ (reopened->getActiveInputChannels().countNumberOfSetBits(), 2);
    EXPECT_EQ (reopened->getActiveOutputChannels().countNumberOfSetBits(), 2);
    EXPECT_EQ (reopened->getCurrentSampleRate(), 48000.0);
    const auto setup = app.devices.getAudioDeviceSetup();
    EXPECT_EQ (setup.inputDeviceName, "system");
    EXPECT_EQ (setup.outputDeviceName, "system");
    // Delivers the messages posted during the reopen while app still exists.
    draxlin::test::pumpMessageLoop();
}
