/*
 * Computes how many animation steps a run takes from the timer's tick count, returning an advanced
 * copy of the clock for the caller to keep.
 */
#include "editor/analysis/TickSteps.h"

#include <algorithm>

namespace draxlin::ticks
{
TickSteps stepsSinceLastRun (TickClock clock, std::uint32_t ticksNow) noexcept
{
    // The first run steps once, whatever ticksNow is.
    if (! clock.started)
        return { { ticksNow, true }, 1, 1 };

    // Unsigned difference: right across the count's wrap.
    const std::uint32_t elapsed = ticksNow - clock.lastTick;
    // Zero when no tick has passed.
    const auto steps = static_cast<int> (std::min<std::uint32_t> (elapsed, static_cast<std::uint32_t> (maxStepsPerRun)));
    return { { ticksNow, true }, steps, elapsed };
}
} // namespace draxlin::ticks
