/*
 * Checks the frequency labels and the L, C, R letters. It first tests the pure steps that pick
 * label values, texts, row positions and letter boxes. It then paints an editor through the
 * fixture and reads the results back from its label cache and from the lit pixels in the image.
 */
#include "editor/rendering/LabelSteps.h"
#include "tests/rendering/PaintFixture.h"

#include <cmath>

namespace draxlin::test
{
namespace lb = draxlin::labels;

using FrequencyLabels = PaintFixture;

// Whether anything is lit in the rectangle.
static bool anyLit (const juce::Image& image, juce::Rectangle<int> area)
{
    // The rectangle is half-open, and the 0.2 brightness threshold keeps faint background pixels
    // from counting as lit.
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt (x, y).getBrightness() > 0.2f)
                return true;
    return false;
}

TEST (LabelSteps, TheDefaultRangeIsLabelledInOctavesFrom20480Down)
{
    const char* expected[] = { "20480 Hz", "10240 Hz", "5120 Hz", "2560 Hz", "1280 Hz",
                               "640 Hz",   "320 Hz",   "160 Hz",  "80 Hz",   "40 Hz" };
    // Each label sits a tenth of the log range below the one before. The default range spans
    // 4.31133 − 1.30103 = 3.0103, so each step is 0.30103, a halving, and the last label is 20480
    // / 2^9 = 40.
    for (int i = 0; i < lb::frequencyLabelCount; ++i)
        EXPECT_EQ (lb::frequencyLabelText (lb::frequencyLabelValue (i, 1.30103f, 4.31133f)), juce::String (expected[i])) << i;
}

TEST (LabelSteps, LabelTextsKeepSixSignificantDigits)
{
    struct Case { float value; const char* text; };
    // Six significant digits with trailing zeros dropped: 20479.99 rounds to 20480.0 and shows as
    // 20480, while 12345.67 keeps a single decimal.
    const Case cases[] = { { 20479.99f, "20480 Hz" }, { 45.2f, "45.2 Hz" }, { 12345.67f, "12345.7 Hz" },
                           { 158.49f, "158.49 Hz" }, { 1000.0f, "1000 Hz" } };
    for (const auto& c : cases)
        EXPECT_EQ (lb::frequencyLabelText (c.value), juce::String (c.text)) << c.value;
}

TEST (LabelSteps, LabelRowsRunFromTheTopInTenths)
{
    // Area 415 px under a 90 px top bar: the lowest label sits at 90 % of it.
    struct Case { int index; int y; };
    // Rows are a tenth of the 415 px area apart, truncated. Starting from 98, row 1 is 98 + 41.5 =
    // 139.5, giving 139, and row 9 is 98 + 9 × 41.5 = 471.5, giving 471.
    for (const auto c : { Case { 0, 98 }, Case { 1, 139 }, Case { 5, 305 }, Case { 9, 471 } })
        EXPECT_EQ (lb::frequencyLabelY (c.index, 90, 415), c.y) << c.index;
}

TEST_F (FrequencyLabels, TheEditorLabelsItsRangeAndFollowsAChange)
{
    paint();
    EXPECT_EQ (editor().frequencyLabelCache.texts[0], "20480 Hz");
    EXPECT_EQ (editor().frequencyLabelCache.texts[9], "40 Hz");
    EXPECT_EQ (editor().frequencyLabelCache.rows[9], 471);
    // The text is centred on its row, 15 px high, from x 6.
    EXPECT_TRUE (anyLit (image, { 6, 98 - 8, 80, 16 }));
    EXPECT_TRUE (anyLit (image, { 6, 471 - 8, 80, 16 }));
    // Below the last label's text, from y 485 down, nothing is drawn.
    EXPECT_FALSE (anyLit (image, { 6, 485, 80, 15 }));

    editor().logMinFrequency = 2.0f;  // 100 Hz
    editor().logMaxFrequency = 4.0f;  // 10 kHz
    paint();
    EXPECT_EQ (editor().frequencyLabelCache.texts[0], "10000 Hz");
    EXPECT_EQ (editor().frequencyLabelCache.texts[5], "1000 Hz");
    // The range now spans 2 decades, so each label steps 0.2 down in log: label 9 is 10^(4 − 1.8)
    // = 10^2.2 ≈ 158.49.
    EXPECT_EQ (editor().frequencyLabelCache.texts[9], "158.49 Hz");

    // A taller bottom bar moves the rows up.
    editor().bottomBarHeight = 190;
    paint();
    // The label area shrinks to 595 − 90 − 190 = 315 px, so the tenths get smaller and the last
    // row moves up.
    EXPECT_EQ (editor().frequencyLabelCache.rows[9], lb::frequencyLabelY (9, 90, 595 - 90 - 190));
}

TEST_F (FrequencyLabels, SwitchedOffAndFadedOutTheyAreNotDrawn)
{
    setParameter (paramId::frequencyLabels, false);
    setParameter (paramId::currentFrequencyLabelsAlpha, 0.5);
    paint();
    // The switch is off, but the fading alpha still draws the labels; only an alpha of 0 leaves
    // the column dark.
    EXPECT_TRUE (anyLit (image, { 6, 90, 80, 20 })); // still fading out

    setParameter (paramId::currentFrequencyLabelsAlpha, 0.0);
    paint();
    EXPECT_FALSE (anyLit (image, { 6, 90, 80, 400 }));
}

TEST (LabelSteps, TheLettersNeed450PixelsAboveTheBottomBar)
{
    struct Case { int active; int height; int bottomBar; int expected; bool changed; };
    const Case cases[] = {
        { 1, 539, 90, 0, true },  // 449
        { 1, 540, 90, 1, false }, // 450
        { 0, 540, 90, 1, true },
        { 0, 539, 90, 0, false },
        { 1, 449, 0, 0, true },
    };
    for (const auto& c : cases)
    {
        // The room is the height above the bottom bar, compared with 450: 539 − 90 = 449 turns an
        // active state off, while 540 − 90 = 450 leaves it on. The changed flag reports only a
        // flip.
        const auto room = lb::checkLcrRoom (c.active, c.height, c.bottomBar);
        EXPECT_EQ (room.lcrActive, c.expected) << c.height;
        EXPECT_EQ (room.changed, c.changed) << c.height;
    }
}

TEST_F (FrequencyLabels, EveryRepaintChecksTheLettersRoom)
{
    setSize (714, 539); // 449 above the 90 px bottom bar
    paint();
    EXPECT_EQ (editor().lcrActive, 0);
    EXPECT_TRUE (editor().lcrLabelsFading);

    // The fading flag is cleared by hand so that only the second room check can set it again.
    editor().lcrLabelsFading = false;
    setSize (714, 540);
    paint();
    EXPECT_EQ (editor().lcrActive, 1);
    EXPECT_TRUE (editor().lcrLabelsFading);
}

TEST (LabelSteps, LetterPlaces)
{
    const auto wide = lb::lcrLetterPlaces (714, 595, 90, false, 120);
    ASSERT_TRUE (wide.drawn);
    // The boxes are 20 px squares whose top is at 595 − 90 − 20 = 485, just above the bottom bar.
    // Their x positions spread over 694 px, which is 20 less than the window width.
    EXPECT_EQ (wide.boxes[0], juce::Rectangle<int> (346, 485, 20, 20)); // C at 694 / 2 - 1
    EXPECT_EQ (wide.boxes[1], juce::Rectangle<int> (167, 485, 20, 20)); // L at 694 / 4 - 6
    EXPECT_EQ (wide.boxes[2], juce::Rectangle<int> (524, 485, 20, 20)); // R at 3 * 694 / 4 + 4

    // The sidebar narrows the field the letters spread over.
    const auto sidebar = lb::lcrLetterPlaces (714, 595, 90, true, 120);
    // The sidebar takes away its 120 px width from the field, leaving 694 − 120 = 574.
    EXPECT_EQ (sidebar.boxes[0].getX(), 574 / 2 - 1);
    EXPECT_EQ (sidebar.boxes[2].getX(), (3 * 574) / 4 + 4);

    EXPECT_FALSE (lb::lcrLetterPlaces (20, 595, 90, false, 120).drawn);
    EXPECT_FALSE (lb::lcrLetterPlaces (714, 20, 0, false, 120).drawn);
    // The field must be more than 20 px both wide and tall: 21 × 21 is drawn.
    EXPECT_TRUE (lb::lcrLetterPlaces (21, 21, 0, false, 120).drawn);
}

TEST_F (FrequencyLabels, TheLettersAreDrawnWhenSwitchedOn)
{
    hideLabels();
    paint();
    const auto places = lb::lcrLetterPlaces (714, 595, 90, false, 120);
    for (const auto& box : places.boxes)
        EXPECT_FALSE (anyLit (image, box));

    setParameter (paramId::lcrLabels, true);
    setParameter (paramId::currentLCRLabelsAlpha, 1.0);
    paint();
    // Once switched on and fully faded in, every letter box is lit.
    for (const auto& box : places.boxes)
        EXPECT_TRUE (anyLit (image, box)) << box.toString();
    EXPECT_FALSE (anyLit (image, { 250, 485, 40, 20 })); // between L and C
}
} // namespace draxlin::test
