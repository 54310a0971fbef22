/*
 * Runs a list of independent tasks to completion, either on a set of sleeping threads or on the
 * calling thread, and carries task exceptions back to the caller. A fan-out publishes the task
 * list under stateLock and wakes helpers. The caller and the woken workers then claim indices from
 * nextTask, and the caller waits on allFinished until unfinishedTasks reaches zero. It then clears
 * the list and rethrows the first error in list order. The process-wide pool is held through a
 * weak reference, so it lives only while some holder keeps it.
 */
#include "editor/analysis/WorkerPool.h"

#include "editor/frame/PlatformSeam.h"

#include <algorithm>

namespace draxlin
{
namespace
{
// Every task runs even when an earlier one throws, as on threads; the first
// exception in list order comes back afterwards.
void runAllInline (const std::function<void()>* tasks, std::size_t count)
{
    std::exception_ptr firstError;
    for (std::size_t i = 0; i < count; ++i)
    {
        try
        {
            tasks[i]();
        }
        catch (...)
        {
            // Only the earliest failing task's exception is kept; later ones are dropped.
            if (! firstError)
                firstError = std::current_exception();
        }
    }

    if (firstError)
        std::rethrow_exception (firstError);
}
} // namespace

//==============================================================================
WorkerPool::WorkerPool (int threadCount, const WorkerThreadLauncher& launcher, double inlineBelow)
    : inlineBelowMicroseconds (inlineBelow)
{
    // A negative count reserves nothing, and the loop below starts no thread.
    threads.reserve (static_cast<std::size_t> (std::max (0, threadCount)));
    for (int i = 0; i < threadCount; ++i)
    {
        std::thread thread;
        // A launcher returning false leaves the thread unstored, so threads.size() counts only
        // started workers.
        if (launcher (thread, [this] { workerLoop(); }))
            threads.push_back (std::move (thread));
    }
}

WorkerPool::~WorkerPool()
{
    {
        const std::lock_guard<std::mutex> guard (stateLock);
        // Set under the lock so that a worker between its predicate check and its wait cannot miss
        // the notification.
        stopping = true;
    }
    workAvailable.notify_all();

    for (auto& thread : threads)
        if (thread.joinable())
            thread.join();
}

void WorkerPool::run (const std::function<void()>* tasks, std::size_t count, double expectedWorkMicroseconds)
{
    if (count == 0)
        return;

    // Uses try_to_lock instead of waiting: a second caller, or a task fanning out again from
    // inside a fan-out, finds the mutex held and runs inline.
    std::unique_lock<std::mutex> fanOut (fanOutInProgress, std::try_to_lock);
    // With unknownWorkMicroseconds this is infinity and never falls below the threshold. By
    // contrast, 150 us over 2 tasks gives 75, below the default 100, so that fan-out runs inline.
    const auto workPerTask = expectedWorkMicroseconds / static_cast<double> (count);
    if (! fanOut.owns_lock() || threads.empty() || count == 1 || workPerTask < inlineBelowMicroseconds)
    {
        runAllInline (tasks, count);
        return;
    }

    {
        const std::lock_guard<std::mutex> guard (stateLock);
        // Published before any notify, so a woken worker sees a complete list; errors gets one
        // empty slot per task.
        currentTasks = tasks;
        taskCount = count;
        nextTask = 0;
        unfinishedTasks = count;
        errors.assign (count, nullptr);
    }

    // Wake only as many workers as there are tasks besides the one the caller
    // starts with.
    const auto helpers = std::min (count - 1, threads.size());
    // Example: 3 tasks and 4 threads wake 2 workers one at a time, while 5 tasks and 4 threads
    // wake all of them.
    if (helpers == threads.size())
        workAvailable.notify_all();
    else
        for (std::size_t i = 0; i < helpers; ++i)
            workAvailable.notify_one();

    // The caller claims tasks like a worker. When nextTask reaches taskCount every task has been
    // claimed, though some may still be running on workers.
    for (;;)
    {
        std::size_t index = 0;
        {
            const std::lock_guard<std::mutex> guard (stateLock);
            if (nextTask >= taskCount)
                break;
            index = nextTask++;
        }
        runTask (index);
        finishTask();
    }

    std::exception_ptr firstError;
    {
        std::unique_lock<std::mutex> guard (stateLock);
        // The task list and the error slots must stay valid until this wait returns, because
        // workers may still be running claimed tasks.
        allFinished.wait (guard, [this] { return unfinishedTasks == 0; });

        // A worker that wakes from now on finds nothing to claim.
        currentTasks = nullptr;
        taskCount = nextTask = 0;

        // The lowest index holding an exception is the first in list order, matching runAllInline.
        const auto failed = std::find_if (errors.begin(), errors.end(), [] (const auto& error) { return error != nullptr; });
        if (failed != errors.end())
            firstError = *failed;
        errors.clear();
    }

    if (firstError)
        std::rethrow_exception (firstError);
}

void WorkerPool::workerLoop()
{
    std::unique_lock<std::mutex> guard (stateLock);
    for (;;)
    {
        // The predicate covers spurious wakes and workers woken for a fan-out whose tasks were
        // already claimed by the caller.
        workAvailable.wait (guard, [this] { return stopping || nextTask < taskCount; });
        if (stopping)
            return;

        const auto index = nextTask++;
        guard.unlock();
        runTask (index);
        guard.lock();

        // Each worker decrements under the lock it has just reacquired; the one that reaches zero
        // wakes the waiting caller.
        if (--unfinishedTasks == 0)
            allFinished.notify_one();
    }
}

// An exception must not escape a pool thread (that would terminate the
// process); it is carried back to the caller instead. Each task writes only its
// own slot, and the slot is read after the lock that ends the fan-out.
void WorkerPool::runTask (std::size_t index) noexcept
{
    try
    {
        currentTasks[index]();
    }
    catch (...)
    {
        errors[index] = std::current_exception();
    }
}

void WorkerPool::finishTask()
{
    const std::lock_guard<std::mutex> guard (stateLock);
    if (--unfinishedTasks == 0)
        allFinished.notify_one();
}

//==============================================================================
void InlineTaskRunner::run (const std::function<void()>* tasks, std::size_t count, double)
{
    runAllInline (tasks, count);
}

void ShortLivedThreadRunner::run (const std::function<void()>* tasks, std::size_t count, double)
{
    runOnShortLivedThreads (tasks, count, launcher);
}

//==============================================================================
int workerPoolThreadCount (unsigned int reportedHardwareThreads) noexcept
{
    // Example: 8 reported threads give 7 workers; 0 gives the fallback 4, so 3 workers; 1 gives 0
    // workers, and that pool runs everything inline.
    const auto hardware = reportedHardwareThreads > 0 ? static_cast<int> (std::min (reportedHardwareThreads, 1024u))
                                                      : fallbackHardwareThreads;
    return hardware - 1;
}

std::shared_ptr<TaskRunner> sharedWorkerPool()
{
    static std::mutex creation;
    // A weak reference: the pool is destroyed, and its threads joined, when the last shared_ptr is
    // released, and the next call creates a new one.
    static std::weak_ptr<TaskRunner> current;

    const std::lock_guard<std::mutex> guard (creation);
    if (auto pool = current.lock())
        return pool;

    auto pool = std::make_shared<WorkerPool> (workerPoolThreadCount (platform().hardwareThreadCount()));
    current = pool;
    return pool;
}

void runOnWorkerPool (const std::function<void()>* tasks, std::size_t count, TaskRunner& runner,
                      double expectedWorkMicroseconds)
{
    runner.run (tasks, count, expectedWorkMicroseconds);
}

void runOnWorkerPool (const std::function<void()>* tasks, std::size_t count, const std::shared_ptr<TaskRunner>& runner,
                      double expectedWorkMicroseconds)
{
    // Without a runner the tasks still run, inline on the calling thread.
    if (runner != nullptr)
        runner->run (tasks, count, expectedWorkMicroseconds);
    else
        runAllInline (tasks, count);
}

void runOnWorkerPool (std::initializer_list<std::function<void()>> tasks, TaskRunner& runner,
                      double expectedWorkMicroseconds)
{
    runner.run (tasks.begin(), tasks.size(), expectedWorkMicroseconds);
}
} // namespace draxlin
