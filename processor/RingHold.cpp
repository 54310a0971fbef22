#include "processor/AnalysisRing.h"
#include "processor/PluginProcessor.h"

#include <algorithm>
#include <limits>

// Render thread, the rare side of the ring's writes: past its free end it
// reads the editor's claim, and while the editor holds a window it writes
// round it (the protocol: AnalysisRing.h). Frames come every few milliseconds
// and copy a window in microseconds, so the render thread normally meets an
// offer, once a window's length of pushes after a hand-over nobody took, and a
// hold only when the editor is stalled in mid-copy for that long.

void DRAXLINAudioProcessor::readRingClaim (long long position) noexcept
{
    using namespace draxlin::ring;

    long long claim = ringClaim.load (std::memory_order_acquire);

    // Offered and not taken: the offer moves on to the newest complete window,
    // which leaves this thread another window's length of positions.
    if (claimOf (claim) == Claim::offered
        && ringClaim.compare_exchange_strong (claim, claimWord (Claim::offered, position),
                                              std::memory_order_acq_rel, std::memory_order_acquire))
    {
        ringFreeEnd = position + fifoSize;
        return;
    }

    // Held (a failed exchange has read the hold): the positions up to the held
    // window's end + fifoSize land beside it; from there on every run looks
    // again, until the release.
    if (claimOf (claim) == Claim::held)
    {
        ringHeldEnd = windowEndOf (claim);
        ringFreeEnd = ringHeldEnd + fifoSize;
        return;
    }

    // Released: the fill has copied its window (the acquire load shows its
    // reads done), and takes nothing more until the next hand-over.
    if (ringHeldEnd != noWindowHeld)
        copySpillIntoRing();
    ringHeldEnd = noWindowHeld;
    ringFreeEnd = std::numeric_limits<long long>::max();
}

// The run's samples that fall on the held window's slots go into the spill,
// at the offset of the slot in that window; the rest into the ring. A position
// at or past the held window's end lands on it from end + fifoSize on, for
// fifoSize positions, and again every lap of the ring.
void DRAXLINAudioProcessor::writeRunAroundHold (const draxlin::ring::RunSources& sources, int from,
                                                long long position, int length, bool mono) noexcept
{
    using namespace draxlin::ring;

    const long long heldOldest = ringHeldEnd - fifoSize;

    for (int written = 0; written < length;)
    {
        const long long at = position + written;
        const int slot = static_cast<int> (at & ringMask);
        const int offset = static_cast<int> ((at - heldOldest) & ringMask);

        if (offset < fifoSize)
        {
            const int span = std::min (length - written, fifoSize - offset);
            storeSpan (ringSpill, offset, sources, from + written, span, mono);
            ringSpillLength = std::max (ringSpillLength, offset + span);
            written += span;
        }
        else
        {
            // Up to the end of the storage or the held window's first slot.
            const int span = std::min ({ length - written, analysisRingSize - slot, analysisRingSize - offset });
            storeSpan (sampleFifos, slot, sources, from + written, span, mono);
            written += span;
        }
    }
}

// The spilled samples are the newest at their slots: into the ring with them,
// now that nobody reads there. At most one window's worth, once after a stall.
void DRAXLINAudioProcessor::copySpillIntoRing() noexcept
{
    using namespace draxlin::ring;

    const int oldestSlot = static_cast<int> ((ringHeldEnd - fifoSize) & ringMask);
    const int firstSpan = std::min (ringSpillLength, analysisRingSize - oldestSlot);

    for (size_t f = 0; f < sampleFifos.size(); ++f)
    {
        std::copy_n (ringSpill[f].data(), firstSpan, sampleFifos[f].data() + oldestSlot);
        std::copy_n (ringSpill[f].data() + firstSpan, ringSpillLength - firstSpan, sampleFifos[f].data());
    }
    ringSpillLength = 0;
}
