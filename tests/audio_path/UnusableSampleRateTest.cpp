#include "tests/audio_path/AudioPathFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using draxlin::test::HostedProcessor;
using draxlin::test::makeSignal;
using draxlin::test::StereoSignal;

namespace
{
StereoSignal makeTone (int numSamples)
{
    return makeSignal (
        numSamples,
        [] (int i) { return 0.5f * std::sin (0.05f * static_cast<float> (i)); },
        [] (int i) { return 0.25f * std::cos (0.03f * static_cast<float> (i)); });
}

const double unusableRates[] = {
    0.0,
    -44100.0,
    -0.0,
    std::numeric_limits<double>::quiet_NaN(),
    std::numeric_limits<double>::infinity(),
    -std::numeric_limits<double>::infinity(),
    7999.0,
    768001.0,
    2147483647.0, // as a WAV header can claim: resampling the responses to it would take gigabytes
    1.0e300,
};
} // namespace

// A prepare step with a rate outside the rates audio uses (8 kHz to 768 kHz),
// or one that is no number, returns at once and leaves the instance unprepared: the audio passes as it is, silence
// is analysed (in both analysis modes), and a later good prepare step brings
// back the delay and the analysis.
TEST (UnusableSampleRate, LeavesTheInstanceUnpreparedUntilAGoodPrepare)
{
    for (const bool loudspeakers : { false, true })
    {
        for (const double rate : unusableRates)
        {
            SCOPED_TRACE (testing::Message() << "rate " << rate << (loudspeakers ? ", loudspeakers" : ", headphones"));

            // Fresh, and after a good prepare step: both end up unprepared.
            for (const bool preparedBefore : { false, true })
            {
                HostedProcessor processor (preparedBefore ? 44100.0 : rate);
                if (preparedBefore)
                    processor->prepareToPlay (rate, 512);

                processor->headphoneMode = ! loudspeakers;
                EXPECT_EQ (processor->currentSampleRate.load(), 0.0);
                EXPECT_EQ (processor->stallTickLimit.load(), 3);

                const auto input = makeTone (3000);
                const auto output = processor.run (input, 512);
                EXPECT_EQ (output.left, input.left);
                EXPECT_EQ (output.right, input.right);
                EXPECT_EQ (processor->analysisPeakDbLeft.load(), -std::numeric_limits<float>::infinity());
                EXPECT_EQ (processor->analysisPeakDbRight.load(), -std::numeric_limits<float>::infinity());
                EXPECT_GT (processor->blockPeakLeft.load(), 0.0f) << "the meters still show the input";

                processor->prepareToPlay (48000.0, 256);
                EXPECT_EQ (processor->currentSampleRate.load(), 48000.0);
                const auto recovered = processor.run (makeTone (20000), 256);
                EXPECT_EQ (recovered.left[16383], 0.0f);
                EXPECT_EQ (recovered.left[16384], input.left[0]);
                EXPECT_TRUE (std::isfinite (processor->analysisPeakDbLeft.load()));
                EXPECT_TRUE (std::isfinite (processor->analysisPeakDbRight.load()));
            }
        }
    }
}
