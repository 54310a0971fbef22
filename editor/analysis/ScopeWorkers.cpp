/*
 * Picks how many scope workers to use and splits a run of items into consecutive ranges for the
 * worker pool.
 */
#include "editor/analysis/ScopeWorkers.h"

#include <algorithm>
#include <vector>

namespace draxlin
{

int scopeWorkerCount (int reportedHardwareThreads) noexcept
{
    return reportedHardwareThreads > 0 ? reportedHardwareThreads : fallbackScopeWorkerCount;
}

void runScopeWorkers (int workerCount, int itemCount,
                      const std::function<void (int first, int end)>& body,
                      TaskRunner& runner, double expectedWorkMicroseconds)
{
    const auto workers = std::max (1, workerCount);
    const auto items = std::max (0, itemCount);
    // With 1024 items and 3 workers, the share is 341 and the remainder 1, giving the ranges [0,
    // 342), [342, 683) and [683, 1024). A non-positive worker count becomes 1, and a negative item
    // count gives only empty ranges.
    const auto share = items / workers;
    const auto remainder = items % workers;

    std::vector<std::function<void()>> ranges;
    ranges.reserve (static_cast<std::size_t> (workers));

    int first = 0;
    for (int i = 0; i < workers; ++i)
    {
        const auto end = first + share + (i < remainder ? 1 : 0);
        ranges.emplace_back ([&body, first, end] { body (first, end); });
        first = end;
    }

    runOnWorkerPool (ranges.data(), ranges.size(), runner, expectedWorkMicroseconds);
}

} // namespace draxlin
