/*
 * Tests the platform seam: platform() returns the real system object unless a ScopedPlatform has
 * installed a fake, and nested scopes each restore the one they replaced when they end. The real
 * object is checked against the standard library's thread count, the library's clock and its
 * record of modifier keys. The fake records each file dialog request and lets the test finish it
 * with a chosen file.
 */
#include "editor/frame/PlatformSeam.h"
#include "tests/support/FakePlatform.h"

#include <gtest/gtest.h>

#include <thread>

using draxlin::FileDialogRequest;
using draxlin::platform;
using draxlin::ScopedPlatform;
using draxlin::test::FakePlatform;

TEST (PlatformSeam, SystemReadsTheOperatingSystem)
{
    auto& system = platform();
    EXPECT_EQ (system.hardwareThreadCount(), std::thread::hardware_concurrency());
    EXPECT_GT (system.wallClockMs(), 0);
    // The two clocks are read a moment apart, so a one second tolerance allows for scheduling
    // delay.
    EXPECT_NEAR (static_cast<double> (system.wallClockMs()), static_cast<double> (juce::Time::currentTimeMillis()),
                 1000.0);
    EXPECT_FALSE (system.isShiftDown()); // nobody holds a key in a headless test
}

// The buttons are the library's own record, which its window events and its
// realtime reads of the modifiers keep.
TEST (PlatformSeam, SystemReadsTheLibrarysRecordOfTheButtons)
{
    // The test writes the library's global modifier record directly, so it keeps the original and
    // restores it at the end; otherwise a set button flag would leak into later tests.
    const auto before = juce::ModifierKeys::currentModifiers;
    EXPECT_FALSE (platform().isAnyMouseButtonDown()); // nobody holds a button in a headless test
    for (const int button : { juce::ModifierKeys::leftButtonModifier, juce::ModifierKeys::rightButtonModifier,
                              juce::ModifierKeys::middleButtonModifier })
    {
        juce::ModifierKeys::currentModifiers = before.withFlags (button);
        EXPECT_TRUE (platform().isAnyMouseButtonDown());
    }
    // Shift is a modifier but not a mouse button, so it must not count as a button being held.
    juce::ModifierKeys::currentModifiers = before.withFlags (juce::ModifierKeys::shiftModifier);
    EXPECT_FALSE (platform().isAnyMouseButtonDown());
    juce::ModifierKeys::currentModifiers = before;
}

TEST (PlatformSeam, ScopesInstallFakesAndRestoreInReverseOrder)
{
    // Taken before any scope so the last check can prove the outermost scope puts the real system
    // object back.
    auto* system = &platform();
    FakePlatform outer, inner;
    // Distinct thread counts show which fake is installed at each depth.
    outer.threadCount = 0;
    inner.threadCount = 7;
    {
        ScopedPlatform installOuter (outer);
        EXPECT_EQ (&platform(), &outer);
        EXPECT_EQ (platform().hardwareThreadCount(), 0u);
        {
            ScopedPlatform installInner (inner);
            EXPECT_EQ (platform().hardwareThreadCount(), 7u);
        }
        EXPECT_EQ (&platform(), &outer);
    }
    EXPECT_EQ (&platform(), system);
}

TEST (PlatformSeam, FakeDialogsReportTheChosenFileOnce)
{
    FakePlatform fake;
    ScopedPlatform install (fake);

    juce::Array<juce::File> results;
    platform().launchFileDialog ({ "Load Preset", juce::File ("/tmp"), "*.xml", false },
                                 [&results] (const juce::File& chosen) { results.add (chosen); });
    ASSERT_EQ (fake.dialogs.size(), 1u);
    EXPECT_EQ (fake.dialogs[0].request.title, "Load Preset");
    EXPECT_FALSE (fake.dialogs[0].request.forSaving);

    fake.finishDialog (0, juce::File ("/tmp/a.xml"));
    fake.finishDialog (0, juce::File ("/tmp/b.xml")); // a finished dialog reports nothing more
    // ASSERT stops the test before results[0] is read if the count is wrong.
    ASSERT_EQ (results.size(), 1);
    EXPECT_EQ (results[0], juce::File ("/tmp/a.xml"));
}
