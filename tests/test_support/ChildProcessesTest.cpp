/*
 * Checks the test program's handling of child processes and its ChildProgram runner. The first
 * test starts two things: a sleeper directly, and a sleeper left orphaned by a shell that has
 * already exited and been reaped. It then expects endChildProcesses to leave neither. The second
 * runs a registered program in a fresh copy and checks its exit code and output.
 */
#include "tests/support/ChildProcesses.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{
pid_t spawnShell (const char* script)
{
    const char* argv[] = { "sh", "-c", script, nullptr };
    pid_t pid = 0;
    return ::posix_spawnp (&pid, "sh", nullptr, nullptr, const_cast<char**> (argv), environ) == 0 ? pid : -1;
}

bool exists (pid_t pid)
{
    // Signal 0 only probes. Any error other than ESRCH, such as EPERM, still means the process is
    // there. A zombie also counts, so a child that was ended but not reaped fails the check.
    return ::kill (pid, 0) == 0 || errno != ESRCH;
}

const draxlin::test::ChildProgram echoArguments ("echo-arguments", [] (const std::vector<std::string>& arguments)
{
    for (const auto& argument : arguments)
        std::printf ("%s;", argument.c_str());
    // The exit code is the argument count: { "one", "two words" } gives 2.
    return static_cast<int> (arguments.size());
});
} // namespace

// What the test program does as it finishes: a child that would run on, and
// one that its own child orphaned, are both ended and reaped.
TEST (ChildProcesses, EndingEndsAndReapsChildrenAndWhatTheyOrphaned)
{
    const pid_t child = spawnShell ("sleep 600");
    ASSERT_GT (child, 0);

    // A shell that leaves a sleeper behind and reports its id.
    int pipeEnds[2];
    ASSERT_EQ (::pipe (pipeEnds), 0);
    const std::string script = "sleep 600 & echo $! >&" + std::to_string (pipeEnds[1]);
    const pid_t parent = spawnShell (script.c_str());
    ASSERT_GT (parent, 0);
    ::close (pipeEnds[1]);
    char text[32] = {};
    ASSERT_GT (::read (pipeEnds[0], text, sizeof (text) - 1), 0);
    ::close (pipeEnds[0]);
    const pid_t orphan = static_cast<pid_t> (std::stol (text));
    // Reaping the shell leaves its background sleeper orphaned.
    ASSERT_EQ (::waitpid (parent, nullptr, 0), parent);

    ASSERT_TRUE (exists (child));
    ASSERT_TRUE (exists (orphan));

    draxlin::test::endChildProcesses();

    EXPECT_FALSE (exists (child)) << "not ended, or not reaped";
    EXPECT_FALSE (exists (orphan)) << "not adopted, ended and reaped";
}

TEST (ChildProcesses, AChildProgramRunsInAFreshCopyAndReportsBack)
{
    const auto run = echoArguments.run ({ "one", "two words" });
    EXPECT_TRUE (run.exitedNormally);
    EXPECT_EQ (run.exitCode, 2);
    EXPECT_EQ (run.output, "one;two words;");
}
