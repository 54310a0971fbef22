/*
 * Tests check the pure helpers behind the top bar and sidebar chrome, with no editor. They cover
 * mapping a position to a grid-preview column and group, the per-paint state machines of the
 * show-RMS switch and hover hints, and small text, level, hue and colour helpers. Each animation
 * helper is stepped once per simulated paint, so every expected count is a count of paints.
 */
#include "editor/rendering/ChromeMaths.h"

#include <gtest/gtest.h>

#include <limits>

namespace chrome = draxlin::chrome;

TEST (TopBarChromeMaths, GridPreviewColumnsAndGroups)
{
    EXPECT_EQ (chrome::previewColumn (0.0f, 714.0f, 33), 0);
    // 357 is half of 714, giving column 16 of 0 to 32; 800 lies past the width and clamps to
    // column 32.
    EXPECT_EQ (chrome::previewColumn (357.0f, 714.0f, 33), 16);
    EXPECT_EQ (chrome::previewColumn (800.0f, 714.0f, 33), 32);
    EXPECT_EQ (chrome::previewGroup (9, 25).count, 7);  // the last group takes the remainder
    // 25 records in groups of 2 put group 3's first record at 6, and the last group, 9, starts at
    // 18 and takes 25 - 18 = 7.
    EXPECT_EQ (chrome::previewGroup (3, 25).first, 6);
    EXPECT_EQ (chrome::previewGroup (0, 5).count, 0);
}

// A broken sample from the host reaches the records' positions through the
// analysis: a position that is not a number lights the first column, as the
// grid itself places it.
TEST (TopBarChromeMaths, GridPreviewColumnOfAPositionThatIsNotFinite)
{
    constexpr float inf = std::numeric_limits<float>::infinity();
    struct Case { float centreX; int column; };
    // Each non-finite position lands on a valid column: NaN and -inf at 0, +inf at the last
    // column, 32.
    const Case cases[] = { { std::numeric_limits<float>::quiet_NaN(), 0 }, { inf, 32 }, { -inf, 0 } };
    for (const auto& c : cases)
        EXPECT_EQ (chrome::previewColumn (c.centreX, 714.0f, 33), c.column) << c.centreX;
}

TEST (TopBarChromeMaths, ShowRmsReleaseFlipsAfterTheOutlineFadedAndThePupilsClosed)
{
    chrome::ShowRmsState s { 1.0f, 1.0f, 1.0f, 1.0f, 0, false, true, true };
    int paints = 0;
    bool flipped = false;
    // The 100-paint cap turns a flip that never comes into a wrong count instead of a hang.
    while (! flipped && paints < 100)
    {
        flipped = chrome::stepShowRms (s, true);
        ++paints;
        // By paint 20 the outline and text have faded to zero while the pupils are still at 0.8;
        // the flip follows five paints later.
        if (paints == 20)
        {
            EXPECT_EQ (s.hoverAlpha, 0.0f);
            EXPECT_EQ (s.textAlpha, 0.0f);
            EXPECT_FLOAT_EQ (s.pupilAlpha, 0.8f);
        }
    }
    EXPECT_EQ (paints, 25);
    EXPECT_FALSE (s.showValues);
    EXPECT_FALSE (s.released);
}

TEST (TopBarChromeMaths, ShowRmsHoverOpensThePupilsFirstThenTheOutline)
{
    chrome::ShowRmsState s { 0.0f, 0.0f, 0.0f, 0.0f, 0, false, false, false };
    // Five hovered paints open the pupils fully and latch the animation before the outline moves.
    for (int paint = 1; paint <= 5; ++paint)
        chrome::stepShowRms (s, true);
    EXPECT_EQ (s.pupilAlpha, 1.0f);
    EXPECT_EQ (s.hoverAlpha, 0.0f);
    EXPECT_TRUE (s.latched);

    // The hover may end: the latched animation runs on to the end state.
    int paints = 0;
    // The latch holds until the outline is fully open, which takes 20 or 21 paints.
    while (s.latched && paints < 100)
    {
        chrome::stepShowRms (s, false);
        ++paints;
    }
    EXPECT_EQ (s.hoverAlpha, 1.0f);
    EXPECT_GE (paints, 20);
    EXPECT_LE (paints, 21);

    // 60 paints of hold, then the outline fades.
    for (int paint = 0; paint < 60; ++paint)
        chrome::stepShowRms (s, false);
    EXPECT_EQ (s.hoverAlpha, 1.0f);
    chrome::stepShowRms (s, false);
    // The first fade step takes 0.05 off the outline.
    EXPECT_FLOAT_EQ (s.hoverAlpha, 0.95f);

    chrome::ShowRmsState rest { 0.5f, 0.5f, 0.5f, 0.3f, 12, false, false, false };
    // restShowRms clears the alphas and the hover frame count at once.
    chrome::restShowRms (rest);
    EXPECT_EQ (rest.hoverAlpha, 0.0f);
    EXPECT_EQ (rest.boxAlpha, 0.0f);
    EXPECT_EQ (rest.hoverFrames, 0);
}

TEST (TopBarChromeMaths, HoverValueFadesInHoldsSixtyPaintsAndFadesOut)
{
    chrome::HintFade h;
    for (int paint = 0; paint < 10; ++paint)
        EXPECT_TRUE (chrome::stepHint (h, true));
    EXPECT_EQ (h.alpha, 1.0f);
    EXPECT_FALSE (h.fadingIn);

    int shown = 0;
    // stepHint returns true while the hint shows: 70 paints after the hover ends, 60 of hold and
    // then the fade-out to zero.
    while (chrome::stepHint (h, false) && shown < 200)
        ++shown;
    EXPECT_EQ (shown, 70);
    EXPECT_EQ (h.alpha, 0.0f);
}

TEST (TopBarChromeMaths, SmallHelpers)
{
    EXPECT_EQ (chrome::defaultNumberText (7.0), "7");
    EXPECT_EQ (chrome::defaultNumberText (0.95), "0.95");
    EXPECT_EQ (chrome::defaultNumberText (1.51), "1.51");
    EXPECT_EQ (chrome::defaultNumberText (8192.0), "8192");
    // The legend's top row, y 94, is 0 dB, and half-way down its 381 rows is -48 dB.
    EXPECT_EQ (chrome::legendLevelDb (94.0f, 90, 595), 0);
    EXPECT_EQ (chrome::legendLevelDb (94.0f + 381.0f * 0.5f, 90, 595), -48);
    // Hue 0 is magenta and 1 is red; values above 1 stay red.
    EXPECT_EQ (chrome::pickerHue (0.0f), juce::Colour (0xFFFF00FF));
    EXPECT_EQ (chrome::pickerHue (1.0f), juce::Colour (0xFFFF0000));
    EXPECT_EQ (chrome::pickerHue (2.0f), juce::Colour (0xFFFF0000));
    EXPECT_FALSE (chrome::isLightColor (0, 0, 255));
    EXPECT_TRUE (chrome::isLightColor (255, 255, 255));
}
