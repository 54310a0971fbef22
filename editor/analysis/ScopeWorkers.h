#pragma once

#include "editor/analysis/WorkerPool.h"

namespace draxlin
{

/** Workers to use when the platform reports this many hardware threads (0: unknown). */
constexpr int fallbackScopeWorkerCount = 2;
int scopeWorkerCount (int reportedHardwareThreads) noexcept;

/** Splits the items 0 to itemCount - 1 into workerCount consecutive ranges (the first
    itemCount % workerCount ranges take one item more; a range may be empty) and hands
    body(first, end) for each range to the runner, all finished before this returns. The
    ranges never overlap, so bodies that write only their own items need no lock.
    expectedWorkMicroseconds (all ranges together) lets the pool keep small work inline. */
void runScopeWorkers (int workerCount, int itemCount,
                      const std::function<void (int first, int end)>& body,
                      TaskRunner& runner, double expectedWorkMicroseconds = unknownWorkMicroseconds);

} // namespace draxlin
