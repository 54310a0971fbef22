/*
 * Checks that a newly built processor constructs and reports its name.
 */
#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

TEST (ProcessorSmoke, ConstructsWithItsName)
{
    auto processor = std::make_unique<DRAXLINAudioProcessor>();
    EXPECT_EQ (processor->getName(), "DRAXLIN");
}
