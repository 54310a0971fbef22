#include "editor/analysis/TickSteps.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace ticks = draxlin::ticks;

TEST (TickSteps, ARunTakesOneStepPerTickSinceThePreviousRun)
{
    using Clock = ticks::TickClock;
    constexpr std::uint32_t wrapping = 0xFFFFFFFEu;
    struct Case
    {
        const char* name;
        Clock clock;
        std::uint32_t ticksNow;
        int steps;
        std::uint32_t elapsed;
    };
    const Case cases[] {
        { "first run", {}, 0, 1, 1 },
        { "first run, ticks counted before it", {}, 57, 1, 1 },
        { "one tick later", { 10, true }, 11, 1, 1 },
        { "a block of 8192 samples later", { 10, true }, 31, 21, 21 },
        { "between two ticks", { 10, true }, 10, 0, 0 },
        { "after a stall of an hour", { 10, true }, 10 + 450000, ticks::maxStepsPerRun, 450000 },
        { "across the count's wrap", { wrapping, true }, 1, 3, 3 },
    };
    for (const auto& c : cases)
    {
        const auto result = ticks::stepsSinceLastRun (c.clock, c.ticksNow);
        EXPECT_EQ (result.steps, c.steps) << c.name;
        EXPECT_EQ (result.elapsed, c.elapsed) << c.name;
        EXPECT_EQ (result.clock.lastTick, c.ticksNow) << c.name;
        EXPECT_TRUE (result.clock.started) << c.name;
    }
}

// A painted animation draws the value its previous step left, then steps: a
// paint of several steps draws what the last of as many paints would have.
TEST (TickSteps, APaintDrawsTheValueOneStepShortOfTheOneItKeeps)
{
    const auto up = [] (int v) { return v + 1; };
    struct Case
    {
        int steps, drawn, kept;
    };
    for (const auto c : { Case { 0, 10, 10 }, Case { 1, 10, 11 }, Case { 21, 30, 31 } })
    {
        const auto result = ticks::stepForPaint (10, c.steps, up);
        EXPECT_EQ (result.drawn, c.drawn) << c.steps;
        EXPECT_EQ (result.kept, c.kept) << c.steps;

        // A paint's layers: one that draws and keeps, one that draws what a
        // later layer keeps, and that later one, all agree.
        const auto paint = ticks::PaintSteps::of ({ {}, c.steps, static_cast<std::uint32_t> (c.steps) });
        EXPECT_EQ (paint.drawnAndKept (10, up).drawn, c.drawn) << c.steps;
        EXPECT_EQ (paint.drawn (10, up), c.drawn) << c.steps;
        EXPECT_EQ (paint.kept (10, up), c.kept) << c.steps;
    }
}
