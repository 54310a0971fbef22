#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

// The pure arithmetic of the pointer handlers: where the pointer is, how the
// wheel and drags move the frequency range, the numeric fields' wheel steps and
// the oscilloscope bar's resize with its snapping. The handlers in
// editor/controls/ are thin adapters that read the editor's state, call these
// and write the results back.
namespace draxlin::pointer
{
//==============================================================================
// Displayed frequency range, held as log10 of Hz.
struct LogRange
{
    float lo = 0.0f;
    float hi = 0.0f;
};

// The ends' limits: log10 of 20 and 20450 Hz for the low end, of 50 and 20480 Hz
// for the high end.
constexpr float lowEndMin = 1.30103f;
constexpr float lowEndMax = 4.3106933f;
constexpr float highEndMin = 1.69897f;
constexpr float highEndMax = 4.31133f;
// The two ends never come closer than this.
constexpr double minimumSpanHz = 30.0;

float limitLowEnd (float lo) noexcept;
float limitHighEnd (float hi) noexcept;

// What "minFreq" and "maxFreq" store for an end: whole hertz, truncated (bar
// a rounding error, fields::wholeHertzFor), with the ends snapped to the range
// limits they nearly reach.
int minFreqParameterFor (float lo) noexcept;
int maxFreqParameterFor (float hi) noexcept;

// What a frequency field shows for an end: 10^v rounded to whole hertz.
juce::String frequencyFieldText (float logValue);

// How a step on the range ended.
enum class RangeOutcome
{
    dropped,   // a guard refused the event: nothing changes, not even the freeze
    unchanged, // the limited ends came out inverted: nothing is stored
    stored
};

struct RangeStep
{
    RangeOutcome outcome = RangeOutcome::unchanged;
    LogRange range;
};

// The wheel over the display: zooms around the pointer. pointerRow is the
// pointer's height below the top of the display area, displayHeight its height.
RangeStep zoomRange (LogRange current, float delta, int pointerRow, int displayHeight) noexcept;

// The wheel over the minimum or maximum field: steps one end, finer with Shift.
RangeStep stepLowEnd (LogRange current, float delta, bool shift) noexcept;
RangeStep stepHighEnd (LogRange current, float delta, bool shift) noexcept;

// A vertical drag in the display pans both ends; deltaUp is positive when the
// pointer moved up.
RangeStep panRange (LogRange current, float deltaUp) noexcept;

//==============================================================================
// Numeric fields' wheel steps, each limited to its field's range.
int stepBufferSpeed (int value, float delta, bool shift) noexcept;
int stepByWheelMagnitude (int value, float delta, int minimum, int maximum) noexcept; // tuning, maximum width
int stepLatency (int value, float delta) noexcept;

constexpr int bufferSpeedMin = 1, bufferSpeedMax = 100;
constexpr int tuningMin = 400, tuningMax = 500;
constexpr int maxWidthMin = 1, maxWidthMax = 6000;
constexpr int latencyMin = 0, latencyMax = 16384, latencyWheelStep = 512;

//==============================================================================
struct BottomBarResize
{
    int height = 0;                // the bar's new height
    std::vector<int> snapHeights;  // the eight heights it snaps to
};

// One resizing drag event: the bar follows the pointer (deltaUp > 0 when it moved
// up), snaps to 90 px and to the eighths of the space below the top bar, and is
// either closed or at least 90 px high afterwards.
BottomBarResize resizeBottomBar (int bottomBar, float deltaUp, int height, int topBar);

//==============================================================================
// Press targets and zones that only the handlers test (editor coordinates; the
// painted targets' rectangles are the display geometry's).
bool isOnHeadphoneIcon (int x, int y, int width) noexcept;
bool isOnLogoDot (int x, int y) noexcept;
bool isInPinZone (int x, int y, int width, int height, int topBar, int bottomBar, int sidebarWidth,
                  bool sidebarMode) noexcept;
bool isInLcrLabelBand (int x, int y, int width, int height, int bottomBar, int sidebarWidth,
                       bool sidebarMode) noexcept;
bool isInFrequencyLabelStrip (int x, int y, int height, int topBar, int bottomBar) noexcept;
// Half-open rectangle test: left and top edges inside, right and bottom outside.
bool containsHalfOpen (juce::Rectangle<float> r, juce::Point<float> p) noexcept;
// The dynamic-range legend strip of the sidebar.
bool isOverLegendStrip (juce::Point<float> p, int width, int height, int topBar, int sidebarWidth) noexcept;

// Where the display takes the wheel and where double-clicks switch grid lines.
bool isOverDisplayRows (int y, int height, int topBar, int bottomBar) noexcept;
bool isOverScopeBar (int y, int height, int bottomBar) noexcept;
} // namespace draxlin::pointer
