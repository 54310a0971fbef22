/*
 * Tests WorkerPool, a set of long-lived threads that run fan-outs of tasks together with the
 * calling thread. The threads are started once through a launcher at construction, sleep between
 * fan-outs and are joined by the destructor. run hands the tasks out, or keeps them on the caller
 * when there are no threads or the expected work is below the pool's threshold. It rethrows a
 * task's exception only after all tasks are done. sharedWorkerPool returns one pool, sized from
 * the platform's thread count, for as long as anyone holds it.
 */
#include "editor/analysis/WorkerPool.h"
#include "tests/support/FakePlatform.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <vector>

using namespace draxlin;

namespace
{
// A launcher that counts the threads it starts and the ones that have ended.
struct CountingLauncher
{
    std::atomic<int> started { 0 };
    std::atomic<int> ended { 0 };

    WorkerThreadLauncher launcher()
    {
        // Wraps each thread's body so that ended counts only the threads whose body has returned.
        return [this] (std::thread& thread, std::function<void()> body) {
            ++started;
            return launchWorkerThread (thread, [this, body = std::move (body)] {
                body();
                ++ended;
            });
        };
    }
};

// Tasks that each wait until `count` of them are running at once, so the
// fan-out completes only if that many threads (the caller's included) run it.
struct Rendezvous
{
    explicit Rendezvous (int countToMeet) : count (countToMeet) {}

    // Each arrival wakes the others and then waits for the full count. After 10 seconds it gives
    // up and sets timedOut, so a fan-out with too few threads fails the test instead of hanging
    // it.
    void arriveAndWait()
    {
        std::unique_lock<std::mutex> guard (lock);
        ++arrived;
        met.notify_all();
        if (! met.wait_for (guard, std::chrono::seconds (10), [this] { return arrived >= count; }))
            timedOut = true;
    }

    const int count;
    std::mutex lock;
    std::condition_variable met;
    int arrived = 0;
    bool timedOut = false;
};
// A deterministic result per task index, used to check that inline and threaded runs agree.
long sumOfResidues (std::size_t task)
{
    long sum = 0;
    for (long k = 0; k < 1000; ++k)
        sum += (k * static_cast<long> (task + 1)) % 7;
    return sum;
}
} // namespace

TEST (WorkerPool, StartsItsThreadsOnceAndRunsTasksOnThemTogether)
{
    CountingLauncher counting;
    // With the third argument at 0.0, the tasks below are expected to be handed out to the pool's
    // threads.
    WorkerPool pool (3, counting.launcher(), 0.0);
    EXPECT_EQ (pool.threadCount(), 3);
    EXPECT_EQ (counting.started.load(), 3);

    // Four tasks that only finish together: the three threads and the caller.
    Rendezvous rendezvous (4);
    std::mutex idsLock;
    std::set<std::thread::id> ranOn;
    // Four tasks that each wait until all four have arrived: the three pool threads and the caller
    // must run them at the same time.
    std::vector<std::function<void()>> tasks (4, [&] {
        rendezvous.arriveAndWait();
        const std::lock_guard<std::mutex> guard (idsLock);
        ranOn.insert (std::this_thread::get_id());
    });
    pool.run (tasks.data(), tasks.size());

    EXPECT_FALSE (rendezvous.timedOut);
    EXPECT_EQ (ranOn.size(), 4u);
    EXPECT_EQ (ranOn.count (std::this_thread::get_id()), 1u) << "the caller works too";
}

TEST (WorkerPool, ReusesItsThreadsForEveryFanOutAndJoinsThemWhenDestroyed)
{
    CountingLauncher counting;
    std::set<std::thread::id> ranOn;
    {
        WorkerPool pool (2, counting.launcher(), 0.0);
        std::mutex idsLock;
        std::vector<int> results (6, 0);
        // Fifty fan-outs of six tasks over two threads. The results are checked after each run, so
        // run must not return before every task has written.
        for (int fanOut = 0; fanOut < 50; ++fanOut)
        {
            std::vector<std::function<void()>> tasks;
            for (std::size_t i = 0; i < results.size(); ++i)
                tasks.emplace_back ([&, i, fanOut] {
                    results[i] = fanOut * 10 + static_cast<int> (i);
                    const std::lock_guard<std::mutex> guard (idsLock);
                    ranOn.insert (std::this_thread::get_id());
                });
            pool.run (tasks.data(), tasks.size());
            ASSERT_EQ (results, (std::vector<int> { fanOut * 10, fanOut * 10 + 1, fanOut * 10 + 2,
                                                    fanOut * 10 + 3, fanOut * 10 + 4, fanOut * 10 + 5 }));
        }
        EXPECT_EQ (counting.started.load(), 2) << "no thread is started per fan-out";
        EXPECT_EQ (counting.ended.load(), 0) << "threads sleep between fan-outs";
    }
    EXPECT_EQ (counting.ended.load(), 2) << "joined by the destructor";
    // At most three distinct threads: the two pool threads and the caller.
    EXPECT_LE (ranOn.size(), 3u); // two pool threads and the caller, nothing else
}

TEST (WorkerPool, RunsInlineWithoutThreadsOrForSmallWorkWithTheSameResults)
{
    const auto caller = std::this_thread::get_id();
    const auto refuse = [] (std::thread&, std::function<void()>) { return false; };

    struct Case
    {
        const char* name;
        int threads;
        bool refused;
        double expectedWorkMicroseconds;
        bool inlineExpected;
    };
    // With a threshold of 40, four tasks expected to take 156 microseconds in total stay on the
    // caller, while 160 are handed out. Refused launches leave a pool with no threads.
    const Case cases[] = {
        { "every thread refused", 4, true, unknownWorkMicroseconds, true },
        { "no threads", 0, false, unknownWorkMicroseconds, true },
        { "work below the threshold", 4, false, 4 * 39.0, true },
        { "work at the threshold", 4, false, 4 * 40.0, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        WorkerPool pool (c.threads, c.refused ? WorkerThreadLauncher (refuse) : WorkerThreadLauncher (launchWorkerThread), 40.0);
        EXPECT_EQ (pool.threadCount(), c.refused ? 0 : c.threads);

        // Blocking tasks: handed out, they must run together; inline, in order.
        Rendezvous rendezvous (c.inlineExpected ? 1 : 4);
        std::vector<long> results (4, 0);
        std::vector<std::thread::id> ranOn (4);
        std::vector<std::function<void()>> tasks;
        for (std::size_t i = 0; i < 4; ++i)
            tasks.emplace_back ([&, i] {
                if (! c.inlineExpected)
                    rendezvous.arriveAndWait();
                results[i] = sumOfResidues (i);
                ranOn[i] = std::this_thread::get_id();
            });
        pool.run (tasks.data(), tasks.size(), c.expectedWorkMicroseconds);

        EXPECT_FALSE (rendezvous.timedOut);
        EXPECT_EQ (results, (std::vector<long> { sumOfResidues (0), sumOfResidues (1), sumOfResidues (2), sumOfResidues (3) }));
        if (c.inlineExpected)
        {
            for (const auto id : ranOn)
                EXPECT_EQ (id, caller);
        }
    }
}

TEST (WorkerPool, ATaskThatThrowsIsReportedAfterEveryTaskHasFinished)
{
    WorkerPool pool (3, launchWorkerThread, 0.0);
    for (int round = 0; round < 2; ++round) // and the pool still works afterwards
    {
        std::atomic<int> finished { 0 };
        auto slow = [&finished] {
            std::this_thread::sleep_for (std::chrono::milliseconds (20));
            ++finished;
        };
        // Tasks 1 and 3 throw different types. The runtime_error from task 1 is the one reported,
        // and both slow tasks have finished by then.
        const std::function<void()> tasks[] = { slow, [] { throw std::runtime_error ("first"); }, slow,
                                                [] { throw std::logic_error ("second"); } };
        EXPECT_THROW (pool.run (tasks, 4), std::runtime_error);
        EXPECT_EQ (finished.load(), 2);
    }
}

TEST (WorkerPool, AFanOutFromInsideATaskRunsInlineInsteadOfWaiting)
{
    WorkerPool pool (2, launchWorkerThread, 0.0);
    std::atomic<int> innerRuns { 0 };
    std::vector<std::function<void()>> inner (3, [&innerRuns] { ++innerRuns; });
    // Each outer task starts its own fan-out on the same pool; 3 outer times 3 inner gives 9 inner
    // runs.
    std::vector<std::function<void()>> outer (3, [&] { pool.run (inner.data(), inner.size()); });
    pool.run (outer.data(), outer.size());
    EXPECT_EQ (innerRuns.load(), 9);
}

TEST (WorkerPool, ThreadCountFollowsTheHardware)
{
    struct Case
    {
        unsigned int reported;
        int threads;
    };
    // The pool leaves one hardware thread to the caller: n reported threads give n - 1 workers and
    // 1 gives none. A report of 0 falls back to fallbackHardwareThreads - 1.
    const Case cases[] = { { 0, fallbackHardwareThreads - 1 }, { 1, 0 }, { 2, 1 }, { 8, 7 }, { 64, 63 } };
    for (const auto& c : cases)
        EXPECT_EQ (workerPoolThreadCount (c.reported), c.threads) << c.reported;
}

TEST (WorkerPool, OneSharedPoolLivesWhileAnyoneHoldsIt)
{
    test::FakePlatform platform;
    platform.threadCount = 3;
    // Installs the fake platform for this scope, so the shared pool reads its thread count of 3
    // and gets 2 workers.
    ScopedPlatform scoped (platform);

    auto first = sharedWorkerPool();
    auto second = sharedWorkerPool();
    EXPECT_EQ (first, second);
    ASSERT_NE (dynamic_cast<WorkerPool*> (first.get()), nullptr);
    EXPECT_EQ (dynamic_cast<WorkerPool&> (*first).threadCount(), 2);

    // A weak pointer watches the pool without keeping it alive.
    std::weak_ptr<TaskRunner> watched = first;
    first.reset();
    EXPECT_FALSE (watched.expired());
    second.reset();
    EXPECT_TRUE (watched.expired()) << "the last holder's release joins the threads";

    // Once the last holder has released the pool, a fresh request builds a new one from the new
    // count, 5 - 1 = 4.
    platform.threadCount = 5;
    auto again = sharedWorkerPool();
    EXPECT_EQ (dynamic_cast<WorkerPool&> (*again).threadCount(), 4) << "a new pool after the last one ended";
}
