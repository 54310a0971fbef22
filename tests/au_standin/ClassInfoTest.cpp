/*
 * Checks how the plugin instance saves and restores its class-info dictionary. The processor's
 * state block is stored under "jucePluginState". A saved dictionary restores a second instance,
 * and that instance saves the same dictionary back. A dictionary without that key is refused
 * before the processor hears of it, while any block under the key is passed on to the processor,
 * even one it cannot use.
 */
#include "tests/au_standin/StandinTestSupport.h"

using draxlin::au::Status;

namespace
{
class StandinClassInfo : public draxlin::test::StandinFixture
{
};
} // namespace

TEST_F (StandinClassInfo, SavesTheStateBlockUnderJucePluginState)
{
    setParameter ("numColumns", 35.0f);
    const auto info = instance->saveClassInfo();

    const auto found = info.find ("jucePluginState");
    ASSERT_NE (found, info.end());

    juce::MemoryBlock direct;
    processor().getStateInformation (direct);
    // The saved bytes must equal what getStateInformation writes now, so the dictionary holds the
    // block itself with nothing wrapped around it.
    EXPECT_EQ (juce::MemoryBlock (found->second.data(), found->second.size()), direct);
}

TEST_F (StandinClassInfo, RoundTripIntoAnotherInstance)
{
    setParameter ("numColumns", 35.0f);
    setParameter ("latencySamples", 2048.0f);
    setParameter ("isMiniSpecActive", 0.0f);
    const auto info = instance->saveClassInfo();

    std::unique_ptr<draxlin::au::PluginInstance> other (JuceAUFactory());
    auto& otherProcessor = dynamic_cast<DRAXLINAudioProcessor&> (other->getProcessor());

    EXPECT_EQ (other->restoreClassInfo (info), Status::ok);
    EXPECT_TRUE (otherProcessor.stateRestored.load());
    EXPECT_FLOAT_EQ (otherProcessor.valueTreeState.getRawParameterValue ("numColumns")->load(), 35.0f);
    EXPECT_FLOAT_EQ (otherProcessor.valueTreeState.getRawParameterValue ("latencySamples")->load(), 2048.0f);
    EXPECT_FLOAT_EQ (otherProcessor.valueTreeState.getRawParameterValue ("isMiniSpecActive")->load(), 0.0f);

    // Saving the restored instance must give back the very same dictionary, so the round trip
    // loses nothing.
    EXPECT_EQ (other->saveClassInfo(), info);
}

TEST_F (StandinClassInfo, DictionaryWithoutTheStateIsRefusedAndTheProcessorNotTold)
{
    setParameter ("numColumns", 35.0f);

    // Both an empty dictionary and one holding only another key fail with invalidPropertyValue.
    EXPECT_EQ (instance->restoreClassInfo ({}), Status::invalidPropertyValue);
    EXPECT_EQ (instance->restoreClassInfo ({ { "data", { 1, 2, 3 } } }), Status::invalidPropertyValue);

    EXPECT_FALSE (processor().stateRestored.load());
    EXPECT_FLOAT_EQ (parameter ("numColumns"), 35.0f);
}

TEST_F (StandinClassInfo, UnusableStateBlocksReachTheProcessorAndChangeNothing)
{
    setParameter ("numColumns", 35.0f);

    // An empty block, a four-byte block and 64 bytes of 0xff.
    const std::vector<std::vector<std::uint8_t>> blocks = { {}, { 'V', 'C', '2', '!' }, std::vector<std::uint8_t> (64, 0xff) };

    for (const auto& block : blocks)
    {
        // Cleared before each pass, so each restore has to set the flag again by itself.
        processor().stateRestored = false;
        EXPECT_EQ (instance->restoreClassInfo ({ { "jucePluginState", block } }), Status::ok);
        EXPECT_TRUE (processor().stateRestored.load());
        // The processor was told, yet numColumns keeps the value it had before.
        EXPECT_FLOAT_EQ (parameter ("numColumns"), 35.0f);
    }
}
