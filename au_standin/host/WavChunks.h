#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace draxlin::host
{
// Where the format and the audio data of a WAV file lie, in bytes from its start.
struct WavChunks
{
    size_t formatOffset = 0; // the "fmt " chunk's contents
    size_t formatSize = 0;
    size_t dataOffset = 0; // the "data" chunk's contents
    juce::uint64 dataSize = 0;
};

// Finds the format and data chunks of a RIFF/WAVE (or RF64) file held in
// memory, trusting no size it declares: every chunk up to the data must lie
// whole inside the bytes there are. On failure returns nothing and a one-line
// reason, naming `fileName`, in `error`.
std::optional<WavChunks> findWavChunks (const juce::MemoryBlock& file, const juce::String& fileName, juce::String& error);

// A plain RIFF/WAVE file holding only the format and data chunks found, with
// sizes that are true, for a reader that believes what a header says.
juce::MemoryBlock makeCanonicalWav (const juce::MemoryBlock& file, const WavChunks& chunks);
} // namespace draxlin::host
