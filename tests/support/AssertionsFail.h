#pragma once

namespace draxlin::test
{
// Makes every failed jassert that JUCE logs (the checked build logs them, see
// cmake/Sanitizers.cmake) fail the running test. One that fires outside any
// test, such as the leak detector's at exit, ends the program with a failure
// status. Installed once by the test main, for the whole run.
void failTestsOnAssertions();
} // namespace draxlin::test
