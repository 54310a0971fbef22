#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <thread>

namespace draxlin
{
// Starts a thread running task into `thread`; returns false when the platform
// refuses a new thread. Tests pass their own to simulate refusal.
using WorkerThreadLauncher = std::function<bool (std::thread& thread, std::function<void()> task)>;

bool launchWorkerThread (std::thread& thread, std::function<void()> task);

// Runs every task on a short-lived thread of its own, started in order and
// joined in order before returning. A task whose thread cannot be started runs
// right there on the calling thread instead, so a frame always completes and
// the host is never terminated. Tasks must not depend on each other's order.
// If a task throws, the first exception is rethrown once every thread is joined.
void runOnShortLivedThreads (const std::function<void()>* tasks,
                             std::size_t count,
                             const WorkerThreadLauncher& launcher = launchWorkerThread);

void runOnShortLivedThreads (std::initializer_list<std::function<void()>> tasks,
                             const WorkerThreadLauncher& launcher = launchWorkerThread);
} // namespace draxlin
