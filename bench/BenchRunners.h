#pragma once

#include "editor/analysis/WorkerPool.h"

#include <cstdint>
#include <memory>
#include <thread>

namespace draxlin::bench
{
// A benchmark's runner argument: 0 all inline, 1 a persistent pool (as the
// editor's), 2 a short-lived thread per range (as frames used to start).
inline std::unique_ptr<TaskRunner> makeRunner (std::int64_t kind)
{
    if (kind == 1)
        return std::make_unique<WorkerPool> (workerPoolThreadCount (std::thread::hardware_concurrency()),
                                             launchWorkerThread, 0.0);
    if (kind == 2)
        return std::make_unique<ShortLivedThreadRunner>();
    return std::make_unique<InlineTaskRunner>();
}
} // namespace draxlin::bench
