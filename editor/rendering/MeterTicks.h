#pragma once

#include <cstdint>

// How many steps the top bar's meters take on a paint. Their animations are
// steps of one 8 ms tick of the editor's timer, and a window paints once per
// analysis frame: once per tick with small host blocks, but only once per
// block with large ones (six times a second at 8192 samples and 48 kHz). So a
// paint takes the steps of every tick since the previous paint, and the meters
// keep time at any block size; at one paint per tick nothing changes.
namespace draxlin::meters
{
// Every meter animation settles within this many steps of a steady reading
// (the slowest, a ladder segment, fades below visibility in 305): more steps
// would change no pixel, so a paint after a long stall (a hidden window whose
// timer ran on for an hour) costs no more than one after three seconds.
constexpr int maxStepsPerPaint = 375;

// The tick count the meters last stepped to, one per group of animations
// that a paint steps on its own (level boxes, level bars, the "Show RMS" switch).
struct TickClock
{
    std::uint32_t lastTick = 0;  // the timer's tick count at the previous paint
    bool started = false;        // a paint has stepped since the window opened
    bool ahead = false;          // a paint between two ticks took the next tick's step
};

struct PaintSteps
{
    TickClock clock;
    int steps = 0;
};

// The steps for a paint at the timer's tick count `ticksNow`: one per tick
// since the previous paint, capped. A paint always takes at least one, as
// every paint did before (a repaint between two ticks, for the pointer or the
// host, still moves the meters); the tick such a paint anticipated is not
// counted again by the next paint. Only one is: while repaints outnumber
// ticks the meters run a little ahead, as they did when every paint stepped
// them. The first paint takes one.
PaintSteps stepsForPaint (TickClock clock, std::uint32_t ticksNow) noexcept;
} // namespace draxlin::meters
