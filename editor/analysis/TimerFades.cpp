/*
 * Per-tick step functions for the editor timer's fades and its audio-activity check. Each takes
 * the current value and returns the next one, and keeps no state except the AudioActivity the
 * caller passes in. Label fades ease a share of the remaining distance and snap at 0 or 1, L/C/R
 * labels decay geometrically, grid lines stop near the target without snapping, and the exit
 * button ramps linearly.
 */
#include "editor/analysis/TimerFades.h"

#include <cmath>
#include <limits>

namespace draxlin
{
namespace
{
constexpr float nearlyOpaque = 0.99f;
constexpr float nearlyTransparent = 0.01f;
constexpr float closeToTarget = 0.01f;
constexpr float lcrDecayPerTick = 0.85f;
constexpr float exitButtonFadePerTick = 0.1f;
} // namespace

float easeToward (float alpha, float target) noexcept
{
    return alpha + fadeEasingPerTick * (target - alpha);
}

FadeStep stepLabelFade (float alpha, float target) noexcept
{
    const float next = easeToward (alpha, target);
    // Example: alpha 0.989 toward 1 gives 0.989 + 0.15 × 0.011 ≈ 0.9907, which is above 0.99, so
    // the fade ends at exactly 1.
    if (target == 1.0f && next > nearlyOpaque)
        return { 1.0f, true };
    if (target == 0.0f && next < nearlyTransparent)
        return { 0.0f, true };
    return { next, false };
}

FadeStep stepLcrLabelFade (float alpha, float target, bool labelsShownWithRoom) noexcept
{
    if (labelsShownWithRoom)
        return stepLabelFade (alpha, target);

    // The target is ignored on this path. Starting from 1, the alpha drops below 0.01 on the 29th
    // tick (0.85^28 ≈ 0.0106, 0.85^29 ≈ 0.0090).
    const float next = alpha * lcrDecayPerTick;
    if (next < nearlyTransparent)
        return { 0.0f, true };
    return { next, false };
}

FadeStep stepGridLineFade (float alpha, float target) noexcept
{
    const float next = easeToward (alpha, target);
    return { next, std::abs (next - target) < closeToTarget };
}

float stepExitButtonFade (float fade, bool pointerPresent) noexcept
{
    const float next = fade + (pointerPresent ? exitButtonFadePerTick : -exitButtonFadePerTick);
    return next < 0.0f ? 0.0f : (next > 1.0f ? 1.0f : next);
}

int updateAudioActivity (AudioActivity& activity, int blockCounter, int stallTickLimit) noexcept
{
    int store = -1;
    if (blockCounter != activity.lastSeenBlockCounter)
    {
        activity.stallTicks = 0;
        store = 1;
    }
    else
    {
        const int stillTicksBefore = activity.stallTicks;
        // Saturates rather than overflowing after months without audio.
        if (stillTicksBefore < std::numeric_limits<int>::max())
            activity.stallTicks = stillTicksBefore + 1;
        // The count from before this tick is compared, so with a limit of 3 the fourth still tick
        // is the first to return 0, and every later still tick returns 0 again.
        if (stillTicksBefore >= stallTickLimit)
            store = 0;
    }
    activity.lastSeenBlockCounter = blockCounter;
    return store;
}
} // namespace draxlin
