#include "processor/AnalysisRing.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <limits>

// The protocol's steps are numbered as in AnalysisRing.h. Frames come every
// few milliseconds and copy a window in microseconds, so the render thread
// normally meets an offer at its free end (a window's length of writes after a
// hand-over nobody took), and a hold only when the fill is stalled in mid-copy
// for that long, or while the host's blocks are longer than the window.

namespace draxlin
{
namespace
{
// A hold's exchange fails only when the render thread has written a whole
// window since the fill read the word: in real time, a fill stalled for a
// third of a second between two instructions; faster than real time (an
// offline render), a fill that could otherwise be kept trying for as long as
// the render lasts. A fill that fails this often takes nothing and leaves
// the snapshot as it was.
constexpr int holdTries = 4;
} // namespace

//==============================================================================
// Render thread.

// Step 1. The flag is lowered: any hold was released before it was, and the
// render thread takes the release in (and puts its spill into the ring)
// before the offer replaces the word.
void AnalysisRing::handOverWindowEndingAt (long long end) noexcept
{
    if (heldEnd != noWindow)
        renewFreeEnd (end);
    jassert (kindOf (claim.load (std::memory_order_relaxed)) != Claim::held);

    handedOverEnd.store (end, std::memory_order_relaxed);
    claim.store (claimWord (Claim::offered, end), std::memory_order_release);
    freeEnd = end + windowLength;
    snapshotReady.store (true, std::memory_order_release);
}

// Step 4: the next run would pass the free end, or a hand-over finds a hold
// it knew of. What the fill did with the word says how far the render thread
// may now write.
void AnalysisRing::renewFreeEnd (long long position) noexcept
{
    long long word = claim.load (std::memory_order_acquire);

    // Offered and not taken: the offer moves on to the newest complete window,
    // which leaves this thread another window's length of positions.
    if (kindOf (word) == Claim::offered
        && claim.compare_exchange_strong (word, claimWord (Claim::offered, position), std::memory_order_acq_rel,
                                          std::memory_order_acquire))
    {
        freeEnd = position + windowLength;
        return;
    }

    // Held (a failed exchange has read the hold): the positions up to the held
    // window's end + windowLength land beside it; from there on every run
    // looks again, until the release.
    if (kindOf (word) == Claim::held)
    {
        heldEnd = windowEndOf (word);
        freeEnd = heldEnd + windowLength;
        return;
    }

    // Released: the fill has copied its window, and takes nothing more until
    // the next hand-over.
    if (heldEnd != noWindow)
        copySpillIntoRing();
    heldEnd = noWindow;
    freeEnd = std::numeric_limits<long long>::max();
}

// The run's samples that fall on the held window's slots go into the spill,
// at the offset of the slot in that window; the rest into the ring. A position
// at or past the held window's end lands on it from end + windowLength on, for
// windowLength positions, and again every lap of the ring.
void AnalysisRing::writeRunAroundHeldWindow (const Sources& sources, int from, long long position, int length,
                                             bool mono) noexcept
{
    const long long heldOldest = heldEnd - windowLength;

    for (int done = 0; done < length;)
    {
        const long long at = position + done;
        const int slot = static_cast<int> (at & ringMask);
        const int offset = static_cast<int> ((at - heldOldest) & ringMask);

        if (offset < windowLength)
        {
            const int span = std::min (length - done, windowLength - offset);
            storeSpan (spill, offset, sources, from + done, span, mono);
            spillLength = std::max (spillLength, offset + span);
            done += span;
        }
        else
        {
            // Up to the end of the storage or the held window's first slot.
            const int span = std::min ({ length - done, ringLength - slot, ringLength - offset });
            storeSpan (sampleFifos, slot, sources, from + done, span, mono);
            done += span;
        }
    }
}

// The spilled samples are the newest at their slots: into the ring with them,
// now that nobody reads there. At most one window's worth, once after a stall.
void AnalysisRing::copySpillIntoRing() noexcept
{
    const int oldestSlot = static_cast<int> ((heldEnd - windowLength) & ringMask);
    const int firstSpan = std::min (spillLength, ringLength - oldestSlot);

    for (std::size_t s = 0; s < sampleFifos.size(); ++s)
    {
        std::copy_n (spill[s].data(), firstSpan, sampleFifos[s].data() + oldestSlot);
        std::copy_n (spill[s].data() + firstSpan, spillLength - firstSpan, sampleFifos[s].data());
    }
    spillLength = 0;
}

//==============================================================================
// Message thread: the editor's fill.

bool AnalysisRing::fillSnapshot (const Snapshot& snapshot) noexcept
{
    // The acquire load pairs with step 1's release store of the flag.
    if (! snapshotReady.load (std::memory_order_acquire))
        return false;

    // The render thread stores handedOverEnd only while the flag is lowered. An
    // end already taken means no new window: the snapshot stays as it is (a
    // snapshot put there by hand, with the flag raised by hand, too).
    const long long end = handedOverEnd.load (std::memory_order_relaxed);
    if (end == takenEnd)
        return false;
    takenEnd = end;

    const long long held = holdWindow (end);
    if (held == noWindow)
        return false;

    copyWindowEndingAt (held, snapshot);
    releaseHeldWindow();
    return true;
}

// Step 2: while the offer still names the handed-over window, the window of
// the latest slide since (that window itself until the next slide); else the
// newest complete window. Both end at or past the offer's end.
long long AnalysisRing::holdWindow (long long offeredEnd) noexcept
{
    long long word = claim.load (std::memory_order_acquire);
    for (int attempt = 0; attempt < holdTries; ++attempt)
    {
        if (kindOf (word) != Claim::offered)
            return noWindow;

        const long long written = writtenEnd.load (std::memory_order_acquire);
        const long long end = windowEndOf (word) == offeredEnd ? latestSlideEnd (offeredEnd, written) : written;
        if (claim.compare_exchange_strong (word, claimWord (Claim::held, end), std::memory_order_acq_rel,
                                           std::memory_order_acquire))
            return end;
    }
    return noWindow;
}

// The buffers slide every slideLength positions from a hand-over on, so the
// latest slide at or before `written` ends a whole number of slides past it.
long long AnalysisRing::latestSlideEnd (long long handedOver, long long written) const noexcept
{
    return handedOver + (written - handedOver) / slideLength * slideLength;
}

// Step 3: the release store orders the copy's reads before any later write of
// the render thread to the window's slots.
void AnalysisRing::releaseHeldWindow() noexcept
{
    const long long word = claim.load (std::memory_order_relaxed);
    claim.store (claimWord (Claim::released, windowEndOf (word)), std::memory_order_release);
}

// The windowLength samples before `end`, oldest first, as the sliding buffers
// held them: the analysed pair times the analysis window, the raw pair as it is.
void AnalysisRing::copyWindowEndingAt (long long end, const Snapshot& snapshot) const noexcept
{
    using Ops = juce::FloatVectorOperations;

    // The window's two spans in the ring: from its oldest sample up to the end
    // of the storage at most, then on from the start of the storage. One
    // buffer at a time: a single pass writing all of them at once runs at half
    // the speed.
    const int oldest = static_cast<int> ((end - windowLength) & ringMask);
    const int firstSpan = std::min (windowLength, ringLength - oldest);
    const int secondSpan = windowLength - firstSpan;
    const float* window = snapshot.analysisWindow;

    const auto copyWindowed = [&] (float* destination, const std::array<float, ringLength>& ring)
    {
        Ops::multiply (destination, ring.data() + oldest, window, firstSpan);
        Ops::multiply (destination + firstSpan, ring.data(), window + firstSpan, secondSpan);
    };

    const auto copyInOrder = [&] (float* destination, const std::array<float, ringLength>& ring)
    {
        Ops::copy (destination, ring.data() + oldest, firstSpan);
        Ops::copy (destination + firstSpan, ring.data(), secondSpan);
    };

    copyWindowed (snapshot.windowedLeft, sampleFifos[analysedLeft]);
    copyWindowed (snapshot.windowedRight, sampleFifos[analysedRight]);
    copyInOrder (snapshot.rawLeft, sampleFifos[rawLeft]);
    copyInOrder (snapshot.rawRight, sampleFifos[rawRight]);
}

//==============================================================================
// Message thread: the editor's frame.

// Only the fill holds a window and only the fill releases it, so on the
// fill's own thread a hold in the claim word is one it has not released.
void AnalysisRing::finishFrame() noexcept
{
    jassert (kindOf (claim.load (std::memory_order_relaxed)) != Claim::held);
    snapshotReady.store (false, std::memory_order_release);
}
} // namespace draxlin
