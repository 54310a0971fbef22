#pragma once

namespace draxlin::test
{
// Makes every failed jassert that JUCE logs (the checked build logs them, see
// cmake/Sanitizers.cmake) fail the running test. One that fires outside any
// test, such as the leak detector's at exit, ends the program with a failure
// status. Installed once by the test main, for the whole run.
void failTestsOnAssertions();

// While one lives, failed jasserts from the named JUCE source file are logged
// but fail nothing (scopes nest, each adding its file): for tests that feed hostile input to library code that
// asserts on it in debug builds and then handles it.
class ScopedExpectedAssertions
{
public:
    explicit ScopedExpectedAssertions (const char* sourceFileName);
    ~ScopedExpectedAssertions();

    ScopedExpectedAssertions (const ScopedExpectedAssertions&) = delete;
    ScopedExpectedAssertions& operator= (const ScopedExpectedAssertions&) = delete;

};
} // namespace draxlin::test
