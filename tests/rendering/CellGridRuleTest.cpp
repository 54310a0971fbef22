/*
 * Checks the per-cell rules the grid painter applies: how alpha decays per paint and over elapsed
 * ticks, when a cell counts as lit, and how a record's level becomes a cell size. It also checks
 * how hit and fading colours blend toward the unlit colour and are keyed, which base colour each
 * view uses, and when the per-cell arrays are reshaped. Each rule is a free function of plain
 * values, so the tests call them directly with literal inputs.
 */
#include "editor/rendering/CellRule.h"
#include "editor/rendering/CellWorkers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace draxlin::grid
{
namespace
{
TEST (CellGridRule, DecayPerPaint)
{
    struct Case { float decay; std::vector<float> alphas; };
    for (const auto& c : { Case { 0.5f, { 0.5f, 0.25f, 0.125f, 0.0625f } },
                           Case { 1.0f, { 1.0f, 1.0f, 1.0f } },   // never fades
                           Case { 0.0f, { 0.0f, 0.0f } } })       // out on the next paint
    {
        // decayStep multiplies the alpha by the factor: 0.5 halves it on each step, 1 keeps it and
        // 0 clears it.
        float alpha = 1.0f;
        for (const float expected : c.alphas)
        {
            alpha = decayStep (alpha, c.decay);
            EXPECT_FLOAT_EQ (alpha, expected) << "decay " << c.decay;
        }
    }

    // At 0.5 a hit cell is still lit after six fades and out after the seventh.
    float alpha = 1.0f;
    // After six halvings the alpha is 1/64 and still lit; after seven it is 1/128 and out, so the
    // loop stops at 7.
    int fades = 0;
    while (isLit (alpha))
    {
        alpha = decayStep (alpha, 0.5f);
        ++fades;
    }
    EXPECT_EQ (fades, 7);
}

// A paint fades by the factor to the power of the ticks since the previous
// paint: one tick is the factor itself, none fades nothing, and 21 (a block of
// 8192 samples) as much as 21 paints, one per tick.
TEST (CellGridRule, DecayOverTheTicksSinceThePreviousPaint)
{
    struct Case { float decay; std::uint32_t ticks; };
    for (const auto c : { Case { 0.95f, 0 }, Case { 0.95f, 1 }, Case { 0.95f, 21 }, Case { 0.5f, 7 },
                          Case { 1.0f, 100 }, Case { 0.0f, 0 }, Case { 0.0f, 3 }, Case { 0.999f, 450000 } })
    {
        float stepwise = 1.0f;
        // The stepwise loop is capped at 1000 ticks; for larger counts the test only checks that
        // the cell ends unlit.
        for (std::uint32_t t = 0; t < std::min (c.ticks, 1000u); ++t)
            stepwise = decayStep (stepwise, c.decay);
        // decayOverTicks gives the combined factor, decay to the power of ticks, which is then
        // applied in one step.
        const float once = decayStep (1.0f, decayOverTicks (c.decay, c.ticks));
        if (c.ticks <= 1)
        {
            // Zero and one tick must match exactly: no fade at all, and the plain factor.
            EXPECT_EQ (once, stepwise) << c.decay << " over " << c.ticks;
        }
        else if (c.ticks <= 1000)
        {
            // Longer runs match within rounding; for example, 0.95 over 21 ticks is about 0.34
            // either way.
            EXPECT_NEAR (once, stepwise, 1.0e-5f) << c.decay << " over " << c.ticks;
        }
        else
        {
            EXPECT_FALSE (isLit (once)) << "an hour's ticks put out even the slowest fade";
        }
    }
}

TEST (CellGridRule, HitSizeFollowsTheLevel)
{
    struct Case { float level; float size; };
    // The size is the level clamped to [0.05, 1], with NaN taking the minimum.
    for (const auto& c : { Case { 0.5f, 0.5f }, Case { 2.0f, 1.0f }, Case { 0.01f, 0.05f }, Case { -1.0f, 0.05f },
                           Case { std::numeric_limits<float>::quiet_NaN(), 0.05f } })
        EXPECT_EQ (hitSize (c.level), c.size) << c.level;
}

TEST (CellGridRule, ColorsOfHitAndFade)
{
    const juce::Colour base (unlitCellArgb);
    const juce::Colour opaque (0xFFC86432);
    EXPECT_EQ (hitColor (opaque, base), opaque);
    // hitColor blends the record colour toward the unlit base by one minus its opacity: an opaque
    // colour stays as it is, and a fully transparent one becomes the base.
    EXPECT_EQ (hitColor (juce::Colour (0x00C86432), base), base);
    EXPECT_EQ (hitColor (juce::Colour (0x80C86432), base), juce::Colour (0x80C86432).interpolatedWith (base, 1.0f - 128.0f / 255.0f));

    EXPECT_EQ (displayedColor (opaque, 1.0f, base), opaque);
    EXPECT_EQ (displayedColor (opaque, 0.5f, base), opaque.interpolatedWith (base, 0.5f));
    // At alpha 0.01 the result is exactly the base colour, not a 1 % blend.
    EXPECT_EQ (displayedColor (opaque, 0.01f, base), base);

    EXPECT_EQ (quantizedColorKey (juce::Colour (0xFFC86432)), 0xF0C06030u);
    EXPECT_EQ (quantizedColorKey (base), 0xF0101010u);

    // In full view, a line cell takes the grid-line colour at line alpha 1 and the unlit base at
    // 0; scaledViewBaseColor gives the grid-line colour only when both flags are set.
    EXPECT_EQ (fullViewBaseColor (false, 1.0f), base);
    EXPECT_EQ (fullViewBaseColor (true, 0.0f), base);
    EXPECT_EQ (fullViewBaseColor (true, 1.0f), juce::Colour (gridLineCellArgb));
    EXPECT_EQ (scaledViewBaseColor (true, true), juce::Colour (gridLineCellArgb));
    EXPECT_EQ (scaledViewBaseColor (true, false), base);
}

TEST (CellGridRule, CellStateReshapesOnlyOnANewShape)
{
    std::vector<std::vector<float>> alpha, size;
    std::vector<std::vector<juce::Colour>> color;
    // CellState refers to the three outer vectors, so shapeCellState resizes them in place.
    CellState state { alpha, color, size };

    // The first shaping reports a change and fills new cells with alpha 0, the unlit colour and
    // size 1.
    EXPECT_TRUE (shapeCellState (state, 10, 5));
    EXPECT_EQ (alpha.size(), 10u);
    EXPECT_EQ (color[9].size(), 5u);
    EXPECT_EQ (color[9][4], juce::Colour (unlitCellArgb));
    EXPECT_EQ (size[3][2], 1.0f);

    alpha[2][3] = 0.7f;
    // With the same counts it returns false and leaves the stored values alone.
    EXPECT_FALSE (shapeCellState (state, 10, 5));
    EXPECT_EQ (alpha[2][3], 0.7f);

    // More columns keep the lit cell at its column index; new entries start out.
    EXPECT_TRUE (shapeCellState (state, 20, 7));
    EXPECT_EQ (alpha[2][3], 0.7f);
    EXPECT_EQ (alpha[2][6], 0.0f);
    EXPECT_EQ (alpha[19].size(), 7u);
    EXPECT_EQ (size[19][6], 1.0f);
}
} // namespace
} // namespace draxlin::grid
