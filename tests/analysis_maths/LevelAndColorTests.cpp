/*
 * Checks the last stage of the analysis: how a row's two channel magnitudes become a level and dB
 * value, and how that level becomes an RGBA colour under the default colour settings. The tests
 * also cover floors that disagree, and the helper that writes both into a row record.
 */
#include "AnalysisTestPipeline.h"

#include "editor/analysis/RowLevelAndColor.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace draxlin;

TEST (RowLevel, LevelIsTheChannelSumScaledToFullScale)
{
    struct Case
    {
        float left, right;
        float level, levelDb;
    };
    // Level is (left + right) / 10^4.1. For example, half of full scale in each channel sums to a
    // level of 1, which is 0 dB. The dB value is held between -100 and 0.
    const float fullScale = std::pow (10.0f, 4.1f);
    const Case cases[] = {
        { fullScale / 2.0f, fullScale / 2.0f, 1.0f, 0.0f },
        { fullScale, fullScale, 2.0f, 0.0f },             // above full scale: not clamped, dB limited to 0
        { fullScale / 10.0f, 0.0f, 0.1f, -20.0f },
        { fullScale * 1.0e-3f, 0.0f, 1.0e-3f, -60.0f },
        { fullScale * 1.0e-7f, 0.0f, 1.0e-7f, -100.0f },  // dB limited to -100
        { 0.0f, 0.0f, 0.0f, -100.0f },                    // silence
    };
    for (const auto& c : cases)
    {
        const auto level = rowLevel (c.left, c.right);
        EXPECT_NEAR (level.level, c.level, c.level * 1.0e-5f) << c.left << " + " << c.right;
        EXPECT_NEAR (level.levelDb, c.levelDb, 1.0e-3f) << c.left << " + " << c.right;
    }
}

TEST (RowColor, DefaultColoursRunFromColourTwoAtTheFloorToColourOneAtFullScale)
{
    const auto settings = test::defaultColorSettings();
    ASSERT_EQ (settings.dynamicRangeDb, -51.0f);

    struct Case
    {
        const char* name;
        RowLevel level;
        int red, green, blue, alpha;
    };
    // Colour two (255,0,0) is used at the floor and colour one (255,0,255) at full scale, with
    // alpha running from 1 to 255. The floor level 0.0028183829 is -51 dB. Anything below the
    // floor is fully transparent black.
    const Case cases[] = {
        { "full scale", { 1.0f, 0.0f }, 255, 0, 255, 255 },
        { "above full scale", { 3.0f, 0.0f }, 255, 0, 255, 255 },
        { "a quarter", { 0.25f, 20.0f * std::log10 (0.25f) }, 255, 0, 63, 126 },
        { "-40 dB", { 0.01f, -40.0f }, 255, 0, 1, 21 },
        { "at the floor", { 0.0028183829f, -51.0f }, 255, 0, 0, 1 },
        { "below the floor", { 0.001f, -60.0f }, 0, 0, 0, 0 },
        { "silence", { 0.0f, -100.0f }, 0, 0, 0, 0 },
    };
    for (const auto& c : cases)
    {
        const auto color = rowColor (c.level, settings);
        EXPECT_EQ (color[0], c.red) << c.name;
        EXPECT_EQ (color[1], c.green) << c.name;
        EXPECT_EQ (color[2], c.blue) << c.name;
        EXPECT_EQ (color[3], c.alpha) << c.name;
    }
}

TEST (RowColor, DisagreeingFloorSettingsNeverGiveANegativeBlend)
{
    // A restored state whose dB floor lies below its linear floor: rows between
    // the two would get t < 0. They are drawn at colour two, transparent.
    auto settings = test::defaultColorSettings();
    // This linear floor of -40 dB lies above the dB floor, so a -60 dB row falls between the two.
    settings.dynamicRangeLinear = 0.01f; // -40 dB
    settings.dynamicRangeDb = -96.0f;

    const auto color = rowColor ({ 0.001f, -60.0f }, settings);
    EXPECT_EQ (color[0], 255);
    EXPECT_EQ (color[1], 0);
    EXPECT_EQ (color[2], 0);
    EXPECT_EQ (color[3], 0);

    // A floor of exactly 1 divides 0 by 0: still a defined colour.
    settings.dynamicRangeLinear = 1.0f;
    settings.dynamicRangeDb = -96.0f;
    EXPECT_EQ (rowColor ({ 0.5f, -6.0f }, settings)[3], 0);
}

TEST (RowColor, RecordTakesLevelAndColour)
{
    const float fullScale = std::pow (10.0f, 4.1f);
    RowRecord record;
    // Each channel at an eighth of full scale sums to 0.25, giving the same colour as the quarter
    // case above.
    applyRowLevelAndColor (record, fullScale * 0.125f, fullScale * 0.125f, test::defaultColorSettings());
    EXPECT_NEAR (record.level, 0.25f, 1.0e-5f);
    EXPECT_EQ (record.color[0], 255);
    EXPECT_EQ (record.color[2], 63);
    EXPECT_EQ (record.color[3], 126);
}
