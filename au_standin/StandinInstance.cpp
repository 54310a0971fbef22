#include "au_standin/StandinInstance.h"

#include <cmath>

// The library requires every plug-in to define this; the plug-in's shared code
// does, and every wrapper creates its processor through it.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

namespace draxlin::au
{
StandinInstance::StandinInstance()
    : processor (createPluginFilter())
{
    processor->addListener (this);
    reportedLatency = processor->getLatencySamples();
}

StandinInstance::~StandinInstance()
{
    processor->removeListener (this);

    if (initialised)
        processor->releaseResources();
}

Status StandinInstance::initialise (double sampleRate, int maxFramesPerRender)
{
    if (! std::isfinite (sampleRate) || sampleRate <= 0.0 || maxFramesPerRender <= 0)
        return Status::invalidParameter;

    {
        // Render may not run while the processor is being prepared.
        const juce::ScopedLock lock (processor->getCallbackLock());
        processor->setRateAndBufferSizeDetails (sampleRate, maxFramesPerRender);
        processor->prepareToPlay (sampleRate, maxFramesPerRender);
        currentSampleRate = sampleRate;
        maxFrames = maxFramesPerRender;
        initialised = true;
    }

    reportedLatency = processor->getLatencySamples();
    return Status::ok;
}

Status StandinInstance::reset()
{
    {
        const juce::ScopedLock lock (processor->getCallbackLock());
        processor->reset();

        // As on the platform, a reset of an initialised instance prepares the
        // processor again with the same details.
        if (initialised)
            processor->prepareToPlay (currentSampleRate, maxFrames);
    }

    reportedLatency = processor->getLatencySamples();
    return Status::ok;
}

int StandinInstance::getLatencySamples() const
{
    return reportedLatency;
}

juce::AudioProcessor& StandinInstance::getProcessor()
{
    return *processor;
}

void StandinInstance::audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details)
{
    if (details.latencyChanged)
        reportedLatency = processor->getLatencySamples();
}
} // namespace draxlin::au
