#include "processor/AnalysisRing.h"
#include "processor/PluginProcessor.h"

#include <algorithm>

// Render thread. The four sliding buffers hold the latest fifoSize samples of
// the analysed and the raw pair and move on by fifoHopSize samples once full.
// Before each slide, if the editor has handed the previous snapshot back, the
// processor hands it the window of the fifoSize samples just pushed: it records
// where that window ends and raises snapshotReady. It copies nothing itself; the
// editor's frame takes the window out of the ring (SnapshotFill.cpp).

// One run into the ring. The render thread writes freely up to ringFreeEnd;
// past it, it reads the editor's claim first (RingHold.cpp). The samples are
// then published with their write position.
// Inline: a call per run costs the render thread more than the run's stores.
inline void DRAXLINAudioProcessor::writeRun (const draxlin::ring::RunSources& sources, int from,
                                             long long position, int length, bool mono) noexcept
{
    using namespace draxlin::ring;

    if (position + length > ringFreeEnd)
        readRingClaim (position);

    if (ringHeldEnd != noWindowHeld)
    {
        writeRunAroundHold (sources, from, position, length, mono);
    }
    else
    {
        // A run may wrap round the end of the ring.
        for (int written = 0; written < length;)
        {
            const int slot = static_cast<int> ((position + written) & ringMask);
            const int span = std::min (length - written, analysisRingSize - slot);
            storeSpan (sampleFifos, slot, sources, from + written, span, mono);
            written += span;
        }
    }

    ringWriteEnd.store (position + length, std::memory_order_release);
}

void DRAXLINAudioProcessor::pushNextSampleIntoFifo (float analysedLeft, float analysedRight,
                                                    float rawLeft, float rawRight) noexcept
{
    pushBlockIntoFifo (&analysedLeft, &analysedRight, &rawLeft, &rawRight, 1);
}

// The same as pushing the samples one by one: the fullness test comes before
// each write, so a handed-over window holds exactly the fifoSize samples that
// precede the sample being pushed. Between slides the samples go in as runs.
void DRAXLINAudioProcessor::pushBlockIntoFifo (const float* analysedLeft, const float* analysedRight,
                                               const float* rawLeft, const float* rawRight, int numSamples) noexcept
{
    const draxlin::ring::RunSources sources { analysedLeft, analysedRight, rawLeft, rawRight };

    // Only this thread stores the write position.
    long long position = ringWriteEnd.load (std::memory_order_relaxed);

    for (int done = 0; done < numSamples;)
    {
        if (fifoWriteIndex >= fifoSize)
        {
            if (! snapshotReady.load (std::memory_order_acquire))
                handOverWindowEndingAt (position);

            fifoWriteIndex = fifoSize - fifoHopSize;
        }

        // The mono switch is read once per run: at most one hop of samples once
        // the buffers are full.
        const int run = std::min (numSamples - done, fifoSize - fifoWriteIndex);
        const bool mono = monoActive.load (std::memory_order_relaxed);

        writeRun (sources, done, position, run, mono);

        position += run;
        fifoWriteIndex += run;
        done += run;
    }
}

// The window ends at the sample about to be pushed; its samples were all
// written before the flag's release store. The editor lowers the flag only
// after its fill has returned, so no fill runs now and any hold it took has
// been released (the acquire load of the flag shows that release too): the
// offer can simply be stored.
void DRAXLINAudioProcessor::handOverWindowEndingAt (long long end) noexcept
{
    using namespace draxlin::ring;

    if (ringHeldEnd != noWindowHeld)
        readRingClaim (end);
    jassert (claimOf (ringClaim.load (std::memory_order_relaxed)) != Claim::held);

    snapshotEnd.store (end, std::memory_order_relaxed);
    ringClaim.store (claimWord (Claim::offered, end), std::memory_order_release);
    ringFreeEnd = end + fifoSize;
    snapshotReady.store (true, std::memory_order_release);
}
