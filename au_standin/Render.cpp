#include "au_standin/StandinInstance.h"

namespace draxlin::au
{
Status StandinInstance::render (float* const* channels, int numChannelsGiven, int numFrames)
{
    if (channels == nullptr || numChannelsGiven != numChannels)
        return Status::formatNotSupported;

    for (int channel = 0; channel < numChannels; ++channel)
        if (channels[channel] == nullptr)
            return Status::formatNotSupported;

    if (numFrames < 0)
        return Status::invalidParameter;

    // The same lock the wrapper holds around each render call; prepare and
    // reset take it too, so they never overlap a block.
    const juce::ScopedLock lock (processor->getCallbackLock());

    if (! initialised)
        return Status::uninitialised;

    if (numFrames > maxFrames)
        return Status::tooManyFrames;

    // Refers to the host's memory: up to 32 channels need no allocation.
    juce::AudioBuffer<float> buffer (channels, numChannels, numFrames);
    emptyMidi.clear();

    if (bypassed.load (std::memory_order_relaxed))
        processor->processBlockBypassed (buffer, emptyMidi);
    else
        processor->processBlock (buffer, emptyMidi);

    return Status::ok;
}

void StandinInstance::setBypass (bool shouldBeBypassed)
{
    bypassed.store (shouldBeBypassed, std::memory_order_relaxed);
}

bool StandinInstance::isBypassed() const
{
    return bypassed.load (std::memory_order_relaxed);
}
} // namespace draxlin::au
