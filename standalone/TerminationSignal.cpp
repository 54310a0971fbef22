#include "standalone/TerminationSignal.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace draxlin
{
namespace
{
// The write end of the active watcher's pipe, or -1. An atomic int is
// lock-free here, so the handler may read it.
std::atomic<int> activeWriteFd { -1 };
struct sigaction previousAction {};

void onSignal (int)
{
    const auto savedErrno = errno;
    const auto fd = activeWriteFd.load();

    // A full pipe already holds a wake-up; the byte may be dropped.
    if (fd >= 0)
    {
        const char byte = 1;
        [[maybe_unused]] const auto written = ::write (fd, &byte, 1);
    }

    errno = savedErrno;
}

bool makeNonBlockingPipe (int& readFd, int& writeFd)
{
    int fds[2];

    if (::pipe2 (fds, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;

    readFd = fds[0];
    writeFd = fds[1];
    return true;
}
} // namespace

TerminationSignal::TerminationSignal (std::function<void()> callback)
    : onTerminate (std::move (callback))
{
    jassert (activeWriteFd.load() < 0);

    if (activeWriteFd.load() >= 0 || ! makeNonBlockingPipe (readFd, writeFd))
        return;

    juce::LinuxEventLoop::registerFdCallback (readFd, [this] (int) { drainPipe(); });
    activeWriteFd = writeFd;

    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset (&action.sa_mask);
    action.sa_flags = SA_RESTART;
    watching = ::sigaction (SIGTERM, &action, &previousAction) == 0;

    if (! watching)
        activeWriteFd = -1;
}

TerminationSignal::~TerminationSignal()
{
    if (watching)
        ::sigaction (SIGTERM, &previousAction, nullptr);

    activeWriteFd = -1;

    if (readFd >= 0)
    {
        juce::LinuxEventLoop::unregisterFdCallback (readFd);
        ::close (readFd);
        ::close (writeFd);
    }
}

void TerminationSignal::drainPipe()
{
    char bytes[16];
    bool signalled = false;

    while (::read (readFd, bytes, sizeof (bytes)) > 0)
        signalled = true;

    // Several signals before the loop woke up still mean one quit.
    if (signalled && onTerminate != nullptr)
        onTerminate();
}
} // namespace draxlin
