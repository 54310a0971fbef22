#include "processor/AnalysisRing.h"
#include "processor/PluginProcessor.h"

#include <algorithm>

// Message thread, at the start of an analysis frame. The render thread hands a
// snapshot over by raising snapshotReady with the end of its window; the frame
// copies that window out of the ring into the snapshot (the analysed pair
// windowed for the FFTs, the raw pair for the oscilloscope), so the render
// thread never copies a snapshot.
//
// The render thread keeps writing while the copy runs. The ring holds twice
// the window, so the handed-over samples stay in place for another fifoSize
// pushes; the fill holds the window it copies, and the render thread writes
// round a held window (AnalysisRing.h), so a copy is always whole. A frame
// that comes later than that (more than fifoSize samples after the hand-over,
// or after a host block longer than that) takes the newest complete window
// instead: the freshest signal, and the display's frame timing stays with the
// flag.

namespace
{
// The render thread moves its offer on once a window's length of pushes; a
// fill that keeps missing it (only on a starved message thread) leaves the
// snapshot as it was.
constexpr int holdAttempts = 4;
} // namespace

bool DRAXLINAudioProcessor::fillSnapshotFromRing() noexcept
{
    // The acquire load makes the handed-over samples and the offer visible.
    if (! snapshotReady.load (std::memory_order_acquire))
        return false;

    // The render thread writes snapshotEnd only while the flag is lowered. An
    // end already taken means no new window: the snapshot stays as it is.
    const long long handedOver = snapshotEnd.load (std::memory_order_relaxed);
    if (handedOver == snapshotTakenEnd)
        return false;
    snapshotTakenEnd = handedOver;

    const long long end = holdWindowForFill (handedOver);
    if (end == noWindowHeld)
        return false;

    copyWindowEndingAt (end);
    releaseHeldWindow();
    return true;
}

// The handed-over window while the offer still names it: the render thread
// moves the offer on before it writes a sample that lands on that window.
// Otherwise the newest complete window, whose end is at or past the offer.
long long DRAXLINAudioProcessor::holdWindowForFill (long long handedOver) noexcept
{
    using namespace draxlin::ring;

    long long claim = ringClaim.load (std::memory_order_acquire);
    for (int attempt = 0; attempt < holdAttempts; ++attempt)
    {
        if (claimOf (claim) != Claim::offered)
            return noWindowHeld;

        const long long end = windowEndOf (claim) == handedOver ? handedOver
                                                                 : ringWriteEnd.load (std::memory_order_acquire);
        if (ringClaim.compare_exchange_strong (claim, claimWord (Claim::held, end),
                                               std::memory_order_acq_rel, std::memory_order_acquire))
            return end;
    }
    return noWindowHeld;
}

// The release store orders the copy's reads before any later write of the
// render thread to the window's slots (it reads the claim with acquire).
void DRAXLINAudioProcessor::releaseHeldWindow() noexcept
{
    using namespace draxlin::ring;

    const long long held = ringClaim.load (std::memory_order_relaxed);
    ringClaim.store (claimWord (Claim::released, windowEndOf (held)), std::memory_order_release);
}

// The fifoSize samples before `end`, oldest first, as the sliding buffers held
// them: the analysed pair times the analysis window, the raw pair as it is.
void DRAXLINAudioProcessor::copyWindowEndingAt (long long end) noexcept
{
    using namespace draxlin::ring;
    using Ops = juce::FloatVectorOperations;

    // The window's two spans in the ring: from its oldest sample up to the end
    // of the storage at most, then on from the start of the storage. One
    // buffer at a time: a single pass writing all of them at once runs at half
    // the speed.
    const int oldest = static_cast<int> ((end - fifoSize) & ringMask);
    const int firstSpan = std::min (fifoSize, analysisRingSize - oldest);
    const int secondSpan = fifoSize - firstSpan;
    const float* window = analysisWindow.data();

    const auto copyWindowed = [&] (std::array<float, fifoSize>& destination, const std::array<float, analysisRingSize>& ring)
    {
        Ops::multiply (destination.data(), ring.data() + oldest, window, firstSpan);
        Ops::multiply (destination.data() + firstSpan, ring.data(), window + firstSpan, secondSpan);
    };

    const auto copyInOrder = [&] (std::array<float, fifoSize>& destination, const std::array<float, analysisRingSize>& ring)
    {
        Ops::copy (destination.data(), ring.data() + oldest, firstSpan);
        Ops::copy (destination.data() + firstSpan, ring.data(), secondSpan);
    };

    copyWindowed (fftDataLeft, sampleFifos[analysedLeftFifo]);
    copyWindowed (fftDataRight, sampleFifos[analysedRightFifo]);
    copyInOrder (scopeSnapshotLeft, sampleFifos[rawLeftFifo]);
    copyInOrder (scopeSnapshotRight, sampleFifos[rawRightFifo]);
}
