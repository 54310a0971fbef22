/*
 * Finds the first format chunk and the first audio data chunk in a RIFF or RF64 WAV file held in
 * memory, then copies just those two into a new minimal RIFF file. The walk checks every chunk
 * header and size against the end of the buffer before using its contents. An RF64 data size comes
 * from a ds64 chunk read earlier in the walk. makeCanonicalWav relies on the offsets and sizes
 * findWavChunks returned for the same buffer.
 */
#include "au_standin/host/WavChunks.h"

#include <cstring>
#include <limits>

namespace draxlin::host
{
namespace
{
constexpr size_t riffHeaderSize = 12;  // "RIFF", size, "WAVE"
constexpr size_t chunkHeaderSize = 8;  // id, size
constexpr size_t minFormatSize = 16;   // the PCM format fields
constexpr size_t ds64DataSizeOffset = 8; // after the 64-bit RIFF size
constexpr size_t minDs64Size = 28;
// In an RF64 file, a data chunk that declares this size takes its real size from the ds64 chunk,
// if one came before it.
constexpr juce::uint32 rf64SizeInDs64 = 0xffffffff;

bool hasId (const char* bytes, const char* id) { return std::memcmp (bytes, id, 4) == 0; }

juce::uint32 readUint32 (const char* bytes) { return juce::ByteOrder::littleEndianInt (bytes); }

juce::uint64 readUint64 (const char* bytes) { return juce::ByteOrder::littleEndianInt64 (bytes); }

juce::String describeId (const char* bytes)
{
    juce::String id;
    for (int i = 0; i < 4; ++i)
        id << (bytes[i] >= 0x20 && bytes[i] < 0x7f ? juce::String::charToString (bytes[i]) : juce::String ("?"));
    return id;
}
} // namespace

std::optional<WavChunks> findWavChunks (const juce::MemoryBlock& file, const juce::String& fileName, juce::String& error)
{
    const auto* bytes = static_cast<const char*> (file.getData());
    const auto fileSize = file.getSize();

    const bool rf64 = fileSize >= riffHeaderSize && hasId (bytes, "RF64");
    if (fileSize < riffHeaderSize || ! (hasId (bytes, "RIFF") || rf64) || ! hasId (bytes + 8, "WAVE"))
    {
        error = "Not a WAV file: " + fileName;
        return std::nullopt;
    }

    // The RIFF size only narrows the walk; streaming writers often leave it
    // wrong, and every chunk is checked against the real end anyway.
    const auto riffEnd = static_cast<juce::uint64> (readUint32 (bytes + 4)) + chunkHeaderSize;
    // RF64 always walks to the file's end. Otherwise a RIFF size of 36 gives an end of 44; an end
    // past the file, or one inside the header, falls back to the file size.
    const auto end = static_cast<size_t> (rf64 || riffEnd > fileSize || riffEnd < riffHeaderSize ? fileSize : riffEnd);

    std::optional<juce::uint64> rf64DataSize;
    WavChunks found;
    bool haveFormat = false;

    // Stops as soon as both chunks are known; chunks after them are never read.
    for (size_t pos = riffHeaderSize; ! (haveFormat && found.dataOffset != 0);)
    {
        if (pos >= end)
        {
            error = fileName + (haveFormat ? " has no audio data chunk" : " has no format chunk");
            return std::nullopt;
        }

        if (end - pos < chunkHeaderSize)
        {
            error = fileName + " is cut off inside a chunk header, " + juce::String (end) + " bytes into the file";
            return std::nullopt;
        }

        const auto* header = bytes + pos;
        const auto contents = pos + chunkHeaderSize;
        const auto available = static_cast<juce::uint64> (end - contents);
        auto size = static_cast<juce::uint64> (readUint32 (header + 4));

        if (rf64 && hasId (header, "data") && size == rf64SizeInDs64 && rf64DataSize.has_value())
            size = *rf64DataSize;

        // Every chunk must lie wholly inside the walked range, which keeps the later reads and
        // copies inside the buffer.
        if (size > available)
        {
            error = fileName + ": its \"" + describeId (header) + "\" chunk declares " + juce::String (size)
                    + " bytes, but only " + juce::String (available) + " follow in the file";
            return std::nullopt;
        }

        if (hasId (header, "fmt ") && ! haveFormat)
        {
            if (size < minFormatSize)
            {
                error = fileName + ": its format chunk is too short";
                return std::nullopt;
            }
            found.formatOffset = contents;
            found.formatSize = static_cast<size_t> (size);
            haveFormat = true;
        }
        else if (hasId (header, "data") && found.dataOffset == 0)
        {
            // A zero offset means "not found yet"; real contents start at 20 or later, so the two
            // never clash.
            found.dataOffset = contents;
            found.dataSize = size;
        }
        else if (rf64 && hasId (header, "ds64") && size >= minDs64Size)
        {
            // The data size sits after the 64-bit RIFF size.
            rf64DataSize = readUint64 (bytes + contents + ds64DataSizeOffset);
        }

        // Chunks are padded to an even size; the pad of the last may be missing.
        pos = static_cast<size_t> (contents + size + (size & 1));
    }

    return found;
}

juce::MemoryBlock makeCanonicalWav (const juce::MemoryBlock& file, const WavChunks& chunks)
{
    const auto* bytes = static_cast<const char*> (file.getData());
    const auto formatPadded = chunks.formatSize + (chunks.formatSize & 1);
    const auto dataSize = static_cast<size_t> (chunks.dataSize);

    // Reserves the exact size. With a 16-byte format and 1000 data bytes, that is 12 + 16 + 16 +
    // 1000 = 1044 bytes, and the RIFF size written next is 1036, the total less its first eight
    // bytes.
    juce::MemoryOutputStream out (riffHeaderSize + 2 * chunkHeaderSize + formatPadded + dataSize);
    out.write ("RIFF", 4);
    out.writeInt (static_cast<int> (static_cast<juce::uint32> (4 + 2 * chunkHeaderSize + formatPadded + dataSize)));
    out.write ("WAVE", 4);
    out.write ("fmt ", 4);
    out.writeInt (static_cast<int> (chunks.formatSize));
    out.write (bytes + chunks.formatOffset, chunks.formatSize);
    // An odd format chunk gets its pad byte, which the format size written above leaves out.
    if (chunks.formatSize & 1)
        out.writeByte (0);
    out.write ("data", 4);
    out.writeInt (static_cast<int> (static_cast<juce::uint32> (dataSize)));
    out.write (bytes + chunks.dataOffset, dataSize);
    return out.getMemoryBlock();
}
} // namespace draxlin::host
