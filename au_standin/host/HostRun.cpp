#include "au_standin/host/HostRun.h"

#include "au_standin/Factory.h"
#include "au_standin/host/DemoSignal.h"
#include "au_standin/host/WavFiles.h"

#include <memory>

namespace draxlin::host
{
namespace
{
constexpr int exitFailure = 1;
constexpr double millisecondsPerSecond = 1000.0;
} // namespace

au::Status renderInBlocks (au::PluginInstance& instance, juce::AudioBuffer<float>& audio, int blockSize, int& blocks)
{
    blocks = 0;

    for (int start = 0; start < audio.getNumSamples(); start += blockSize)
    {
        const auto frames = std::min (blockSize, audio.getNumSamples() - start);
        float* channels[au::PluginInstance::numChannels] = { audio.getWritePointer (0, start),
                                                             audio.getWritePointer (1, start) };

        const auto status = instance.render (channels, au::PluginInstance::numChannels, frames);

        if (status != au::Status::ok)
            return status;

        ++blocks;
    }

    return au::Status::ok;
}

const char* describeStatus (au::Status status)
{
    switch (status)
    {
        case au::Status::ok:                   return "no error";
        case au::Status::uninitialised:        return "the instance is not initialised";
        case au::Status::invalidParameter:     return "a sample rate, block size or frame count is out of range";
        case au::Status::formatNotSupported:   return "only two channels are supported";
        case au::Status::tooManyFrames:        return "more frames than the block size given at initialisation";
        case au::Status::invalidPropertyValue: return "the class-info state holds no usable state block";
    }

    return "unknown status";
}

int runHost (const HostOptions& options, std::ostream& out, std::ostream& err)
{
    StereoAudio input;
    juce::String inputDescription;

    if (options.input == juce::File())
    {
        input.samples = makeDemoSignal();
        input.sampleRate = demoSampleRate;
        inputDescription = "demo signal (" + juce::String (demoSeconds, 1)
                           + " s of five tones placed from hard left to hard right)";
    }
    else
    {
        juce::String error;

        if (! readStereoWav (options.input, input, error))
        {
            err << error << std::endl;
            return exitFailure;
        }

        inputDescription = options.input.getFullPathName();
    }

    const std::unique_ptr<au::PluginInstance> instance (DRAXLINAUFactory());

    if (const auto status = instance->initialise (input.sampleRate, options.blockSize); status != au::Status::ok)
    {
        err << "Cannot initialise the plug-in: " << describeStatus (status) << std::endl;
        return exitFailure;
    }

    const auto inputFrames = input.samples.getNumSamples();
    const auto tailFrames = instance->getLatencySamples();

    StereoAudio output;
    output.sampleRate = input.sampleRate;
    output.samples.setSize (au::PluginInstance::numChannels, inputFrames + tailFrames);
    output.samples.clear();
    for (int channel = 0; channel < au::PluginInstance::numChannels; ++channel)
        output.samples.copyFrom (channel, 0, input.samples, channel, 0, inputFrames);

    int blocks = 0;

    if (const auto status = renderInBlocks (*instance, output.samples, options.blockSize, blocks); status != au::Status::ok)
    {
        err << "Rendering failed after " << blocks << " blocks: " << describeStatus (status) << std::endl;
        return exitFailure;
    }

    juce::String error;

    if (! writeStereoWav (options.output, output, error))
    {
        err << error << std::endl;
        return exitFailure;
    }

    const auto latency = instance->getLatencySamples();
    const auto latencyMs = latency * millisecondsPerSecond / input.sampleRate;

    out << "DRAXLIN host: played one instance block by block\n"
        << "  input:       " << inputDescription << ", " << inputFrames << " frames\n"
        << "  sample rate: " << input.sampleRate << " Hz\n"
        << "  block size:  " << options.blockSize << " frames\n"
        << "  blocks:      " << blocks << "\n"
        << "  latency:     " << latency << " samples (" << juce::String (latencyMs, 1) << " ms), as the plug-in reports it\n"
        << "  output:      " << options.output.getFullPathName() << ", " << output.samples.getNumSamples()
        << " frames of 32-bit float stereo (input plus " << tailFrames << " frames of tail)" << std::endl;

    return 0;
}
} // namespace draxlin::host
