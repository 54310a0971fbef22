#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <limits>

namespace draxlin
{
// The analysis ring: the latest samples of the analysed and the raw pair,
// written by the render thread, and the hand-over of a window of them to the
// editor, whose fill copies that window out into the snapshot (the render
// thread never copies a snapshot). The ring is two windows long, indexed by
// the running count of samples written (the position), so a handed-over
// window stays in place for another window's length of writes.
//
// Who writes what. The render thread: the samples, writtenEnd (the position
// written up to), handedOverEnd (only while the flag is lowered), the offers
// in the claim word, and the raise of the flag (the processor's
// snapshotReady); and its own freeEnd, heldEnd and spill. The editor's fill:
// the holds and releases in the claim word, and its own takenEnd. The
// editor's frame: the lowering of the flag (finishFrame), once it is done
// with the window, fill included.
//
// Both sides move the samples with plain copies, and no sample is ever written
// by one while the other reads it: the fill copies only a window it holds, and
// the render thread never writes a held window's samples. The claim word, the
// end of a window with the kind of claim on it, says who may do what:
// offered(E), the window ending at E is handed over; held(e), the fill is
// copying the window ending at e; released(e), the fill is done with it. The
// steps, and the release that each acquire pairs with:
// 1. Hand-over (render thread, at a slide). Only with the flag lowered: its
//    acquire load of the flag pairs with finishFrame's release store that
//    lowered it, after the fill had returned, so no fill runs and any hold has
//    been released. It stores handedOverEnd = E and offered(E), then raises
//    the flag with release: the fill that loads the flag with acquire sees the
//    window's samples, its end and the offer. The render thread may now write
//    positions below E + windowLength without looking at the word again: they
//    land outside every window that ends at E or later.
// 2. Hold (the fill, once per raise of the flag). A compare-and-swap (acq_rel)
//    from the offer it read (acquire) to held(e). While the offer still names
//    E, e = the end of the latest slide since (E itself until the next slide):
//    with a large host block the hand-over comes at the block's first slide,
//    and the window it names is a block old by the time the frame runs. Else
//    e = the newest complete window's end. Both come from writtenEnd loaded
//    with acquire, which pairs with the release store of writtenEnd after each
//    run: every sample of the window is visible, and e >= E.
// 3. Copy, then release (the fill): released(e) stored with release after the
//    copy's last read.
// 4. Past its free end (render thread), before the run that would pass it: it
//    loads the word with acquire, which pairs with the fill's exchange (2) or
//    release store (3).
//    - offered: a compare-and-swap (acq_rel) moves the offer on to the render
//      thread's position: a fill then holds the newest window instead, and
//      the render thread has another windowLength positions free.
//    - held(e): it writes on up to e + windowLength; from there on, samples
//      that would land on the held window go into the spill, and every run
//      loads the word again, until:
//    - released: the fill's reads are done; the spill, the newest samples for
//      its slots, goes into the ring, and the whole ring is free until the
//      next hand-over.
// Whichever compare-and-swap comes first wins: a fill holds a window only if
// the offer it read still stands (the render thread has not passed its free
// end since), and the render thread moves an offer on only if no hold came
// first. The render thread moves an offer on at most once per windowLength
// positions, so a fill's exchange fails only after a whole window's writes
// since it read the word; it tries again with the word the failure read, a
// few times at most (holdTries in AnalysisRing.cpp). Only the fill leaves a
// hold. No position wraps: the claim word holds ends below 2^61, over 300,000
// years at 192 kHz.
class AnalysisRing
{
public:
    static constexpr int windowLength = 1 << 14;         // samples in a handed-over window (16384)
    static constexpr int ringLength = 2 * windowLength;  // the window and as many samples of slack
    static constexpr long long noWindow = -1;            // no window held

    enum Signal { analysedLeft, analysedRight, rawLeft, rawRight, numSignals };

    // Where a run's samples come from.
    struct Sources
    {
        const float* analysedLeft;
        const float* analysedRight;
        const float* rawLeft;
        const float* rawRight;
    };

    // Where the fill puts a window, windowLength samples each, oldest first:
    // the analysed pair times the analysis window, the raw pair as it is.
    struct Snapshot
    {
        const float* analysisWindow;
        float* windowedLeft;
        float* windowedRight;
        float* rawLeft;
        float* rawRight;
    };

    using SampleFifos = std::array<std::array<float, ringLength>, numSignals>;

    // `slideLength`: the positions between two slides of the processor's
    // sliding buffers, at each of which it may hand a window over.
    AnalysisRing (std::atomic<bool>& snapshotReadyFlag, int slide) noexcept
        : snapshotReady (snapshotReadyFlag), slideLength (std::max (1, slide))
    {
    }

    //==========================================================================
    // Render thread.

    // `length` samples (at most windowLength) of the sources, from their
    // sample `from` on; with mono on, each pair as its average.
    void writeRun (const Sources& sources, int from, int length, bool mono) noexcept;

    // At a slide: unless the editor still has the last window (the flag is
    // raised), hands it the window of the last windowLength samples written.
    void handOverNewestWindowIfFlagLowered() noexcept;

    //==========================================================================
    // Message thread: the editor's fill.

    // Takes the window handed over with the latest raise of the flag, or the
    // window of a slide since, into the snapshot, once: hold, copy, release. True when it took a whole window;
    // false when there was none to take (the flag lowered, no new hand-over
    // since the last fill, or a render thread that kept running past the
    // offers), and the snapshot is left as it was.
    bool fillSnapshot (const Snapshot& snapshot) noexcept;

    // The fill's three steps, on their own for tests that stall between them.
    // The hold gives the end of the window held, or noWindow.
    long long holdWindow (long long offeredEnd) noexcept;
    void copyWindowEndingAt (long long end, const Snapshot& snapshot) const noexcept;
    void releaseHeldWindow() noexcept;

    //==========================================================================
    // Message thread: the editor's frame.

    // True from a hand-over until the frame that follows it is finished: the
    // window is the frame's to take, and the snapshot its fill filled is the
    // editor's to read, whatever the render thread does meanwhile.
    bool windowHandedOver() const noexcept { return snapshotReady.load (std::memory_order_acquire); }

    // The frame is done with the handed-over window: its fill, if it ran, has
    // copied and released it, and nothing reads the snapshot from here on.
    // Lowers the flag with release, so the render thread's next hand-over
    // (whose acquire load pairs with it) comes after every read of the frame.
    // Called after the fill has returned, never while it holds a window: a
    // hand-over then would offer the window over the hold.
    void finishFrame() noexcept;

    //==========================================================================
    // Any thread: what tests and benchmarks look at.
    long long writePosition() const noexcept { return writtenEnd.load (std::memory_order_acquire); }
    long long handedOverWindowEnd() const noexcept { return handedOverEnd.load (std::memory_order_acquire); }
    const SampleFifos& samples() const noexcept { return sampleFifos; }

private:
    enum class Claim : long long { released = 0, offered = 1, held = 2 };

    // The claim word: the kind of claim in its lowest two bits, the end of
    // the window it names above them.
    static constexpr long long claimKinds = 4;
    static constexpr long long claimWord (Claim kind, long long windowEnd) noexcept
    {
        return windowEnd * claimKinds + static_cast<long long> (kind);
    }
    static constexpr Claim kindOf (long long word) noexcept { return static_cast<Claim> (word % claimKinds); }
    static constexpr long long windowEndOf (long long word) noexcept { return word / claimKinds; }

    static constexpr int ringMask = ringLength - 1;
    static_assert ((ringLength & ringMask) == 0, "the ring index wraps by masking");
    static_assert (std::atomic<long long>::is_always_lock_free, "the render thread shares positions without a lock");

    // Render thread, the rare side: at its free end (step 4), round a held
    // window, and at a hand-over (step 1).
    void renewFreeEnd (long long position) noexcept;
    void writeRunAroundHeldWindow (const Sources& sources, int from, long long position, int length, bool mono) noexcept;
    void copySpillIntoRing() noexcept;
    long long latestSlideEnd (long long handedOver, long long written) const noexcept;
    void handOverWindowEndingAt (long long end) noexcept;

    // destination[i] = (first[i] + second[i]) / 2
    static void storeAverages (float* destination, const float* first, const float* second, int length) noexcept
    {
        for (int i = 0; i < length; ++i)
            destination[i] = (first[i] + second[i]) * 0.5f;
    }

    // `length` samples of the sources from their sample `from` on into the
    // four buffers (the ring or the spill) at `at`. With mono on, each pair
    // becomes its average, computed once and copied.
    template <std::size_t bufferLength>
    static void storeSpan (std::array<std::array<float, bufferLength>, numSignals>& buffers, int at,
                           const Sources& sources, int from, int length, bool mono) noexcept;

    // The processor's flag: raised here (step 1), lowered by finishFrame.
    std::atomic<bool>& snapshotReady;
    const int slideLength;

    SampleFifos sampleFifos {};

    // Render thread writes, the fill reads (steps 1 and 2).
    std::atomic<long long> writtenEnd { 0 };
    std::atomic<long long> handedOverEnd { 0 };
    // Both: the claim word.
    std::atomic<long long> claim { claimWord (Claim::released, 0) };

    // Render thread only: positions below freeEnd go into the ring without a
    // look at the claim word; the end of the window the fill holds, while the
    // render thread knows of a hold; the samples that would have landed on
    // that window, kept until it is released (spill[s][o] is the newest
    // sample for the slot of the held window's sample o), and how many of
    // them from the held window's oldest on. The spill keeps the first slide
    // after a stalled fill handing over the window of the samples just
    // written, as every slide does: dropped, those samples would leave no
    // whole window to hand over until a window's length of writes later.
    long long freeEnd = std::numeric_limits<long long>::max();
    long long heldEnd = noWindow;
    int spillLength = 0;

    // The fill only: the end of the window last taken.
    long long takenEnd = 0;

    std::array<std::array<float, windowLength>, numSignals> spill {};
};

//==============================================================================
// The two calls of every run and slide, inline: a call per run costs the
// render thread more than the run's stores.

template <std::size_t bufferLength>
inline void AnalysisRing::storeSpan (std::array<std::array<float, bufferLength>, numSignals>& buffers, int at,
                                     const Sources& sources, int from, int length, bool mono) noexcept
{
    float* toAnalysedLeft = buffers[analysedLeft].data() + at;
    float* toAnalysedRight = buffers[analysedRight].data() + at;
    float* toRawLeft = buffers[rawLeft].data() + at;
    float* toRawRight = buffers[rawRight].data() + at;

    if (mono)
    {
        storeAverages (toAnalysedLeft, sources.analysedLeft + from, sources.analysedRight + from, length);
        std::copy_n (toAnalysedLeft, length, toAnalysedRight);
        storeAverages (toRawLeft, sources.rawLeft + from, sources.rawRight + from, length);
        std::copy_n (toRawLeft, length, toRawRight);
    }
    else
    {
        std::copy_n (sources.analysedLeft + from, length, toAnalysedLeft);
        std::copy_n (sources.analysedRight + from, length, toAnalysedRight);
        std::copy_n (sources.rawLeft + from, length, toRawLeft);
        std::copy_n (sources.rawRight + from, length, toRawRight);
    }
}

// The samples are published with the new write position (step 2 reads it).
inline void AnalysisRing::writeRun (const Sources& sources, int from, int length, bool mono) noexcept
{
    // Only this thread stores the position.
    const long long position = writtenEnd.load (std::memory_order_relaxed);

    if (position + length > freeEnd)
        renewFreeEnd (position);

    if (heldEnd != noWindow)
    {
        writeRunAroundHeldWindow (sources, from, position, length, mono);
    }
    else
    {
        // A run may wrap round the end of the ring.
        for (int done = 0; done < length;)
        {
            const int slot = static_cast<int> ((position + done) & ringMask);
            const int span = std::min (length - done, ringLength - slot);
            storeSpan (sampleFifos, slot, sources, from + done, span, mono);
            done += span;
        }
    }

    writtenEnd.store (position + length, std::memory_order_release);
}

inline void AnalysisRing::handOverNewestWindowIfFlagLowered() noexcept
{
    if (! snapshotReady.load (std::memory_order_acquire))
        handOverWindowEndingAt (writtenEnd.load (std::memory_order_relaxed));
}
} // namespace draxlin
