#include "editor/rendering/ChromeMaths.h"

#include <gtest/gtest.h>

namespace chrome = draxlin::chrome;

TEST (TopBarChromeMaths, GridPreviewLayout)
{
    struct Case { int width; float panelWidth; float controlsLeft; bool armed; float x0, y0, w; int columns; };
    const Case cases[] {
        { 714, 134.0f, 239.0f, false, 95.0f, 36.0f, 134.0f, 33 },
        { 714, 40.0f, 145.0f, false, 95.0f, 36.0f, 65.0f, 15 },     // 65 px at least: n = 16, made odd
        { 714, 134.0f, 239.0f, true, 95.0f + (134.0f - 127.3f) * 0.5f, 36.6f, 127.3f, 33 },
        { 1600, 371.0f, 476.0f, false, 95.0f, 36.0f, 371.0f, 93 },
    };
    for (const auto& c : cases)
    {
        const auto p = chrome::previewLayout (c.width, 595, c.panelWidth, c.controlsLeft, c.armed);
        EXPECT_NEAR (p.x0, c.x0, 1.0e-3) << c.width << " " << c.armed;
        EXPECT_NEAR (p.y0, c.y0, 1.0e-3);
        EXPECT_NEAR (p.width, c.w, 1.0e-3);
        EXPECT_EQ (p.columns, c.columns);
        // The columns span the width exactly.
        EXPECT_NEAR (static_cast<float> (p.columns - 1) * (p.gap + 3.0f * p.scale) + 3.0f * p.scale, p.width, 1.0e-3);
    }

    EXPECT_EQ (chrome::previewColumn (0.0f, 714.0f, 33), 0);
    EXPECT_EQ (chrome::previewColumn (357.0f, 714.0f, 33), 16);
    EXPECT_EQ (chrome::previewColumn (800.0f, 714.0f, 33), 32);
    EXPECT_EQ (chrome::previewGroup (9, 25).count, 7);  // the last group takes the remainder
    EXPECT_EQ (chrome::previewGroup (3, 25).first, 6);
    EXPECT_EQ (chrome::previewGroup (0, 5).count, 0);
}

TEST (TopBarChromeMaths, ShowRmsReleaseFlipsAfterTheOutlineFadedAndThePupilsClosed)
{
    chrome::ShowRmsState s { 1.0f, 1.0f, 1.0f, 1.0f, 0, false, true, true };
    int paints = 0;
    bool flipped = false;
    while (! flipped && paints < 100)
    {
        flipped = chrome::stepShowRms (s, true);
        ++paints;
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
    for (int paint = 1; paint <= 5; ++paint)
        chrome::stepShowRms (s, true);
    EXPECT_EQ (s.pupilAlpha, 1.0f);
    EXPECT_EQ (s.hoverAlpha, 0.0f);
    EXPECT_TRUE (s.latched);

    // The hover may end: the latched animation runs on to the end state.
    int paints = 0;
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
    EXPECT_FLOAT_EQ (s.hoverAlpha, 0.95f);

    chrome::ShowRmsState rest { 0.5f, 0.5f, 0.5f, 0.3f, 12, false, false, false };
    chrome::restShowRms (rest);
    EXPECT_EQ (rest.hoverAlpha, 0.0f);
    EXPECT_EQ (rest.boxAlpha, 0.0f);
    EXPECT_EQ (rest.hoverFrames, 0);
}

TEST (TopBarChromeMaths, EyesSitAfterTheReadoutsOrAtTheFrequencyField)
{
    const juce::Rectangle<float> left (242.0f, 31.0f, 55.0f, 15.0f), right (242.0f, 50.0f, 55.0f, 15.0f);
    const auto atField = chrome::eyeLayout (left, right, 319.0f, false);
    EXPECT_FLOAT_EQ (atField.left.x, 306.25f);
    EXPECT_FLOAT_EQ (atField.left.y, 33.5f);
    EXPECT_FLOAT_EQ (atField.right.y, 53.5f);
    EXPECT_EQ (chrome::eyeHitBounds (atField.left, 1.0f), juce::Rectangle<float> (304.25f, 31.5f, 14.5f, 13.0f));

    const auto longText = chrome::eyeLayout (left.withWidth (70.0f), right, 319.0f, false);
    EXPECT_FLOAT_EQ (longText.left.x, 312.0f + 2.25f + 2.0f);   // moved right of its text
    EXPECT_FLOAT_EQ (longText.right.x, 306.25f);

    const auto noField = chrome::eyeLayout (left, right, std::nullopt, true);
    EXPECT_FLOAT_EQ (noField.scale, 0.9f);
    EXPECT_FLOAT_EQ (noField.left.x, 297.0f + 2.25f * 0.9f + 2.5f); // the anchor is the text's end: always past it
}

TEST (TopBarChromeMaths, HoverValueFadesInHoldsSixtyPaintsAndFadesOut)
{
    chrome::HintFade h;
    for (int paint = 0; paint < 10; ++paint)
        EXPECT_TRUE (chrome::stepHint (h, true));
    EXPECT_EQ (h.alpha, 1.0f);
    EXPECT_FALSE (h.fadingIn);

    int shown = 0;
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
    EXPECT_EQ (chrome::legendLevelDb (94.0f, 90, 595), 0);
    EXPECT_EQ (chrome::legendLevelDb (94.0f + 381.0f * 0.5f, 90, 595), -48);
    EXPECT_EQ (chrome::pickerHue (0.0f), juce::Colour (0xFFFF00FF));
    EXPECT_EQ (chrome::pickerHue (1.0f), juce::Colour (0xFFFF0000));
    EXPECT_EQ (chrome::pickerHue (2.0f), juce::Colour (0xFFFF0000));
    EXPECT_FALSE (chrome::isLightColor (0, 0, 255));
    EXPECT_TRUE (chrome::isLightColor (255, 255, 255));
}
