#include "standalone/TerminationSignal.h"
#include "tests/standalone/MessageLoop.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

namespace
{
using draxlin::test::pumpMessageLoop;

// SIGTERM's handler before a test, put back after it, so that a failing test
// cannot leave the process with a handler that points into a dead watcher.
class TerminationSignalTest : public ::testing::Test
{
protected:
    void SetUp() override { ::sigaction (SIGTERM, nullptr, &before); }
    void TearDown() override { ::sigaction (SIGTERM, &before, nullptr); }

    struct sigaction before {};
};

struct SignalCase
{
    int signalsRaised;
    int expectedCalls;
};

class SignalCountTest : public TerminationSignalTest,
                        public ::testing::WithParamInterface<SignalCase>
{
};

// The quit request runs on the message thread, once however many signals
// arrived before the loop woke up, and never without a signal.
TEST_P (SignalCountTest, OneQuitRequestPerWakeUpOnTheMessageThread)
{
    int calls = 0;
    bool onMessageThread = true;
    draxlin::TerminationSignal watcher ([&] {
        ++calls;
        onMessageThread = onMessageThread && juce::MessageManager::getInstance()->isThisTheMessageThread();
    });
    ASSERT_TRUE (watcher.isWatching());

    for (int i = 0; i < GetParam().signalsRaised; ++i)
        ASSERT_EQ (std::raise (SIGTERM), 0);

    pumpMessageLoop();
    EXPECT_EQ (calls, GetParam().expectedCalls);
    EXPECT_TRUE (onMessageThread);
}

INSTANTIATE_TEST_SUITE_P (Signals, SignalCountTest,
                          ::testing::Values (SignalCase { 0, 0 }, SignalCase { 1, 1 }, SignalCase { 5, 1 }),
                          [] (const auto& testCase) { return "Raised" + std::to_string (testCase.param.signalsRaised); });

TEST_F (TerminationSignalTest, ASignalAfterTheFirstQuitRequestAsksAgain)
{
    int calls = 0;
    draxlin::TerminationSignal watcher ([&] { ++calls; });

    std::raise (SIGTERM);
    pumpMessageLoop();
    std::raise (SIGTERM);
    pumpMessageLoop();

    EXPECT_EQ (calls, 2);
}

void markingHandler (int) {}

TEST_F (TerminationSignalTest, GivesSigtermBackWhenDestroyed)
{
    struct sigaction marking {};
    marking.sa_handler = markingHandler;
    sigemptyset (&marking.sa_mask);
    ASSERT_EQ (::sigaction (SIGTERM, &marking, nullptr), 0);

    {
        draxlin::TerminationSignal watcher ([] {});
        struct sigaction during {};
        ::sigaction (SIGTERM, nullptr, &during);
        EXPECT_NE (during.sa_handler, &markingHandler);
    }

    struct sigaction after {};
    ::sigaction (SIGTERM, nullptr, &after);
    EXPECT_EQ (after.sa_handler, &markingHandler);

    // The watcher's pipe is gone from the loop too: a signal now reaches only
    // the restored handler, and pumping the loop finds nothing to run.
    std::raise (SIGTERM);
    pumpMessageLoop();
}
} // namespace
