#pragma once

#include "processor/PluginProcessor.h"

#include <algorithm>
#include <array>

// The analysis ring, shared by the render thread's writes (AnalysisFifo.cpp,
// RingHold.cpp) and the editor's fill (SnapshotFill.cpp).
//
// Both sides move the samples with plain copies, and no sample is ever written
// by one while the other reads it: the fill copies only a window it holds, and
// the render thread never writes a held window's samples. One word,
// ringClaim, says who may do what; every decision that depends on the other
// side is a compare-and-swap on it or reads it with acquire, so the ordering
// is all in atomic operations (no fences):
// - offered(E): a hand-over (the flag was lowered, so no fill runs) offers the
//   window ending at E. The render thread may then write positions below
//   E + fifoSize without looking again: those land outside every window that
//   ends at E or later.
// - held(e): the fill turns the offer into a hold on one window, with a
//   compare-and-swap from the offer it read: on the handed-over window if the
//   offer still names it, else on the newest complete window (ringWriteEnd,
//   acquire). It copies that window and then stores released (release).
// - Before it passes its free end, the render thread reads the word. An offer
//   it moves on to its write position with a compare-and-swap: the fill then
//   takes the newest window instead, and the render thread has another
//   fifoSize positions free. A hold lets it write on up to the held window's
//   end + fifoSize; after that, samples that would land on the held window go
//   into a spill until the release, which it then copies into the ring. A
//   release frees the whole ring until the next hand-over.
// Whichever compare-and-swap comes first wins: a fill holds a window only if
// the offer it read still stands (the render thread has not passed its free
// end), and the render thread moves an offer only if no hold came first.
namespace draxlin::ring
{
constexpr int ringMask = DRAXLINAudioProcessor::analysisRingSize - 1;
static_assert ((DRAXLINAudioProcessor::analysisRingSize & ringMask) == 0, "the ring index wraps by masking");
static_assert (std::atomic<long long>::is_always_lock_free, "the ring positions are shared with the editor");

enum FifoRole { analysedLeftFifo, analysedRightFifo, rawLeftFifo, rawRightFifo };

// The claim word: the kind of claim in its lowest two bits, the end of the
// window it names above them (positions are far below 2^61).
enum class Claim : long long { released = 0, offered = 1, held = 2 };
constexpr long long claimKinds = 4;

constexpr long long claimWord (Claim claim, long long windowEnd) noexcept
{
    return windowEnd * claimKinds + static_cast<long long> (claim);
}

constexpr Claim claimOf (long long word) noexcept { return static_cast<Claim> (word % claimKinds); }
constexpr long long windowEndOf (long long word) noexcept { return word / claimKinds; }

// Where a run's samples come from.
struct RunSources
{
    const float* analysedLeft;
    const float* analysedRight;
    const float* rawLeft;
    const float* rawRight;
};

// destination[i] = (first[i] + second[i]) / 2
inline void storeAverages (float* destination, const float* first, const float* second, int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
        destination[i] = (first[i] + second[i]) * 0.5f;
}

// `length` samples of the run, from its sample `from` on, into the four
// buffers (the ring or the spill) at `at`. With mono on, each pair becomes its
// average, computed once and copied.
template <size_t bufferSize>
inline void storeSpan (std::array<std::array<float, bufferSize>, DRAXLINAudioProcessor::numSampleFifos>& buffers, int at,
                       const RunSources& sources, int from, int length, bool mono) noexcept
{
    float* analysedLeft = buffers[analysedLeftFifo].data() + at;
    float* analysedRight = buffers[analysedRightFifo].data() + at;
    float* rawLeft = buffers[rawLeftFifo].data() + at;
    float* rawRight = buffers[rawRightFifo].data() + at;

    if (mono)
    {
        storeAverages (analysedLeft, sources.analysedLeft + from, sources.analysedRight + from, length);
        std::copy_n (analysedLeft, length, analysedRight);
        storeAverages (rawLeft, sources.rawLeft + from, sources.rawRight + from, length);
        std::copy_n (rawLeft, length, rawRight);
    }
    else
    {
        std::copy_n (sources.analysedLeft + from, length, analysedLeft);
        std::copy_n (sources.analysedRight + from, length, analysedRight);
        std::copy_n (sources.rawLeft + from, length, rawLeft);
        std::copy_n (sources.rawRight + from, length, rawRight);
    }
}
} // namespace draxlin::ring
