#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>
#include <vector>

// The window's geometry that painting draws and the pointer handlers hit-test,
// each defined once: both sides call these functions, and a rectangle that
// painting stores for the handlers is only a cache of a result from here.
// Pure functions of plain values; W and H are the editor's width and height,
// all divisions between integers truncate toward zero.
namespace draxlin::geometry
{
//==============================================================================
// Layout constants.
constexpr int sidebarWidth = 120;
constexpr float sidebarOverlap = 25.0f;       // the display reaches this far under the sidebar
constexpr int minimumDisplayHeight = 120;     // the display keeps this wherever a bar has height to give
constexpr int windowedTopBarHeight = 90;      // the top bar outside full screen
constexpr int openBottomBarHeight = 90;       // a bar opened by dragging is at least this high
constexpr int stripReachIntoSidebar = 38;     // the strip's part of the sidebar counts as display
constexpr int frequencyLabelStripWidth = 80;  // the frequency labels' strip at the left edge

//==============================================================================
// Display area: x from 0 to W (W − sidebarWidth in the sidebar layout), y from
// the top bar down to the bottom bar. Never of negative height.
juce::Rectangle<int> displayArea (int editorWidth, int editorHeight, int topBar, int bottomBar,
                                  bool sidebarMode) noexcept;

// Right edge of the display in the sidebar layout, and the edge up to which
// the pointer still counts as over the display (the strip's first 38 px).
int sidebarLeftEdge (int editorWidth) noexcept;
int sidebarDisplayEdge (int editorWidth) noexcept;

//==============================================================================
// Sidebar columns, centred at W − k·sidebarWidth/8.
enum class SidebarColumn
{
    strip = 7,             // the strip, its note labels and the bar view's sidebar bars (plus 4 px)
    legend = 5,            // colour legend or open colour picker
    dynamicRange = 3,      // dynamic-range slider above the brightness slider
    slope = 1              // slope slider above the input-gain slider
};

int sidebarColumnX (int editorWidth, SidebarColumn column) noexcept;

// The strip's centre line as painting uses it, W + 4 − 0.875·sidebarWidth.
float stripCentreX (int editorWidth) noexcept;

//==============================================================================
// Bar heights as the window opens (and as a restore or preset takes them): the
// top bar leaves the display its minimum, the bottom bar what the top bar left.
struct BarHeights
{
    int top = windowedTopBarHeight;
    int bottom = openBottomBarHeight;
};

BarHeights barHeightsAtOpen (int savedTopBar, int savedBottomBar, int windowHeight) noexcept;

//==============================================================================
// Band-lock icon: a box right of colour one's button, scaled about its centre
// line while pressed (scale 0.9). At scale 1 the box is also the press area.
struct BandLockIcon
{
    juce::Rectangle<float> box;      // rounded, corner 4
    juce::Rectangle<float> outline;  // 1 px outline
    juce::Rectangle<float> leftTick, rightTick;
    juce::Rectangle<float> bar;      // in colour one, inside the outline
};

constexpr float bandLockBoxCorner = 4.0f;
constexpr float bandLockPressedScale = 0.9f;

BandLockIcon bandLockIcon (juce::Rectangle<int> colorOneButtonBounds, float scale) noexcept;
bool hitsBandLock (juce::Rectangle<int> colorOneButtonBounds, juce::Point<float> position) noexcept;

//==============================================================================
// Grid-options panel: the grid-view preview in the top bar, which serves as a
// button in the bar view. Its origin and height are fixed; its width reaches to
// the leftmost visible top-bar control (at most 476).
inline constexpr juce::Point<float> gridPanelOrigin { 95.0f, 36.0f };
constexpr float gridPanelHeight = 24.0f;
constexpr float gridPanelMaxRight = 476.0f;
constexpr float gridPanelLeftInset = 105.0f;
constexpr float gridPanelPressedScale = 0.95f;
constexpr int gridPreviewRows = 10;

// From the x of every visible top-bar control; none gives −105.
float gridPanelWidth (const std::vector<int>& visibleControlXs) noexcept;

// All four edges count.
bool hitsGridPanel (juce::Point<float> origin, float width, float height, juce::Point<float> position) noexcept;

struct GridPreviewLayout
{
    float x0 = 0, y0 = 0, width = 0;
    float scale = 1;
    int columns = 1;
    float columnGap = 0;

    juce::Rectangle<float> cell (int row, int column) const noexcept;
};

// leftmostControlX is min(leftmost visible control's x, 476), 0 when none is visible.
GridPreviewLayout gridPreviewLayout (int editorWidth, int editorHeight, float leftmostControlX, float panelWidth,
                                     bool pressed) noexcept;

//==============================================================================
// "Show RMS" switch: an eye after each RMS readout. The eyes follow the RMS
// text boxes, or sit under the minimum-frequency field while it is shown.
struct ShowRmsEyes
{
    juce::Point<float> left, right;          // origin of each eye's path
    juce::Rectangle<float> leftBounds, rightBounds;
    float scale = 1;
};

constexpr float showRmsPressedScale = 0.9f;

ShowRmsEyes showRmsEyes (juce::Rectangle<float> rmsTextBoxLeft, juce::Rectangle<float> rmsTextBoxRight,
                         std::optional<float> minFreqFieldRight, bool pressed) noexcept;

// Hover strip of the switch: from the level bars' left end to 34 px before the
// right edge, rows 32 to 63.
bool isOverShowRmsStrip (juce::Point<float> position, float levelBarMinX, int editorWidth) noexcept;

//==============================================================================
// Note labels of the sidebar strip and the dot above the strip that shows or
// hides them.
constexpr float noteLabelWidth = 30.0f;
constexpr float noteLabelFontHeight = 9.0f;
constexpr float noteLabelPressedFontHeight = 8.0f;
constexpr int noteLabelGroups = 10;

juce::Rectangle<float> noteLabelRect (float stripX, float top, float fontHeight) noexcept;

// Grid rows per label group (1 to 10), and the row a group's label centres on.
int noteLabelGroupSize (int gridRows) noexcept;
int noteLabelMiddleRow (int group, int groupSize) noexcept;

// The label's top: centred on the gap between the two middle rows' cells (an
// even group) or on the middle row's cell (an odd one); none while a cell it
// needs is empty, and the label then keeps its last top.
std::optional<float> noteLabelTopBetween (juce::Rectangle<float> upperCell, juce::Rectangle<float> lowerCell,
                                          float fontHeight) noexcept;
std::optional<float> noteLabelTopOn (juce::Rectangle<float> cell, float fontHeight) noexcept;

juce::Rectangle<int> noteLabelToggleBounds (int editorWidth) noexcept;
juce::Point<float> noteLabelToggleCentre (int editorWidth) noexcept;
float noteLabelToggleRadius (bool pressed) noexcept;

//==============================================================================
// Level meters of the top bar: level boxes under the visible top-bar controls,
// the peak and RMS bars between −48 dB (minX) and 0 dB (maxRight).
struct MeterGeometry
{
    int minX = -1, maxRight = -1, barY = -1;

    bool isSet() const noexcept { return minX != -1 && maxRight != -1 && barY != -1; }
    float width() const noexcept { return static_cast<float> (maxRight - minX); }
    int leftRowY() const noexcept { return barY - 8; }
    int rightRowY() const noexcept { return barY + 12; }
};

constexpr float meterFloorDb = -48.0f;

// visibleControls: the bounds of the visible top-bar controls in the order of
// the level boxes. With the settings panel open or the top bar collapsed the
// meters take a fixed span instead. Controls that span no width give no meter
// (unset), so a meter that is set always has a length.
MeterGeometry meterGeometry (const std::vector<juce::Rectangle<int>>& visibleControls, bool settingsPanelOpen,
                             int topBar) noexcept;

// x of a level in dB on the meter, the level clamped to −48 … 0.
float meterX (const MeterGeometry& meter, float levelDb) noexcept;

juce::Rectangle<float> levelBox (juce::Rectangle<int> controlBounds) noexcept;
constexpr float levelBoxCorner = 2.0f;

// The RMS readouts' boxes, textWidth wide, above (left) and below (right) the bars.
juce::Rectangle<float> rmsTextBoxLeft (const MeterGeometry& meter, float textWidth) noexcept;
juce::Rectangle<float> rmsTextBoxRight (const MeterGeometry& meter, float textWidth) noexcept;

// The segment ladder behind the peak dots: count for the editor width (63 from
// 714 px on) and the x of segment i, spread evenly from minX to maxRight.
int meterSegmentCount (int editorWidth, int alphaBase) noexcept;
float meterSegmentX (const MeterGeometry& meter, int segmentCount, int index) noexcept;

//==============================================================================
// The bottom bar's upper edge: a drag that starts in these rows resizes the
// bar (from 4 px above the edge to 6 below it, at any x); the resize cursor
// shows over the same rows across the display and the strip's first 30 px.
bool isInBottomBarGrabRows (int y, int editorHeight, int bottomBar) noexcept;
bool isOverBottomBarEdge (juce::Point<int> position, int editorWidth, int editorHeight, int bottomBar,
                          bool sidebarMode) noexcept;
} // namespace draxlin::geometry
