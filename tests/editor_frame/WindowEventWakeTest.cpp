// Only this file of the suite sees the X headers; their macros (None, Bool)
// would break the test framework's own headers, which therefore come first.
#include <gtest/gtest.h>

#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "editor/frame/WindowEventWake.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

extern char** environ;

namespace
{
// An X server of the test's own (Xvfb), on a display it picks itself.
class VirtualDisplay
{
public:
    VirtualDisplay()
    {
        int fds[2];
        if (pipe (fds) != 0)
            return;
        const auto fdText = std::to_string (fds[1]);
        const char* argv[] = { "Xvfb", "-displayfd", fdText.c_str(), "-screen", "0", "64x64x24", "-nolisten", "tcp", nullptr };

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init (&actions);
        posix_spawn_file_actions_addclose (&actions, fds[0]);
        posix_spawn_file_actions_addopen (&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const bool started = posix_spawnp (&pid, "Xvfb", &actions, nullptr, const_cast<char**> (argv), environ) == 0;
        posix_spawn_file_actions_destroy (&actions);
        close (fds[1]);

        // The server writes its display number and a newline once it accepts clients.
        std::string number;
        char c = 0;
        while (started && read (fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close (fds[0]);

        if (! started)
            pid = 0;
        else if (! number.empty())
            name = ":" + number;
    }

    ~VirtualDisplay()
    {
        if (pid > 0)
        {
            kill (pid, SIGTERM);
            waitpid (pid, nullptr, 0);
        }
    }

    const std::string& displayName() const { return name; }

private:
    pid_t pid = 0;
    std::string name;
};

bool becomesReadable (int fd, int timeoutMs)
{
    pollfd p { fd, POLLIN, 0 };
    return poll (&p, 1, timeoutMs) == 1 && (p.revents & POLLIN) != 0;
}

// Two clients of one server: the window's owner, whose connection the message
// loop watches as it watches the library's own, and another that sends the
// owner's window an event.
class QueuedWindowEvents : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (server.displayName().empty())
            GTEST_SKIP() << "no X server (Xvfb) could be started here";

        x = juce::X11Symbols::getInstance();
        ASSERT_TRUE (x->loadAllSymbols());
        owner = x->xOpenDisplay (server.displayName().c_str());
        sender = x->xOpenDisplay (server.displayName().c_str());
        ASSERT_NE (owner, nullptr);
        ASSERT_NE (sender, nullptr);

        root = x->xRootWindow (owner, x->xDefaultScreen (owner));
        window = x->xCreateWindow (owner, root, 0, 0, 10, 10, 0, CopyFromParent, InputOutput,
                                   nullptr, 0, nullptr);
        x->xSync (owner, False);

        // Like the library's own handler: everything Xlib has, or can read now.
        juce::LinuxEventLoop::registerFdCallback (ownerConnection(), [this] (int)
        {
            while (x->xPending (owner) > 0)
            {
                XEvent event;
                x->xNextEvent (owner, &event);
                ++handled;
            }
        });
        watching = true;
    }

    void TearDown() override
    {
        if (watching)
            juce::LinuxEventLoop::unregisterFdCallback (ownerConnection());
        if (owner != nullptr)
            x->xCloseDisplay (owner);
        if (sender != nullptr)
            x->xCloseDisplay (sender);
    }

    // An event from the other client, already on its way to the owner once this returns.
    void sendOwnerAnEvent()
    {
        XEvent event {};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XA_INTEGER;
        event.xclient.format = 32;
        x->xSendEvent (sender, window, False, NoEventMask, &event);
        x->xSync (sender, False);
    }

    // A round trip, as the pointer read is: Xlib queues what arrives before the reply.
    void readThePointer()
    {
        ::Window rootReturn, child;
        int rootX, rootY, winX, winY;
        unsigned int mask;
        x->xQueryPointer (owner, root, &rootReturn, &child, &rootX, &rootY, &winX, &winY, &mask);
    }

    int ownerConnection() { return x->xConnectionNumber (owner); }

    // Runs the message loop until the handler has run or the time is up.
    void runMessageLoop (int milliseconds)
    {
        const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (milliseconds);
        while (handled == 0 && juce::Time::getMillisecondCounter() < end)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    }

    VirtualDisplay server;
    juce::X11Symbols* x = nullptr;
    ::Display* owner = nullptr;
    ::Display* sender = nullptr;
    ::Window root = 0;
    ::Window window = 0;
    bool watching = false;
    int handled = 0;
};
} // namespace

TEST_F (QueuedWindowEvents, AnEventARoundTripQueuedReachesTheLoopsHandler)
{
    sendOwnerAnEvent();
    readThePointer();

    // The stall: the event is in Xlib's queue and the connection has nothing to read.
    ASSERT_GT (x->xEventsQueued (owner, QueuedAlready), 0);
    ASSERT_FALSE (becomesReadable (ownerConnection(), 0));

    draxlin::WindowEventWake wake;
    EXPECT_TRUE (wake.handOverQueuedEvents (owner));
    runMessageLoop (5000);
    EXPECT_EQ (handled, 1);
}

TEST_F (QueuedWindowEvents, NothingIsHandedOverWhileTheQueueIsEmpty)
{
    readThePointer();
    ASSERT_EQ (x->xEventsQueued (owner, QueuedAlready), 0);

    draxlin::WindowEventWake wake;
    EXPECT_FALSE (wake.handOverQueuedEvents (owner));
    runMessageLoop (200);
    EXPECT_EQ (handled, 0);
}
