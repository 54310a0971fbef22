#include "au_standin/host/HostRun.h"

#include "au_standin/Factory.h"
#include "au_standin/host/DemoSignal.h"
#include "au_standin/host/OutputFiles.h"
#include "au_standin/host/WavFiles.h"
#include "au_standin/host/WindowImage.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace draxlin::host
{
namespace
{
constexpr int exitFailure = 1;
constexpr double millisecondsPerSecond = 1000.0;

// Opens the plug-in window for the length of a run and takes its picture at the
// end of the input. The editor analyses on its own timer, which runs only while
// the message loop does: the last second of the input is therefore played at
// its own pace, the loop running for as long as each stretch of audio lasts,
// so that the window shows the signal as a listener would have seen it. The
// window is painted after every stretch, as on screen, so that the animations
// that painting steps have run when the picture is taken.
class WindowRecorder
{
public:
    WindowRecorder (au::PluginInstance& instanceToUse, int framesOfInput, double rate)
        : instance (instanceToUse), inputFrames (framesOfInput), sampleRate (rate),
          pacedFrom (juce::jmax (0, framesOfInput - juce::roundToInt (pacedSeconds * rate))),
          window (instance.createView())
    {
    }

    ~WindowRecorder()
    {
        if (window != nullptr)
            instance.destroyView (window);
    }

    void afterBlock (int framesDone)
    {
        if (window == nullptr || picture.isValid())
            return;

        if (framesDone > pacedFrom)
        {
            pendingMs += (framesDone - juce::jmax (lastFrames, pacedFrom)) * millisecondsPerSecond / sampleRate;
            if (pendingMs >= timerIntervalMs || framesDone >= inputFrames)
            {
                juce::MessageManager::getInstance()->runDispatchLoopUntil (juce::jmax (1, juce::roundToInt (pendingMs)));
                pendingMs = 0.0;

                // A window off screen gets no repaints, but painting steps the
                // meters' and the oscilloscope's fades: repaint it after every
                // stretch as a host's screen would.
                if (framesDone < inputFrames)
                    paintWindow (*window);
            }
        }
        lastFrames = framesDone;

        if (framesDone >= inputFrames)
            picture = paintWindow (*window);
    }

    const juce::Image& getPicture() const { return picture; }

private:
    static constexpr double pacedSeconds = 1.0;
    static constexpr double timerIntervalMs = 8.0; // the editor's frame timer

    au::PluginInstance& instance;
    const int inputFrames;
    const double sampleRate;
    const int pacedFrom;
    juce::AudioProcessorEditor* const window;
    double pendingMs = 0.0;
    int lastFrames = 0;
    juce::Image picture;

    JUCE_DECLARE_NON_COPYABLE (WindowRecorder)
};
} // namespace

au::Status renderInBlocks (au::PluginInstance& instance, juce::AudioBuffer<float>& audio, int blockSize, int& blocks,
                           const std::function<void (int framesDone)>& afterEachBlock)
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

        if (afterEachBlock)
            afterEachBlock (start + frames);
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
    const bool wantsPicture = options.windowImage != juce::File();

    // Refused before anything runs, so a doomed run costs nothing.
    {
        juce::String error;
        if (! checkOutputPath (options.output, "output", error)
            || (wantsPicture && ! checkOutputPath (options.windowImage, "window picture", error)))
        {
            err << error << std::endl;
            return exitFailure;
        }

        // The picture would be moved over the audio written a moment before.
        if (wantsPicture && namesSameOutput (options.output, options.windowImage))
        {
            err << "The output and the window picture must be different files, but both are "
                << options.output.getFullPathName() << std::endl;
            return exitFailure;
        }
    }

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

    std::unique_ptr<WindowRecorder> recorder;
    std::function<void (int)> afterEachBlock;
    if (wantsPicture)
    {
        recorder = std::make_unique<WindowRecorder> (*instance, inputFrames, input.sampleRate);
        afterEachBlock = [&recorder] (int framesDone) { recorder->afterBlock (framesDone); };
    }

    int blocks = 0;

    if (const auto status = renderInBlocks (*instance, output.samples, options.blockSize, blocks, afterEachBlock);
        status != au::Status::ok)
    {
        err << "Rendering failed after " << blocks << " blocks: " << describeStatus (status) << std::endl;
        return exitFailure;
    }

    // Every output is written in full beside its target first; the targets are
    // replaced only once the whole run has worked.
    juce::String error;
    juce::TemporaryFile finishedOutput (options.output);

    if (! writeStereoWavTo (finishedOutput.getFile(), output, error))
    {
        err << error << std::endl;
        return exitFailure;
    }

    std::unique_ptr<juce::TemporaryFile> finishedPicture;
    juce::String windowDescription;
    if (recorder != nullptr)
    {
        const auto& picture = recorder->getPicture();
        finishedPicture = std::make_unique<juce::TemporaryFile> (options.windowImage);
        if (! picture.isValid() || ! writePng (picture, finishedPicture->getFile(), error))
        {
            err << (error.isNotEmpty() ? error : juce::String ("The plug-in window could not be opened")) << std::endl;
            return exitFailure;
        }
        windowDescription = options.windowImage.getFullPathName() + ", " + juce::String (picture.getWidth()) + " x "
                            + juce::String (picture.getHeight()) + " pixels at the end of the input";
    }

    if (! moveOverTarget (finishedOutput, "output", error)
        || (finishedPicture != nullptr && ! moveOverTarget (*finishedPicture, "window picture", error)))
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
    if (windowDescription.isNotEmpty())
        out << "  window:      " << windowDescription << std::endl;

    return 0;
}
} // namespace draxlin::host
