/*
 * Checks the layout functions in draxlin::placement. They cover top-bar column slots, shortened
 * button texts, the label-position arrow and the preset message room. They also cover readout
 * placement, readout text and hiding, the frequency of a display row, sidebar geometry and grid
 * panel width. Each function takes sizes and flags as plain arguments, so no editor is created.
 * Each test drives one function with a table of cases and compares exact rectangles or values,
 * pinning the layout to the pixel.
 */
#include "editor/frame/PlacementMath.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace draxlin::placement;

namespace
{
// The text levelReadoutText shows for silence, built from UTF-8.
const juce::String minusInfinity (juce::CharPointer_UTF8 ("-\xe2\x88\x9e"));

// Converts dB to the linear mean levelReadoutText takes, 10^(dB / 20); for example -20 dB gives
// 0.1.
float meanForDb (float db) { return std::pow (10.0f, db / 20.0f); }
} // namespace

TEST (TopBarColumns, SlotAndFirstColumnFollowTheWidth)
{
    struct Case
    {
        int width;
        bool wide;
        int slot;
        int x0;
    };
    // The wide bar starts at 540. Before the slot reaches a cap, the first column stays at 170 to
    // 174 as the slot grows. Once the slot is capped, the first column follows the right edge:
    // width - 229 with the narrow bar's 58 px slot (468 gives 239), and width - 475 with the 80 px
    // slot (714 gives 239, 2000 gives 1525).
    const Case cases[] = {
        { 300, false, 25, 170 },  // minimum window
        { 398, false, 57, 172 },
        { 399, false, 58, 170 },  // the narrow bar's slot reaches 58
        { 467, false, 58, 238 },
        { 468, false, 58, 239 },
        { 539, false, 58, 310 },
        { 540, true, 59, 170 },   // the wide bar starts
        { 594, true, 69, 174 },
        { 595, true, 70, 170 },   // long display-mode texts
        { 644, true, 79, 174 },
        { 645, true, 80, 170 },   // maximum slot
        { 713, true, 80, 238 },
        { 714, true, 80, 239 },
        { 2000, true, 80, 1525 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.width);
        const auto columns = computeTopBarColumns (c.width);
        EXPECT_EQ (columns.wide, c.wide);
        EXPECT_EQ (columns.slot, c.slot);
        EXPECT_EQ (columns.x0, c.x0);
        // Columns are slot + 10 apart; at 714, column 2 is 239 + 2 × 90 = 419.
        EXPECT_EQ (columns.columnX (2), c.x0 + 2 * (c.slot + 10));
    }
}

// Below a width of 58 each text shrinks to its first letter.
TEST (TopBarTexts, ShortFormsBelowTheirWidths)
{
    EXPECT_EQ (textForWidth ("Mono", 58), "Mono");
    EXPECT_EQ (textForWidth ("Mono", 57), "M");
    EXPECT_EQ (textForWidth ("Reset", 57), "R");
    EXPECT_EQ (freezeButtonText (false, 58), "Freeze");
    EXPECT_EQ (freezeButtonText (false, 57), "F");
    EXPECT_EQ (freezeButtonText (true, 58), "Unfreeze");
    EXPECT_EQ (freezeButtonText (true, 57), "U");

    struct Case
    {
        bool sidebar;
        int width;
        int resetWidth;
        const char* text;
    };
    // The long form needs both widths at 70 or more. Otherwise a width of 58 or more gives the
    // short word, and below 58 the first letter. A wide reset button does not help a narrow one:
    // 57 with 80 still gives W.
    const Case cases[] = {
        { false, 70, 70, "Widescreen" }, { true, 70, 70, "Sidebar" },
        { false, 70, 69, "Wide" },       { true, 69, 70, "Side" },   // the long form needs both buttons wide
        { false, 58, 58, "Wide" },       { true, 57, 57, "S" },
        { false, 57, 80, "W" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (displayModeButtonText (c.sidebar, c.width, c.resetWidth), c.text) << c.width << " " << c.resetWidth;
}

TEST (LabelPositionArrow, BoundsAndVisibilityByLayout)
{
    struct Case
    {
        int width, topBar;
        bool sidebar, flag;
        juce::Rectangle<int> bounds; // empty: hidden
    };
    // The arrow is 18 px square at y 66. With the flag it sits 26 px from the right edge (714
    // gives 688), and without it 25 px. It is hidden below 400 px wide and in full screen. In
    // sidebar mode it sits left of the 120 px sidebar, 714 - 120 - 18 = 576 with the flag, and is
    // hidden below 540.
    const Case cases[] = {
        { 714, 90, false, true, { 688, 66, 18, 18 } },
        { 714, 90, false, false, { 689, 66, 18, 18 } },
        { 400, 90, false, true, { 374, 66, 18, 18 } },
        { 399, 90, false, true, {} },
        { 714, 0, false, true, {} },               // full screen
        { 714, 90, true, true, { 576, 66, 18, 18 } },
        { 714, 90, true, false, { 578, 67, 18, 18 } },
        { 540, 90, true, true, { 402, 66, 18, 18 } },
        { 539, 90, true, true, {} },
    };
    for (const auto& c : cases)
        EXPECT_EQ (labelPositionArrowBounds (c.width, c.topBar, 120, c.sidebar, c.flag), c.bounds)
            << c.width << (c.sidebar ? " sidebar" : " wide") << (c.flag ? " flag" : "");
}

TEST (LabelPositionArrow, PointsLeftForTheTopBarAndDownBesideTheDisplay)
{
    const float cx = 9.0f, cy = 9.0f;

    // Points 6 or 7 px from the centre are probed on both sides: the base side contains its corner
    // and the apex side does not. The bounds are taller than wide for the left arrow and wider
    // than tall for the down one.
    const auto left = labelPositionArrowShape (cx, cy, true);
    EXPECT_TRUE (left.contains (cx + 6.0f, cy - 7.0f));   // wide base on the right
    EXPECT_FALSE (left.contains (cx - 6.0f, cy - 7.0f));  // narrow apex on the left
    EXPECT_LT (left.getBounds().getWidth(), left.getBounds().getHeight());

    const auto down = labelPositionArrowShape (cx, cy, false);
    EXPECT_TRUE (down.contains (cx - 7.0f, cy - 6.0f));   // wide base at the top
    EXPECT_FALSE (down.contains (cx - 7.0f, cy + 6.0f));  // apex at the bottom
    EXPECT_GT (down.getBounds().getWidth(), down.getBounds().getHeight());
}

// The preset message's room: below the top bar (never inside the rows of
// controls, which stay at the top under a lower bar), left of the sidebar,
// and in full screen left of the exit cross, 6 px from each edge.
TEST (PresetMessageRoom, LiesClearOfTheControls)
{
    struct Case
    {
        int width, height, topBar;
        bool sidebar;
        juce::Rectangle<int> room;
    };
    // The room is 6 px in from each edge and starts 6 px below the top bar: 714 - 12 = 702 wide
    // and 595 - 96 - 6 = 493 high. The sidebar takes 120 px more (582). Full screen starts at 6
    // and stops 31 px from the right (677). A 30 px top bar still starts the room at 96. A window
    // too small gives an empty size.
    const Case cases[] = {
        { 714, 595, 90, false, { 6, 96, 702, 493 } },
        { 714, 595, 90, true, { 6, 96, 582, 493 } },
        { 714, 595, 0, false, { 6, 6, 677, 583 } },
        { 714, 595, 30, false, { 6, 96, 702, 493 } },
        { 714, 595, 200, false, { 6, 206, 702, 383 } },
        { 300, 300, 90, true, { 6, 96, 168, 198 } },
        { 10, 50, 90, true, { 6, 96, 0, 0 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (presetMessageRoom (c.width, c.height, c.topBar, 120, c.sidebar), c.room)
            << c.width << " x " << c.height << ", top bar " << c.topBar << (c.sidebar ? " sidebar" : "");
}

TEST (Readouts, ColumnBesideTheDisplay)
{
    struct Case
    {
        int width;
        bool sidebar, flag;
        int x;
    };
    // Without the flag the column sits 100 px left of the edge (714 gives 614, 300 gives 200);
    // with the flag it sits at the edge. In sidebar mode without the flag it is width - 214 while
    // the display beside the sidebar is at least 284 px (404 gives 190). Below that, as at 403, it
    // is width - 104, the same as sidebar mode with the flag (714 gives 610).
    const Case cases[] = {
        { 714, false, false, 614 }, { 714, false, true, 714 }, { 300, false, false, 200 },
        { 714, true, false, 500 },  { 714, true, true, 610 },  { 403, true, false, 299 }, // display 283 < 284
        { 404, true, false, 190 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (readoutColumnX (c.width, 120, c.sidebar, c.flag), c.x) << c.width;
}

TEST (Readouts, TopBarRowPlacementAndNarrowSidebarOffsets)
{
    struct Case
    {
        int width;
        bool sidebar;
        int freqX, levelX, noteX, noteWidth;
    };
    // The note width is capped at 100. It is clipped to width - noteX, or to width - 110 - noteX
    // in sidebar mode: 375 gives 375 - 110 - 252 = 13. Below 375 the three x positions step left
    // in bands so the note label gets width back. Each band ends at 14 px, as at 360 and 352,
    // except the last, which reaches 5 at the 300 minimum.
    const Case cases[] = {
        { 714, false, 80, 152, 252, 100 }, { 300, false, 80, 152, 252, 48 }, // note clipped at the window edge
        { 714, true, 80, 152, 252, 100 },  { 375, true, 80, 152, 252, 13 },
        { 374, true, 72, 136, 236, 28 },   { 360, true, 72, 136, 236, 14 },
        { 359, true, 72, 128, 228, 21 },   { 352, true, 72, 128, 228, 14 },
        { 351, true, 56, 109, 209, 32 },   { 344, true, 56, 109, 209, 25 },
        { 343, true, 56, 106, 206, 27 },   { 330, true, 56, 106, 206, 14 },
        { 329, true, 51, 98, 198, 21 },    { 322, true, 51, 98, 198, 14 },
        { 321, true, 43, 90, 190, 21 },    { 314, true, 43, 90, 190, 14 },
        { 313, true, 38, 85, 185, 18 },    { 300, true, 38, 85, 185, 5 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.width);
        ReadoutInputs in;
        in.width = c.width;
        in.height = 595;
        in.topBar = 90;
        in.bottomBar = 90;
        in.sidebarMode = c.sidebar;
        in.labelPositionFlag = true;
        const auto layout = layoutReadouts (in);
        EXPECT_TRUE (layout.inTopBarRow);
        EXPECT_EQ (layout.frequency, juce::Rectangle<int> (c.freqX, 65, 100, 20));
        EXPECT_EQ (layout.level, juce::Rectangle<int> (c.levelX, 65, 100, 20));
        EXPECT_EQ (layout.note, juce::Rectangle<int> (c.noteX, 65, c.noteWidth, 20));
    }
}

TEST (Readouts, BesideTheDisplayFollowTheRowWithinBounds)
{
    struct Case
    {
        const char* name;
        int topBar;
        bool sidebar, frozen, lcr;
        int hoverY, bandPeakRow;
        int x, y, noteWidth;
    };
    // The level label sits at the top bar plus half the peak row, with the frequency label 20 px
    // above it and the note label 20 px below. The row is clamped between 110 and 465, or 445 with
    // L/C/R labels. When frozen, the pointer row is used instead: 90 + 250 = 340. In full screen,
    // 0 + 400 / 2 gives 200 and the upper bound is 45.
    const Case cases[] = {
        { "band peak row", 90, false, false, false, -1, 400, 614, 290, 100 },   // 90 + 400 / 2
        { "odd peak row", 90, false, false, false, -1, 401, 614, 290, 100 },    // half pixels drop
        { "above the upper bound", 90, false, false, false, -1, 0, 614, 110, 100 },
        { "below the lower bound", 90, false, false, false, -1, 1000, 614, 465, 100 },
        { "lower bound with L/C/R labels", 90, false, false, true, -1, 1000, 614, 445, 100 },
        { "frozen follows the pointer", 90, false, true, false, 250, 400, 614, 340, 100 },
        { "sidebar", 90, true, false, false, -1, 400, 500, 290, 100 },
        { "full screen", 0, false, false, false, -1, 400, 614, 200, 100 },
        { "full screen upper bound", 0, false, false, false, -1, 0, 614, 45, 100 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ReadoutInputs in;
        in.width = 714;
        in.height = 595;
        in.topBar = c.topBar;
        in.bottomBar = 90;
        in.sidebarMode = c.sidebar;
        in.labelPositionFlag = false;
        in.isFrozen = c.frozen;
        in.lcrLabelsEnabled = c.lcr;
        in.hoverY = c.hoverY;
        in.bandPeakRow = c.bandPeakRow;
        in.monoButtonTop = 10;
        const auto layout = layoutReadouts (in);
        EXPECT_FALSE (layout.inTopBarRow);
        EXPECT_EQ (layout.frequency, juce::Rectangle<int> (c.x, c.y - 20, 100, 20));
        EXPECT_EQ (layout.level, juce::Rectangle<int> (c.x, c.y, 100, 20));
        EXPECT_EQ (layout.note, juce::Rectangle<int> (c.x, c.y + 20, c.noteWidth, 20));
    }
}

TEST (Readouts, LevelTextByLayoutAndWidth)
{
    struct Case
    {
        float mean;
        bool sidebar;
        int width;
        juce::String text;
    };
    // The mean is shown as 20·log10(mean) dB, and zero or below is silence. Widescreen shows two
    // decimals down to -99.99 and one from -100 down. In sidebar mode the precision drops with the
    // window width: two decimals at 375, one at 360 to 374, and whole dB cut toward zero at 330 to
    // 359. Below 330 there is no space before the unit. Narrow sidebars show silence below -99 dB.
    const Case cases[] = {
        { 0.0f, false, 714, minusInfinity + " dB" },
        { -1.0e-9f, false, 714, minusInfinity + " dB" },          // drifted running sum: still silence
        { 1.0f, false, 714, "0.00 dB" },
        { meanForDb (-12.3f), false, 714, "-12.30 dB" },
        { meanForDb (-99.99f), false, 714, "-99.99 dB" },
        { meanForDb (-100.04f), false, 714, "-100.0 dB" },        // one decimal from -100 down
        { meanForDb (-6.5f), true, 375, "-6.50 dB" },             // wide enough sidebar: as widescreen
        { meanForDb (-6.5f), true, 374, "-6.5 dB" },              // narrow: one decimal
        { meanForDb (-6.5f), true, 360, "-6.5 dB" },
        { meanForDb (-6.5f), true, 359, "-6 dB" },                // narrower: whole dB, toward zero
        { meanForDb (-6.5f), true, 330, "-6 dB" },
        { meanForDb (-6.5f), true, 329, "-6dB" },                 // no space before the unit
        { meanForDb (-99.5f), true, 370, minusInfinity + " dB" }, // below -99 in a narrow sidebar
        { meanForDb (-98.5f), true, 370, "-98.5 dB" },
        { meanForDb (-99.5f), false, 370, "-99.50 dB" },
        { 0.0f, true, 320, minusInfinity + "dB" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (levelReadoutText (c.mean, c.sidebar, c.width), c.text)
            << c.mean << (c.sidebar ? " sidebar " : " wide ") << c.width;
}

TEST (Readouts, HideOverLabelsBarsAndStrip)
{
    ReadoutInputs wide;
    wide.width = 714;
    wide.height = 595;
    wide.topBar = 90;
    wide.bottomBar = 90;
    wide.labelPositionFlag = true;
    const auto topRow = layoutReadouts (wide);

    ReadoutInputs side = wide;
    side.sidebarMode = true;

    struct Case
    {
        const char* name;
        const ReadoutInputs* in;
        bool pinned;
        int x, y;
        bool hide;
    };
    // Readouts hide over their own labels, over top-bar rows up to 89 and over the bottom bar from
    // row 506; row 505 still counts as display. The note label runs from 252 to 351. Pinned
    // readouts may sit over the top bar, but not above the window or on a label. In sidebar mode x
    // 630 still shows and 631 hides.
    const Case cases[] = {
        { "over the display", &wide, false, 300, 300, false },
        { "on the frequency label", &wide, false, 80, 65, true },
        { "pinned, on the note label's last pixel", &wide, true, 351, 70, true },
        { "pinned, just right of the note label", &wide, true, 352, 70, false },
        { "over the top bar", &wide, false, 300, 89, true },
        { "first display row", &wide, false, 300, 90, false },
        { "last display row", &wide, false, 300, 505, false },
        { "over the bottom bar", &wide, false, 300, 506, true },
        { "pinned over the top bar", &wide, true, 300, 20, false },
        { "pinned above the window", &wide, true, 300, -1, true },
        { "pinned on a label", &wide, true, 160, 70, true },
        { "sidebar strip margin", &side, false, 630, 300, false },
        { "sidebar strip", &side, false, 631, 300, true },
    };
    for (const auto& c : cases)
        EXPECT_EQ (readoutsShouldHide (layoutReadouts (*c.in), *c.in, c.x, c.y, c.pinned), c.hide) << c.name;

    // Confirms that the frequency-label case really lies on the label the top-bar row places at
    // (80, 65).
    EXPECT_TRUE (topRow.frequency.contains (80, 65));
}

TEST (Readouts, PixelRowFrequencyIsTheGeometricMeanOfTheRow)
{
    const float lo = std::log10 (20.0f), hi = std::log10 (20480.0f);
    // Half the log10 span of one of 415 rows. Row 0 is the highest frequency, and each row's value
    // is the middle of its log range, which is the geometric mean of its edge frequencies.
    const float halfRow = (hi - lo) / 415.0f / 2.0f;

    EXPECT_NEAR (pixelRowFrequencyHz (0, 415, lo, hi), 20480.0f * std::pow (10.0f, -halfRow), 0.05f);
    EXPECT_NEAR (pixelRowFrequencyHz (414, 415, lo, hi), 20.0f * std::pow (10.0f, halfRow), 0.001f);
    // With zero rows the result must still be a finite number.
    EXPECT_TRUE (std::isfinite (pixelRowFrequencyHz (0, 0, lo, hi))); // no display area
}

TEST (Sidebar, ColumnsAndRanges)
{
    struct Case
    {
        int width, height, topBar;
        SidebarGeometry expected;
    };
    // The three columns sit at width - 85, - 55 and - 25, 30 px apart. The upper range starts at
    // 102, 12 px below the 90 px top bar in these cases. The lower range begins 22 px after the
    // upper one ends.
    const Case cases[] = {
        { 714, 595, 90, { 629, 659, 689, 102, 177, 301, 186 } },
        { 1000, 800, 90, { 915, 945, 975, 102, 280, 404, 288 } },
        { 714, 300, 90, { 629, 659, 689, 102, 30, 154, 38 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + "x" + juce::String (c.height));
        const auto g = computeSidebarGeometry (c.width, c.height, c.topBar, 120);
        EXPECT_EQ (g.xA, c.expected.xA);
        EXPECT_EQ (g.xB, c.expected.xB);
        EXPECT_EQ (g.xC, c.expected.xC);
        EXPECT_EQ (g.upperY, c.expected.upperY);
        EXPECT_EQ (g.upperHeight, c.expected.upperHeight);
        EXPECT_EQ (g.lowerY, c.expected.lowerY);
        EXPECT_EQ (g.lowerHeight, c.expected.lowerHeight);
        EXPECT_EQ (g.lowerY + g.lowerHeight, c.height - 108);
    }
}

TEST (GridPanel, WidthFromTheLeftmostVisibleControl)
{
    // The panel ends 105 px before the smallest x passed, in any order: 239 - 105 = 134. The width
    // is capped at 371, and with no controls it is -105.
    EXPECT_FLOAT_EQ (gridPanelWidthFor ({ 419, 239, 329 }), 134.0f);
    EXPECT_FLOAT_EQ (gridPanelWidthFor ({ 525, 615 }), 371.0f); // never wider than 476 - 105
    EXPECT_FLOAT_EQ (gridPanelWidthFor ({}), -105.0f);
}
