#include "editor/rendering/MeterTicks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace meters = draxlin::meters;

TEST (MeterTicks, APaintTakesOneStepPerTickSinceThePreviousPaint)
{
    using Clock = meters::TickClock;
    constexpr std::uint32_t wrapping = 0xFFFFFFFEu;
    struct Case
    {
        const char* name;
        Clock clock;
        std::uint32_t ticksNow;
        int steps;
        bool aheadAfter;
    };
    const Case cases[] {
        { "first paint", {}, 0, 1, false },
        { "first paint, ticks counted before it", {}, 57, 1, false },
        { "one tick later", { 10, true, false }, 11, 1, false },
        { "a block of 8192 samples later", { 10, true, false }, 31, 21, false },
        { "between two ticks", { 10, true, false }, 10, 1, true },
        { "between two ticks again", { 10, true, true }, 10, 1, true },
        { "the tick taken ahead", { 10, true, true }, 11, 1, true },
        { "three ticks, one taken ahead", { 10, true, true }, 13, 2, false },
        { "after a stall of an hour", { 10, true, false }, 10 + 450000, meters::maxStepsPerPaint, false },
        { "across the count's wrap", { wrapping, true, false }, 1, 3, false },
    };
    for (const auto& c : cases)
    {
        const auto result = meters::stepsForPaint (c.clock, c.ticksNow);
        EXPECT_EQ (result.steps, c.steps) << c.name;
        EXPECT_EQ (result.clock.lastTick, c.ticksNow) << c.name;
        EXPECT_TRUE (result.clock.started) << c.name;
        EXPECT_EQ (result.clock.ahead, c.aheadAfter) << c.name;
    }
}

// Over any run of paints the steps add up to the ticks that passed, give or
// take the one step a paint between two ticks takes early; a paint never
// takes none.
TEST (MeterTicks, StepsKeepUpWithTheTicksWhateverThePaintRate)
{
    struct Case
    {
        const char* name;
        std::vector<std::uint32_t> ticksBetweenPaints;   // taken in turn
    };
    const Case cases[] {
        { "one paint per tick", { 1 } },
        { "once per block of 8192 samples", { 21, 22, 21 } },
        { "pointer repaints between ticks", { 0, 1, 2, 0, 0, 3 } },
        { "a vertical blank of 10 ms", { 1, 1, 1, 2 } },
    };
    for (const auto& c : cases)
    {
        std::uint32_t ticks = 0;
        const auto first = meters::stepsForPaint ({}, ticks);
        auto clock = first.clock;
        long long steps = first.steps;
        long long paintsBetweenTicks = 0;
        for (size_t paint = 0; paint < 1000; ++paint)
        {
            const auto gap = c.ticksBetweenPaints[paint % c.ticksBetweenPaints.size()];
            ticks += gap;
            paintsBetweenTicks += gap == 0 ? 1 : 0;
            const auto result = meters::stepsForPaint (clock, ticks);
            clock = result.clock;
            ASSERT_GE (result.steps, 1) << c.name << ", paint " << paint;
            steps += result.steps;
        }
        // The first paint's step, then one per tick, one more per paint that
        // came between two ticks unless a later paint made up for it.
        EXPECT_GE (steps, static_cast<long long> (ticks) + 1) << c.name;
        EXPECT_LE (steps, static_cast<long long> (ticks) + 1 + paintsBetweenTicks) << c.name;
        if (paintsBetweenTicks == 0)
        {
            EXPECT_EQ (steps, static_cast<long long> (ticks) + 1) << c.name;
        }
    }
}
