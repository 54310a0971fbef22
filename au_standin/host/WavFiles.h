#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

namespace draxlin::host
{
struct StereoAudio
{
    juce::AudioBuffer<float> samples; // always two channels
    double sampleRate = 0.0;
};

// Reads a mono or stereo WAV file; mono goes to both channels. On failure
// returns false and a one-line reason in `error`, leaving `audio` untouched.
bool readStereoWav (const juce::File& file, StereoAudio& audio, juce::String& error);

// Writes 32-bit float WAV (exact copies of the samples). The file is written
// in full beside the target and then moved over it, so a failure never leaves
// a truncated file. Creates missing parent folders.
bool writeStereoWav (const juce::File& file, const StereoAudio& audio, juce::String& error);
} // namespace draxlin::host
