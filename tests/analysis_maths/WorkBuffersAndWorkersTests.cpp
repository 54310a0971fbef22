/*
 * Tests the shared spectrum work buffers and runOnShortLivedThreads. The bin buffers are one
 * zero-filled instance returned to every caller. The row buffers are created once, as copies of
 * whatever the bin buffers hold at that moment. runOnShortLivedThreads starts a thread per task
 * through a replaceable launcher and runs a task on the calling thread when its launch fails. It
 * joins every thread and only then rethrows a task's exception.
 */
#include "editor/analysis/ShortLivedWorkers.h"
#include "editor/analysis/SpectrumWorkBuffers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <set>
#include <stdexcept>
#include <vector>

using namespace draxlin;

// gtest_discover_tests runs every test in a process of its own, so each of the
// buffer tests below meets the buffers before any other code has used them.

TEST (SpectrumWorkBuffers, AreCreatedOnceAsZerosAndSharedByEveryCaller)
{
    // Eight threads ask for the buffers at once, and all must get the same address, so creation on
    // first use happens once even under a race.
    std::vector<std::thread> threads;
    std::vector<SpectrumWorkBuffers::BinBuffers*> seen (8, nullptr);
    for (std::size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back ([&seen, i] { seen[i] = &SpectrumWorkBuffers::binBuffers(); });
    for (auto& thread : threads)
        thread.join();

    auto& buffers = SpectrumWorkBuffers::binBuffers();
    for (auto* pointer : seen)
        EXPECT_EQ (pointer, &buffers);

    // Each buffer holds 32768 floats, all zero before anyone writes.
    EXPECT_EQ (buffers.L_absFreqSpectrum.size(), 32768u);
    for (const auto* buffer : { &buffers.R_absFreqSpectrum, &buffers.R_PhaseSpectrum, &buffers.L_absFreqSpectrum, &buffers.L_PhaseSpectrum })
        EXPECT_TRUE (std::all_of (buffer->begin(), buffer->end(), [] (float v) { return v == 0.0f; }));
}

TEST (SpectrumWorkBuffers, RowBuffersStartAsCopiesOfTheBinBuffers)
{
    auto& bins = SpectrumWorkBuffers::binBuffers();
    // Marker values go into slot 3 before the row buffers exist, so that the row buffers' first
    // creation copies them.
    bins.L_absFreqSpectrum[3] = 1.0f;
    bins.R_absFreqSpectrum[3] = 2.0f;
    bins.L_PhaseSpectrum[3] = 3.0f;
    bins.R_PhaseSpectrum[3] = 4.0f;

    auto& rows = SpectrumWorkBuffers::rowBuffers();
    EXPECT_EQ (&rows, &SpectrumWorkBuffers::rowBuffers());
    EXPECT_EQ (rows.interpolated_L_absFreqSpectrum[3], 1.0f);
    EXPECT_EQ (rows.interpolated_R_absFreqSpectrum[3], 2.0f);
    EXPECT_EQ (rows.interpolated_L_PhaseSpectrum[3], 3.0f);
    EXPECT_EQ (rows.interpolated_R_PhaseSpectrum[3], 4.0f);
    EXPECT_EQ (rows.interpolated_L_absFreqSpectrum_Zoom[3], 1.0f);
    EXPECT_EQ (rows.interpolated_R_absFreqSpectrum_Zoom[3], 2.0f);

    // Created once: later changes to the bin buffers do not reach them.
    bins.L_absFreqSpectrum[3] = 9.0f;
    EXPECT_EQ (SpectrumWorkBuffers::rowBuffers().interpolated_L_absFreqSpectrum[3], 1.0f);
}

namespace
{
// Reports every launch as failed, so every task must run inline on the caller.
bool refuseEveryThread (std::thread&, std::function<void()>) { return false; }

std::atomic<int> launchAttempts { 0 };
bool refuseEverySecondThread (std::thread& thread, std::function<void()> task)
{
    // Attempts 0 and 2 launch normally and attempts 1 and 3 are refused, so with one attempt per
    // task in order, tasks 1 and 3 run inline.
    if (launchAttempts++ % 2 == 1)
        return false;
    return launchWorkerThread (thread, std::move (task));
}

// Four independent pieces of work whose results must not depend on where or
// how they ran.
struct Work
{
    // One slot per task for its result and for the id of the thread it ran on.
    std::vector<long> results = std::vector<long> (4, 0);
    std::vector<std::thread::id> ranOn = std::vector<std::thread::id> (4);

    std::vector<std::function<void()>> tasks()
    {
        std::vector<std::function<void()>> list;
        for (std::size_t i = 0; i < results.size(); ++i)
            list.emplace_back ([this, i] {
                long sum = 0;
                for (long k = 0; k < 100000; ++k)
                    sum += (k * static_cast<long> (i + 1)) % 7;
                results[i] = sum;
                ranOn[i] = std::this_thread::get_id();
            });
        return list;
    }
};
} // namespace

TEST (ShortLivedWorkers, RunEveryTaskOnItsOwnThreadAndJoinBeforeReturning)
{
    Work work;
    const auto tasks = work.tasks();
    runOnShortLivedThreads (tasks.data(), tasks.size());

    const std::set<std::thread::id> threads (work.ranOn.begin(), work.ranOn.end());
    // Four distinct ids, none of them the caller's: every task got its own thread and the caller
    // only waited.
    EXPECT_EQ (threads.size(), 4u);
    EXPECT_EQ (threads.count (std::this_thread::get_id()), 0u);
    EXPECT_TRUE (std::all_of (work.results.begin(), work.results.end(), [] (long v) { return v > 0; }));
}

TEST (ShortLivedWorkers, RunATaskInlineWhenItsThreadCannotBeStarted)
{
    Work threaded, inlined, mixed;
    const auto threadedTasks = threaded.tasks();
    runOnShortLivedThreads (threadedTasks.data(), threadedTasks.size());

    const auto inlinedTasks = inlined.tasks();
    runOnShortLivedThreads (inlinedTasks.data(), inlinedTasks.size(), refuseEveryThread);
    for (const auto id : inlined.ranOn)
        EXPECT_EQ (id, std::this_thread::get_id());

    // The counter is global and must start at 0 for the even/odd pattern to land on tasks 0 and 1
    // as checked.
    launchAttempts = 0;
    const auto mixedTasks = mixed.tasks();
    runOnShortLivedThreads (mixedTasks.data(), mixedTasks.size(), refuseEverySecondThread);
    EXPECT_NE (mixed.ranOn[0], std::this_thread::get_id());
    EXPECT_EQ (mixed.ranOn[1], std::this_thread::get_id());

    EXPECT_EQ (inlined.results, threaded.results);
    EXPECT_EQ (mixed.results, threaded.results);
}

TEST (ShortLivedWorkers, ATaskThatThrowsIsReportedAfterEveryThreadHasJoined)
{
    std::atomic<int> finished { 0 };
    auto slow = [&finished] {
        std::this_thread::sleep_for (std::chrono::milliseconds (20));
        ++finished;
    };
    // The throwing task runs alongside two slow ones; finished being 2 when the exception arrives
    // shows that both were joined first.
    EXPECT_THROW (runOnShortLivedThreads ({ [] { throw std::runtime_error ("failed"); }, slow, slow }), std::runtime_error);
    EXPECT_EQ (finished.load(), 2);
}
