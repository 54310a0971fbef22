#pragma once

#include <functional>

namespace draxlin
{
// Turns SIGTERM (what session managers, service supervisors and `kill` send)
// into a call on the message thread, so the Standalone can save its settings
// and quit as it does when its window is closed. A signal handler may do
// almost nothing safely, so it only writes one byte into a pipe whose read end
// the message loop watches. One watcher at a time; the previous disposition
// of SIGTERM comes back when it is destroyed.
class TerminationSignal
{
public:
    explicit TerminationSignal (std::function<void()> onTerminate);
    ~TerminationSignal();

    TerminationSignal (const TerminationSignal&) = delete;
    TerminationSignal& operator= (const TerminationSignal&) = delete;

    // False when the pipe or the handler could not be set up; SIGTERM then
    // keeps its previous disposition.
    bool isWatching() const noexcept { return watching; }

private:
    void drainPipe();

    std::function<void()> onTerminate;
    int readFd = -1;
    int writeFd = -1;
    bool watching = false;
};
} // namespace draxlin
