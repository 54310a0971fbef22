/*
 * Tests the grid's note labels in two parts. The first is the pure maths: numeric pitch, reading
 * stored label texts back, splitting rows into ten groups, bounded moving averages, label
 * placement and the two fades. The second is an editor in sidebar mode, painted through the
 * cell-grid fixture, where each group's label follows the most frequent note or, in numeric mode,
 * the averaged pitch of its peak rows. The editor tests read what each paint leaves behind: the
 * group labels and their rectangles, the pitch histories on the editor and the note histories on
 * the processor.
 */
#include "tests/rendering/CellGridFixture.h"

#include "editor/rendering/GridNoteLabelMaths.h"

#include <cmath>
#include <limits>

namespace draxlin::notelabels
{
namespace
{
TEST (GridNoteLabelMaths, NumericPitch)
{
    struct Case { float hz; int tuning; std::optional<float> pitch; };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Raising the frequency by an octave at the same tuning adds exactly 1 to the pitch, and a
    // tuning that matches the frequency gives the same pitch as 440 at 440. A frequency of zero, a
    // negative, NaN or infinite frequency, or a tuning of 0 gives no pitch at all.
    for (const auto& c : { Case { 440.0f, 440, 4.0f + 11.0f / 16.0f },
                           Case { 880.0f, 440, 5.0f + 11.0f / 16.0f },
                           Case { 450.0f, 450, 4.0f + 11.0f / 16.0f },
                           Case { 440.0f * 0.037037037f * 0.5f, 440, -1.0f },  // half the reference: one octave below
                           Case { 0.0f, 440, std::nullopt },
                           Case { -100.0f, 440, std::nullopt },
                           Case { nan, 440, std::nullopt },
                           Case { inf, 440, std::nullopt },
                           Case { 440.0f, 0, std::nullopt } })
    {
        const auto pitch = numericPitch (c.hz, c.tuning);
        ASSERT_EQ (pitch.has_value(), c.pitch.has_value()) << c.hz;
        if (pitch)
        {
            EXPECT_NEAR (*pitch, *c.pitch, 1.0e-5f) << c.hz;
        }
    }
}

TEST (GridNoteLabelMaths, LabelTextsReadBackWithoutExceptions)
{
    struct Case { const char* stored; bool numeric; const char* drawn; };
    // The numeric cases follow one pattern: values under 10 get three decimals and larger ones
    // two. The places follow the value before rounding, so 9.9999 keeps three decimals and becomes
    // "10.000". Texts that do not parse as a float, including the empty string and an out-of-range
    // exponent, are drawn unchanged, and so is every text when the mode is not numeric.
    for (const auto& c : { Case { "4.687500", true, "4.688" },
                           Case { "12.345678", true, "12.35" },
                           Case { "9.999900", true, "10.000" },
                           Case { "0.000000", true, "0.000" },
                           Case { "A4", true, "A4" },        // left over from note names
                           Case { "", true, "" },
                           Case { "1e999", true, "1e999" },  // out of range for a float
                           Case { "A4", false, "A4" },
                           Case { "4.687500", false, "4.687500" } })
        EXPECT_EQ (drawnLabelText (c.stored, c.numeric), c.drawn) << c.stored;

    EXPECT_EQ (sixDecimalText (4.6875f), "4.687500");
    EXPECT_FALSE (parseLabelNumber ("C#4").has_value());
}

TEST (GridNoteLabelMaths, GroupsAndMovingAverages)
{
    struct Case { int rows; int size; int lastFirst; };
    // Each row count is split into ten groups, and the last group takes the remainder: 200 rows
    // gives groups of 10, yet group 9 runs from row 90 to row 200. With 10 rows every group holds
    // one row.
    for (const auto& c : { Case { 10, 1, 9 }, Case { 20, 2, 18 }, Case { 50, 5, 45 }, Case { 90, 9, 81 }, Case { 200, 10, 90 } })
    {
        EXPECT_EQ (groupFirstRow (9, c.rows), c.lastFirst) << c.rows;
        EXPECT_EQ (groupEndRow (9, c.rows), c.rows) << c.rows;
        EXPECT_EQ (groupEndRow (0, c.rows), c.size) << c.rows;
    }

    std::deque<float> history (3, 0.0f);
    // Pushing onto a full history drops its oldest value, so the length stays at the bound of 3
    // and the mean is 3 / 3 = 1.
    pushBounded (history, 3.0f, 3);
    EXPECT_EQ (history, (std::deque<float> { 0.0f, 0.0f, 3.0f }));
    EXPECT_FLOAT_EQ (meanOf (history), 1.0f);
    EXPECT_EQ (meanOf ({}), 0.0f);

    std::vector<std::deque<float>> histories;
    // The histories are restarted to 20 rows, each holding 7 zeros, so later averages start out
    // pulled toward 0.
    restartPitchHistories (histories, 20, 7);
    ASSERT_EQ (histories.size(), 20u);
    EXPECT_EQ (histories[19], std::deque<float> (7, 0.0f));
}

TEST (GridNoteLabelMaths, LabelTopCentresOnTheMiddleRowOrGap)
{
    std::vector<grid::HighlightedRectangle> cells (20);
    // Each cell is given as x, y, width and height, followed by two further values; labelTop reads
    // its y and height.
    cells[1] = { 0.0f, 100.0f, 5.0f, 10.0f, 6.0f, 6.0f };
    cells[2] = { 0.0f, 116.0f, 5.0f, 10.0f, 6.0f, 6.0f };
    // 20 rows: groups of two, the label centred on the gap between rows 0 and 1 of group 0 ...
    EXPECT_FALSE (labelTop (0, 20, cells, 9.0f).has_value()); // row 0 has no peak
    cells[0] = { 0.0f, 84.0f, 5.0f, 10.0f, 6.0f, 6.0f };
    // Row 0 ends at 84 + 10 = 94 and row 1 starts at 100, so the 9 px label is centred in that
    // gap: (94 + 100 − 9) / 2 = 92.5.
    EXPECT_FLOAT_EQ (*labelTop (0, 20, cells, 9.0f), (94.0f + 100.0f - 9.0f) / 2.0f);
    // ... and with 10 rows (groups of one) on the row's own cell.
    EXPECT_FLOAT_EQ (*labelTop (2, 10, cells, 9.0f), 116.0f + (10.0f - 9.0f) / 2.0f);
    EXPECT_FALSE (labelTop (3, 10, cells, 9.0f).has_value());
}

TEST (GridNoteLabelMaths, FadesTakeTwentyStepsAndEndExactly)
{
    ModeSwitchFade mode { 1.0f, true, false };
    for (int step = 1; step <= 19; ++step)
    {
        mode = stepModeSwitchFade (mode);
        EXPECT_GT (mode.alpha, 0.0f) << step;
        EXPECT_FALSE (mode.toggleRequest) << step;
    }
    // The twentieth step lands on exactly 0 rather than a small remainder. It raises the toggle
    // request and ends the fade-out, and the next step fades back in by 0.05, a twentieth.
    mode = stepModeSwitchFade (mode);
    EXPECT_EQ (mode.alpha, 0.0f);
    EXPECT_TRUE (mode.toggleRequest);
    EXPECT_FALSE (mode.fadeOut);
    mode = stepModeSwitchFade (mode);
    EXPECT_FLOAT_EQ (mode.alpha, 0.05f);

    ShowHideFade show { 1.0f, true };
    int steps = 0;
    while (show.fading)
    {
        show = stepShowHideFade (show, false);
        ++steps;
    }
    EXPECT_EQ (steps, 20);
    EXPECT_EQ (show.alpha, 0.0f);
    for (steps = 0, show.fading = true; show.fading; ++steps)
        show = stepShowHideFade (show, true);
    EXPECT_EQ (steps, 20);
    EXPECT_EQ (show.alpha, 1.0f);
    // The show/hide fade takes 20 steps in either direction and stops exactly at 0 or 1.
    EXPECT_EQ (stepShowHideFade ({ 0.4f, false }, true).alpha, 0.4f); // not fading: left alone
}
} // namespace
} // namespace draxlin::notelabels

namespace draxlin::test
{
namespace
{
class GridNoteLabels : public CellGridFixture
{
protected:
    void SetUp() override
    {
        CellGridFixture::SetUp();
        editor().sidebarMode = true;
        // Sidebar mode is needed for the labels to be placed. A row count of 10 makes each label
        // group a single grid row.
        editor().numRowsSliderGroup.value = 10; // one row per label group
    }

    float frequencyForRow (int row, int rows)
    {
        auto& e = editor();
        // Rows count down from the top, and each row's frequency is the middle of its slice of the
        // log range. With 10 rows, row 5 sits at (10 − 1 − 5 + 0.5) / 10 = 0.45 of the way up.
        const float position = (static_cast<float> (rows - 1 - row) + 0.5f) / static_cast<float> (rows);
        return std::pow (10.0f, e.logMinFrequency + position * (e.logMaxFrequency - e.logMinFrequency));
    }

    const std::string& label (int group) { return editor().groupNoteLabels[static_cast<size_t> (group)].first; }
    size_t groupHistorySize (int group) { return processor->groupNoteHistories[static_cast<size_t> (group)].size(); }

    // 440 Hz lands in row 5 of 10 at the default range.
    static constexpr int a4Group = 5;
};

TEST_F (GridNoteLabels, NoteNameOfA4AndItsStoredRectangle)
{
    editor().pixelRows = { record (440.0f, 0.5f) };
    paintGrid();

    ASSERT_EQ (editor().gridRowPeak[a4Group], 0);
    EXPECT_EQ (label (a4Group), "A4");
    ASSERT_EQ (editor().noteLabelRects.size(), 1u);

    // The label rectangle is 30 px wide, centred on the strip, and 9 px high, centred on the peak
    // row's cell.
    const auto cell = editor().highlightedRectangles[a4Group]; // a copy: the next paint rebuilds the list
    const float stripX = geometry::stripCentreX (editor().getWidth());
    EXPECT_EQ (stripX, 714.0f - 101.0f);
    EXPECT_EQ (editor().noteLabelRects[0], juce::Rectangle<float> (stripX - 15.0f, cell.y + (cell.height - 9.0f) / 2.0f, 30.0f, 9.0f));

    // The wide layout leaves the rectangles as the last label step stored them.
    editor().sidebarMode = false;
    editor().pixelRows.clear();
    paintGrid();
    EXPECT_EQ (editor().noteLabelRects.size(), 1u);

    // A group that loses its peak keeps its text and height.
    editor().sidebarMode = true;
    paintGrid();
    EXPECT_EQ (label (a4Group), "A4");
    ASSERT_EQ (editor().noteLabelRects.size(), 1u);
    EXPECT_EQ (editor().noteLabelRects[0].getY(), cell.y + (cell.height - 9.0f) / 2.0f);
}

TEST_F (GridNoteLabels, MostFrequentNoteWithTheByteOrderTieBreak)
{
    struct Step { float hz; const char* shown; };
    // A group shows the note that occurs most often in its history.
    for (const auto& step : { Step { 440.0f, "A4" }, Step { 440.0f, "A4" }, Step { 392.0f, "A4" },
                              Step { 392.0f, "A4" }, // A4, A4, G4, G4: a tie, A4 sorts first
                              Step { 392.0f, "G4" } })
    {
        editor().pixelRows = { record (step.hz, 0.5f) };
        paintGrid();
        EXPECT_EQ (label (a4Group), step.shown) << step.hz;
    }

    // The history is bounded by the buffer speed: after 3 more G4s at a speed of 50 nothing drops yet.
    EXPECT_EQ (groupHistorySize (a4Group), 5u);
}

TEST_F (GridNoteLabels, TheUpperRowWinsATieOfLevels)
{
    editor().numRowsSliderGroup.value = 20; // groups of two rows
    // With 20 rows, group 5 covers rows 10 and 11, so both frequencies land in the same group.
    const float upper = frequencyForRow (10, 20);
    const float lower = frequencyForRow (11, 20);
    editor().pixelRows = { record (lower, 0.5f, 0.7f), record (upper, 0.5f, 0.7f) };
    paintGrid();
    EXPECT_EQ (label (5), processor->frequencyToNoteAndCents_12TET (upper).first);

    editor().pixelRows = { record (lower, 0.5f, 0.9f), record (upper, 0.5f, 0.7f) };
    // The first paint left one upper reading in the group's history. Three paints of the louder
    // lower row let the lower note outnumber it.
    for (int i = 0; i < 3; ++i)
        paintGrid();
    EXPECT_EQ (label (5), processor->frequencyToNoteAndCents_12TET (lower).first);
}

TEST_F (GridNoteLabels, NumericModeSettlesAtTheAveragedPitch)
{
    editor().noteModeToggleRequest = true; // as after a label press has faded the labels out
    // The toggle request is taken up on the next paint, which switches to numeric mode and clears
    // the request.
    editor().pixelRows = { record (440.0f, 0.5f) };
    paintGrid();
    EXPECT_TRUE (editor().numericPitchMode);
    EXPECT_FALSE (editor().noteModeToggleRequest);
    EXPECT_EQ (label (a4Group), "0.093750"); // one 4.6875 among 49 zeros
    EXPECT_EQ (editor().gridRowNoteTexts[a4Group].second, 4);

    paintGridTimes (49);
    // After 49 more paints the 50-value history holds nothing but 4.6875, and the drawn text
    // rounds it to three decimals.
    EXPECT_EQ (label (a4Group), "4.687500");
    EXPECT_EQ (notelabels::drawnLabelText (label (a4Group), true), "4.688");

    // A new buffer speed restarts every history: the label drops back toward 0.
    editor().bufferSpeed = 10;
    paintGrid();
    // The history restarts with 10 zeros before the push, so one 4.6875 among them averages 4.6875
    // / 10 = 0.46875.
    EXPECT_EQ (label (a4Group), "0.468750");
    EXPECT_EQ (editor().rowPitchHistories[a4Group].size(), 10u);
    EXPECT_EQ (groupHistorySize (a4Group), 1u);

    // So does a new row count.
    paintGridTimes (5);
    editor().numRowsSliderGroup.value = 20;
    paintGrid();
    // Changing the row count rebuilds one history per row and records the new count, so the next
    // change can be detected.
    EXPECT_EQ (editor().rowPitchHistories.size(), 20u);
    EXPECT_EQ (editor().lastGridRowCount, 20);
    EXPECT_EQ (groupHistorySize (a4Group), 1u);
}

TEST_F (GridNoteLabels, AModeFlipRestartsTheHistories)
{
    editor().pixelRows = { record (440.0f, 0.5f) };
    paintGridTimes (3);
    EXPECT_EQ (groupHistorySize (a4Group), 3u);

    editor().noteModeToggleRequest = true;
    paintGrid();
    EXPECT_EQ (groupHistorySize (a4Group), 1u);
    // The flip keeps one history per row at the buffer speed's length of 50, while each group's
    // note history starts again from this paint's single entry.
    EXPECT_EQ (editor().rowPitchHistories[a4Group].size(), 50u);

    // Back to note names; a group without a peak shows its numeric text as it stands.
    editor().noteModeToggleRequest = true;
    editor().pixelRows.clear();
    paintGrid();
    EXPECT_FALSE (editor().numericPitchMode);
    EXPECT_EQ (groupHistorySize (a4Group), 0u);
    EXPECT_EQ (label (a4Group), "0.093750");
}

TEST_F (GridNoteLabels, ANoteNameLeftInNumericModeIsDrawnAsItStands)
{
    editor().pixelRows = { record (440.0f, 0.5f) };
    paintGrid();
    editor().pixelRows.clear();
    editor().noteModeToggleRequest = true;
    // "A4" does not parse as a number, so numeric mode draws it as stored, without throwing, and
    // its rectangle is still produced.
    EXPECT_NO_THROW (paintGrid());
    EXPECT_TRUE (editor().numericPitchMode);
    EXPECT_EQ (label (a4Group), "A4");
    EXPECT_EQ (editor().noteLabelRects.size(), 1u);
}

TEST_F (GridNoteLabels, NoPitchGivesAnEmptyLabelInNumericMode)
{
    editor().numericPitchMode = true;
    // Neither frequency yields a numeric pitch, so the row's text is empty and no rectangle is
    // stored for it.
    editor().pixelRows = { record (0.0f, 0.5f), record (-20.0f, 0.5f) }; // both in the bottom row
    paintGrid();
    EXPECT_EQ (editor().gridRowNoteTexts[9].first, "");
    EXPECT_EQ (label (9), "");
    EXPECT_TRUE (editor().noteLabelRects.empty());
}

TEST_F (GridNoteLabels, ModeSwitchFadesOutFlipsAndFadesIn)
{
    editor().pixelRows = { record (440.0f, 0.5f) };
    editor().noteModeFadeOut = true; // released on a label
    // Twenty paints run the fade-out down to exactly 0. The mode itself only flips on the
    // following paint.
    for (int step = 1; step <= 20; ++step)
        paintGrid();
    EXPECT_EQ (editor().noteLabelAlpha, 0.0f);
    EXPECT_TRUE (editor().noteModeToggleRequest);
    EXPECT_FALSE (editor().numericPitchMode);

    paintGrid();
    EXPECT_TRUE (editor().numericPitchMode);
    EXPECT_FLOAT_EQ (editor().noteLabelAlpha, 0.05f);
    // The fade-in starts at 0.05 on the flipping paint, so 19 more steps reach exactly 1.
    paintGridTimes (19);
    EXPECT_EQ (editor().noteLabelAlpha, 1.0f);

    // A pressed label draws smaller.
    editor().noteModeToggleArmed = true;
    paintGrid();
    // An armed label shrinks from 9 to 8 px, and its rectangle's height follows the font size.
    EXPECT_EQ (editor().noteLabelFontSize, 8.0f);
    EXPECT_EQ (editor().noteLabelRects[0].getHeight(), 8.0f);
}

TEST_F (GridNoteLabels, ShowHideFadeAndToggleDot)
{
    editor().pixelRows = { record (440.0f, 0.5f) };
    editor().noteLabelsShown = false;
    editor().noteLabelsFadeIn = false;
    editor().noteLabelsFading = true;
    paintGridTimes (20);
    EXPECT_EQ (editor().noteLabelsAlpha, 0.0f);
    EXPECT_FALSE (editor().noteLabelsFading);
    EXPECT_EQ (editor().noteLabelRects.size(), 1u); // the last label step still ran, at alpha 0.05

    paintGrid();
    EXPECT_TRUE (editor().noteLabelRects.empty()); // hidden and no longer fading: no labels

    juce::Image image (juce::Image::ARGB, editor().getWidth(), editor().getHeight(), true);
    juce::Graphics g (image);
    editor().drawNoteLabelSwitch (g);
    // The switch column is measured from the right edge by seven eighths of the sidebar width. The
    // 16 px box sits 4 px left of the column, so its centre (column + 4, 75) shows the light grey
    // dot.
    const int column = editor().getWidth() - 7 * editor().sidebarWidth / 8;
    EXPECT_EQ (editor().noteLabelToggleBounds, juce::Rectangle<int> (column - 4, 67, 16, 16));
    EXPECT_EQ (image.getPixelAt (column + 4, 75), juce::Colours::lightgrey);

    // In full screen the bounds keep their last value.
    editor().topBarHeight = 0;
    editor().setSize (800, 600);
    // The top bar is set to zero again after setSize, so the switch is drawn with no top bar at
    // all.
    editor().topBarHeight = 0;
    editor().drawNoteLabelSwitch (g);
    EXPECT_EQ (editor().noteLabelToggleBounds, juce::Rectangle<int> (column - 4, 67, 16, 16));
}
} // namespace
} // namespace draxlin::test
