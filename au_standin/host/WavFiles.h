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

// Writes `file` as 32-bit float WAV (exact copies of the samples), creating
// or truncating it. On failure returns false with a one-line reason.
bool writeStereoWavTo (const juce::File& file, const StereoAudio& audio, juce::String& error);

// Writes 32-bit float WAV in full beside `file` and then moves it over it, so
// a failure never leaves a truncated file. The folder must exist already, and
// `file` must not name anything but a regular file.
bool writeStereoWav (const juce::File& file, const StereoAudio& audio, juce::String& error);
} // namespace draxlin::host
