#include "editor/analysis/ScopeWorkers.h"

#include <algorithm>
#include <system_error>
#include <vector>

namespace draxlin
{

int scopeWorkerCount (int reportedHardwareThreads) noexcept
{
    return reportedHardwareThreads > 0 ? reportedHardwareThreads : fallbackScopeWorkerCount;
}

void runScopeWorkers (int workerCount, int itemCount,
                      const std::function<void (int first, int end)>& body,
                      const ScopeThreadStarter& startThread)
{
    const auto workers = std::max (1, workerCount);
    const auto items = std::max (0, itemCount);
    const auto share = items / workers;
    const auto remainder = items % workers;

    std::vector<std::thread> threads;
    threads.reserve (static_cast<std::size_t> (workers)); // no reallocation once threads run

    int first = 0;
    for (int i = 0; i < workers; ++i)
    {
        const auto end = first + share + (i < remainder ? 1 : 0);
        auto task = [&body, first, end] { body (first, end); };

        std::thread thread;
        try
        {
            thread = startThread ? startThread (task) : std::thread (task);
        }
        catch (const std::system_error&)
        {
            // The system is out of threads: do this range here rather than lose it.
        }

        if (thread.joinable())
            threads.push_back (std::move (thread));
        else
            task();

        first = end;
    }

    for (auto& thread : threads)
        thread.join();
}

} // namespace draxlin
