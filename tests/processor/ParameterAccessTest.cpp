/*
 * Checks draxlin::ParameterAccess, built over a fresh DRAXLINAudioProcessor's valueTreeState,
 * against the processor itself. The tests confirm that the ids in id::all match the host's
 * parameter order one to one, and that defaults come back in each parameter's own units and stay
 * fixed while values move. They also confirm that writes reach both the tree reads and the live
 * reads. Each test gets its own processor through the fixture, so a value set in one test never
 * reaches another.
 */
#include "processor/ParameterAccess.h"
#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{
namespace id = draxlin::paramId;

class ParameterAccessTest : public ::testing::Test
{
protected:
    // The processor is declared before the access object because members are built in declaration
    // order, and ParameterAccess is built from processor.valueTreeState.
    DRAXLINAudioProcessor processor;
    draxlin::ParameterAccess parameters { processor.valueTreeState };
};

// The sizes are asserted first because the loop indexes the host list by each id's position in
// id::all. Each host parameter must carry an ID equal to the id at the same index. The set catches
// an id listed twice, because insert then returns false in .second.
TEST_F (ParameterAccessTest, EveryIdNamesOneParameterInTheHostOrder)
{
    const auto& hostParameters = processor.getParameters();
    ASSERT_EQ (hostParameters.size(), static_cast<int> (id::all.size()));
    std::set<std::string> seen;
    for (std::size_t i = 0; i < id::all.size(); ++i)
    {
        auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (hostParameters[static_cast<int> (i)]);
        ASSERT_NE (withId, nullptr);
        EXPECT_EQ (withId->getParameterID(), juce::String (id::all[i]));
        EXPECT_TRUE (seen.insert (id::all[i]).second) << id::all[i];
    }
}

// The defaults that a reset restores, as the parameter objects give them.
TEST_F (ParameterAccessTest, DefaultsComeBackInTheirOwnUnits)
{
    struct Case
    {
        const char* parameterId;
        double expected;
    };
    // Each default is checked both as a real and as static_cast<int> of it, which truncates toward
    // zero. The whole values must match exactly. For the fractional ones the integer read must
    // drop the fraction: slopeWeight 4.5 gives 4, and dynamicRangeSliderValue -8.5 gives -8.
    const Case cases[] = {
        { id::minFreq, 20 },          { id::maxFreq, 20480 },         { id::bufferSpeed, 50 },
        { id::masterTuning, 440 },    { id::maxWidthPixel, 8 },       { id::latencySamples, 16384 },
        { id::guiWidthState, 714 },   { id::guiHeightState, 595 },    { id::topBar, 90 },
        { id::bottomBar, 90 },        { id::c1_r, 255 },              { id::c1_g, 0 },
        { id::c1_b, 255 },            { id::c2_r, 255 },              { id::c2_b, 0 },
        { id::inputGain, 0 },         { id::slopeWeight, 4.5 },       { id::brightnessFloorSliderValue, 0.5 },
        { id::dynamicRangeSliderValue, -8.5 }, { id::oscWindow, 8192 }, { id::numColumns, 27 },
        { id::numRows, 50 },          { id::alphaDecay, 0.5 },        { id::leftAmpOsc, 0 },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (parameters.defaultReal (c.parameterId), c.expected) << c.parameterId;
        EXPECT_EQ (parameters.defaultInteger (c.parameterId), static_cast<int> (c.expected)) << c.parameterId;
    }

    EXPECT_TRUE (parameters.defaultFlag (id::frequencyLabels));
    EXPECT_TRUE (parameters.defaultFlag (id::headphoneModeActive));
    EXPECT_TRUE (parameters.defaultFlag (id::showRMS_TextValues));
    EXPECT_FALSE (parameters.defaultFlag (id::lcrLabels));
    EXPECT_FALSE (parameters.defaultFlag (id::monoButton));
}

// A default survives a parameter that has moved away from it.
TEST_F (ParameterAccessTest, DefaultsDoNotFollowTheCurrentValue)
{
    // Both new values lie inside their ranges, so a default read that followed the current value
    // would return 1000 and 0 instead of 20480 and 90.
    parameters.set (id::maxFreq, 1000);
    parameters.set (id::topBar, 0);
    EXPECT_EQ (parameters.defaultInteger (id::maxFreq), 20480);
    EXPECT_EQ (parameters.defaultInteger (id::topBar), 90);
}

TEST_F (ParameterAccessTest, WritesThroughTheValueObjectReachTheParameter)
{
    // Each write goes through the value object and is then read twice, once from the tree
    // (integer, flag, number) and once live from the parameter. A write that reached only one path
    // fails one of each pair.
    parameters.set (id::bufferSpeed, 77);
    parameters.set (id::monoButton, true);
    parameters.set (id::currentGridLinesAlpha, 0.25);

    EXPECT_EQ (parameters.integer (id::bufferSpeed), 77);
    EXPECT_EQ (parameters.liveInteger (id::bufferSpeed), 77);
    EXPECT_TRUE (parameters.flag (id::monoButton));
    EXPECT_TRUE (parameters.liveFlag (id::monoButton));
    EXPECT_FLOAT_EQ (parameters.number (id::currentGridLinesAlpha), 0.25f);
    EXPECT_DOUBLE_EQ (parameters.liveReal (id::currentGridLinesAlpha), 0.25);
}

// The value object drops a stored fraction; reading a whole parameter live
// gives the whole value.
TEST_F (ParameterAccessTest, IntegerReadsTruncate)
{
    // 123.75 lies inside minFreq's range of 20 to 20480 and on its 0.01 step, so the parameter
    // keeps it. Both integer reads must still give 123.
    parameters.set (id::minFreq, 123.75);
    EXPECT_EQ (parameters.integer (id::minFreq), 123);
    EXPECT_EQ (parameters.liveInteger (id::minFreq), 123);
}

TEST_F (ParameterAccessTest, LiveReadsSeeAHostChangeBeforeTheTreeDoes)
{
    // The host path takes a normalised value: on bottomBar's range of 0 to 10000, 300 becomes
    // 0.03. The live read must return 300 straight after the host sets it.
    auto* parameter = processor.valueTreeState.getParameter (id::bottomBar);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (300.0f));
    EXPECT_EQ (parameters.liveInteger (id::bottomBar), 300);
}
} // namespace
