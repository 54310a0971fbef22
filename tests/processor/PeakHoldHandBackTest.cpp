#include "processor/PeakHoldHandBack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <thread>
#include <vector>

using draxlin::PeakHoldHandBack;

namespace
{
bool sameHold (float a, float b) { return a == b || (std::isnan (a) && std::isnan (b)); }

// Hand-back scripts on one thread: blocks with their peaks, and the bars'
// hand-backs of the value they showed, each with the hold it leaves.
struct HandBackStep
{
    enum Kind { block, shown, shownAfterStop } kind;
    float value;
    float holdAfter;
};
} // namespace

TEST (PeakHoldHandBack, HoldsUntilShownThenStartsAfreshWithTheNextBlock)
{
    constexpr float infinity = std::numeric_limits<float>::infinity();
    constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
    using S = HandBackStep;
    struct Case
    {
        const char* name;
        std::vector<HandBackStep> steps;
    };
    const Case cases[] {
        { "without a hand-back the hold keeps its maximum", { { S::block, 0.5f, 0.5f }, { S::block, 0.25f, 0.5f } } },
        { "shown, it stands until the next block, which starts it afresh once",
          { { S::block, 0.5f, 0.5f }, { S::shown, 0.5f, 0.5f }, { S::block, 0.25f, 0.25f }, { S::block, 0.125f, 0.25f } } },
        { "shown however many quieter blocks came since the reading",
          { { S::block, 0.5f, 0.5f }, { S::block, 0.25f, 0.5f }, { S::block, 0.125f, 0.5f }, { S::shown, 0.5f, 0.5f },
            { S::block, 0.0625f, 0.0625f } } },
        { "a louder peak than the one shown has not been shown and stays",
          { { S::block, 0.5f, 0.5f }, { S::block, 0.75f, 0.75f }, { S::shown, 0.5f, 0.75f }, { S::block, 0.25f, 0.75f } } },
        { "the latest hand-back counts",
          { { S::block, 0.25f, 0.25f }, { S::block, 0.5f, 0.5f }, { S::shown, 0.25f, 0.5f }, { S::shown, 0.5f, 0.5f },
            { S::block, 0.125f, 0.125f } } },
        { "once the audio has stopped the bars clear the hold they showed",
          { { S::block, 0.5f, 0.5f }, { S::shownAfterStop, 0.5f, 0.0f } } },
        { "once the audio has stopped a hold changed since the reading stays",
          { { S::block, 0.5f, 0.5f }, { S::block, 0.75f, 0.75f }, { S::shownAfterStop, 0.5f, 0.75f } } },
        // The bars can show no such peak: it counts as silence and never
        // takes the place of a hold they have not shown.
        { "a peak that is not a finite number neither erases nor holds",
          { { S::block, 0.5f, 0.5f }, { S::block, notANumber, 0.5f }, { S::block, infinity, 0.5f },
            { S::block, -infinity, 0.5f }, { S::shown, 0.5f, 0.5f }, { S::block, notANumber, 0.0f },
            { S::block, 0.25f, 0.25f }, { S::shown, 0.25f, 0.25f }, { S::block, infinity, 0.0f } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        std::atomic<float> hold { 0.0f };
        PeakHoldHandBack handBack (hold);
        for (size_t i = 0; i < c.steps.size(); ++i)
        {
            const auto& step = c.steps[i];
            if (step.kind == S::block)
                handBack.takeBlock (step.value);
            else
                handBack.handBack (step.value, step.kind == S::shown);
            EXPECT_TRUE (sameHold (hold.load(), step.holdAfter)) << "step " << i << ": " << hold.load();
        }
    }
}

namespace
{
// Tickets from one counter that both threads draw from, taken just before and
// just after each call: whatever a call did happened between its two tickets.
struct HandBackBlock
{
    float peak = 0.0f;
    float holdAfter = 0.0f;
    std::uint64_t before = 0, after = 0;
};
struct HandBackPaint
{
    float shown = 0.0f;
    std::uint64_t before = 0, after = 0;
};

constexpr int handBackBlockBits = 18;   // a block's number in its peak's low bits
constexpr int handBackMaxBlocks = (1 << handBackBlockBits) - 1;

// Every block's peak differs from every other's, in random order: a random
// level above the block's number; exact as a float (24 bits), below 1.
float uniqueBlockPeak (int block, std::mt19937& random)
{
    std::uniform_int_distribution<int> level (1, 63);
    return std::ldexp (static_cast<float> ((level (random) << handBackBlockBits) + block), -24);
}

void yieldAtRandom (std::mt19937& random)
{
    for (int i = std::uniform_int_distribution<int> (0, 3) (random); i > 0; --i)
        std::this_thread::yield();
}
} // namespace

// A render thread takes blocks of random peaks while the bars read the hold
// and hand it back at random moments, from at once to after several blocks (a
// paint slower than they are). Every drop of a hold is one the bars had shown
// by then (no block's peak goes unshown), and after a hand-back the next
// block to start leaves the shown value held no longer.
TEST (PeakHoldHandBackThreads, EveryPeakIsShownAndNoShownHoldOutlivesTheNextBlock)
{
    struct Case
    {
        const char* name;
        int mostBlocksPerPaint;   // blocks that start between a paint's reading and its hand-back
    };
    const Case cases[] { { "hand-backs at once", 0 }, { "hand-backs after up to eight blocks", 8 } };
    constexpr int paints = 3000;
    // The render thread runs at most this many blocks past the reading of the
    // paint under way: free-running, it could take its last block long before
    // the last paint on a loaded machine, and leave the paints nothing to race.
    constexpr int mostBlocksAhead = 64;
    // Once the render thread has taken its last block, the paints left wait
    // for none.
    constexpr int renderEnded = std::numeric_limits<int>::max();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        std::atomic<float> hold { 0.0f };
        PeakHoldHandBack handBack (hold);
        std::atomic<std::uint64_t> tickets { 1 };
        std::atomic<int> blocksDone { 0 };
        std::atomic<int> paintReadingAt { 0 };
        std::atomic<bool> stop { false };
        std::vector<HandBackBlock> blocks;
        std::vector<HandBackPaint> painted;
        blocks.reserve (handBackMaxBlocks);
        painted.reserve (paints);

        std::thread render ([&] {
            std::mt19937 random (11);
            for (int k = 0; k < handBackMaxBlocks && ! stop.load(); ++k)
            {
                while (k - paintReadingAt.load() > mostBlocksAhead && ! stop.load())
                    std::this_thread::yield();

                HandBackBlock b;
                b.peak = uniqueBlockPeak (k, random);
                b.before = tickets.fetch_add (1);
                handBack.takeBlock (b.peak);
                b.after = tickets.fetch_add (1);
                b.holdAfter = hold.load (std::memory_order_relaxed);
                blocks.push_back (b);
                blocksDone.store (k + 1);
                yieldAtRandom (random);
            }
            blocksDone.store (renderEnded);   // no paint waits for more
        });

        // The paints start once the render thread runs: on a loaded machine a
        // thread may start only after a whole loop of paints that wait for no
        // block, and leave them nothing to race.
        while (blocksDone.load() < 2)
            std::this_thread::yield();

        std::mt19937 random (17);
        std::uniform_int_distribution<int> span (0, c.mostBlocksPerPaint);
        for (int j = 0; j < paints; ++j)
        {
            const int blocksAtReading = blocksDone.load();
            paintReadingAt.store (blocksAtReading);
            HandBackPaint p;
            p.shown = hold.load (std::memory_order_relaxed);
            const int wait = span (random);
            for (int now = blocksDone.load(); now != renderEnded && now - blocksAtReading < wait; now = blocksDone.load())
                std::this_thread::yield();
            p.before = tickets.fetch_add (1);
            handBack.handBack (p.shown, true);
            p.after = tickets.fetch_add (1);
            painted.push_back (p);
            yieldAtRandom (random);
        }
        stop = true;
        render.join();
        ASSERT_GT (blocks.size(), 1u);

        int faults = 0;
        const auto fault = [&faults] (const std::string& what)
        {
            if (++faults <= 5)
                ADD_FAILURE() << what;
        };

        for (size_t k = 1; k < blocks.size(); ++k)
        {
            const auto& previous = blocks[k - 1];
            const auto& b = blocks[k];
            const bool afresh = b.holdAfter == b.peak;
            if (! afresh && b.holdAfter != std::max (previous.holdAfter, b.peak))
                fault ("block " + std::to_string (k) + " neither keeps the maximum nor starts afresh");

            // A dropped hold: a hand-back that may have come after the block
            // before and before this one showed at least as much.
            if (afresh && previous.holdAfter > b.peak)
            {
                auto p = std::partition_point (painted.begin(), painted.end(),
                                               [&] (const HandBackPaint& q) { return q.after < previous.before; });
                bool shown = false;
                for (; p != painted.end() && p->before < b.after && ! shown; ++p)
                    shown = p->shown >= previous.holdAfter;
                if (! shown)
                    fault ("block " + std::to_string (k) + " dropped a hold of " + std::to_string (previous.holdAfter)
                           + " that no hand-back had shown");
            }
        }

        for (size_t j = 0; j < painted.size(); ++j)
        {
            const auto& p = painted[j];
            const auto next = std::partition_point (blocks.begin(), blocks.end(),
                                                    [&] (const HandBackBlock& b) { return b.before < p.after; });
            if (next != blocks.end() && next->holdAfter == p.shown)
                fault ("the hold " + std::to_string (p.shown) + " handed back by paint " + std::to_string (j)
                       + " outlived block " + std::to_string (next - blocks.begin()));
        }
        EXPECT_EQ (faults, 0) << blocks.size() << " blocks, " << painted.size() << " paints";
    }
}
