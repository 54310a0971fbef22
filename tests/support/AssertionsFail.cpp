/*
 * Prints every JUCE log message to stderr and turns failed jasserts into failures: inside a
 * running test they fail that test, and outside one the process exits at once with a failure
 * status. failTestsOnAssertions installs one logger for the whole run. Each
 * ScopedExpectedAssertions pushes a source file name onto a shared list that the logger checks, so
 * assertions from those files are printed but fail nothing.
 */
#include "tests/support/AssertionsFail.h"

#include "tests/support/TestEnvironment.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace draxlin::test
{
namespace
{
// Used as a stack: the constructor pushes and the destructor pops, so scopes must end in the
// reverse order they began.
std::vector<const char*> expectedAssertionSources; // the tests' own thread

// Lives to the very end of the process: the leak detector reports from static
// destructors, after main has returned.
class AssertionLogger final : public juce::Logger
{
    void logMessage (const juce::String& message) override
    {
        std::fprintf (stderr, "%s\n", message.toRawUTF8());
        std::fflush (stderr);
        if (! message.startsWith ("JUCE Assertion failure"))
            return;
        for (const auto* source : expectedAssertionSources)
            if (message.contains (source))
                return;

        // Only a running test can take ADD_FAILURE.
        if (::testing::UnitTest::GetInstance()->current_test_info() != nullptr)
            ADD_FAILURE() << message;
        else
        {
            leaveNothingBehind();
            // _Exit skips atexit handlers and static destructors, so nothing runs after the
            // failure is reported.
            std::_Exit (EXIT_FAILURE);
        }
    }
};
} // namespace

ScopedExpectedAssertions::ScopedExpectedAssertions (const char* sourceFileName)
{
    expectedAssertionSources.push_back (sourceFileName);
}

ScopedExpectedAssertions::~ScopedExpectedAssertions()
{
    expectedAssertionSources.pop_back();
}

void failTestsOnAssertions()
{
    // The logger is never deleted, so it outlives static destructors. Because the pointer is
    // static, repeated calls install the same object.
    static auto* logger = new AssertionLogger();
    juce::Logger::setCurrentLogger (logger);
}
} // namespace draxlin::test
