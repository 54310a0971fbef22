#include "tests/support/AssertionsFail.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

int main (int argc, char** argv)
{
    // HOME must point at a fresh folder before JUCE first asks for the user's
    // folders, so the presets folder never lands in a real home directory.
    const auto home = draxlin::test::useTemporaryHome();

    draxlin::test::failTestsOnAssertions();
    ::testing::InitGoogleTest (&argc, argv);

    int result = 0;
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

    // The temporary home goes with the program, and whatever the tests left in it.
    home.deleteRecursively();
    return result;
}
