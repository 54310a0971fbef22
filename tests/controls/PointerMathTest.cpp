#include "editor/controls/PointerMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace pointer = draxlin::pointer;

namespace
{
constexpr float fullLo = 1.30103f;  // 20 Hz
constexpr float fullHi = 4.31133f;  // 20480 Hz

double hz (float logValue) { return std::pow (10.0, static_cast<double> (logValue)); }
} // namespace

TEST (PointerMathZoom, OneNotchUpAtTheMiddleNarrowsBothEndsEqually)
{
    const auto step = pointer::zoomRange ({ fullLo, fullHi }, 1.0f, 255, 510);
    ASSERT_EQ (step.outcome, pointer::RangeOutcome::stored);
    EXPECT_NEAR (hz (step.range.lo), 40.05, 0.05);
    EXPECT_NEAR (hz (step.range.hi), 10227.0, 1.0);
    EXPECT_EQ (pointer::maxFreqParameterFor (step.range.hi), 10226);
    EXPECT_EQ (pointer::frequencyFieldText (step.range.hi), "10227");
}

TEST (PointerMathZoom, TheFrequencyUnderThePointerStaysPut)
{
    // The pointer a quarter of the way down: that height's frequency is kept,
    // zooming in and out.
    const pointer::LogRange start { 2.0f, 4.0f };
    const float fractionFromTop = 0.25f;
    const float before = start.hi - fractionFromTop * (start.hi - start.lo);
    for (const float delta : { 0.5f, -0.5f })
    {
        const auto step = pointer::zoomRange (start, delta, 100, 400);
        ASSERT_EQ (step.outcome, pointer::RangeOutcome::stored);
        const float after = step.range.hi - fractionFromTop * (step.range.hi - step.range.lo);
        EXPECT_NEAR (after, before, 1.0e-5f) << delta;
    }
}

TEST (PointerMathZoom, GuardsAndLimits)
{
    // A 30 Hz span cannot narrow further, but widens.
    const pointer::LogRange narrow { std::log10 (1000.0f), std::log10 (1030.0f) };
    EXPECT_EQ (pointer::zoomRange (narrow, 1.0f, 10, 100).outcome, pointer::RangeOutcome::dropped);
    EXPECT_EQ (pointer::zoomRange (narrow, -1.0f, 10, 100).outcome, pointer::RangeOutcome::stored);

    // Zooming out from the full range stays at the limits; a pointer above or
    // below the display still gives a pivot inside it.
    for (const int row : { -200, 0, 50, 100, 400 })
    {
        const auto out = pointer::zoomRange ({ fullLo, fullHi }, -3.0f, row, 100);
        EXPECT_FLOAT_EQ (out.range.lo, fullLo) << row;
        EXPECT_FLOAT_EQ (out.range.hi, fullHi) << row;
    }

    // A huge notch in never leaves the ends inverted or less than 30 Hz apart.
    const auto in = pointer::zoomRange ({ fullLo, fullHi }, 1000.0f, 50, 100);
    if (in.outcome == pointer::RangeOutcome::stored)
    {
        EXPECT_GE (hz (in.range.hi) - hz (in.range.lo), 29.9);
    }
}

TEST (PointerMathFieldSteps, FrequencyEnds)
{
    // Shift makes the step a tenth, in the same direction.
    const pointer::LogRange start { 2.0f, 4.0f };
    const auto coarse = pointer::stepLowEnd (start, 1.0f, false);
    const auto fine = pointer::stepLowEnd (start, 1.0f, true);
    EXPECT_NEAR (coarse.range.lo - 2.0f, std::log10 (3.0f), 1.0e-6f);
    EXPECT_NEAR (fine.range.lo - 2.0f, 0.1f * std::log10 (3.0f), 1.0e-6f);
    EXPECT_LT (pointer::stepHighEnd (start, -1.0f, true).range.hi, 4.0f);

    // The two ends keep 30 Hz apart.
    const pointer::LogRange close { std::log10 (100.0f), std::log10 (140.0f) };
    const auto raised = pointer::stepLowEnd (close, 1.0f, false);
    EXPECT_NEAR (hz (raised.range.lo), 110.0, 0.01);

    // Below 29 Hz of span an upward step is dropped; a downward one goes through.
    const pointer::LogRange tight { std::log10 (1000.0f), std::log10 (1028.5f) };
    EXPECT_EQ (pointer::stepLowEnd (tight, 1.0f, false).outcome, pointer::RangeOutcome::dropped);
    EXPECT_EQ (pointer::stepHighEnd (tight, 1.0f, false).outcome, pointer::RangeOutcome::dropped);
    EXPECT_EQ (pointer::stepHighEnd (tight, -1.0f, false).outcome, pointer::RangeOutcome::stored);
}

TEST (PointerMathFieldSteps, NumericFieldsTable)
{
    struct Case { int value; float delta; bool shift; int expected; };
    const Case bufferSpeed[] = {
        { 50, 1.0f, false, 55 }, { 50, -1.0f, false, 45 }, { 52, 1.0f, false, 55 }, { 52, -1.0f, false, 50 },
        { 3, -1.0f, false, 1 },  { 50, 1.0f, true, 51 },   { 50, -1.0f, true, 49 }, { 100, 1.0f, false, 100 },
        { 50, 0.0f, false, 50 },
    };
    for (const auto& c : bufferSpeed)
        EXPECT_EQ (pointer::stepBufferSpeed (c.value, c.delta, c.shift), c.expected) << c.value << " " << c.delta;

    EXPECT_EQ (pointer::stepLatency (16000, 1.0f), 16384);
    EXPECT_EQ (pointer::stepLatency (300, -1.0f), 0);
    EXPECT_EQ (pointer::stepLatency (300, 0.0f), 300);
    EXPECT_EQ (pointer::stepByWheelMagnitude (440, 2.5f, 400, 500), 443);
    EXPECT_EQ (pointer::stepByWheelMagnitude (401, -0.5f, 400, 500), 400);
    EXPECT_EQ (pointer::stepByWheelMagnitude (5999, 1.0f, 1, 6000), 6000);
}

TEST (PointerMathFields, AWheelDeltaBeyondTheIntegersReachesTheLimitOnItsOwnSide)
{
    constexpr float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        float delta;
        int expected;
    };
    const Case cases[] = {
        { 2147483648.0f, 500 },     // 2^31: one past the largest int
        { -2147483648.0f, 400 },
        { 2147483520.0f, 500 },     // the largest float below 2^31: the sum would overflow
        { 3.0e38f, 500 },
        { -3.0e38f, 400 },
        { inf, 500 },
        { -inf, 400 },
        { std::numeric_limits<float>::quiet_NaN(), 440 }, // no direction: no step
    };
    for (const auto& c : cases)
        EXPECT_EQ (pointer::stepByWheelMagnitude (440, c.delta, 400, 500), c.expected) << c.delta;
}

TEST (PointerMathPan, FollowsThePointerAndStopsAtTheLimits)
{
    // Up by one pixel lowers both ends by a quarter of a percent of the span.
    const auto up = pointer::panRange ({ 2.0f, 4.0f }, 1.0f);
    EXPECT_NEAR (up.range.lo, 2.0f - 0.0050263890f, 1.0e-6f);
    EXPECT_NEAR (up.range.hi, 4.0f - 0.0050263890f, 1.0e-6f);

    // At the low limit the span shrinks to 20..50 Hz; at the high limit the low
    // end stops 30 Hz below 20480 Hz.
    pointer::LogRange range { fullLo, fullHi };
    for (int i = 0; i < 5000; ++i)
        range = pointer::panRange (range, 10.0f).range;
    EXPECT_FLOAT_EQ (range.lo, fullLo);
    EXPECT_FLOAT_EQ (range.hi, 1.69897f);

    range = { fullLo, fullHi };
    for (int i = 0; i < 5000; ++i)
        range = pointer::panRange (range, -10.0f).range;
    EXPECT_FLOAT_EQ (range.hi, fullHi);
    EXPECT_NEAR (hz (range.lo), 20450.0, 0.5);

    EXPECT_EQ (pointer::minFreqParameterFor (std::log10 (123.6f)), 123);
    EXPECT_EQ (pointer::frequencyFieldText (std::log10 (123.6f)), "124");
    EXPECT_EQ (pointer::minFreqParameterFor (std::log10 (20.9f)), 20);
    EXPECT_EQ (pointer::maxFreqParameterFor (std::log10 (20479.5f)), 20480);
}

// An end that lands on a whole number, give or take the float's rounding,
// stores the number its field shows.
TEST (PointerMathRange, ParametersStoreTheWholeHertzTheFieldsShow)
{
    for (const int wholeHz : { 50, 110, 63, 440, 1000, 9999, 20000 })
    {
        const float end = std::log10 (static_cast<float> (wholeHz));
        const auto shown = pointer::frequencyFieldText (end);
        EXPECT_EQ (shown, juce::String (wholeHz));
        EXPECT_EQ (pointer::minFreqParameterFor (end), wholeHz) << wholeHz;
        EXPECT_EQ (pointer::maxFreqParameterFor (end), wholeHz) << wholeHz;
    }
}

TEST (PointerMathBottomBar, ResizeSnapsAndNeverLeavesANarrowBar)
{
    // 800 px high, top bar 90: tolerance 4.425 px.
    struct Case { int bar; float deltaUp; int expected; };
    const Case cases[] = {
        { 90, 5.0f, 95 },   { 90, 4.0f, 90 },    { 90, 10.0f, 100 }, { 90, -6.0f, 0 },  // snaps to 88, too low to read
        { 90, -50.0f, 0 },  { 0, 3.0f, 90 },     { 50, 0.0f, 0 },    { 580, 30.0f, 590 },
        { 175, 2.0f, 176 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (pointer::resizeBottomBar (c.bar, c.deltaUp, 800, 90).height, c.expected) << c.bar << " " << c.deltaUp;

    const std::vector<int> snaps { 0, 88, 176, 264, 352, 440, 528, 616 };
    EXPECT_EQ (pointer::resizeBottomBar (90, 5.0f, 800, 90).snapHeights, snaps);
}

TEST (PointerMathTargets, EdgesOfTheTargetsOnlyTheHandlersTest)
{
    // Headphone icon of a 714 px window.
    EXPECT_TRUE (pointer::isOnHeadphoneIcon (714 - 24, 40, 714));
    EXPECT_TRUE (pointer::isOnHeadphoneIcon (714 - 6, 57, 714));
    EXPECT_FALSE (pointer::isOnHeadphoneIcon (714 - 25, 48, 714));
    EXPECT_FALSE (pointer::isOnHeadphoneIcon (714 - 10, 58, 714));

    // Logo dot: within 40 px of (44, 42), the circle included.
    EXPECT_TRUE (pointer::isOnLogoDot (84, 42));
    EXPECT_FALSE (pointer::isOnLogoDot (85, 42));

    // The pin zone starts right of the frequency labels.
    EXPECT_FALSE (pointer::isInPinZone (80, 300, 714, 595, 90, 90, 120, false));
    EXPECT_TRUE (pointer::isInPinZone (81, 300, 714, 595, 90, 90, 120, false));
    EXPECT_FALSE (pointer::isInPinZone (600, 300, 714, 595, 90, 90, 120, true));
    EXPECT_FALSE (pointer::isInPinZone (300, 595 - 90 - 20, 714, 595, 90, 90, 120, false));

    // The L/C/R band needs 450 px above the bar.
    EXPECT_TRUE (pointer::isInLcrLabelBand (300, 450 - 20, 714, 540, 90, 120, false));
    EXPECT_FALSE (pointer::isInLcrLabelBand (300, 449 - 20, 714, 539, 90, 120, false));
}
