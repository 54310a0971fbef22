#pragma once

// The Audio Unit stand-in: what a host sees of one plug-in instance. On macOS
// the Audio Unit wrapper offers these calls; on this platform the stand-in
// offers the same operations so hosts, the command-line host and the tests
// can drive the plug-in exactly as an Audio Unit host would.
//
// Every operation goes through the vtable, so a host that loads the module at
// run time needs no symbol besides the two factory functions.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace juce
{
class AudioProcessor;
class AudioProcessorEditor;
} // namespace juce

namespace draxlin::au
{
enum class Status
{
    ok,
    uninitialised,        // render before initialise
    invalidParameter,     // a sample rate, block size or frame count out of range
    formatNotSupported,   // anything but two channels
    tooManyFrames,        // more frames than the maximum given to initialise
    invalidPropertyValue  // a class-info dictionary without a usable state block
};

// The class-info state: a key/value dictionary of byte strings.
using ClassInfo = std::map<std::string, std::vector<std::uint8_t>>;

// Key under which the class-info dictionary holds the plug-in's state block.
inline constexpr const char* pluginStateKey = "jucePluginState";

class PluginInstance
{
public:
    static constexpr int numChannels = 2;

    virtual ~PluginInstance() = default;

    // Prepares the processor for this rate and block size; may be called
    // again to change either. Not concurrent with render.
    virtual Status initialise (double sampleRate, int maxFramesPerRender) = 0;

    // Clears the processor's running state (the host stopped or jumped).
    virtual Status reset() = 0;

    // Processes non-interleaved float audio in place, one pointer per channel,
    // under the processor's callback lock. Allocates nothing.
    virtual Status render (float* const* channels, int numChannelsGiven, int numFrames) = 0;

    // The bypass property: while set, the processor's bypassed processing runs
    // instead of its normal processing.
    virtual void setBypass (bool shouldBeBypassed) = 0;
    virtual bool isBypassed() const = 0;

    // The latency the host sees, in samples: the last one the processor reported.
    virtual int getLatencySamples() const = 0;

    // The class-info state: save returns a dictionary holding the state block
    // under pluginStateKey; restore hands that block back to the processor.
    virtual ClassInfo saveClassInfo() = 0;
    virtual Status restoreClassInfo (const ClassInfo& classInfo) = 0;

    // The view factory: a new editor each call. The caller owns it and must
    // give it back through destroyView, which tells the processor first.
    virtual juce::AudioProcessorEditor* createView() = 0;
    virtual void destroyView (juce::AudioProcessorEditor* view) = 0;

    // The processor this instance owns, for in-process hosts and tests.
    virtual juce::AudioProcessor& getProcessor() = 0;
};
} // namespace draxlin::au
