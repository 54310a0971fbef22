/*
 * Turns the timer's tick count at a paint into that paint's step count, plus the clock the next
 * paint reads.
 */
#include "editor/rendering/MeterTicks.h"

#include <algorithm>

namespace draxlin::meters
{
PaintSteps stepsForPaint (TickClock clock, std::uint32_t ticksNow) noexcept
{
    if (! clock.started)
        return { { ticksNow, true, false }, 1 };

    // Unsigned difference: right across the count's wrap.
    const auto elapsed = static_cast<std::int64_t> (static_cast<std::uint32_t> (ticksNow - clock.lastTick));
    // For example, lastTick 100, ahead, ticksNow 103: elapsed 3, owed 2, because tick 101 was
    // already stepped.
    const std::int64_t owed = elapsed - (clock.ahead ? 1 : 0);

    if (owed >= 1)
        return { { ticksNow, true, false }, static_cast<int> (std::min<std::int64_t> (owed, maxStepsPerPaint)) };
    return { { ticksNow, true, true }, 1 };
}
} // namespace draxlin::meters
