/*
 * Exercises rendering on a plugin instance made by the exported factory, checking each call's
 * Status and what the owned processor saw. The fixture initialises the instance at 48 kHz with
 * 256-frame blocks before each fixture test, so render calls are legal from the start. The two
 * plain TESTs build their own uninitialised instance. A refused render must leave both the audio
 * and the processBlock counter untouched. Accepted audio must come back delayed by exactly the
 * latency the instance reports, which follows the processor's.
 */
#include "tests/au_standin/StandinTestSupport.h"

#include <limits>

using draxlin::au::Status;

namespace
{
class StandinRender : public draxlin::test::StandinFixture
{
protected:
    static constexpr double sampleRate = 48000.0;
    static constexpr int blockSize = 256;

    // An ASSERT inside SetUp stops the test before its body runs if initialising fails, so no
    // fixture test renders against an unprepared instance.
    void SetUp() override { ASSERT_EQ (instance->initialise (sampleRate, blockSize), Status::ok); }
};
} // namespace

TEST_F (StandinRender, InitialisePreparesTheProcessor)
{
    EXPECT_EQ (processor().getSampleRate(), sampleRate);
    EXPECT_EQ (processor().getBlockSize(), blockSize);
    // The atomic currentSampleRate must agree with getSampleRate once initialise has returned.
    EXPECT_EQ (processor().currentSampleRate.load(), sampleRate);
    EXPECT_EQ (instance->getLatencySamples(), processor().getLatencySamples());

    // Initialising again changes the details.
    ASSERT_EQ (instance->initialise (44100.0, 512), Status::ok);
    EXPECT_EQ (processor().getSampleRate(), 44100.0);
    EXPECT_EQ (processor().getBlockSize(), 512);
}

// Each case uses a fresh instance from the factory, so the refusal is checked on an instance that
// was never initialised. Render must then answer uninitialised even with valid stereo buffers.
TEST (StandinInitialise, RefusesImpossibleDetailsAndStaysUninitialised)
{
    struct Case
    {
        const char* name;
        double sampleRate;
        int maxFrames;
    };

    const Case cases[] = {
        { "zero rate", 0.0, 512 },
        { "negative rate", -44100.0, 512 },
        { "rate not a number", std::numeric_limits<double>::quiet_NaN(), 512 },
        { "infinite rate", std::numeric_limits<double>::infinity(), 512 },
        { "zero frames", 44100.0, 0 },
        { "negative frames", 44100.0, -1 },
    };

    for (const auto& c : cases)
    {
        std::unique_ptr<draxlin::au::PluginInstance> instance (DRAXLINAUFactory());
        EXPECT_EQ (instance->initialise (c.sampleRate, c.maxFrames), Status::invalidParameter) << c.name;

        float left[4] {}, right[4] {};
        float* channels[] = { left, right };
        EXPECT_EQ (instance->render (channels, 2, 4), Status::uninitialised) << c.name;
    }
}

TEST_F (StandinRender, RefusesWhatItCannotRenderWithoutTouchingTheAudio)
{
    // Each buffer holds two blocks so the blockSize + 1 case points at real memory. Only the
    // refusal keeps those frames unread and the 0.5 fill intact.
    std::vector<float> left (blockSize * 2, 0.5f), right (blockSize * 2, 0.5f), third (blockSize * 2, 0.5f);
    float* stereo[] = { left.data(), right.data() };
    float* withNull[] = { left.data(), nullptr };
    float* three[] = { left.data(), right.data(), third.data() };

    struct Case
    {
        const char* name;
        float* const* channels;
        int numChannels;
        int numFrames;
        Status expected;
    };

    // A null array, a channel count other than 2 or a null channel pointer give
    // formatNotSupported. A negative count gives invalidParameter, and 257 frames against the 256
    // initialised give tooManyFrames.
    const Case cases[] = {
        { "no channel array", nullptr, 2, 16, Status::formatNotSupported },
        { "mono", stereo, 1, 16, Status::formatNotSupported },
        { "three channels", three, 3, 16, Status::formatNotSupported },
        { "a missing channel", withNull, 2, 16, Status::formatNotSupported },
        { "negative frame count", stereo, 2, -1, Status::invalidParameter },
        { "more frames than initialised for", stereo, 2, blockSize + 1, Status::tooManyFrames },
    };

    const auto blocksBefore = processor().processBlockCounter.load();

    for (const auto& c : cases)
        EXPECT_EQ (instance->render (c.channels, c.numChannels, c.numFrames), c.expected) << c.name;

    // An unchanged counter shows processBlock never ran for any refused call. Only the left buffer
    // is checked for untouched samples.
    EXPECT_EQ (processor().processBlockCounter.load(), blocksBefore);
    EXPECT_TRUE (std::all_of (left.begin(), left.end(), [] (float x) { return x == 0.5f; }));
}

TEST_F (StandinRender, OutputIsTheInputDelayedByTheReportedLatency)
{
    // Long enough for the largest latency a processor can report, with an
    // uneven last block.
    constexpr int frames = 16384 + 4 * blockSize + 100;
    const auto input = draxlin::test::makeRampSignal (frames, blockSize);
    auto audio = input;

    ASSERT_EQ (draxlin::test::renderAll (*instance, audio, blockSize), Status::ok);

    // Rounding up counts the short last block: 17508 frames give 68 full blocks plus one of 100,
    // so processBlock runs 69 times.
    EXPECT_EQ (processor().processBlockCounter.load(), (frames + blockSize - 1) / blockSize);
    EXPECT_EQ (instance->getLatencySamples(), processor().getLatencySamples());
    draxlin::test::expectDelayedCopy (input, audio, instance->getLatencySamples());
}

TEST_F (StandinRender, EmptyRenderIsAllowed)
{
    float left[1] {}, right[1] {};
    float* channels[] = { left, right };
    EXPECT_EQ (instance->render (channels, 2, 0), Status::ok);
}

TEST_F (StandinRender, LatencyTheHostSeesFollowsTheProcessor)
{
    // Latency set on the processor, without initialising again, must show through the instance
    // straight away.
    processor().setLatencySamples (1234);
    EXPECT_EQ (instance->getLatencySamples(), 1234);

    processor().setLatencySamples (0);
    EXPECT_EQ (instance->getLatencySamples(), 0);
}

TEST_F (StandinRender, BypassRunsBypassedProcessingInsteadOfProcessBlock)
{
    auto audio = draxlin::test::makeRampSignal (blockSize * 3, 0);

    ASSERT_EQ (draxlin::test::renderAll (*instance, audio, blockSize), Status::ok);
    const auto counted = processor().processBlockCounter.load();
    // Three 256-frame blocks with no silent lead-in give exactly three processBlock calls.
    EXPECT_EQ (counted, 3);

    instance->setBypass (true);
    EXPECT_TRUE (instance->isBypassed());
    ASSERT_EQ (draxlin::test::renderAll (*instance, audio, blockSize), Status::ok);
    EXPECT_EQ (processor().processBlockCounter.load(), counted); // processBlock did not run

    instance->setBypass (false);
    EXPECT_FALSE (instance->isBypassed());
    ASSERT_EQ (draxlin::test::renderAll (*instance, audio, blockSize), Status::ok);
    // Clearing bypass resumes normal processing: three more blocks give three more calls.
    EXPECT_EQ (processor().processBlockCounter.load(), counted + 3);
}

TEST_F (StandinRender, ResetKeepsTheInstanceReadyToRender)
{
    // Reset returns ok and leaves the prepared sample rate in place, so a full block still renders
    // without initialising again.
    EXPECT_EQ (instance->reset(), Status::ok);
    EXPECT_EQ (processor().getSampleRate(), sampleRate);

    auto audio = draxlin::test::makeRampSignal (blockSize, 0);
    EXPECT_EQ (draxlin::test::renderAll (*instance, audio, blockSize), Status::ok);
}

TEST (StandinReset, IsHarmlessBeforeInitialise)
{
    std::unique_ptr<draxlin::au::PluginInstance> instance (DRAXLINAUFactory());
    // Resetting an instance that was never initialised must succeed, unlike render, which answers
    // uninitialised.
    EXPECT_EQ (instance->reset(), Status::ok);
}

// Through the stand-in, exactly as a host hears it: every sample comes out one
// full default latency later, the very first block's included.
TEST_F (StandinRender, DelaysByTheFullDefaultLatency)
{
    // Every expected impulse position below assumes this 16384-frame latency, so the ASSERT stops
    // the test if it differs.
    ASSERT_EQ (instance->getLatencySamples(), 16384);

    constexpr int frames = 16384 + 8 * blockSize;
    juce::AudioBuffer<float> audio (2, frames);
    audio.clear();
    audio.setSample (0, 0, 1.0f);             // first block
    audio.setSample (0, blockSize + 5, 1.0f); // a later block
    audio.setSample (1, 3 * blockSize, -0.5f);

    ASSERT_EQ (draxlin::test::renderAll (*instance, audio, blockSize), Status::ok);
    EXPECT_EQ (instance->getLatencySamples(), 16384);

    // Each impulse must reappear 16384 frames later on its own channel, and every other sample
    // must be exactly zero. For example, the impulse at frame 261 lands at frame 16645.
    const auto expectedAt = [] (int channel, int n)
    {
        if (channel == 0 && (n == 16384 || n == 16384 + blockSize + 5))
            return 1.0f;
        if (channel == 1 && n == 16384 + 3 * blockSize)
            return -0.5f;
        return 0.0f;
    };

    for (int c = 0; c < 2; ++c)
        for (int n = 0; n < frames; ++n)
            ASSERT_EQ (audio.getSample (c, n), expectedAt (c, n)) << "channel " << c << ", frame " << n;
}
