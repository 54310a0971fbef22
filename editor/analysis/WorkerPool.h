#pragma once

#include "editor/analysis/ShortLivedWorkers.h"

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace draxlin
{
// The expected cost of a fan-out's tasks when run one after another on one
// thread. A runner may run work this small on the calling thread, where it costs
// less than waking other threads for it. Unknown work is always handed out.
constexpr double unknownWorkMicroseconds = std::numeric_limits<double>::infinity();

// Runs a list of independent tasks to completion before returning. Whatever
// runs them (pool threads, short-lived threads, the calling thread), every task
// runs exactly once; each must write only its own results, so the outcome never
// depends on where or in which order they ran. If tasks throw, the first one's
// exception (in list order) is rethrown once every task has finished.
class TaskRunner
{
public:
    virtual ~TaskRunner() = default;

    virtual void run (const std::function<void()>* tasks, std::size_t count,
                      double expectedWorkMicroseconds = unknownWorkMicroseconds) = 0;
};

// One set of threads, started once and kept sleeping on a condition variable
// between fan-outs (no spinning: on a busy machine that only steals time from
// others). The calling thread takes part: it claims tasks from the same list as
// the workers, so a worker that the scheduler wakes late finds its share already
// done instead of holding the caller up; a fan-out under load therefore costs at
// most about what running it inline costs. Threads are joined by the destructor.
//
// A launcher that refuses a thread leaves the pool one thread smaller; a pool
// with no thread runs everything on the calling thread. Fan-outs are meant for
// one thread at a time (the message thread): a second one arriving while a
// fan-out is in progress, or a task fanning out again, runs inline instead of
// waiting.
class WorkerPool final : public TaskRunner
{
public:
    // A fan-out whose tasks carry less than this many microseconds each (its
    // expected work divided by its task count) runs inline. Chosen from
    // BM_WorkerPoolFanOut and BM_LiveAnalysisFrame on the development machine
    // (8 shared cores, load 14-21): a worker woken for a task, or preempted
    // after claiming it, kept the caller waiting so often that two tasks of
    // 40 us took 91-119 us on the pool against 87-97 us inline, and two of
    // 80 us 168-216 us against 190-198 us; frames whose FFT step went to the
    // pool were 25-175 us slower than all-inline. Only tasks of clearly more
    // than 80 us gain from another thread there, so today's analysis steps
    // (FFT 42 us per channel, mapping and trigger search less) stay inline and
    // the pool takes larger work only.
    static constexpr double defaultInlineBelowMicroseconds = 100.0;

    explicit WorkerPool (int threadCount,
                         const WorkerThreadLauncher& launcher = launchWorkerThread,
                         double inlineBelowMicroseconds = defaultInlineBelowMicroseconds);
    ~WorkerPool() override;

    WorkerPool (const WorkerPool&) = delete;
    WorkerPool& operator= (const WorkerPool&) = delete;

    // Threads actually started (the launcher may have refused some).
    int threadCount() const noexcept { return static_cast<int> (threads.size()); }

    void run (const std::function<void()>* tasks, std::size_t count,
              double expectedWorkMicroseconds = unknownWorkMicroseconds) override;

private:
    void workerLoop();
    void runTask (std::size_t index) noexcept;
    void finishTask();

    const double inlineBelowMicroseconds;
    std::mutex fanOutInProgress;      // one fan-out at a time

    // The current fan-out, guarded by stateLock.
    std::mutex stateLock;
    std::condition_variable workAvailable;
    std::condition_variable allFinished;
    const std::function<void()>* currentTasks = nullptr;
    std::size_t taskCount = 0;
    std::size_t nextTask = 0;
    std::size_t unfinishedTasks = 0;
    std::vector<std::exception_ptr> errors;  // one per task; keeps its capacity between fan-outs
    bool stopping = false;

    std::vector<std::thread> threads;
};

// Runs every task on the calling thread, in order; what a pool does when it
// could start no thread.
class InlineTaskRunner final : public TaskRunner
{
public:
    void run (const std::function<void()>* tasks, std::size_t count,
              double expectedWorkMicroseconds = unknownWorkMicroseconds) override;
};

// Every task on a short-lived thread of its own, started and joined within the
// call (runOnShortLivedThreads). Kept to compare against the pool in the
// benchmarks; the plug-in itself never starts a thread per frame.
class ShortLivedThreadRunner final : public TaskRunner
{
public:
    explicit ShortLivedThreadRunner (WorkerThreadLauncher launcherToUse = launchWorkerThread)
        : launcher (std::move (launcherToUse)) {}

    void run (const std::function<void()>* tasks, std::size_t count,
              double expectedWorkMicroseconds = unknownWorkMicroseconds) override;

private:
    WorkerThreadLauncher launcher;
};

// The threads a pool starts when the platform reports this many hardware
// threads (0: unknown): one fewer than there are hardware threads, because the
// calling thread works too.
constexpr int fallbackHardwareThreads = 4;
int workerPoolThreadCount (unsigned int reportedHardwareThreads) noexcept;

// The process's pool, shared by every open editor: created by the first call
// (with the thread count the platform seam reports) and kept while anyone holds
// it; its threads are joined when the last holder (the last editor) lets go.
// Message thread.
std::shared_ptr<TaskRunner> sharedWorkerPool();

// What the analysis steps and painting call to fan work out.
void runOnWorkerPool (const std::function<void()>* tasks, std::size_t count, TaskRunner& runner,
                      double expectedWorkMicroseconds = unknownWorkMicroseconds);
void runOnWorkerPool (const std::function<void()>* tasks, std::size_t count, const std::shared_ptr<TaskRunner>& runner,
                      double expectedWorkMicroseconds = unknownWorkMicroseconds);
void runOnWorkerPool (std::initializer_list<std::function<void()>> tasks, TaskRunner& runner,
                      double expectedWorkMicroseconds = unknownWorkMicroseconds);
} // namespace draxlin
