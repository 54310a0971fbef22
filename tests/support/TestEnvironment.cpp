#include "tests/support/TestEnvironment.h"

#include "tests/support/ChildProcesses.h"

#include <cstdlib>
#include <vector>

namespace draxlin::test
{
namespace
{
std::vector<juce::File>& temporaryHomes()
{
    static std::vector<juce::File> homes; // the tests' own thread
    return homes;
}
} // namespace

juce::File useTemporaryHome()
{
    char pattern[] = "/tmp/draxlin-test-home-XXXXXX";
    const char* made = ::mkdtemp (pattern);
    const juce::File home (made != nullptr ? juce::String (made) : juce::String ("/tmp/draxlin-test-home"));
    home.createDirectory();
    if (made != nullptr) // never the shared fallback, which another program may be using
        temporaryHomes().push_back (home);
    ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    ::unsetenv ("XDG_CONFIG_HOME");
    return home;
}

juce::File currentHome()
{
    const char* home = std::getenv ("HOME");
    return juce::File (home != nullptr ? juce::String (home) : juce::String()); 
}

void leaveNothingBehind()
{
    // Children first: one of them may still be writing into a home.
    endChildProcesses();

    // Links inside (a test links to the root folder) are removed, never followed.
    for (const auto& home : temporaryHomes())
        home.deleteRecursively (false);
    temporaryHomes().clear();
}
} // namespace draxlin::test
