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
    closedSpan = {};
    newestClosed = 0;
    closedCount = 0;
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
        closedSpan.add (closed[static_cast<size_t> ((newestClosed - k + slotsPerSpan) % slotsPerSpan)]);
}
} // namespace draxlin
