/*
 * Converts a block's duration into editor timer ticks for the stall limit, falling back to the
 * default for unusable rates.
 */
#include "processor/StallTickLimit.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace draxlin
{
int stallTickLimitFor (int samplesPerBlock, double sampleRateHz) noexcept
{
    constexpr double ticksPerSecond = 120.0;

    if (! std::isfinite (sampleRateHz) || sampleRateHz <= 0.0)
        return defaultStallTickLimit;

    // Negative block sizes count as zero (giving 1); 1024 samples at 48000 Hz give ceil(2.56) + 1
    // = 4.
    const double ticks = std::ceil (std::max (samplesPerBlock, 0) * ticksPerSecond / sampleRateHz) + 1.0;
    // Capped at the int maximum so the conversion of a huge result stays in range.
    return static_cast<int> (std::min (ticks, static_cast<double> (std::numeric_limits<int>::max())));
}
} // namespace draxlin
