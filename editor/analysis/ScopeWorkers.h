#pragma once

#include "editor/analysis/ShortLivedWorkers.h"

namespace draxlin
{

/** Workers to use when the platform reports this many hardware threads (0: unknown). */
constexpr int fallbackScopeWorkerCount = 2;
int scopeWorkerCount (int reportedHardwareThreads) noexcept;

/** Splits the items 0 to itemCount - 1 into workerCount consecutive ranges (the first
    itemCount % workerCount ranges take one item more; a range may be empty) and runs
    body(first, end) for each range on a short-lived thread of its own, joined before
    this returns. A range whose thread the launcher cannot start runs on the calling
    thread. The ranges never overlap, so bodies that write only their own items need
    no lock. */
void runScopeWorkers (int workerCount, int itemCount,
                      const std::function<void (int first, int end)>& body,
                      const WorkerThreadLauncher& launcher = launchWorkerThread);

} // namespace draxlin
