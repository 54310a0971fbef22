#include "editor/analysis/ShortLivedWorkers.h"

#include <exception>
#include <vector>

namespace draxlin
{
bool launchWorkerThread (std::thread& thread, std::function<void()> task)
{
    try
    {
        thread = std::thread (std::move (task));
        return true;
    }
    catch (...) // std::system_error when the platform refuses, std::bad_alloc for the thread's state
    {
        return false;
    }
}

void runOnShortLivedThreads (const std::function<void()>* tasks, std::size_t count, const WorkerThreadLauncher& launcher)
{
    std::vector<std::thread> threads (count);
    std::vector<std::exception_ptr> errors (count);

    for (std::size_t i = 0; i < count; ++i)
    {
        // An exception must not escape a std::thread (that terminates the
        // process); it is carried back to this thread instead.
        auto guarded = [task = &tasks[i], error = &errors[i]] {
            try
            {
                (*task)();
            }
            catch (...)
            {
                *error = std::current_exception();
            }
        };

        if (! launcher (threads[i], guarded))
            guarded();
    }

    for (auto& thread : threads)
        if (thread.joinable())
            thread.join();

    for (const auto& error : errors)
        if (error)
            std::rethrow_exception (error);
}

void runOnShortLivedThreads (std::initializer_list<std::function<void()>> tasks, const WorkerThreadLauncher& launcher)
{
    runOnShortLivedThreads (tasks.begin(), tasks.size(), launcher);
}
} // namespace draxlin
