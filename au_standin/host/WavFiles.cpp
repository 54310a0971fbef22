#include "au_standin/host/WavFiles.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <limits>

namespace draxlin::host
{
namespace
{
constexpr int floatBitsPerSample = 32; // the WAV writer stores 32 bits as IEEE float
} // namespace

bool readStereoWav (const juce::File& file, StereoAudio& audio, juce::String& error)
{
    if (! file.existsAsFile())
    {
        error = "Input file not found: " + file.getFullPathName();
        return false;
    }

    juce::WavAudioFormat format;
    std::unique_ptr<juce::AudioFormatReader> reader (format.createReaderFor (file.createInputStream().release(), true));

    if (reader == nullptr)
    {
        error = "Not a readable WAV file: " + file.getFullPathName();
        return false;
    }

    const auto channels = static_cast<int> (reader->numChannels);

    if (channels < 1 || channels > 2)
    {
        error = "Input has " + juce::String (channels) + " channels; only mono or stereo can be played";
        return false;
    }

    if (reader->lengthInSamples > std::numeric_limits<int>::max() || reader->sampleRate <= 0.0)
    {
        error = "Input is too long or has no sample rate: " + file.getFullPathName();
        return false;
    }

    const auto numFrames = static_cast<int> (reader->lengthInSamples);
    juce::AudioBuffer<float> samples (2, numFrames);
    samples.clear();

    // Into a two-channel buffer the reader copies a mono file to both channels.
    if (! reader->read (&samples, 0, numFrames, 0, true, true))
    {
        error = "Could not read the samples of " + file.getFullPathName();
        return false;
    }

    audio.samples = std::move (samples);
    audio.sampleRate = reader->sampleRate;
    return true;
}

bool writeStereoWav (const juce::File& file, const StereoAudio& audio, juce::String& error)
{
    if (! file.getParentDirectory().createDirectory())
    {
        error = "Cannot create the folder " + file.getParentDirectory().getFullPathName();
        return false;
    }

    juce::TemporaryFile temporary (file);

    {
        auto stream = temporary.getFile().createOutputStream();

        if (stream == nullptr)
        {
            error = "Cannot write to " + file.getFullPathName();
            return false;
        }

        juce::WavAudioFormat format;
        std::unique_ptr<juce::AudioFormatWriter> writer (
            format.createWriterFor (stream.get(), audio.sampleRate,
                                    static_cast<unsigned int> (audio.samples.getNumChannels()),
                                    floatBitsPerSample, {}, 0));

        if (writer == nullptr)
        {
            error = "Cannot write WAV at " + juce::String (audio.sampleRate) + " Hz";
            return false;
        }

        stream.release(); // the writer owns the stream now

        if (! writer->writeFromAudioSampleBuffer (audio.samples, 0, audio.samples.getNumSamples()))
        {
            error = "Writing " + file.getFullPathName() + " failed";
            return false;
        }
    }

    if (! temporary.overwriteTargetFileWithTemporary())
    {
        error = "Cannot replace " + file.getFullPathName();
        return false;
    }

    return true;
}
} // namespace draxlin::host
