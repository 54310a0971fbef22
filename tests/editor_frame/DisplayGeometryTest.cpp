/*
 * Checks the geometry namespace's layout functions against pixel values worked out by hand for the
 * editor window. Two tables drive most tests: windowCases (the default 714 x 595 window, a 1920 x
 * 1080 screen and a narrow 400 x 300 window, each in the wide and the sidebar layout) and
 * topBarCases (the controls each top bar shows). Several tests loop over the same table, so one
 * window size is checked for bar heights, display area, sidebar columns, meter ends, grid preview
 * and note labels. Other tests use their own small case arrays for edges such as empty control
 * lists, zero-width controls and bars too tall for the window.
 */
#include "editor/frame/DisplayGeometry.h"

#include <gtest/gtest.h>

namespace
{
namespace geo = draxlin::geometry;
using RectI = juce::Rectangle<int>;
using RectF = juce::Rectangle<float>;

// Compares each of the four components separately, within 1e-4, so float rounding in derived
// rectangles doesn't fail a test; the message names the rectangle and the case.
void expectRect (const RectF& actual, const RectF& expected, const char* what, const char* where)
{
    constexpr float tolerance = 1.0e-4f;
    EXPECT_NEAR (actual.getX(), expected.getX(), tolerance) << what << " at " << where;
    EXPECT_NEAR (actual.getY(), expected.getY(), tolerance) << what << " at " << where;
    EXPECT_NEAR (actual.getWidth(), expected.getWidth(), tolerance) << what << " at " << where;
    EXPECT_NEAR (actual.getHeight(), expected.getHeight(), tolerance) << what << " at " << where;
}

//==============================================================================
// The window as it opens (bars of 90 px) at the default size, on a large
// screen and in the narrow layout (three top-bar buttons), each in the wide
// and the sidebar layout.
struct WindowCase
{
    const char* name;
    int width, height;
    bool sidebar;
    // The bottom bar's height that barHeightsAtOpen returns for saved heights of 90 and 90; it is
    // 90 in every case here.
    int bottomBarAtOpen;
    // Starts under the 90 px top bar; the sidebar layout takes 120 px off the width (714 to 594,
    // 1920 to 1800, 400 to 280).
    RectI displayArea;
    int pointerDisplayEdge;     // x below which the pointer counts as over the display
    // In every case these columns sit at width − 101, then 26, 30 and 30 px further right, e.g.
    // 613, 639, 669 and 699 at width 714, whatever the layout.
    int stripColumn, legendColumn, dynamicRangeColumn, slopeColumn;
    RectI noteLabelToggle;
    // The full width in the wide layout, and width − 90 in the sidebar layout (624, 1830, 310).
    int edgeCursorRightEnd;     // the resize cursor shows left of this x
};

const WindowCase windowCases[] = {
    { "714 wide", 714, 595, false, 90, { 0, 90, 714, 415 }, 714, 613, 639, 669, 699, { 605, 67, 16, 16 }, 714 },
    { "714 sidebar", 714, 595, true, 90, { 0, 90, 594, 415 }, 632, 613, 639, 669, 699, { 605, 67, 16, 16 }, 624 },
    { "1920 wide", 1920, 1080, false, 90, { 0, 90, 1920, 900 }, 1920, 1819, 1845, 1875, 1905, { 1811, 67, 16, 16 }, 1920 },
    { "1920 sidebar", 1920, 1080, true, 90, { 0, 90, 1800, 900 }, 1838, 1819, 1845, 1875, 1905, { 1811, 67, 16, 16 }, 1830 },
    { "narrow wide", 400, 300, false, 90, { 0, 90, 400, 120 }, 400, 299, 325, 355, 385, { 291, 67, 16, 16 }, 400 },
    { "narrow sidebar", 400, 300, true, 90, { 0, 90, 280, 120 }, 318, 299, 325, 355, 385, { 291, 67, 16, 16 }, 310 },
};

TEST (DisplayGeometryTest, WindowAreasInBothLayouts)
{
    for (const auto& c : windowCases)
    {
        // Saved bars of 90 and 90 survive at every height here; even at 300 px they leave the
        // display the 120 px seen in the narrow display area.
        const auto bars = geo::barHeightsAtOpen (90, 90, c.height);
        EXPECT_EQ (bars.top, 90) << c.name;
        EXPECT_EQ (bars.bottom, c.bottomBarAtOpen) << c.name;
        EXPECT_EQ (geo::displayArea (c.width, c.height, bars.top, bars.bottom, c.sidebar), c.displayArea) << c.name;

        // Only the sidebar cases go through sidebarDisplayEdge; their values are width − 82 (632,
        // 1838, 318).
        if (c.sidebar)
        {
            EXPECT_EQ (geo::sidebarDisplayEdge (c.width), c.pointerDisplayEdge) << c.name;
        }
        EXPECT_EQ (geo::sidebarColumnX (c.width, geo::SidebarColumn::strip), c.stripColumn) << c.name;
        EXPECT_EQ (geo::sidebarColumnX (c.width, geo::SidebarColumn::legend), c.legendColumn) << c.name;
        EXPECT_EQ (geo::sidebarColumnX (c.width, geo::SidebarColumn::dynamicRange), c.dynamicRangeColumn) << c.name;
        EXPECT_EQ (geo::sidebarColumnX (c.width, geo::SidebarColumn::slope), c.slopeColumn) << c.name;
        EXPECT_FLOAT_EQ (geo::stripCentreX (c.width), static_cast<float> (c.stripColumn)) << c.name;
        EXPECT_EQ (geo::noteLabelToggleBounds (c.width), c.noteLabelToggle) << c.name;
        EXPECT_EQ (geo::noteLabelToggleCentre (c.width),
                   juce::Point<float> (static_cast<float> (c.stripColumn), 75.0f)) << c.name;

        // The bar's edge: 4 rows above it to 6 below, left of the cursor's end.
        const int edge = c.height - bars.bottom;
        // One offset just inside and one just outside each end of the grab band, which runs from 4
        // rows above the edge to 6 below.
        for (int dy : { -5, -4, 6, 7 })
        {
            const bool inRows = dy >= -4 && dy <= 6;
            EXPECT_EQ (geo::isInBottomBarGrabRows (edge + dy, c.height, bars.bottom), inRows) << c.name << " dy " << dy;
            // One pixel left of the cursor's right end, so only the row decides the result.
            EXPECT_EQ (geo::isOverBottomBarEdge ({ c.edgeCursorRightEnd - 1, edge + dy }, c.width, c.height,
                                                 bars.bottom, c.sidebar),
                       inRows) << c.name << " dy " << dy;
        }
        // At exactly edgeCursorRightEnd the pointer no longer counts, even on the edge row: the
        // right end is exclusive.
        EXPECT_FALSE (geo::isOverBottomBarEdge ({ c.edgeCursorRightEnd, edge }, c.width, c.height, bars.bottom,
                                                c.sidebar)) << c.name;
    }
}

//==============================================================================
// The top bar: five controls 80 px wide in the wide top bar, three buttons
// 58 px wide in the narrow one; the layouts place them alike.
struct TopBarCase
{
    const char* name;
    int width, height;
    std::vector<RectI> controls; // visible, in the level boxes' order
    bool minFreqFieldShown;
    // minX is the leftmost control's x, maxRight the last control's right edge (599 + 80 = 679),
    // and barY is 46 in every case.
    geo::MeterGeometry meter;
    // In each case panelWidth is leftmostControlX − 105 (239 to 134, 476 to 371, 171 to 66); in
    // the 1920 case leftmostControlX is not the controls' own leftmost x.
    float panelWidth, leftmostControlX;
    float previewWidth;
    // The most 3 px columns that fit with gaps of at least 1 px, kept odd: 33 × 3 + 32 = 131 fits
    // in 134 but 34 needs 136; 93 × 3 + 92 fills 371 exactly.
    int previewColumns;
    // The spare width spread over the gaps: (134 − 99) / 32 = 1.09375, (371 − 279) / 92 = 1, and
    // (66 − 45) / 14 = 1.5.
    float previewGap;
};

const TopBarCase topBarCases[] = {
    { "714", 714, 595,
      { { 239, 10, 80, 20 }, { 329, 10, 80, 20 }, { 419, 10, 80, 20 }, { 509, 10, 80, 20 }, { 599, 10, 80, 20 } },
      true, { 239, 679, 46 }, 134.0f, 239.0f, 134.0f, 33, 1.09375f },
    { "1920", 1920, 1080,
      { { 1445, 10, 80, 20 }, { 1535, 10, 80, 20 }, { 1625, 10, 80, 20 }, { 1715, 10, 80, 20 }, { 1805, 10, 80, 20 } },
      true, { 1445, 1885, 46 }, 371.0f, 476.0f, 371.0f, 93, 1.0f },
    // 66 px of panel: 16 columns fit, reduced to an odd 15.
    { "narrow", 400, 300, { { 171, 10, 58, 20 }, { 239, 10, 58, 20 }, { 307, 10, 58, 20 } },
      false, { 171, 365, 46 }, 66.0f, 171.0f, 66.0f, 15, 1.5f },
};

TEST (DisplayGeometryTest, MeterEndsRowsAndBoxes)
{
    for (const auto& c : topBarCases)
    {
        const auto meter = geo::meterGeometry (c.controls, false, 90);
        ASSERT_TRUE (meter.isSet()) << c.name;
        EXPECT_EQ (meter.minX, c.meter.minX) << c.name;
        EXPECT_EQ (meter.maxRight, c.meter.maxRight) << c.name;
        EXPECT_EQ (meter.barY, c.meter.barY) << c.name;
        // The two meter rows sit at y 38 and 58 at every width.
        EXPECT_EQ (meter.leftRowY(), 38) << c.name;
        EXPECT_EQ (meter.rightRowY(), 58) << c.name;

        const auto minX = static_cast<float> (c.meter.minX);
        const auto maxRight = static_cast<float> (c.meter.maxRight);
        EXPECT_FLOAT_EQ (geo::meterX (meter, -48.0f), minX) << c.name;
        // A level below −48 dB is held at the meter's left end.
        EXPECT_FLOAT_EQ (geo::meterX (meter, -60.0f), minX) << c.name;
        EXPECT_FLOAT_EQ (geo::meterX (meter, -24.0f), (minX + maxRight) / 2.0f) << c.name;
        EXPECT_FLOAT_EQ (geo::meterX (meter, 3.0f), maxRight) << c.name;

        // Segments are counted from the width, then spread so that the first starts at minX and
        // the last ends within 1e-3 of maxRight.
        const int segments = geo::meterSegmentCount (c.width, 255);
        EXPECT_FLOAT_EQ (geo::meterSegmentX (meter, segments, 0), minX) << c.name;
        EXPECT_NEAR (geo::meterSegmentX (meter, segments, segments - 1), maxRight, 1.0e-3f) << c.name;

        for (const auto& control : c.controls)
            expectRect (geo::levelBox (control),
                        RectF (static_cast<float> (control.getX()), 46.0f, static_cast<float> (control.getWidth()), 4.0f),
                        "level box", c.name);
        // Both RMS text boxes start 3 px right of the meter and are 15 px tall, at y 31 for the
        // left channel and 50 for the right.
        expectRect (geo::rmsTextBoxLeft (meter, 60.0f), { minX + 3.0f, 31.0f, 60.0f, 15.0f }, "RMS box left", c.name);
        expectRect (geo::rmsTextBoxRight (meter, 60.0f), { minX + 3.0f, 50.0f, 60.0f, 15.0f }, "RMS box right", c.name);
    }
}

TEST (DisplayGeometryTest, MetersWithoutControlsTakeTheFixedSpanOnlyWhenTheBarsCannotShowThem)
{
    struct Case
    {
        bool panelOpen;
        int topBar;
        std::vector<RectI> controls;
        geo::MeterGeometry expected;
    };
    const Case cases[] = {
        { true, 90, { { 239, 10, 80, 20 } }, { 50, 250, 46 } },  // the panel's controls never narrow the span
        { false, 0, {}, { 50, 250, 46 } },                       // full screen
        { false, 90, {}, { -1, -1, -1 } },                       // nothing visible: the meters skip the paint
        { false, 0, { { 400, 10, 80, 20 } }, { 50, 480, 46 } },  // a control only widens the fixed span
        // A window 193 px wide gives the narrow top bar's three buttons no
        // width, all at x 170: a bar of no length is no meter.
        { false, 90, { { 170, 10, 0, 20 }, { 170, 10, 0, 20 }, { 170, 10, 0, 20 } }, { -1, -1, -1 } },
        { false, 90, { { 170, 10, 0, 20 } }, { -1, -1, -1 } },
        { false, 90, { { 170, 10, 0, 20 }, { 200, 10, 0, 20 } }, { 170, 200, 46 } }, // apart, they still span
    };
    for (const auto& c : cases)
    {
        const auto meter = geo::meterGeometry (c.controls, c.panelOpen, c.topBar);
        EXPECT_EQ (meter.minX, c.expected.minX);
        EXPECT_EQ (meter.maxRight, c.expected.maxRight);
        EXPECT_EQ (meter.barY, c.expected.barY);
    }
}

TEST (DisplayGeometryTest, SegmentCountFollowsNarrowWidths)
{
    struct Case
    {
        int width, expected;
    };
    // Down to width 713 these cases all give 63 segments; the narrow widths drop to 35 and 26.
    for (const auto& c : { Case { 1920, 63 }, Case { 714, 63 }, Case { 713, 63 }, Case { 400, 35 }, Case { 300, 26 } })
        EXPECT_EQ (geo::meterSegmentCount (c.width, 255), c.expected) << c.width;
}

TEST (DisplayGeometryTest, GridPanelAndPreview)
{
    for (const auto& c : topBarCases)
    {
        std::vector<int> xs;
        for (const auto& control : c.controls)
            xs.push_back (control.getX());
        const float panelWidth = geo::gridPanelWidth (xs);
        EXPECT_FLOAT_EQ (panelWidth, c.panelWidth) << c.name;

        const auto preview = geo::gridPreviewLayout (c.width, c.height, c.leftmostControlX, panelWidth, false);
        EXPECT_FLOAT_EQ (preview.width, c.previewWidth) << c.name;
        EXPECT_EQ (preview.columns, c.previewColumns) << c.name;
        EXPECT_FLOAT_EQ (preview.columnGap, c.previewGap) << c.name;
        // Cells are 3 x 2 px, and the first one sits at (95, 36).
        expectRect (preview.cell (0, 0), { 95.0f, 36.0f, 3.0f, 2.0f }, "first cell", c.name);
        // The last column ends at the panel's drawn right edge, the last row 23.6 px down.
        const auto last = preview.cell (geo::gridPreviewRows - 1, preview.columns - 1);
        EXPECT_NEAR (last.getRight(), 95.0f + c.previewWidth, 1.0e-3f) << c.name;
        EXPECT_NEAR (last.getBottom(), 36.0f + 23.6f, 1.0e-4f) << c.name;

        // Pressed: 95 % about the full panel's centre.
        const auto pressed = geo::gridPreviewLayout (c.width, c.height, c.leftmostControlX, panelWidth, true);
        EXPECT_NEAR (pressed.x0 + pressed.width / 2.0f, 95.0f + panelWidth / 2.0f, 1.0e-3f) << c.name;
        // A 24 px tall panel from y 36 has its centre at 48; scaled to 95 % about that centre, its
        // top is 48 − 0.95 × 12 = 36.6.
        EXPECT_NEAR (pressed.y0, 36.6f, 1.0e-4f) << c.name;

        // All four edges of the full panel take a press.
        const auto origin = geo::gridPanelOrigin;
        EXPECT_TRUE (geo::hitsGridPanel (origin, panelWidth, geo::gridPanelHeight, origin)) << c.name;
        EXPECT_TRUE (geo::hitsGridPanel (origin, panelWidth, geo::gridPanelHeight,
                                         origin + juce::Point<float> (panelWidth, 24.0f))) << c.name;
        // Half a pixel past the right edge or above the top misses, so the panel's edges count as
        // inside and only what lies beyond them misses.
        EXPECT_FALSE (geo::hitsGridPanel (origin, panelWidth, geo::gridPanelHeight,
                                          origin + juce::Point<float> (panelWidth + 0.5f, 12.0f))) << c.name;
        EXPECT_FALSE (geo::hitsGridPanel (origin, panelWidth, geo::gridPanelHeight,
                                          origin + juce::Point<float> (10.0f, -0.5f))) << c.name;
    }
}

TEST (DisplayGeometryTest, NarrowPreviewIsDrawnSixtyFivePixelsWide)
{
    // A panel that would end at 160 or left of it is drawn 65 px wide: 15 columns.
    const auto preview = geo::gridPreviewLayout (400, 300, 160.0f, 55.0f, false);
    // 15 × 3 + 14 = 59 fits in 65, and so does 16 × 3 + 15 = 63, but 16 is even, so the count
    // drops to 15.
    EXPECT_FLOAT_EQ (preview.width, 65.0f);
    EXPECT_EQ (preview.columns, 15);
}

TEST (DisplayGeometryTest, ShowRmsEyes)
{
    struct Case
    {
        const char* name;
        float minX;                  // the meter's left end; the boxes start 3 px right of it
        float textWidth;
        std::optional<float> minFreqFieldRight;
        bool pressed;
        juce::Point<float> left, right;
    };
    const Case cases[] = {
        // Under the minimum-frequency field, 15 px before its right end.
        { "714 short text", 239, 60, 319.0f, false, { 306.25f, 33.5f }, { 306.25f, 53.5f } },
        { "1920 short text", 1445, 60, 1525.0f, false, { 1512.25f, 33.5f }, { 1512.25f, 53.5f } },
        // A text reaching past the anchor pushes the eye after it.
        { "714 long text", 239, 80, 319.0f, false, { 326.25f, 33.5f }, { 326.25f, 53.5f } },
        // No field (narrow top bar, or the settings panel's fields): after the text.
        { "narrow", 171, 60, std::nullopt, false, { 238.25f, 33.5f }, { 238.25f, 53.5f } },
        { "714 pressed", 239, 60, 319.0f, true, { 306.525f, 34.25f }, { 306.525f, 54.15f } },
        { "narrow pressed", 171, 60, std::nullopt, true, { 238.525f, 34.25f }, { 238.525f, 54.15f } },
    };
    for (const auto& c : cases)
    {
        const RectF boxLeft { c.minX + 3.0f, 31.0f, c.textWidth, 15.0f };
        const RectF boxRight { c.minX + 3.0f, 50.0f, c.textWidth, 15.0f };
        // With the field, the anchor is its right end − 15: 319 − 15 = 304, and the short box ends
        // at 242 + 60 = 302, so the eye goes to 306.25. The long box ends at 322, which pushes the
        // eye to 326.25. Without a field the eye follows the text: 234 to 238.25. Each eye's y
        // sits 2.5 px below its box's top on the left and 3.5 px below on the right.
        const auto eyes = geo::showRmsEyes (boxLeft, boxRight, c.minFreqFieldRight, c.pressed);
        const float s = c.pressed ? 0.9f : 1.0f;
        EXPECT_NEAR (eyes.left.x, c.left.x, 1.0e-4f) << c.name;
        EXPECT_NEAR (eyes.left.y, c.left.y, 1.0e-4f) << c.name;
        EXPECT_NEAR (eyes.right.x, c.right.x, 1.0e-4f) << c.name;
        EXPECT_NEAR (eyes.right.y, c.right.y, 1.0e-4f) << c.name;
        // Each eye's bounds start 2 px up and left of its point and measure 14.5 x 13 px; pressed,
        // every value is scaled by 0.9.
        expectRect (eyes.leftBounds, { c.left.x - 2 * s, c.left.y - 2 * s, 14.5f * s, 13 * s }, "left eye", c.name);
        expectRect (eyes.rightBounds, { c.right.x - 2 * s, c.right.y - 2 * s, 14.5f * s, 13 * s }, "right eye",
                    c.name);
    }
}

TEST (DisplayGeometryTest, ShowRmsHoverStrip)
{
    struct Case
    {
        float x, y;
        bool over;
    };
    const Case cases[] = { { 239, 32, true }, { 238.5f, 40, false }, { 239, 31.5f, false },
                           { 300, 63.9f, true }, { 300, 64, false }, { 679.9f, 40, true }, { 680, 40, false } };
    for (const auto& c : cases)
        EXPECT_EQ (geo::isOverShowRmsStrip ({ c.x, c.y }, 239.0f, 714), c.over) << c.x << ", " << c.y;
}

TEST (DisplayGeometryTest, BandLockIconAndItsPressArea)
{
    // Colour one's button in the sidebar layout at 714 x 595 and 1920 x 1080.
    for (const RectI button : { RectI { 632, 68, 14, 14 }, RectI { 1838, 68, 14, 14 } })
    {
        const auto r = static_cast<float> (button.getRight());
        const auto icon = geo::bandLockIcon (button, 1.0f);
        // The box starts 12 px right of the button's right edge, is 52 px wide and shares the
        // button's y and height.
        expectRect (icon.box, { r + 12, 68, 52, 14 }, "box", "full");
        expectRect (icon.outline, { r + 27, 71, 22, 8 }, "outline", "full");
        expectRect (icon.rightTick, { r + 54, 74.5f, 5, 1 }, "right tick", "full");
        expectRect (icon.leftTick, { r + 17, 74.5f, 5, 1 }, "left tick", "full");
        expectRect (icon.bar, { r + 30, 74, 16, 2 }, "bar", "full");

        // Pressed: 90 % about the same centre line and the button's middle.
        const auto pressed = geo::bandLockIcon (button, 0.9f);
        // Scaled by 0.9 the box is 46.8 x 12.6, still centred at x r + 38 and y 75 (68.7 + 6.3).
        expectRect (pressed.box, { r + 14.6f, 68.7f, 46.8f, 12.6f }, "box", "pressed");
        EXPECT_NEAR (pressed.box.getCentreX(), icon.box.getCentreX(), 1.0e-4f);

        struct Hit
        {
            float dx, y;
            bool hits;
        };
        for (const auto& h : { Hit { 12, 68, true }, Hit { 11.9f, 75, false }, Hit { 63.9f, 81.9f, true },
                               Hit { 64, 75, false }, Hit { 30, 82, false }, Hit { 30, 67.9f, false } })
            EXPECT_EQ (geo::hitsBandLock (button, { r + h.dx, h.y }), h.hits) << h.dx << ", " << h.y;
    }
}

TEST (DisplayGeometryTest, NoteLabels)
{
    struct GroupCase
    {
        int gridRows, groupSize, middleOfGroupThree;
    };
    for (const auto& c : { GroupCase { 10, 1, 3 }, GroupCase { 20, 2, 7 }, GroupCase { 50, 5, 17 },
                           GroupCase { 90, 9, 31 } })
    {
        // In these cases the group size is a tenth of the grid rows; the middle of group 3 is 3 ×
        // size + size / 2 in integer division, e.g. 15 + 2 = 17 for groups of 5.
        EXPECT_EQ (geo::noteLabelGroupSize (c.gridRows), c.groupSize);
        EXPECT_EQ (geo::noteLabelMiddleRow (3, c.groupSize), c.middleOfGroupThree);
    }

    // Between two cells (even groups), on one cell (odd groups); none without a cell.
    EXPECT_FLOAT_EQ (*geo::noteLabelTopBetween ({ 600, 10, 5, 4 }, { 600, 16, 5, 4 }, 9.0f), 10.5f);
    // Between cells spanning 10–14 and 16–20, the gap's middle at 15 less half the 9 px label
    // gives 10.5; on the cell spanning 20–26, its centre at 23 gives 18.5.
    EXPECT_FLOAT_EQ (*geo::noteLabelTopOn ({ 600, 20, 5, 6 }, 9.0f), 18.5f);
    // An empty second cell, or a cell of zero width, gives no position.
    EXPECT_FALSE (geo::noteLabelTopBetween ({ 600, 10, 5, 4 }, {}, 9.0f).has_value());
    EXPECT_FALSE (geo::noteLabelTopOn ({ 600, 20, 0, 6 }, 9.0f).has_value());

    for (const auto& c : windowCases)
        expectRect (geo::noteLabelRect (geo::stripCentreX (c.width), 10.5f, 9.0f),
                    { static_cast<float> (c.stripColumn) - 15.0f, 10.5f, 30.0f, 9.0f }, "note label", c.name);

    EXPECT_FLOAT_EQ (geo::noteLabelToggleRadius (false), 6.0f);
    // Pressed, the toggle's radius is 90 % of 6.
    EXPECT_FLOAT_EQ (geo::noteLabelToggleRadius (true), 5.4f);
}

TEST (DisplayGeometryTest, BarHeightsAtOpenLeaveTheDisplayItsMinimum)
{
    struct Case
    {
        int savedTop, savedBottom, height;
        int top, bottom;
    };
    const Case cases[] = {
        { 90, 90, 595, 90, 90 },   { 0, 90, 595, 0, 90 },      { 90, 500, 595, 90, 385 },
        { 90, -5, 595, 90, 0 },    { 10000, 90, 595, 475, 0 }, { 90, 90, 300, 90, 90 },
        { 90, 200, 300, 90, 90 },  { 300, 0, 300, 180, 0 },
    };
    for (const auto& c : cases)
    {
        // The display keeps at least 120 px. The bottom bar gives way first (500 becomes 385,
        // since 595 − 90 − 120 = 385), and a negative saved height becomes 0. The top bar shrinks
        // only once the bottom bar is 0: 10000 becomes 475 and 300 becomes 180.
        const auto bars = geo::barHeightsAtOpen (c.savedTop, c.savedBottom, c.height);
        EXPECT_EQ (bars.top, c.top) << c.savedTop << " " << c.savedBottom << " " << c.height;
        EXPECT_EQ (bars.bottom, c.bottom) << c.savedTop << " " << c.savedBottom << " " << c.height;
    }
}
} // namespace
