#pragma once

#include <optional>
#include <string>
#include <vector>

namespace draxlin::test
{
// A test program leaves no process behind. The library starts children of its
// own (gsettings when the desktop is first made) and may give up waiting for
// them; a test may start more. The test program adopts what its children
// orphan, and ends and reaps every child it still has when it finishes.
void adoptOrphanedDescendants();
void endChildProcesses();

// What a test that needs a process of its own (to measure that process's
// memory, say) runs: a function of the test program, registered by name at
// start-up, that a fresh copy of the program runs on request. The copy is
// spawned and runs the program from its start, so nothing runs between the
// fork and the exec but the C library's spawn: a forked copy of this process
// could inherit a lock that another of its threads holds (the sanitizers'
// allocator has no fork handler) and hang at its first allocation.
class ChildProgram
{
public:
    // Returns the program's exit code; what it writes to stdout goes back to the test.
    using Body = int (*) (const std::vector<std::string>& arguments);

    struct Run
    {
        bool exitedNormally = false;
        int exitCode = -1;
        std::string output;
    };

    ChildProgram (const char* name, Body body);

    // Runs the program in a child process and waits for it.
    Run run (const std::vector<std::string>& arguments) const;

private:
    const char* name;
};

// Called first in main: when the process was started as a ChildProgram, runs
// it and gives its exit code.
std::optional<int> runChildProgramIfAsked (int argc, char** argv);
} // namespace draxlin::test
