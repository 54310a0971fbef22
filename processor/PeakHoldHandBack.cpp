#include "processor/PeakHoldHandBack.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace draxlin
{
namespace
{
constexpr std::uint64_t shownValueFlag = std::uint64_t { 1 } << 32;

std::uint64_t requestFor (float shownValue) noexcept
{
    std::uint32_t bits = 0;
    std::memcpy (&bits, &shownValue, sizeof (bits));
    return shownValueFlag | bits;
}

float shownValueOf (std::uint64_t request) noexcept
{
    const auto bits = static_cast<std::uint32_t> (request);
    float value = 0.0f;
    std::memcpy (&value, &bits, sizeof (value));
    return value;
}
} // namespace

void PeakHoldHandBack::takeBlock (float blockPeak) noexcept
{
    // Acquire: the bars read the hold before they made the request, so that
    // reading cannot have seen what this block stores. Only this thread clears
    // the request, so one found empty stays empty until the bars store one:
    // the exchange, a locked instruction, is needed only once a paint has
    // handed back, not in every block. A request stored after the load is
    // taken by the next block, as one stored after the exchange would be.
    const auto pending = request.load (std::memory_order_acquire) == noRequest
                             ? noRequest
                             : request.exchange (noRequest, std::memory_order_acquire);
    const float held = hold.load (std::memory_order_relaxed);
    // A peak that is not a finite number is none the bars can show: it counts
    // as silence, so it never takes the place of a hold they have not shown.
    const float peak = std::isfinite (blockPeak) ? blockPeak : 0.0f;
    // Nothing compares as shown with a value that is not a number: such a
    // hold (set from outside) gives way to this block's peak in std::max, and
    // such a reading is followed by a real one on the next paint.
    const bool heldWasShown = pending != noRequest && held <= shownValueOf (pending);
    hold.store (heldWasShown ? peak : std::max (peak, held), std::memory_order_relaxed);
}

void PeakHoldHandBack::handBack (float shownValue, bool audioRuns) noexcept
{
    if (audioRuns)
        request.store (requestFor (shownValue), std::memory_order_release);
    else
        hold.compare_exchange_strong (shownValue, 0.0f, std::memory_order_relaxed);
}
} // namespace draxlin
