/*
 * Runs a registered test body in its own process by re-running this test binary with a flag and
 * the body's name, and collects what that process writes to stdout and how it exited.
 * ChildProgram's constructor registers a body by name. run spawns /proc/self/exe, and
 * runChildProgramIfAsked, called in the new process, finds that body and runs it.
 * adoptOrphanedDescendants makes this process the subreaper for its descendants, and
 * endChildProcesses scans /proc to kill and reap all of them. The code is Linux-only.
 */
#include "tests/support/ChildProcesses.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace draxlin::test
{
namespace
{
// The child's argv[1] must be this flag and argv[2] the program name, which is how
// runChildProgramIfAsked reads them.
constexpr const char* childProgramFlag = "--draxlin-child-program";

std::map<std::string, ChildProgram::Body>& childPrograms()
{
    // A function-local static is built on first use, so a ChildProgram registered from another
    // file's static initializer finds the map already constructed.
    static std::map<std::string, ChildProgram::Body> programs; // filled before main, read-only after
    return programs;
}

// The parent's process id from /proc/<pid>/stat: the field after the command
// name, which is in parentheses and may itself hold spaces and parentheses.
pid_t parentOf (const char* pid)
{
    char path[64];
    std::snprintf (path, sizeof (path), "/proc/%s/stat", pid);
    FILE* stat = std::fopen (path, "r");
    if (stat == nullptr)
        return -1;
    char line[1024] = {};
    const bool read = std::fgets (line, sizeof (line), stat) != nullptr;
    std::fclose (stat);
    // strrchr finds the last ')', so a name like "a) b" cannot cut the line short. For "12 (a) b)
    // S 7 ...", the scan skips the state "S" and reads 7.
    const char* afterName = read ? std::strrchr (line, ')') : nullptr;
    int parent = -1;
    // Returns -1 if the process vanished between readdir and fopen, or if its line cannot be
    // parsed.
    if (afterName == nullptr || std::sscanf (afterName + 1, " %*c %d", &parent) != 1)
        return -1;
    return parent;
}

// Every process whose parent is this one, zombies included.
std::vector<pid_t> children()
{
    std::vector<pid_t> found;
    DIR* proc = ::opendir ("/proc");
    if (proc == nullptr)
        return found;
    const auto self = ::getpid();
    while (const dirent* entry = ::readdir (proc))
    {
        char* end = nullptr;
        const long pid = std::strtol (entry->d_name, &end, 10);
        // Only all-digit entry names are process ids. For a name like "self", strtol leaves end at
        // the start of the name.
        if (end != entry->d_name && *end == '\0' && parentOf (entry->d_name) == self)
            found.push_back (static_cast<pid_t> (pid));
    }
    ::closedir (proc);
    return found;
}

pid_t waitFor (pid_t pid, int& status)
{
    pid_t result;
    do
        result = ::waitpid (pid, &status, 0);
    while (result < 0 && errno == EINTR);
    return result;
}
} // namespace

void adoptOrphanedDescendants()
{
    // A child that ends before its own children hands them to the nearest
    // subreaper: this process, not init, so endChildProcesses() finds them.
    ::prctl (PR_SET_CHILD_SUBREAPER, 1);
}

void endChildProcesses()
{
    // Ending a child can orphan its children, which then become this
    // process's: repeat until none is left.
    for (auto found = children(); ! found.empty(); found = children())
    {
        // All are killed before any wait, so no child keeps running while another is being reaped.
        for (const auto pid : found)
            ::kill (pid, SIGKILL);
        for (const auto pid : found)
        {
            int status = 0;
            waitFor (pid, status);
        }
    }
}

ChildProgram::ChildProgram (const char* programName, Body body)
    : name (programName)
{
    // Registering a name twice keeps the later body.
    childPrograms()[programName] = body;
}

ChildProgram::Run ChildProgram::run (const std::vector<std::string>& arguments) const
{
    Run result;
    int pipeEnds[2];
    // With O_CLOEXEC, the child inherits no pipe end except the one dup2 copies onto its stdout.
    if (::pipe2 (pipeEnds, O_CLOEXEC) != 0)
        return result;

    std::vector<std::string> words { "/proc/self/exe", childProgramFlag, name };
    words.insert (words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& word : words)
        argv.push_back (word.data());
    argv.push_back (nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init (&actions);
    posix_spawn_file_actions_adddup2 (&actions, pipeEnds[1], STDOUT_FILENO);
    pid_t pid = 0;
    const bool started = ::posix_spawn (&pid, "/proc/self/exe", &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy (&actions);
    ::close (pipeEnds[1]);

    char buffer[256];
    for (;;)
    {
        const auto got = ::read (pipeEnds[0], buffer, sizeof (buffer));
        if (got > 0)
            result.output.append (buffer, static_cast<size_t> (got));
        else if (got == 0 || errno != EINTR)
            break;
    }
    ::close (pipeEnds[0]);

    int status = 0;
    // A child ended by a signal leaves exitedNormally false, and so does a failed spawn.
    if (started && waitFor (pid, status) == pid && WIFEXITED (status))
    {
        result.exitedNormally = true;
        result.exitCode = WEXITSTATUS (status);
    }
    return result;
}

std::optional<int> runChildProgramIfAsked (int argc, char** argv)
{
    if (argc < 3 || std::strcmp (argv[1], childProgramFlag) != 0)
        return std::nullopt;
    const auto program = childPrograms().find (argv[2]);
    if (program == childPrograms().end())
    {
        std::fprintf (stderr, "no child program named %s\n", argv[2]);
        return EXIT_FAILURE;
    }
    // The words after the name become the body's arguments, and its result is returned for main to
    // use as the exit code.
    return program->second (std::vector<std::string> (argv + 3, argv + argc));
}
} // namespace draxlin::test
