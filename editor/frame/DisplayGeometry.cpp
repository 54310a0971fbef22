/*
 * Lays out the editor's display area and the drawn parts around it as pure functions of sizes and
 * positions: sidebar columns, the band-lock icon, the grid preview panel, the RMS eye icons, note
 * labels, level meters and the bottom bar's grab edge. Drawing and hit-testing share these
 * functions, so a shape and its clickable area come from the same numbers. A MeterGeometry built
 * by meterGeometry is the input to meterX, the RMS text boxes and meterSegmentX. Likewise
 * gridPanelWidth's result feeds gridPreviewLayout, and bandLockIcon backs hitsBandLock.
 */
#include "editor/frame/DisplayGeometry.h"

#include "editor/frame/BarHeights.h"

#include <algorithm>
#include <cmath>

namespace draxlin::geometry
{
namespace
{
constexpr int sidebarColumnDivisions = 8;
constexpr int stripColumnOffset = 4;          // the strip's column sits 4 px right of W − 7·sidebarWidth/8
constexpr float stripCentreFraction = 0.875f; // 7/8 of the sidebar

// Band-lock icon, in units of its scale.
constexpr float bandLockGapFromButton = 12.0f; // box starts this far right of colour one's button
constexpr float bandLockHalfWidth = 26.0f;
constexpr float bandLockOutlineHalfWidth = 11.0f;
constexpr float bandLockOutlineInset = 3.0f;
constexpr float bandLockTickWidth = 5.0f;
constexpr float bandLockTickTop = 6.5f;
constexpr float bandLockRightTickOffset = 16.0f;
constexpr float bandLockLeftTickOffset = -21.0f;
constexpr float bandLockBarHalfWidth = 8.0f;
constexpr float bandLockBarInset = 6.0f;

// Grid preview.
constexpr float previewNarrowestRight = 160.0f; // a panel ending left of this is drawn 65 px wide
constexpr float previewNarrowWidth = 65.0f;
constexpr float previewCentreY = 48.0f;
constexpr float previewCellWidth = 3.0f;
constexpr float previewCellHeight = 2.0f;
constexpr float previewColumnPitch = 4.0f;
constexpr float previewRowPitch = 2.4f;

// "Show RMS" eyes.
constexpr float eyeAnchorInsetFromField = 15.0f;
constexpr float eyeOffsetFromAnchor = 2.25f;
constexpr float eyeBackOffWithoutField = 5.0f;
constexpr float eyeGapAfterText = 2.0f;
constexpr float eyePressedGapAfterText = 2.5f;
constexpr float eyeTopInset = 3.0f;
constexpr float eyeRowShift = 0.5f;  // the left eye sits half a unit higher, the right one lower
constexpr float eyeBoundsMargin = 2.0f;
constexpr float eyeBoundsWidth = 14.5f;
constexpr float eyeBoundsHeight = 13.0f;
constexpr float showRmsStripTop = 32.0f;
constexpr float showRmsStripBottom = 64.0f;
constexpr float showRmsStripRightMargin = 34.0f;

// Note labels.
constexpr float noteLabelHalfWidth = 15.0f;
constexpr int groupsPerLabel = 10;
constexpr int toggleDotInset = 4;
constexpr int toggleBoundsTop = 67;
constexpr int toggleBoundsSize = 16;
constexpr float toggleCentreY = 75.0f;
constexpr float toggleRadius = 6.0f;
constexpr float togglePressedRadius = 5.4f;

// Meters.
constexpr int fixedMeterMinX = 50;
constexpr int fixedMeterMaxRight = 250;
constexpr int fixedMeterBarY = 46;
constexpr int meterBelowControl = 16;
constexpr float levelBoxHeight = 4.0f;
constexpr float rmsBoxInset = 3.0f;
constexpr float rmsBoxHeight = 15.0f;
constexpr float rmsLeftBoxAbove = 15.0f;
constexpr float rmsRightBoxBelow = 4.0f;
constexpr int fullSegmentWidth = 714;             // narrower editors get fewer segments
constexpr float segmentWidthScale = 0.0014005603f; // 1/714
constexpr float segmentsPerAlphaStep = 0.25f;
constexpr float segmentPitch = 6.0f;

// Bottom bar's edge.
constexpr int grabRowsAboveEdge = 4;
constexpr int grabRowsBelowEdge = 6;
constexpr int edgeCursorReachIntoSidebar = 30;
} // namespace

//==============================================================================
juce::Rectangle<int> displayArea (int editorWidth, int editorHeight, int topBar, int bottomBar,
                                  bool sidebarMode) noexcept
{
    // In sidebar mode the display stops at the sidebar's left edge; the height is clamped at 0
    // when the two bars together exceed the editor.
    const int width = sidebarMode ? sidebarLeftEdge (editorWidth) : editorWidth;
    return { 0, topBar, width, std::max (0, editorHeight - topBar - bottomBar) };
}

int sidebarLeftEdge (int editorWidth) noexcept { return editorWidth - sidebarWidth; }
int sidebarDisplayEdge (int editorWidth) noexcept { return sidebarLeftEdge (editorWidth) + stripReachIntoSidebar; }

int sidebarColumnX (int editorWidth, SidebarColumn column) noexcept
{
    const int k = static_cast<int> (column);
    // The multiplication comes before the integer division, so a column's x is rounded once: W −
    // k·sidebarWidth/8, with the strip column moved 4 px further right.
    const int x = editorWidth - (k * sidebarWidth) / sidebarColumnDivisions;
    return column == SidebarColumn::strip ? x + stripColumnOffset : x;
}

float stripCentreX (int editorWidth) noexcept
{
    // A float counterpart of the strip column, W + 4 − 7·sidebarWidth/8, without the integer
    // rounding.
    return static_cast<float> (editorWidth) + static_cast<float> (stripColumnOffset)
           - stripCentreFraction * static_cast<float> (sidebarWidth);
}

BarHeights barHeightsAtOpen (int savedTopBar, int savedBottomBar, int windowHeight) noexcept
{
    // The top bar is limited first because the bottom bar's opening height is computed from the
    // limited top value, not the saved one.
    const int top = bars::limitTopBarHeight (savedTopBar, windowHeight);
    return { top, bars::bottomBarHeightAtOpen (savedBottomBar, windowHeight, top) };
}

//==============================================================================
BandLockIcon bandLockIcon (juce::Rectangle<int> colorOneButtonBounds, float s) noexcept
{
    const auto b = colorOneButtonBounds.toFloat();
    // The terms are arranged so the icon's centre xc always lands at the button's right + 38,
    // whatever the scale. At s = 1 the box starts 12 px right of the button. Its height is s times
    // the button's, centred vertically on it.
    const float x0 = b.getRight() - bandLockHalfWidth * s + bandLockHalfWidth + bandLockGapFromButton;
    const float h0 = s * b.getHeight();
    const float y0 = b.getY() + (b.getHeight() - h0) / 2.0f;
    const float xc = x0 + bandLockHalfWidth * s;

    BandLockIcon icon;
    icon.box = { x0, y0, 2.0f * bandLockHalfWidth * s, h0 };
    icon.outline = { xc - bandLockOutlineHalfWidth * s, y0 + bandLockOutlineInset * s,
                     2.0f * bandLockOutlineHalfWidth * s, h0 - 2.0f * bandLockOutlineInset * s };
    icon.rightTick = { xc + bandLockRightTickOffset * s, y0 + bandLockTickTop * s, bandLockTickWidth * s, s };
    icon.leftTick = { xc + bandLockLeftTickOffset * s, y0 + bandLockTickTop * s, bandLockTickWidth * s, s };
    icon.bar = { xc - bandLockBarHalfWidth * s, y0 + bandLockBarInset * s, 2.0f * bandLockBarHalfWidth * s,
                 h0 - 2.0f * bandLockBarInset * s };
    return icon;
}

// Left and top edges inclusive, right and bottom exclusive: the unscaled box.
bool hitsBandLock (juce::Rectangle<int> colorOneButtonBounds, juce::Point<float> position) noexcept
{
    // Scale 1 is used so that the clickable area does not change while a scaled icon is drawn.
    return bandLockIcon (colorOneButtonBounds, 1.0f).box.contains (position);
}

//==============================================================================
float gridPanelWidth (const std::vector<int>& visibleControlXs) noexcept
{
    // With no visible controls the result is minus the inset, as for a leftmost control at x 0.
    if (visibleControlXs.empty())
        return -gridPanelLeftInset;
    const int leftmost = *std::min_element (visibleControlXs.begin(), visibleControlXs.end());
    // The panel's right end is capped at gridPanelMaxRight, however far right the leftmost control
    // sits.
    return std::min (static_cast<float> (leftmost), gridPanelMaxRight) - gridPanelLeftInset;
}

bool hitsGridPanel (juce::Point<float> origin, float width, float height, juce::Point<float> position) noexcept
{
    // All four edges count as inside, unlike the half-open box of hitsBandLock.
    return position.x >= origin.x && position.x <= origin.x + width
        && position.y >= origin.y && position.y <= origin.y + height;
}

juce::Rectangle<float> GridPreviewLayout::cell (int row, int column) const noexcept
{
    return { x0 + static_cast<float> (column) * (columnGap + previewCellWidth * scale),
             y0 + static_cast<float> (row) * previewRowPitch * scale,
             previewCellWidth * scale, previewCellHeight * scale };
}

GridPreviewLayout gridPreviewLayout (int editorWidth, int editorHeight, float leftmostControlX, float panelWidth,
                                     bool pressed) noexcept
{
    GridPreviewLayout layout;
    const float s = pressed ? gridPanelPressedScale : 1.0f;
    const float fullWidth = static_cast<float> (editorWidth);
    layout.scale = s;

    // The negated comparison also sends a NaN width to the narrow fallback. Example: with w +
    // origin x at or below 160 the panel is drawn 65 px wide.
    float w = std::min (fullWidth - leftmostControlX, panelWidth * s);
    if (! (w + gridPanelOrigin.x > previewNarrowestRight))
        w = previewNarrowWidth;
    layout.width = w;

    // The pressed panel shrinks about the centre of the full one.
    layout.x0 = gridPanelOrigin.x;
    if (pressed)
    {
        const float centred = (panelWidth - w) * 0.5f + gridPanelOrigin.x;
        // The centred x is clamped to lie between 0 and the editor width minus the panel width.
        layout.x0 = centred < 0.0f ? 0.0f : std::min (fullWidth - w, centred);
    }

    const float top = previewCentreY - gridPanelHeight * 0.5f * s;
    // Vertically the panel is centred on y 48 and clamped the same way, so its scaled height stays
    // inside the editor.
    layout.y0 = top < 0.0f ? 0.0f : std::min (static_cast<float> (editorHeight) - gridPanelHeight * s, top);

    // An odd number of columns, so one sits in the middle.
    const int n = static_cast<int> (std::floor ((w + s) / (previewColumnPitch * s)));
    // std::max turns n = 0, whose n − 1 is −1, into a single column.
    layout.columns = std::max (1, n % 2 != 0 ? n : n - 1);
    layout.columnGap = layout.columns >= 2
                           ? (w - static_cast<float> (layout.columns) * previewCellWidth * s)
                                 / static_cast<float> (layout.columns - 1)
                           : 0.0f;
    return layout;
}

//==============================================================================
namespace
{
// One eye: at its anchor, or just after its text when the text reaches past it.
float eyeX (float anchor, float textRight, float backOff, float s, bool pressed) noexcept
{
    const float q = pressed ? 1.0f : 0.0f;
    // Example: anchor 100, s 1, back-off 5 and not pressed give x 97.25. A text right of 110
    // passes it, so the eye goes at 110 + 2.25 + 2 = 114.25.
    const float x = anchor + eyeOffsetFromAnchor * s - (backOff + q);
    if (textRight > x)
        return textRight + eyeOffsetFromAnchor * s + (pressed ? eyePressedGapAfterText : eyeGapAfterText);
    return x;
}

juce::Rectangle<float> eyeBounds (juce::Point<float> eye, float s) noexcept
{
    return { eye.x - eyeBoundsMargin * s, eye.y - eyeBoundsMargin * s, eyeBoundsWidth * s, eyeBoundsHeight * s };
}
} // namespace

ShowRmsEyes showRmsEyes (juce::Rectangle<float> rmsTextBoxLeft, juce::Rectangle<float> rmsTextBoxRight,
                         std::optional<float> minFreqFieldRight, bool pressed) noexcept
{
    const float s = pressed ? showRmsPressedScale : 1.0f;
    const float q = pressed ? 1.0f : 0.0f;
    const float eL = rmsTextBoxLeft.getRight();
    const float eR = rmsTextBoxRight.getRight();

    // Without the field, each eye anchors on its own text's right edge and backs off 5, so at s =
    // 1 it always lands just after the text. With the field, both eyes share one anchor 15·s left
    // of the field's right edge.
    float anchorLeft = eL, anchorRight = eR, backOff = eyeBackOffWithoutField;
    if (minFreqFieldRight.has_value())
    {
        anchorLeft = anchorRight = *minFreqFieldRight - eyeAnchorInsetFromField * s;
        backOff = 0.0f;
    }

    ShowRmsEyes eyes;
    eyes.scale = s;
    // Both eyes drop one unit when pressed; the left one sits half a scaled unit higher and the
    // right one half lower.
    eyes.left = { eyeX (anchorLeft, eL, backOff, s, pressed),
                  rmsTextBoxLeft.getY() + eyeTopInset * s + q - eyeRowShift * s };
    eyes.right = { eyeX (anchorRight, eR, backOff, s, pressed),
                   rmsTextBoxRight.getY() + eyeTopInset * s + eyeRowShift * s + q };
    eyes.leftBounds = eyeBounds (eyes.left, s);
    eyes.rightBounds = eyeBounds (eyes.right, s);
    return eyes;
}

bool isOverShowRmsStrip (juce::Point<float> position, float levelBarMinX, int editorWidth) noexcept
{
    // A half-open band from y 32 up to but not including 64, ending 34 px short of the editor's
    // right edge.
    return position.x >= levelBarMinX && position.y >= showRmsStripTop && position.y < showRmsStripBottom
        && position.x < static_cast<float> (editorWidth) - showRmsStripRightMargin;
}

//==============================================================================
juce::Rectangle<float> noteLabelRect (float stripX, float top, float fontHeight) noexcept
{
    return { stripX - noteLabelHalfWidth, top, noteLabelWidth, fontHeight };
}

int noteLabelGroupSize (int gridRows) noexcept
{
    // Integer division: fewer than 10 rows gives a group size of 0, and 45 rows gives 4, capped at
    // noteLabelGroups.
    return std::min (gridRows / groupsPerLabel, noteLabelGroups);
}

int noteLabelMiddleRow (int group, int groupSize) noexcept
{
    // Example: group 2 of size 4 is labelled on row 8 + 2 = 10.
    return group * groupSize + groupSize / 2;
}

namespace
{
bool hasArea (juce::Rectangle<float> r) noexcept { return r.getWidth() > 0.0f && r.getHeight() > 0.0f; }
} // namespace

std::optional<float> noteLabelTopBetween (juce::Rectangle<float> upperCell, juce::Rectangle<float> lowerCell,
                                          float fontHeight) noexcept
{
    // A cell with no area, such as one of zero height, yields no label position.
    if (! hasArea (upperCell) || ! hasArea (lowerCell))
        return std::nullopt;
    // Centres the label in the gap between the cells. Example: upper bottom 100, lower top 110 and
    // font 12 give top 99, so the label spans 99 to 111 around 105.
    return (upperCell.getBottom() + lowerCell.getY() - fontHeight) / 2.0f;
}

std::optional<float> noteLabelTopOn (juce::Rectangle<float> cell, float fontHeight) noexcept
{
    if (! hasArea (cell))
        return std::nullopt;
    return cell.getY() + (cell.getHeight() - fontHeight) / 2.0f;
}

juce::Rectangle<int> noteLabelToggleBounds (int editorWidth) noexcept
{
    const int s0 = editorWidth - (7 * sidebarWidth) / sidebarColumnDivisions;
    // A 16 px square from s0 − 4 and y 67, whose centre (s0 + 4, 75) is the point
    // noteLabelToggleCentre returns.
    return { s0 - toggleDotInset, toggleBoundsTop, toggleBoundsSize, toggleBoundsSize };
}

juce::Point<float> noteLabelToggleCentre (int editorWidth) noexcept
{
    const int s0 = editorWidth - (7 * sidebarWidth) / sidebarColumnDivisions;
    return { static_cast<float> (s0 + toggleDotInset), toggleCentreY };
}

float noteLabelToggleRadius (bool pressed) noexcept
{
    return pressed ? togglePressedRadius : toggleRadius;
}

//==============================================================================
MeterGeometry meterGeometry (const std::vector<juce::Rectangle<int>>& visibleControls, bool settingsPanelOpen,
                             int topBar) noexcept
{
    MeterGeometry meter;
    // Without a top bar, the fixed extent is only a starting point that controls may widen. A
    // control lowers minX only if it lies left of 50, and barY stays 46. Any value of -1 is
    // treated as unset by the loop below.
    if (settingsPanelOpen || topBar == 0)
        meter = { fixedMeterMinX, fixedMeterMaxRight, fixedMeterBarY };
    // With the settings panel open the visible controls are ignored entirely.
    if (settingsPanelOpen)
        return meter;

    for (const auto& control : visibleControls)
    {
        if (meter.minX == -1 || meter.minX > control.getX())
            meter.minX = control.getX();
        if (meter.maxRight == -1 || meter.maxRight < control.getRight())
            meter.maxRight = control.getRight();
        // Only the first control that sets it decides the bar's height.
        if (meter.barY == -1)
            meter.barY = control.getBottom() + meterBelowControl;
    }

    // Controls of no width all at one x span a bar of no length, on which no
    // level has a place (every level would map to its one x, and a position on
    // it to no level at all): no meter, as when no control shows. The narrow
    // top bar lays its three buttons out so in a window 193 to 195 px wide,
    // where their width comes out at -10 and each starts where the last one
    // started, 10 px gap included.
    if (meter.isSet() && meter.maxRight <= meter.minX)
        return {};
    return meter;
}

float meterX (const MeterGeometry& meter, float levelDb) noexcept
{
    const float clamped = std::clamp (levelDb, meterFloorDb, 0.0f);
    // The clamped level over −floor, plus 1, runs from 0 at the floor to 1 at 0 dB. Example: half
    // the floor's dB value maps to the middle of the meter.
    return static_cast<float> (meter.minX) + meter.width() * (clamped / -meterFloorDb + 1.0f);
}

juce::Rectangle<float> levelBox (juce::Rectangle<int> controlBounds) noexcept
{
    // Sits the same 16 px below its control as barY does below the first control, 4 px high and as
    // wide as the control.
    return { static_cast<float> (controlBounds.getX()),
             static_cast<float> (controlBounds.getBottom() + meterBelowControl),
             static_cast<float> (controlBounds.getWidth()), levelBoxHeight };
}

juce::Rectangle<float> rmsTextBoxLeft (const MeterGeometry& meter, float textWidth) noexcept
{
    // This box's bottom edge is on the bar, while the right-channel box below starts 4 px under
    // it.
    return { static_cast<float> (meter.minX) + rmsBoxInset, static_cast<float> (meter.barY) - rmsLeftBoxAbove,
             textWidth, rmsBoxHeight };
}

juce::Rectangle<float> rmsTextBoxRight (const MeterGeometry& meter, float textWidth) noexcept
{
    return { static_cast<float> (meter.minX) + rmsBoxInset, static_cast<float> (meter.barY) + rmsRightBoxBelow,
             textWidth, rmsBoxHeight };
}

int meterSegmentCount (int editorWidth, int alphaBase) noexcept
{
    // Example: a 357 px editor gives a width scale of 0.5, so an alphaBase of 40 yields 40 · 0.25
    // · 0.5 = 5 segments. At 714 px and wider it yields 10.
    const float widthScale = editorWidth >= fullSegmentWidth ? 1.0f
                                                             : static_cast<float> (editorWidth) * segmentWidthScale;
    return std::max (1, static_cast<int> (static_cast<float> (alphaBase) * segmentsPerAlphaStep * widthScale));
}

float meterSegmentX (const MeterGeometry& meter, int segmentCount, int index) noexcept
{
    const float n = static_cast<float> (segmentCount);
    // The gap is chosen so that the last segment starts exactly at minX + width. Example: width
    // 100 and 5 segments give gap 19, pitch 25, starts 0, 25, 50, 75, 100.
    const float gap = segmentCount >= 2 ? (meter.width() + segmentPitch - segmentPitch * n) / (n - 1.0f) : 0.0f;
    return static_cast<float> (meter.minX) + static_cast<float> (index) * (gap + segmentPitch);
}

//==============================================================================
bool isInBottomBarGrabRows (int y, int editorHeight, int bottomBar) noexcept
{
    const int edge = editorHeight - bottomBar;
    // Eleven rows, from 4 above the edge to 6 below it, both ends included.
    return y >= edge - grabRowsAboveEdge && y <= edge + grabRowsBelowEdge;
}

bool isOverBottomBarEdge (juce::Point<int> position, int editorWidth, int editorHeight, int bottomBar,
                          bool sidebarMode) noexcept
{
    // In sidebar mode the grab area reaches 30 px past the sidebar's left edge; x is exclusive of
    // that end.
    const int rightEnd = sidebarMode ? sidebarLeftEdge (editorWidth) + edgeCursorReachIntoSidebar : editorWidth;
    return isInBottomBarGrabRows (position.y, editorHeight, bottomBar) && position.x < rightEnd;
}
} // namespace draxlin::geometry
