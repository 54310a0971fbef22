#include "tests/support/AssertionsFail.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

int main (int argc, char** argv)
{
    // HOME must point at a fresh folder before JUCE first asks for the user's
    // folders, so the presets folder never lands in a real home directory.
    draxlin::test::useTemporaryHome();

    draxlin::test::failTestsOnAssertions();
    ::testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
