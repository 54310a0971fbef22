// draxlin-impulse_responses: writes the loudspeaker simulation's two impulse
// responses (SpeakerModel.h describes the model) as mono 32-bit float WAV files.
//
//   build/tools/impulse_responses/draxlin-impulse_responses resources
//
// The output is the same, byte for byte, on every run (a C library whose sine
// differs in the last bit could change a sample's last bit), so the committed
// files can be checked against it with cmp.

#include "tools/impulse_responses/SpeakerModel.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace
{
constexpr std::uint16_t ieeeFloatFormat = 3;   // WAVE_FORMAT_IEEE_FLOAT
constexpr std::uint16_t bitsPerSample = 32;
constexpr std::uint32_t fmtChunkBytes = 18;    // the float format's fmt chunk, with an empty extension
constexpr std::uint32_t factChunkBytes = 4;    // frame count; required for non-PCM data

void appendBytes (std::vector<char>& out, const char* text) { out.insert (out.end(), text, text + std::strlen (text)); }

void appendLittleEndian (std::vector<char>& out, std::uint32_t value, int byteCount)
{
    for (int i = 0; i < byteCount; ++i)
        out.push_back (static_cast<char> ((value >> (8 * i)) & 0xffu));
}

std::vector<char> makeMonoFloatWav (const std::vector<double>& samples, std::uint32_t sampleRate)
{
    const auto frames = static_cast<std::uint32_t> (samples.size());
    const std::uint32_t bytesPerFrame = bitsPerSample / 8;
    const std::uint32_t dataBytes = frames * bytesPerFrame;
    const std::uint32_t riffBytes = 4 + (8 + fmtChunkBytes) + (8 + factChunkBytes) + (8 + dataBytes);

    std::vector<char> wav;
    appendBytes (wav, "RIFF");
    appendLittleEndian (wav, riffBytes, 4);
    appendBytes (wav, "WAVE");

    appendBytes (wav, "fmt ");
    appendLittleEndian (wav, fmtChunkBytes, 4);
    appendLittleEndian (wav, ieeeFloatFormat, 2);
    appendLittleEndian (wav, 1, 2); // channels
    appendLittleEndian (wav, sampleRate, 4);
    appendLittleEndian (wav, sampleRate * bytesPerFrame, 4);
    appendLittleEndian (wav, bytesPerFrame, 2);
    appendLittleEndian (wav, bitsPerSample, 2);
    appendLittleEndian (wav, 0, 2); // extension size

    appendBytes (wav, "fact");
    appendLittleEndian (wav, factChunkBytes, 4);
    appendLittleEndian (wav, frames, 4);

    appendBytes (wav, "data");
    appendLittleEndian (wav, dataBytes, 4);
    for (double sample : samples)
    {
        const auto value = static_cast<float> (sample);
        std::uint32_t bits = 0;
        std::memcpy (&bits, &value, sizeof bits);
        appendLittleEndian (wav, bits, 4);
    }

    return wav;
}

bool writeFile (const std::string& path, const std::vector<char>& bytes)
{
    std::ofstream out (path, std::ios::binary | std::ios::trunc);
    out.write (bytes.data(), static_cast<std::streamsize> (bytes.size()));
    out.close();

    if (! out)
    {
        std::cerr << "Could not write " << path << "\n";
        return false;
    }

    std::cout << "Wrote " << path << " (" << bytes.size() << " bytes)\n";
    return true;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "Usage: " << argv[0] << " <output folder>\n";
        return 2;
    }

    namespace model = draxlin::speaker_model;
    const std::string folder = argv[1];
    const auto sampleRate = static_cast<std::uint32_t> (model::sampleRateHz);

    const bool ok = writeFile (folder + "/speaker_direct_path.wav", makeMonoFloatWav (model::makeDirectPath(), sampleRate))
                 && writeFile (folder + "/speaker_cross_path.wav", makeMonoFloatWav (model::makeCrossPath(), sampleRate));

    return ok ? 0 : 1;
}
