/*
 * Tests the windowless meter maths behind the level bars: fitting a peak readout into the room
 * left, turning broken readings into silence, holding a peak that vanishes, and the per-call steps
 * that animate the peak dot, the RMS marker, the colour fraction and the segments. Each call of a
 * step function stands for one paint, so the tests check how many calls a motion takes or how
 * large each step is. Within one paint the animation tests call stepPeakFade, then retarget, then
 * moveMarker.
 */
#include "editor/rendering/LevelBarMaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace meters = draxlin::meters;
using Animation = DRAXLINAudioProcessorEditor::LevelBarAnimation;

// Widths of a fake font: 5 px per character, plus the cache's one pixel.
static float fakeWidth (const juce::String& text) { return 1.0f + 5.0f * static_cast<float> (text.length()); }

// The text starts at x 100, so the room is limitX minus 100. "  3.46dB" is 1 + 8 × 5 = 41 px and
// ends at exactly 141. With a limit of 133, "  3.5dB" ends at 136 and is still chosen, while at
// 132 only the whole number is left.
TEST (LevelBarsMaths, PeakTextDecimalsFollowTheRoomLeft)
{
    // "  3.46dB" is 41 px wide, "  3.5dB" 36 px, "  3dB" 26 px.
    struct Case { float db; float limitX; const char* text; };
    const Case cases[] {
        { -3.456f, 141.0f, "  3.46dB" },  // fits exactly
        { -3.456f, 140.0f, "  3.5dB" },   // two decimals one pixel short
        { -3.456f, 133.0f, "  3.5dB" },   // one decimal may overrun by 3 px
        { -3.456f, 132.0f, "  3dB" },
        { -3.456f, 50.0f, "  3dB" },      // nothing fits: the whole number anyway
        { 2.0f, 141.0f, "  2.00dB" },     // no sign ever
        { -10.0f, 1000.0f, "  10.0dB" },  // at -10 dB one decimal is the only candidate
        { -10.0f, 50.0f, "  10dB" },
        { -47.95f, 1000.0f, "  48.0dB" },
    };
    for (const auto& c : cases)
    {
        // The width comes back measured by the function passed in, so a case's expected width is
        // simply fakeWidth of its expected text.
        const auto fitted = meters::fitDbText (c.db, 100.0f, c.limitX, fakeWidth);
        EXPECT_EQ (fitted.text, c.text) << c.db << " up to " << c.limitX;
        EXPECT_FLOAT_EQ (fitted.width, fakeWidth (c.text));
    }
}

TEST (LevelBarsMaths, RmsReadoutTexts)
{
    EXPECT_EQ (meters::rmsReadoutText (-6.04f, true), "RMS:   6.0dB");
    // A level of -60 dB reads "48.0", the value shown for the -48 dB floor.
    EXPECT_EQ (meters::rmsReadoutText (-60.0f, true), "RMS:   48.0dB");
    EXPECT_EQ (meters::rmsReadoutText (-6.0f, false), "Show RMS");
}

TEST (LevelBarsMaths, ABrokenReadingReadsAsSilence)
{
    const float inf = std::numeric_limits<float>::infinity();
    for (const float v : { std::numeric_limits<float>::quiet_NaN(), inf, -inf, -0.5f, 0.0f })
        EXPECT_EQ (meters::sanitizeLinear (v), 0.0f) << v;
    EXPECT_EQ (meters::sanitizeLinear (0.25f), 0.25f);
    // levelDb of a silent channel goes below the floor, and floorRmsDb lifts it, or a NaN, to -96
    // dB.
    EXPECT_EQ (meters::floorRmsDb (meters::levelDb (0.0f, 0.0f)), -96.0f);
    EXPECT_EQ (meters::floorRmsDb (std::numeric_limits<float>::quiet_NaN()), -96.0f);
}

TEST (LevelBarsMaths, AVanishedPeakKeepsItsLastValueForFiveCalls)
{
    float lastValid = -96.0f;
    int invalid = 0;
    // lastValid and invalid carry the state between calls. After -12 dB, five silent calls still
    // return -12, the sixth returns the -96 floor, a NaN stays at the floor, and a valid -3 resets
    // the counter to zero.
    EXPECT_FLOAT_EQ (meters::validatePeakDb (-12.0f, lastValid, invalid), -12.0f);
    const float silence = meters::levelDb (0.0f, 0.0f);
    for (int call = 1; call <= 5; ++call)
        EXPECT_FLOAT_EQ (meters::validatePeakDb (silence, lastValid, invalid), -12.0f) << call;
    EXPECT_FLOAT_EQ (meters::validatePeakDb (silence, lastValid, invalid), -96.0f);
    EXPECT_FLOAT_EQ (meters::validatePeakDb (std::numeric_limits<float>::quiet_NaN(), lastValid, invalid), -96.0f);
    EXPECT_FLOAT_EQ (meters::validatePeakDb (-3.0f, lastValid, invalid), -3.0f);
    EXPECT_EQ (invalid, 0);
}

TEST (LevelBarsMaths, FromSilenceToMinusSixTheDotFadesInAndRisesAFifthPerCall)
{
    Animation a;
    const float minX = 239.0f, width = 440.0f;
    a.position = a.target = minX;
    // fractionForDb(-6) is 1 - 6/48 = 0.875, which puts the target at 239 + 440 × 0.875 = 624.
    const float target = minX + width * meters::fractionForDb (-6.0f);

    int calls = 0;
    while (! a.reached && calls < 100)
    {
        const float before = a.position;
        meters::stepPeakFade (a, -6.0f);
        meters::retarget (a, target, false);
        meters::moveMarker (a, target);
        ++calls;
        if (! a.reached)
        {
            // Every call that does not arrive closes one fifth of the remaining distance.
            EXPECT_NEAR (a.position - before, (target - before) * 0.2f, 1.0e-3) << calls;
        }
        // The fade is still below full after nine calls and full on the tenth.
        if (calls == 9)
        {
            EXPECT_LT (a.fade, 1.0f);
        }
        if (calls == 10)
        {
            EXPECT_FLOAT_EQ (a.fade, 1.0f);
        }
    }
    EXPECT_TRUE (a.reached);
    EXPECT_EQ (a.position, target);
    EXPECT_FLOAT_EQ (a.speed, 0.2f);
}

// A falling marker's step never shrinks from call to call, yet after 20 calls it is still under 5
// px.
TEST (LevelBarsMaths, AFallingMarkerStartsStillAndSpeedsUp)
{
    Animation a;
    a.position = a.target = 600.0f;
    meters::retarget (a, 300.0f, false);
    EXPECT_TRUE (a.falling);
    float lastStep = 0.0f;
    for (int i = 0; i < 20; ++i)
    {
        const float before = a.position;
        meters::moveMarker (a, 300.0f);
        const float step = before - a.position;
        EXPECT_GE (step, lastStep);
        lastStep = step;
    }
    EXPECT_LT (lastStep, 5.0f);

    // A falling RMS marker keeps its speed when the target drops again; a peak marker restarts.
    Animation rms = a, peak = a;
    meters::retarget (rms, 250.0f, true);
    meters::retarget (peak, 250.0f, false);
    EXPECT_EQ (rms.speed, a.speed);
    EXPECT_EQ (peak.speed, 0.0f);
}

// A marker on its way up whose target drops a little, but stays above it (a
// steady level's RMS mean wobbles by a hundredth of a dB), goes on rising and
// arrives, the peak dot and the RMS marker alike.
TEST (LevelBarsMaths, AMarkerShortOfATargetThatDropsButStaysAboveItArrives)
{
    // Each marker rises toward 600 for one call, then sees a target half a pixel lower that it has
    // not reached yet.
    for (const bool rmsMarker : { false, true })
    {
        Animation a;
        a.position = 300.0f;
        meters::retarget (a, 600.0f, rmsMarker);
        meters::moveMarker (a, 600.0f);
        meters::retarget (a, 599.5f, rmsMarker);
        for (int i = 0; i < 100 && ! a.reached; ++i)
            meters::moveMarker (a, 599.5f);
        EXPECT_TRUE (a.reached) << rmsMarker;
        EXPECT_EQ (a.position, 599.5f) << rmsMarker;
    }
}

// Below the floor the fade steps grow with each call, so 1.0 reaches zero in exactly 144 calls.
TEST (LevelBarsMaths, BelowTheFloorTheDotFadesOutWithGrowingSteps)
{
    Animation a;
    a.fade = 1.0f;
    int calls = 0;
    while (a.fade > 0.0f && calls < 1000)
    {
        meters::stepPeakFade (a, -60.0f);
        ++calls;
    }
    EXPECT_EQ (calls, 144);
}

TEST (LevelBarsMaths, ColourFractionGlidesOverTenCalls)
{
    Animation a;
    for (int i = 1; i <= 10; ++i)
    {
        // Each call adds a tenth of the 0.5 target: 0.05, 0.10, up to 0.50 on the tenth call.
        meters::glideFraction (a, 0.5f);
        EXPECT_NEAR (a.smoothedFraction, 0.05f * static_cast<float> (i), 1.0e-5) << i;
    }
    meters::glideFraction (a, 0.5f);
    EXPECT_EQ (a.smoothedFraction, 0.5f);
}

TEST (LevelBarsMaths, HistoriesKeepTheirLengthAndMean)
{
    std::vector<float> over;
    // The returns 2, then 3, match a four-slot history filled with the first value: (2 + 2 + 2 +
    // 6) / 4 = 3.
    EXPECT_FLOAT_EQ (meters::pushOverPeak (over, 2.0f, 4), 2.0f);
    EXPECT_FLOAT_EQ (meters::pushOverPeak (over, 6.0f, 4), 3.0f);
    EXPECT_EQ (over.size(), 4u);

    std::vector<float> rms;
    // Likewise (3 × -48 + 0) / 4 = -36, then (2 × -48 + 0 + 0) / 4 = -24. rmsFraction maps -48..0
    // dB onto 0..1 and clamps values outside that range.
    EXPECT_FLOAT_EQ (meters::pushRmsHistory (rms, 4, 0.0f), -36.0f);
    EXPECT_FLOAT_EQ (meters::pushRmsHistory (rms, 4, 0.0f), -24.0f);
    EXPECT_EQ (rms.size(), 4u);
    EXPECT_FLOAT_EQ (meters::rmsFraction (-24.0f), 0.5f);
    EXPECT_FLOAT_EQ (meters::rmsFraction (-50.0f), 0.0f);
    EXPECT_FLOAT_EQ (meters::rmsFraction (3.0f), 1.0f);
}

TEST (LevelBarsMaths, ASegmentFlashesUpThenDecays)
{
    // The segment stays lit for 20 calls and ends at full brightness. Each later unlit call
    // multiplies the brightness by 0.985, and a call passing true zeroes both brightness and size.
    meters::SegmentState s { 0.0f, 0.0f, true };
    int calls = 0;
    while (s.lit && calls < 100)
    {
        meters::stepSegment (s, false);
        ++calls;
    }
    EXPECT_EQ (calls, 20);
    EXPECT_EQ (s.brightness, 1.0f);
    meters::stepSegment (s, false);
    EXPECT_FLOAT_EQ (s.brightness, 0.985f);
    meters::stepSegment (s, true);
    EXPECT_EQ (s.brightness, 0.0f);
    EXPECT_EQ (s.size, 0.0f);
}

TEST (LevelBarsMaths, PeakTextShiftsAwayFromItsRowNearTheEdge)
{
    // Far from the row there is no shift, and on the row the shift is the full 3 px. At 659 with a
    // width of 25.5 it is scaled by 5.5 / 11, half of the 3 px.
    EXPECT_EQ (meters::peakTextShift (600.0f, 679.0f, 40.0f, 714.0f), 0.0f);
    EXPECT_FLOAT_EQ (meters::peakTextShift (679.0f, 679.0f, 40.0f, 714.0f), 3.0f);
    EXPECT_FLOAT_EQ (meters::peakTextShift (659.0f, 679.0f, 25.5f, 714.0f), 3.0f * 5.5f / 11.0f);
    EXPECT_FLOAT_EQ (meters::peakTextShift (700.0f, 700.0f, 10.0f, 714.0f), 3.0f);
}
