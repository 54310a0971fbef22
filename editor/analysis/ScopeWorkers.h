#pragma once

#include <functional>
#include <thread>

// Short-lived worker threads for the oscilloscope's trigger search: started and
// joined inside one call on the message thread, never outliving it.

namespace draxlin
{

/** Workers to use when the platform reports this many hardware threads (0: unknown). */
constexpr int fallbackScopeWorkerCount = 2;
int scopeWorkerCount (int reportedHardwareThreads) noexcept;

/** Starts a thread running the task; throws std::system_error when it cannot, as the
    std::thread constructor does. Tests replace it to make thread starts fail. */
using ScopeThreadStarter = std::function<std::thread (std::function<void()> task)>;

/** Splits the items 0 to itemCount - 1 into workerCount consecutive ranges (the first
    itemCount % workerCount ranges take one item more; a range may be empty), runs
    body(first, end) for each range on a thread of its own and joins every thread before
    it returns. A range whose thread cannot be started runs on the calling thread. The
    ranges never overlap, so bodies that write only their own items need no lock. */
void runScopeWorkers (int workerCount, int itemCount,
                      const std::function<void (int first, int end)>& body,
                      const ScopeThreadStarter& startThread = {});

} // namespace draxlin
