#include "editor/analysis/BoundedHistory.h"

#include <gtest/gtest.h>

#include <deque>

namespace draxlin
{
namespace
{
// A history of `size` distinct entries, oldest first: 1, 2, 3, ...
std::deque<int> historyOf (int size)
{
    std::deque<int> history;
    for (int i = 1; i <= size; ++i)
        history.push_back (i);
    return history;
}

// A paint or frame of several ticks leaves a history as that many ticks of
// one entry each would, whatever its length: shorter than the bound, at it,
// or longer (a bound lowered without a restart, which the readouts keep).
TEST (BoundedHistory, TicksInOneGoMatchOneTickAtATime)
{
    struct Case { int size; int length; int ticks; };
    const Case cases[] {
        { 0, 5, 1 },  { 0, 5, 3 },   { 0, 5, 5 },  { 0, 5, 9 },  { 3, 5, 1 },   { 3, 5, 2 },   { 3, 5, 7 },
        { 5, 5, 1 },  { 5, 5, 4 },   { 5, 5, 60 }, { 9, 5, 1 },  { 9, 5, 4 },   { 9, 5, 9 },   { 9, 5, 30 },
        { 4, 1, 3 },  { 0, 1, 100 }, { 2, 0, 3 },  { 0, 0, 3 },  { 7, 100, 0 }, { 7, 3, -2 },  { 1, 1, 1 },
    };
    constexpr int value = 99;

    for (const auto& c : cases)
    {
        auto inOneGo = historyOf (c.size);
        pushForTicks (inOneGo, value, c.length, c.ticks);

        auto tickByTick = historyOf (c.size);
        for (int tick = 0; tick < c.ticks; ++tick)
            pushBounded (tickByTick, value, c.length);

        EXPECT_EQ (inOneGo, tickByTick) << "size " << c.size << ", length " << c.length << ", ticks " << c.ticks;
    }
}

// An entry in, at most one out: a history longer than its bound keeps its
// length, and one that added nothing loses one entry per update down to it.
TEST (BoundedHistory, AtMostOneEntryLeavesPerUpdate)
{
    auto longer = historyOf (6);
    pushBounded (longer, 7, 3);
    EXPECT_EQ (longer, (std::deque<int> { 2, 3, 4, 5, 6, 7 }));

    auto fedNothing = historyOf (6);
    trimOldest (fedNothing, 3, 2);
    EXPECT_EQ (fedNothing, (std::deque<int> { 3, 4, 5, 6 }));
    trimOldest (fedNothing, 3, 10);
    EXPECT_EQ (fedNothing, (std::deque<int> { 4, 5, 6 }));

    EXPECT_FLOAT_EQ (meanOf (fedNothing), 5.0f);
    EXPECT_EQ (meanOf (std::deque<int> {}), 0.0f);
}
} // namespace
} // namespace draxlin
