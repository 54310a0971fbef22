#include "processor/AnalysisWindow.h"
#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr int windowLength = 16384;

// The four-term Nuttall window in double precision, as a reference.
double nuttall (int n)
{
    const double x = 6.283185307179586 * n / (windowLength - 1);
    return 0.355768 - 0.487396 * std::cos (x) + 0.144232 * std::cos (2 * x) - 0.012604 * std::cos (3 * x);
}
} // namespace

TEST (AnalysisWindow, IsTheSymmetricNuttallWindowOf16384Points)
{
    const auto window = draxlin::makeNuttallWindow (windowLength);
    ASSERT_EQ (window.size(), static_cast<size_t> (windowLength));

    EXPECT_NEAR (window.front(), 0.0f, 1e-6f);
    EXPECT_NEAR (window.back(), 0.0f, 1e-6f);
    EXPECT_NEAR (window[8191], 1.0f, 1e-6f);
    EXPECT_NEAR (window[8192], 1.0f, 1e-6f);

    for (int n = 0; n < windowLength; ++n)
    {
        ASSERT_NEAR (window[(size_t) n], window[(size_t) (windowLength - 1 - n)], 1e-6f) << n;
        // Single precision keeps every value within a few float steps of the exact one.
        ASSERT_NEAR (window[(size_t) n], nuttall (n), 2e-6) << n;
    }
}

TEST (AnalysisWindow, ProcessorHoldsItFromConstruction)
{
    DRAXLINAudioProcessor processor;
    EXPECT_EQ (processor.analysisWindow, draxlin::makeNuttallWindow (windowLength));
}
