#include "editor/frame/PlatformSeam.h"
#include "tests/support/AssertionsFail.h"
#include "tests/support/ChildProcesses.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// GoogleTest runs a death test's statement in a fresh copy of the program,
// which it marks with this flag; the copy ends inside the statement.
bool isDeathTestChild (int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strncmp (argv[i], "--gtest_internal_run_death_test", 31) == 0)
            return true;
    return false;
}
} // namespace

int main (int argc, char** argv)
{
    if (const auto exitCode = draxlin::test::runChildProgramIfAsked (argc, argv))
        return *exitCode;

    draxlin::test::adoptOrphanedDescendants();

    // HOME must point at a fresh folder before JUCE first asks for the user's
    // folders, so the presets folder never lands in a real home directory. A
    // death test's copy of the program keeps the HOME of the test that started
    // it, which removes that folder.
    if (! isDeathTestChild (argc, argv))
        draxlin::test::useTemporaryHome();

    draxlin::test::failTestsOnAssertions();
    ::testing::InitGoogleTest (&argc, argv);

    // The tests' file dialogs are fakes; a real one must not look for the
    // desktop's dialog programs in child processes.
    draxlin::useNativeFileDialogs (false);

    int result = 0;
    if (GTEST_FLAG_GET (list_tests))
    {
        // ctest lists the tests before every run; that needs nothing more.
        result = RUN_ALL_TESTS();
    }
    else
    {
        juce::ScopedJuceInitialiser_GUI juce;

        // The desktop asks a child process (gsettings) for the theme when it is
        // first made. Made here, before any test starts a thread, the child is
        // forked from a process with one thread. Forked from a test with worker
        // threads, it could inherit the sanitizers' allocator lock held by one of
        // them and, since it allocates before it runs the program, spin forever.
        juce::Desktop::getInstance();

        result = RUN_ALL_TESTS();
    }

    draxlin::test::leaveNothingBehind();
    return result;
}
