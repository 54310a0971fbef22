#pragma once

#include <cstddef>

namespace draxlin
{
// One embedded file: its bytes as linked into the plug-in.
struct EmbeddedFile
{
    const void* data = nullptr;
    size_t sizeInBytes = 0;
};

// The loudspeaker simulation's impulse responses: mono 32-bit float WAV files at
// 44100 Hz, made by tools/impulse_responses (which documents the model).
// Direct path: 1423 frames, convolved with each channel itself.
// Cross path: 1000 frames, convolved with the opposite channel.
EmbeddedFile directPathImpulseResponse() noexcept;
EmbeddedFile crossPathImpulseResponse() noexcept;

// Both engines load at most this many samples; the cross path is shorter and
// loads whole.
constexpr size_t maxImpulseResponseSamples = 1423;
} // namespace draxlin
