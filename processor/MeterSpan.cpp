#include "processor/MeterSpan.h"

#include <algorithm>
#include <cmath>

namespace draxlin
{
namespace
{
float rmsOf (double sumSquares, long long samples) noexcept
{
    // No samples have no mean square: they read as silence.
    return samples > 0 ? static_cast<float> (std::sqrt (sumSquares / static_cast<double> (samples))) : 0.0f;
}

// Peaks are never NaN here (the block meters leave NaN samples out), so
// std::max keeps the larger.
void addInto (SpanLevels& into, const SpanLevels& more) noexcept
{
    into.sumSquaresLeft += more.sumSquaresLeft;
    into.sumSquaresRight += more.sumSquaresRight;
    into.peakLeft = std::max (into.peakLeft, more.peakLeft);
    into.peakRight = std::max (into.peakRight, more.peakRight);
    into.peakSide = std::max (into.peakSide, more.peakSide);
    into.samples += more.samples;
}
} // namespace

float SpanLevels::rmsLeft() const noexcept { return rmsOf (sumSquaresLeft, samples); }
float SpanLevels::rmsRight() const noexcept { return rmsOf (sumSquaresRight, samples); }

void MeterSpan::reset (double sampleRate) noexcept
{
    const bool usable = std::isfinite (sampleRate) && sampleRate > 0.0;
    // Rates are at most a few MHz, so the span fits an int with room to spare.
    spanLength = usable ? std::max (1, static_cast<int> (std::ceil (sampleRate * spanSeconds))) : 1;
    slotLength = (spanLength + slotsPerSpan - 1) / slotsPerSpan;
    clear();
}

void MeterSpan::clear() noexcept
{
    open = {};
    closedSpan = {};
    newestClosed = 0;
    closedCount = 0;
}

SpanLevels MeterSpan::take (const SpanLevels& block) noexcept
{
    if (block.samples > 0)
    {
        addInto (open, block);
        if (open.samples >= slotLength)
            closeOpenSlot();
    }

    SpanLevels span = closedSpan;
    addInto (span, open);
    return span;
}

void MeterSpan::closeOpenSlot() noexcept
{
    newestClosed = (newestClosed + 1) % slotsPerSpan;
    closed[static_cast<size_t> (newestClosed)] = open;
    closedCount = std::min (closedCount + 1, slotsPerSpan);
    open = {};

    // From the newest back, as many slots as hold the span: at most all eight,
    // each at least an eighth of it long (one, where a block is the span or longer).
    closedSpan = {};
    for (int k = 0; k < closedCount && closedSpan.samples < spanLength; ++k)
        addInto (closedSpan, closed[static_cast<size_t> ((newestClosed - k + slotsPerSpan) % slotsPerSpan)]);
}
} // namespace draxlin
