#include "processor/PluginProcessor.h"
#include "processor/RingSamples.h"

#include <algorithm>

// Render thread. The four sliding buffers hold the latest fifoSize samples of
// the analysed and the raw pair and move on by fifoHopSize samples once full.
// Before each slide, if the editor has handed the previous snapshot back, the
// processor hands it the window of the fifoSize samples just pushed: it records
// where that window ends and raises snapshotReady. It copies nothing itself; the
// editor's frame takes the window out of the ring (SnapshotFill.cpp).

namespace
{
static_assert ((DRAXLINAudioProcessor::analysisRingSize & DRAXLINAudioProcessor::ringMask) == 0,
               "the ring index wraps by masking");
static_assert (std::atomic<long long>::is_always_lock_free, "the ring positions are shared with the editor");
} // namespace

// One run into the ring, announced first: the end of the run is stored before
// any of its samples, and the release fence keeps those writes after it, so a
// fill whose copy read one of them finds the announcement after its own
// acquire fence and discards the copy. The samples are then published with
// their write position.
// Inline: a call per run costs the render thread more than the run's stores.
inline void DRAXLINAudioProcessor::writeRun (const float* analysedLeft, const float* analysedRight,
                                             const float* rawLeft, const float* rawRight,
                                             long long position, int length, bool mono) noexcept
{
    ringReserveEnd.store (position + length, std::memory_order_relaxed);
    std::atomic_thread_fence (std::memory_order_release);

    // A run may wrap round the end of the ring.
    for (int written = 0; written < length;)
    {
        const int slot = static_cast<int> ((position + written) & ringMask);
        const int span = std::min (length - written, analysisRingSize - slot);

        float* fifoAnalysedLeft = sampleFifos[analysedLeftFifo].data() + slot;
        float* fifoAnalysedRight = sampleFifos[analysedRightFifo].data() + slot;
        float* fifoRawLeft = sampleFifos[rawLeftFifo].data() + slot;
        float* fifoRawRight = sampleFifos[rawRightFifo].data() + slot;

        using namespace draxlin::ring;
        if (mono)
        {
            storeAverages (fifoAnalysedLeft, analysedLeft + written, analysedRight + written, span);
            storeAverages (fifoAnalysedRight, analysedLeft + written, analysedRight + written, span);
            storeAverages (fifoRawLeft, rawLeft + written, rawRight + written, span);
            storeAverages (fifoRawRight, rawLeft + written, rawRight + written, span);
        }
        else
        {
            storeSamples (fifoAnalysedLeft, analysedLeft + written, span);
            storeSamples (fifoAnalysedRight, analysedRight + written, span);
            storeSamples (fifoRawLeft, rawLeft + written, span);
            storeSamples (fifoRawRight, rawRight + written, span);
        }

        written += span;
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
    // Only this thread stores the write position.
    long long position = ringWriteEnd.load (std::memory_order_relaxed);

    for (int done = 0; done < numSamples;)
    {
        if (fifoWriteIndex >= fifoSize)
        {
            // The window ends at the sample about to be pushed; its samples were
            // all written before this release store.
            if (! snapshotReady.load (std::memory_order_acquire))
            {
                snapshotEnd.store (position, std::memory_order_relaxed);
                snapshotReady.store (true, std::memory_order_release);
            }

            fifoWriteIndex = fifoSize - fifoHopSize;
        }

        // The mono switch is read once per run: at most one hop of samples once
        // the buffers are full.
        const int run = std::min (numSamples - done, fifoSize - fifoWriteIndex);
        const bool mono = monoActive.load (std::memory_order_relaxed);

        writeRun (analysedLeft + done, analysedRight + done, rawLeft + done, rawRight + done, position, run, mono);

        position += run;
        fifoWriteIndex += run;
        done += run;
    }
}
