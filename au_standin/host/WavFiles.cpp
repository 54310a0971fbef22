#include "au_standin/host/WavFiles.h"

#include "au_standin/host/OutputFiles.h"
#include "au_standin/host/WavChunks.h"
#include "processor/SampleRateRange.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <limits>

namespace draxlin::host
{
namespace
{
constexpr int floatBitsPerSample = 32; // the WAV writer stores 32 bits as IEEE float

// Sample sizes the WAV reader decodes; any other it would leave as silence.
bool hasReadableSampleFormat (const juce::AudioFormatReader& reader)
{
    if (reader.usesFloatingPointData)
        return reader.bitsPerSample == 32;

    return reader.bitsPerSample == 8 || reader.bitsPerSample == 16 || reader.bitsPerSample == 24
           || reader.bitsPerSample == 32;
}
} // namespace

bool readStereoWav (const juce::File& file, StereoAudio& audio, juce::String& error)
{
    if (! file.existsAsFile())
    {
        error = "Input file not found: " + file.getFullPathName();
        return false;
    }

    // The whole file in memory, so that no size it declares can make us read
    // or allocate more than it really holds.
    juce::MemoryBlock bytes;
    if (! file.loadFileAsData (bytes))
    {
        error = "Cannot read " + file.getFullPathName();
        return false;
    }

    const auto chunks = findWavChunks (bytes, file.getFullPathName(), error);
    if (! chunks.has_value())
        return false;

    if (chunks->dataSize > static_cast<juce::uint64> (std::numeric_limits<int>::max()))
    {
        error = "Input is too long: " + file.getFullPathName();
        return false;
    }

    juce::WavAudioFormat format;
    std::unique_ptr<juce::AudioFormatReader> reader (
        format.createReaderFor (new juce::MemoryInputStream (makeCanonicalWav (bytes, *chunks)), true));
    bytes.reset();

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

    if (! hasReadableSampleFormat (*reader))
    {
        error = "Input has " + juce::String (reader->bitsPerSample) + "-bit samples, which cannot be read: "
                + file.getFullPathName();
        return false;
    }

    if (reader->lengthInSamples > std::numeric_limits<int>::max() || reader->sampleRate <= 0.0)
    {
        error = "Input is too long or has no sample rate: " + file.getFullPathName();
        return false;
    }

    // The plug-in would play nothing at such a rate, and the host would run
    // it for nothing (the loudspeaker simulation alone would take gigabytes).
    if (! isSupportedSampleRate (reader->sampleRate))
    {
        // A WAV header holds a whole number of hertz; written out in full.
        constexpr double largestWholeRate = 1.0e15;
        const auto rateText = reader->sampleRate < largestWholeRate
                                  ? juce::String (static_cast<juce::int64> (std::llround (reader->sampleRate)))
                                  : juce::String (reader->sampleRate);
        error = "Input plays at " + rateText + " Hz, outside the rates audio uses ("
                + juce::String (static_cast<int> (minSupportedSampleRate)) + " to "
                + juce::String (static_cast<int> (maxSupportedSampleRate))
                + " Hz): " + file.getFullPathName();
        return false;
    }

    if (reader->lengthInSamples <= 0)
    {
        error = "Input holds no audio frames: " + file.getFullPathName();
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

bool writeStereoWavTo (const juce::File& file, const StereoAudio& audio, juce::String& error)
{
    auto stream = file.createOutputStream();

    if (stream == nullptr || ! stream->setPosition (0) || ! stream->truncate().wasOk())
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

    writer.reset(); // completes the header and closes the file
    return true;
}

bool writeStereoWav (const juce::File& file, const StereoAudio& audio, juce::String& error)
{
    if (! checkOutputPath (file, "output", error))
        return false;

    juce::TemporaryFile temporary (file);
    return writeStereoWavTo (temporary.getFile(), audio, error) && moveOverTarget (temporary, "output", error);
}
} // namespace draxlin::host
