#pragma once

#include <cstdint>

// How many steps an animation takes when it is next run. Everything the window
// averages, fades, decays or animates is a step of one 8 ms tick of the
// editor's timer. But a window gets an analysis frame per snapshot and paints
// after each frame: once per tick with small host blocks, only once per block
// with large ones (every 21 ticks at 8192 samples and 48 kHz), and a host or
// the window system may repaint between two ticks. So whatever steps takes
// the steps of every tick since it last stepped, and none when no tick has
// passed; at one run per tick nothing changes.
namespace draxlin::ticks
{
// Every looped animation settles within this many steps of a steady input
// (the slowest, a level-bar ladder segment, fades below visibility in 305):
// more steps would change no pixel, so a run after a long stall (a hidden
// window whose timer ran on for an hour) costs no more than one after three
// seconds. Closed-form steps (a decay by a power) may use the whole count.
constexpr int maxStepsPerRun = 375;

// The tick count an animation (or a group of them) last stepped to.
struct TickClock
{
    std::uint32_t lastTick = 0;  // the timer's tick count at the previous run
    bool started = false;        // a run has stepped since the window opened
};

struct TickSteps
{
    TickClock clock;
    int steps = 0;               // capped at maxStepsPerRun
    std::uint32_t elapsed = 0;   // ticks since the previous run, uncapped (1 on the first run)
};

// The steps of a run at the timer's tick count `ticksNow`: one per tick since
// the previous run, capped; none while no tick has passed. The first run takes
// one.
TickSteps stepsSinceLastRun (TickClock clock, std::uint32_t ticksNow) noexcept;

// `steps` applications of one step to a value.
template <typename Value, typename Step>
Value repeatStep (Value value, int steps, Step&& step)
{
    for (int i = 0; i < steps; ++i)
        value = step (value);
    return value;
}

// A painted animation draws the value its previous step left, then takes its
// next step. A paint that takes several steps draws what the last of as many
// paints, one per tick, would have drawn (the value one step short of the one
// it keeps); a paint that takes none draws and keeps the value as it is.
template <typename Value>
struct DrawnAndKept
{
    Value drawn;
    Value kept;
};

template <typename Value, typename Step>
DrawnAndKept<Value> stepForPaint (Value value, int steps, Step&& step)
{
    if (steps <= 0)
        return { value, value };
    const Value drawn = repeatStep (value, steps - 1, step);
    return { drawn, step (drawn) };
}

// The steps of one paint, made once at its start and handed to the layers
// that step. Every layer takes them explicitly: a layer that took a step of
// its own would step on a repaint between two ticks. A layer painted on its
// own (a test, a benchmark) takes oneTick(), as every paint on a tick of its
// own does.
struct PaintSteps
{
    int count = 1;                 // one per tick since the previous paint, capped; none between two ticks
    std::uint32_t elapsed = 1;     // the same, uncapped, for closed-form steps
    // Of `count`, the meters' steps the paint took at its start, so that the
    // layers drawn before the meters read what their last step but one left.
    int metersAhead = 0;

    static PaintSteps of (const TickSteps& taken) noexcept { return { taken.steps, taken.elapsed, 0 }; }
    // `ticks` steps, for what starts afresh during a paint with the steps it has left.
    static PaintSteps forTicks (int ticks) noexcept { return { ticks, static_cast<std::uint32_t> (ticks), 0 }; }
    // One tick's step, for a layer painted on its own.
    static PaintSteps oneTick() noexcept { return forTicks (1); }

    // What a layer draws and keeps (stepForPaint).
    template <typename Value, typename Step>
    DrawnAndKept<Value> drawnAndKept (Value value, Step&& step) const
    {
        return stepForPaint (value, count, step);
    }

    // Only what is drawn: a layer that draws a value another layer keeps
    // later in the same paint.
    template <typename Value, typename Step>
    Value drawn (Value value, Step&& step) const
    {
        return repeatStep (value, stepsBeforeDrawn(), step);
    }

    // Only what is kept: every step of the paint, for a value drawn after its last step.
    template <typename Value, typename Step>
    Value kept (Value value, Step&& step) const
    {
        return repeatStep (value, count, step);
    }

    int stepsBeforeDrawn() const noexcept { return count > 0 ? count - 1 : 0; }
    int metersAtTheirLayer() const noexcept { return count - metersAhead; }
};
} // namespace draxlin::ticks
