#include "processor/PluginProcessor.h"
#include "processor/RingSamples.h"

#include <algorithm>

// Message thread, at the start of an analysis frame. The render thread hands a
// snapshot over by raising snapshotReady with the end of its window; the frame
// copies that window out of the ring into the snapshot (the analysed pair
// windowed for the FFTs, the raw pair for the oscilloscope), so the render
// thread never copies a snapshot.
//
// The render thread keeps writing while the copy runs. The ring holds twice
// the window, so the handed-over samples stay in place for another fifoSize
// pushes; the copy checks afterwards whether the writer has announced a run
// that reaches them (seqlock-style: copy, acquire fence, read the announced
// end). A copy that was overrun (the frame came more than fifoSize samples
// after the hand-over, or a host block was longer than that) is discarded, and
// the newest complete window is taken instead: the freshest signal, and the
// display's frame timing stays with the flag. A writer that overruns even that
// again and again (only with a starved message thread) leaves the last copy,
// at worst a torn picture for one frame.

namespace
{
constexpr long long ringSlack = DRAXLINAudioProcessor::analysisRingSize - DRAXLINAudioProcessor::fifoSize;
constexpr int newestWindowAttempts = 4;
} // namespace

bool DRAXLINAudioProcessor::fillSnapshotFromRing() noexcept
{
    // The acquire load makes the handed-over samples visible.
    if (! snapshotReady.load (std::memory_order_acquire))
        return false;

    // The render thread writes snapshotEnd only while the flag is lowered. An
    // end already taken means no new window: the snapshot stays as it is.
    const long long handedOver = snapshotEnd.load (std::memory_order_relaxed);
    if (handedOver == snapshotTakenEnd)
        return false;
    snapshotTakenEnd = handedOver;

    long long end = handedOver;
    for (int attempt = 0;; ++attempt)
    {
        copyWindowEndingAt (end);

        // Every run that overwrote a sample the copy read was announced before
        // its samples were written.
        std::atomic_thread_fence (std::memory_order_acquire);
        const long long announced = ringReserveEnd.load (std::memory_order_relaxed);
        if (announced - end <= ringSlack)
            return true;
        if (attempt == newestWindowAttempts)
            return false;

        end = ringWriteEnd.load (std::memory_order_acquire);
    }
}

// The fifoSize samples before `end`, oldest first, as the sliding buffers held
// them: the analysed pair times the analysis window, the raw pair as it is.
void DRAXLINAudioProcessor::copyWindowEndingAt (long long end) noexcept
{
    using namespace draxlin::ring;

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
        loadWeightedSamples (destination.data(), ring.data() + oldest, window, firstSpan);
        loadWeightedSamples (destination.data() + firstSpan, ring.data(), window + firstSpan, secondSpan);
    };

    const auto copyInOrder = [&] (std::array<float, fifoSize>& destination, const std::array<float, analysisRingSize>& ring)
    {
        loadSamples (destination.data(), ring.data() + oldest, firstSpan);
        loadSamples (destination.data() + firstSpan, ring.data(), secondSpan);
    };

    copyWindowed (fftDataLeft, sampleFifos[analysedLeftFifo]);
    copyWindowed (fftDataRight, sampleFifos[analysedRightFifo]);
    copyInOrder (scopeSnapshotLeft, sampleFifos[rawLeftFifo]);
    copyInOrder (scopeSnapshotRight, sampleFifos[rawRightFifo]);
}
