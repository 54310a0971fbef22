#pragma once

// The analysis ring's samples are written by the render thread while the
// editor's frame may be copying them out (SnapshotFill.cpp notices a copy
// that a write overran and discards it). Every access to them is therefore a
// relaxed atomic one: the same plain moves on this platform, but no data race.
// The ring stays plain float arrays (C++17 has no std::atomic_ref); GCC's
// atomic builtins stand in for it.
namespace draxlin::ring
{
inline void storeSample (float* destination, float value) noexcept
{
    __atomic_store (destination, &value, __ATOMIC_RELAXED);
}

inline float loadSample (const float* source) noexcept
{
    float value;
    __atomic_load (source, &value, __ATOMIC_RELAXED);
    return value;
}

// destination[i] = source[i]
inline void storeSamples (float* destination, const float* source, int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
        storeSample (destination + i, source[i]);
}

// destination[i] = (first[i] + second[i]) / 2
inline void storeAverages (float* destination, const float* first, const float* second, int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
        storeSample (destination + i, (first[i] + second[i]) * 0.5f);
}

// destination[i] = ring[i] (* weights[i])
inline void loadSamples (float* destination, const float* ring, int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
        destination[i] = loadSample (ring + i);
}

inline void loadWeightedSamples (float* destination, const float* ring, const float* weights, int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
        destination[i] = loadSample (ring + i) * weights[i];
}
} // namespace draxlin::ring
