#include "processor/MeterSpan.h"

#include <algorithm>
#include <cmath>

namespace draxlin
{
void MeterSpan::reset (double sampleRate) noexcept
{
    const bool usable = std::isfinite (sampleRate) && sampleRate > 0.0;
    constexpr double longestSpan = 1.0e8; // samples: far beyond any rate audio is played at
    spanLength = usable ? std::max (1, static_cast<int> (std::ceil (std::min (sampleRate * spanSeconds, longestSpan)))) : 1;
    slotLength = (spanLength + slotsPerSpan - 1) / slotsPerSpan;
    clear();
}

void MeterSpan::clear() noexcept
{
    open = {};
    span = {};
    newestClosed = 0;
    closedCount = 0;
}

void MeterSpan::closeOpenSlot() noexcept
{
    static_assert ((slotsPerSpan & (slotsPerSpan - 1)) == 0, "the ring's index wraps by a mask");
    constexpr unsigned ringMask = slotsPerSpan - 1;
    newestClosed = static_cast<int> ((static_cast<unsigned> (newestClosed) + 1u) & ringMask);
    closed[static_cast<size_t> (newestClosed)] = open;
    closedCount = std::min (closedCount + 1, slotsPerSpan);
    open = {};

    // From the newest back, as many slots as hold the span: at most all eight,
    // each at least an eighth of it long (one, where a block is the span or
    // longer). Summed in a local, which the compiler keeps in registers.
    SpanLevels newest;
    for (unsigned k = 0, index = static_cast<unsigned> (newestClosed);
         k < static_cast<unsigned> (closedCount) && newest.samples < spanLength; ++k, index = (index - 1u) & ringMask)
        newest.add (closed[index]);
    span = newest;
}
} // namespace draxlin
