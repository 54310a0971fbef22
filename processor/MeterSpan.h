#pragma once

#include <algorithm>
#include <array>
#include <cmath>

namespace draxlin
{
// The levels of a stretch of audio: its sums of squares and its peaks
// (linear, side = (left - right) / 2).
struct SpanLevels
{
    double sumSquaresLeft = 0.0, sumSquaresRight = 0.0;
    float peakLeft = 0.0f, peakRight = 0.0f, peakSide = 0.0f;
    long long samples = 0;

    // No samples have no mean square: they read as silence.
    float rmsLeft() const noexcept { return rmsOf (sumSquaresLeft); }
    float rmsRight() const noexcept { return rmsOf (sumSquaresRight); }

    // Peaks are never NaN here (the block meters leave NaN samples out), so
    // std::max keeps the larger.
    void add (const SpanLevels& more) noexcept
    {
        sumSquaresLeft += more.sumSquaresLeft;
        sumSquaresRight += more.sumSquaresRight;
        peakLeft = std::max (peakLeft, more.peakLeft);
        peakRight = std::max (peakRight, more.peakRight);
        peakSide = std::max (peakSide, more.peakSide);
        samples += more.samples;
    }

private:
    float rmsOf (double sumSquares) const noexcept
    {
        // In double precision up to the root: the loudest finite samples' squares overflow a float.
        return samples > 0 ? static_cast<float> (std::sqrt (sumSquares / static_cast<double> (samples))) : 0.0f;
    }
};

// The block meters' RMS and peaks over the last ~50 ms of audio, or over the
// last block where that is longer. The window reads the meters once per 8 ms
// tick: from the last block alone, a block shorter than a low tone's period
// catches part of a cycle (the readout, a mean of dB values, then reads low),
// and an over in any block but the tick's last one goes unseen.
//
// Blocks are gathered into slots of at least an eighth of the span; the span
// is the newest closed slots that together hold the span's length, plus the
// slot being filled. So a block costs the same small, constant work at any
// block size (1 sample to 8192 and more), with no work per sample and a ring
// of fixed size: every closed slot holds at least an eighth of the span, so
// eight of them always cover it. What a reading covers: the span's length and
// at most two slots and a block more.
//
// Render thread only (and the prepare step, which the host never runs beside
// a block).
class MeterSpan
{
public:
    static constexpr double spanSeconds = 0.05;
    static constexpr int slotsPerSpan = 8;

    MeterSpan() noexcept { reset (0.0); }

    // Empty, with slots for this rate. A rate that is no positive finite
    // number makes the span the last block alone.
    void reset (double sampleRate) noexcept;

    // Forgets the audio taken so far (bypassed blocks passed unmetered).
    void clear() noexcept;

    // Takes one block's levels; returns the levels of the span ending with
    // it. A block of no samples leaves the span as it was. Inline: at blocks
    // of one sample it runs once per sample.
    const SpanLevels& take (const SpanLevels& block) noexcept
    {
        if (block.samples > 0)
        {
            open.add (block);
            if (open.samples >= slotLength)
                closeOpenSlot();
            else
                span.add (block);
        }
        return span;
    }

    int spanSamples() const noexcept { return spanLength; }
    int slotSamples() const noexcept { return slotLength; }

private:
    void closeOpenSlot() noexcept;

    // What every block touches first, together; the ring only when a slot closes.
    int spanLength = 1;
    int slotLength = 1;
    SpanLevels open;                                 // the slot being filled
    SpanLevels span;                                 // the newest closed slots that cover the span, and the open one
    int newestClosed = 0;
    int closedCount = 0;
    std::array<SpanLevels, slotsPerSpan> closed {};  // ring of closed slots
};
} // namespace draxlin
