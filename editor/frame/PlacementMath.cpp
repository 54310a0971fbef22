#include "editor/frame/PlacementMath.h"

#include "editor/frame/ChromeGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace draxlin::placement
{
namespace
{
// Top bar: the wide arrangement has five columns and keeps 245 px for the title
// and the gear (5 gaps, 35 px right margin, 170 px left), the narrow one three
// columns and 225 px.
constexpr int wideBarReservedWidth = 245;
constexpr int wideBarColumns = 5;
constexpr int wideBarMaxSlot = 80;
constexpr int wideBarRightMargin = 75;   // 35 px for the gear + 4 gaps of 10
constexpr int narrowBarReservedWidth = 225;
constexpr int narrowBarColumns = 3;
constexpr int narrowBarRightMargin = 55; // 35 px for the gear + 2 gaps of 10
constexpr int topBarMinimumX0 = 170;     // right of the title

// Label-position arrow.
constexpr int arrowSize = 18;
constexpr int arrowMinWidthWide = 400;
constexpr int arrowMinDisplayWidthSidebar = 374;
constexpr int arrowMinWidthSidebar = 540;
constexpr float arrowHalfHeight = 7.7942286f; // 9 * sqrt(3) / 2: half the height of the triangle
constexpr float arrowHalfSide = 9.0f;
constexpr float arrowCornerRadius = 4.0f;

// Readouts.
constexpr int readoutWidth = 100;
constexpr int readoutHeight = 20;
constexpr int readoutTopRowY = 65;
constexpr int readoutMinColumnX = 300;        // columns left of this use the top-bar row
constexpr int readoutSidebarInset = 94;       // beside the display in the sidebar layout
constexpr int readoutSidebarOutset = 16;      // in the top bar in the sidebar layout
constexpr int readoutSidebarMinDisplay = 284;
constexpr int readoutNarrowSidebarWidth = 375;
constexpr int readoutIntegerSidebarWidth = 360;
constexpr int readoutUnitWithoutSpaceWidth = 330;
constexpr float readoutFloorDb = -99.0f;      // narrow sidebar: quieter reads as minus infinity
constexpr float readoutTwoDecimalsAboveDb = -100.0f;
constexpr int readoutSidebarHoverMargin = 36; // the strip starts hiding the readouts this far in

struct TopRowPosition
{
    int freqX;
    int offset;
};

// The top-bar row moves left in narrow sidebar windows so the note readout
// still fits before the strip.
TopRowPosition topRowPosition (bool sidebarMode, int width) noexcept
{
    if (! sidebarMode || width >= readoutNarrowSidebarWidth)
        return { 80, 0 };

    struct Step
    {
        int minWidth;
        TopRowPosition position;
    };
    static constexpr Step steps[] = { { 360, { 72, -16 } }, { 352, { 72, -24 } }, { 344, { 56, -43 } },
                                      { 330, { 56, -46 } }, { 322, { 51, -54 } }, { 314, { 43, -62 } } };
    for (const auto& step : steps)
        if (width >= step.minWidth)
            return step.position;

    return { 38, -67 };
}
} // namespace

TopBarColumns computeTopBarColumns (int editorWidth) noexcept
{
    TopBarColumns columns;
    columns.slot = std::min ((editorWidth - wideBarReservedWidth) / wideBarColumns, wideBarMaxSlot);

    if (columns.slot > shortTextBelowWidth)
    {
        columns.wide = true;
        columns.x0 = std::max (editorWidth - wideBarColumns * columns.slot - wideBarRightMargin, topBarMinimumX0);
        return columns;
    }

    columns.slot = std::min ((editorWidth - narrowBarReservedWidth) / narrowBarColumns, shortTextBelowWidth);
    columns.x0 = std::max (editorWidth - narrowBarColumns * columns.slot - narrowBarRightMargin, topBarMinimumX0);
    return columns;
}

juce::String textForWidth (const juce::String& longText, int buttonWidth)
{
    return buttonWidth >= shortTextBelowWidth ? longText : longText.substring (0, 1);
}

juce::String freezeButtonText (bool frozen, int buttonWidth)
{
    return textForWidth (frozen ? "Unfreeze" : "Freeze", buttonWidth);
}

juce::String displayModeButtonText (bool sidebarMode, int buttonWidth, int resetButtonWidth)
{
    if (buttonWidth >= longDisplayTextWidth && resetButtonWidth >= longDisplayTextWidth)
        return sidebarMode ? "Sidebar" : "Widescreen";

    return textForWidth (sidebarMode ? "Side" : "Wide", buttonWidth);
}

juce::Rectangle<int> labelPositionArrowBounds (int editorWidth, int topBar, int sidebarWidth,
                                               bool sidebarMode, bool labelPositionFlag) noexcept
{
    if (topBar == 0)
        return {};

    if (! sidebarMode)
    {
        if (editorWidth < arrowMinWidthWide)
            return {};
        return { editorWidth - (labelPositionFlag ? 26 : 25), 66, arrowSize, arrowSize };
    }

    if (editorWidth - sidebarWidth < arrowMinDisplayWidthSidebar || editorWidth < arrowMinWidthSidebar)
        return {};

    return labelPositionFlag ? juce::Rectangle<int> { editorWidth - sidebarWidth - 18, 66, arrowSize, arrowSize }
                             : juce::Rectangle<int> { editorWidth - sidebarWidth - 16, 67, arrowSize, arrowSize };
}

juce::Rectangle<int> presetMessageRoom (int editorWidth, int editorHeight, int topBar, int sidebarWidth,
                                        bool sidebarMode) noexcept
{
    constexpr int margin = 6;
    const int top = topBar == 0 ? margin : juce::jmax (topBar, geometry::windowedTopBarHeight) + margin;
    const int right = sidebarMode    ? editorWidth - sidebarWidth
                      : topBar == 0  ? editorWidth - chrome::iconInsetFromRight
                                     : editorWidth;
    return { margin, top, juce::jmax (0, right - 2 * margin), juce::jmax (0, editorHeight - top - margin) };
}

juce::Path labelPositionArrowShape (float cx, float cy, bool labelPositionFlag)
{
    juce::Path triangle;
    triangle.startNewSubPath (cx, cy - arrowHalfHeight);
    triangle.lineTo (cx - arrowHalfSide, cy + arrowHalfHeight);
    triangle.lineTo (cx + arrowHalfSide, cy + arrowHalfHeight);
    triangle.closeSubPath();

    const float angle = labelPositionFlag ? -juce::MathConstants<float>::halfPi : juce::MathConstants<float>::pi;
    triangle.applyTransform (juce::AffineTransform::rotation (angle, cx, cy));
    return triangle.createPathWithRoundedCorners (arrowCornerRadius);
}

int readoutColumnX (int editorWidth, int sidebarWidth, bool sidebarMode, bool labelPositionFlag) noexcept
{
    if (! sidebarMode)
        return (editorWidth >= readoutMinColumnX && ! labelPositionFlag) ? editorWidth - readoutWidth : editorWidth;

    const int displayWidth = editorWidth - sidebarWidth;
    return (displayWidth >= readoutSidebarMinDisplay && ! labelPositionFlag) ? displayWidth - readoutSidebarInset
                                                                            : displayWidth + readoutSidebarOutset;
}

ReadoutLayout layoutReadouts (const ReadoutInputs& in) noexcept
{
    const int xr = readoutColumnX (in.width, in.sidebarWidth, in.sidebarMode, in.labelPositionFlag);
    // The right edge the note readout may reach: the window, or 10 px into the strip.
    const int rightEdge = in.sidebarMode ? in.width - in.sidebarWidth + 10 : in.width;

    ReadoutLayout layout;

    if (in.topBar != 0 && (xr < readoutMinColumnX || in.labelPositionFlag))
    {
        const auto row = topRowPosition (in.sidebarMode, in.width);
        const int noteX = 252 + row.offset;
        layout.inTopBarRow = true;
        layout.frequency = { row.freqX, readoutTopRowY, readoutWidth, readoutHeight };
        layout.level = { 152 + row.offset, readoutTopRowY, readoutWidth, readoutHeight };
        layout.note = { noteX, readoutTopRowY, juce::jlimit (0, readoutWidth, rightEdge - noteX), readoutHeight };
        return layout;
    }

    // Two analysis rows to a pixel: the readout row follows the band's peak,
    // or the pointer while the display is frozen.
    const int rowY = in.isFrozen ? in.topBar + in.hoverY
                                 : static_cast<int> (static_cast<float> (in.topBar) + static_cast<float> (in.bandPeakRow) / 2.0f);
    const int yMin = in.monoButtonTop + (in.topBar == 0 ? 35 : 100);
    // Keep the note readout above the bottom bar, and above the L/C/R labels when they show.
    const int yLow = in.height - in.bottomBar - (in.lcrLabelsEnabled ? 60 : 40);
    const int y = rowY < yMin ? yMin : std::min (rowY, yLow);
    const int noteWidth = in.topBar == 0 ? readoutWidth : juce::jlimit (0, readoutWidth, rightEdge - xr);

    layout.frequency = { xr, y - readoutHeight, readoutWidth, readoutHeight };
    layout.level = { xr, y, readoutWidth, readoutHeight };
    layout.note = { xr, y + readoutHeight, noteWidth, readoutHeight };
    return layout;
}

float pixelRowFrequencyHz (int row, int areaHeight, float logMinFrequency, float logMaxFrequency) noexcept
{
    // A display area without height has no rows; measure against one pixel
    // rather than divide by zero.
    const int rows = std::max (areaHeight, 1);
    const float step = (logMaxFrequency - logMinFrequency) / static_cast<float> (rows);
    const float f1 = std::pow (10.0f, logMinFrequency + static_cast<float> (rows - row - 1) * step);
    const float f2 = std::pow (10.0f, logMinFrequency + static_cast<float> (rows - row) * step);
    return std::sqrt (f1 * f2);
}

juce::String levelReadoutText (float readoutLevelMean, bool sidebarMode, int editorWidth)
{
    // A mean of 0 is silence. Running sums can drift a hair below 0; that is
    // silence too, not a NaN on screen.
    const float levelDb = readoutLevelMean > 0.0f ? 20.0f * std::log10 (readoutLevelMean)
                                                  : -std::numeric_limits<float>::infinity();
    const bool narrow = sidebarMode && editorWidth < readoutNarrowSidebarWidth;
    const juce::String unit = (sidebarMode && editorWidth < readoutUnitWithoutSpaceWidth) ? "dB" : " dB";
    const juce::String minusInfinity (juce::CharPointer_UTF8 ("-\xe2\x88\x9e")); // "-" then U+221E

    if (narrow && levelDb < readoutFloorDb)
        return minusInfinity + unit;

    if (std::isinf (levelDb))
        return minusInfinity + unit;

    if (narrow && editorWidth < readoutIntegerSidebarWidth)
        return juce::String (static_cast<int> (levelDb)) + unit;

    const int decimals = (levelDb > readoutTwoDecimalsAboveDb && ! narrow) ? 2 : 1;
    return juce::String (levelDb, decimals) + unit;
}

bool readoutsShouldHide (const ReadoutLayout& layout, const ReadoutInputs& in, int mouseX, int mouseY,
                         bool readoutPinned) noexcept
{
    const juce::Point<int> pointer { mouseX, mouseY };
    const bool overLabel = layout.frequency.contains (pointer) || layout.level.contains (pointer)
                           || layout.note.contains (pointer);

    if (readoutPinned)
        return overLabel || (in.labelPositionFlag && in.topBar != 0 && mouseY < 0);

    const int stripX = in.width - in.sidebarWidth;
    const bool overStrip = in.sidebarMode
                           && (in.labelPositionFlag ? mouseX > stripX + readoutSidebarHoverMargin : mouseX > stripX);

    return overLabel || (in.topBar != 0 && mouseY < in.topBar)
           || (in.bottomBar != 0 && mouseY > in.height - in.bottomBar) || overStrip;
}

SidebarGeometry computeSidebarGeometry (int editorWidth, int editorHeight, int topBar, int sidebarWidth) noexcept
{
    const int w = editorWidth;
    const int h = editorHeight;
    const int t = topBar;
    const int s = sidebarWidth;

    SidebarGeometry g;
    g.xA = w - (5 * s) / 8 - 10;
    g.xB = w - (3 * s) / 8 - 10;
    g.xC = w - s / 8 - 10;
    // The upper range ends 12 px above the middle of the strip, the lower one
    // 108 px above the bottom edge.
    g.upperY = t + 12;
    g.upperHeight = std::abs (t + 24 - (t + h - 102) / 2);
    g.lowerY = (h - 12) / 2 + 10;
    g.lowerHeight = std::abs ((h - 12) / 2 + 10 - (h - 102) + 6);
    return g;
}

juce::Rectangle<int> sliderValueLabelBounds (int editorWidth, int sidebarWidth) noexcept
{
    return { editorWidth - (3 * sidebarWidth) / 8 - 10, 86, 55, 20 };
}

float gridPanelWidthFor (const juce::Array<int>& visibleControlXs) noexcept
{
    if (visibleControlXs.isEmpty())
        return -gridPanelLeftInset;

    int leftmost = visibleControlXs.getFirst();
    for (auto x : visibleControlXs)
        leftmost = std::min (leftmost, x);

    return std::min (static_cast<float> (leftmost), gridPanelMaxRight) - gridPanelLeftInset;
}

juce::Rectangle<int> truncatedBounds (float x, float y, float w, float h) noexcept
{
    return { static_cast<int> (x), static_cast<int> (y), static_cast<int> (w), static_cast<int> (h) };
}
} // namespace draxlin::placement
