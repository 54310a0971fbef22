#pragma once

#include "editor/analysis/ScopeTrigger.h"
#include "editor/frame/DisplayGeometry.h"

#include <juce_graphics/juce_graphics.h>

#include <cstddef>
#include <vector>

// The oscilloscope paths of the bottom bar: each live frame takes a window of the
// raw input from the trigger's offset, scales it by the oscilloscope gains (or
// normalises it), reduces it to one point per pixel column and builds a line and a
// fill path for each of the two traces. Message thread, apart from the trigger's
// workers, which only read the trigger source.

namespace draxlin
{

/** The oscilloscope snapshot: four buffers of scopeSourceLength samples, oldest first. */
struct ScopeSnapshotView
{
    const float* left = nullptr;
    const float* right = nullptr;
    const float* mid = nullptr;
    const float* side = nullptr;
};

struct ScopeSettings
{
    int windowLength = 8192;        // oscWindowSliderGroup.value: samples shown, 512 to 8192
    bool midSideActive = false;     // traces are side and mid instead of left and right
    bool channelSeparated = false;  // a half of the bar for each trace
    bool normalised = false;        // scale so that the larger trace reaches full scale, no gains
    bool filledIn = false;          // build the fill paths
    float leftGainDb = 0.0f;        // "leftAmpOsc": the first trace's gain
    float rightGainDb = 0.0f;       // "rightAmpOsc": the second trace's gain
    float stereoGainDb = 0.0f;      // "stereoAmpOsc": both traces
    float inputGainDb = 0.0f;       // "inputGain": both traces
    float drawingWidth = 0.0f;      // W, from scopeDrawingWidth
    float editorHeight = 0.0f;      // H
    float bottomBarHeight = 0.0f;   // B
};

/** Where the paths and flags go: the editor's own members. */
struct ScopeTargets
{
    juce::Path& linePathLeft;   // first trace
    juce::Path& fillPathLeft;
    juce::Path& linePathRight;  // second trace, which the trigger follows
    juce::Path& fillPathRight;
    bool& leftActive;           // the trace departs at least half a pixel from its centre line
    bool& rightActive;
    bool& peaksVisible;         // written only when normalising: the first trace holds the larger peak
};

/** The oscilloscope's mid or side signal from the raw pair: (left + sign * right) * 0.5,
    so sign +1 gives the mid and -1 the side, exactly as (left - right) * 0.5. */
void deriveMidOrSide (const float* left, const float* right, float sign, int count, float* out) noexcept;

/** Width of the oscilloscope's drawing: the editor width, or in the sidebar layout the
    width less the sidebar plus the part of the trace that runs under it. */
constexpr int scopeSidebarWidth = geometry::sidebarWidth;
constexpr int scopeSidebarOverlap = static_cast<int> (geometry::sidebarOverlap);
float scopeDrawingWidth (int editorWidth, bool sidebarMode) noexcept;

/** The two gains by trace position: g1 = 10^((left + input) / 20) * 10^(stereo / 20), g2 likewise. */
struct ScopeGains
{
    float first = 1.0f;
    float second = 1.0f;
};
ScopeGains computeScopeGains (const ScopeSettings& settings) noexcept;

/** n samples of the source from offset, zero-filled where the window passes the source's end. */
void copyScopeWindow (const float* source, int offset, int windowLength, std::vector<float>& out);

/** A sample that is not a number (a broken host buffer) becomes silence, an infinite one
    the largest finite value of its sign, so the views draw it at full scale. */
void makeScopeSamplesFinite (std::vector<float>& window) noexcept;

/** Multiplies by the gain and clamps to -1..1, so a sample above full scale is drawn at it. */
void applyScopeGain (std::vector<float>& window, float gain) noexcept;

/** Scales both windows by 1 / the larger peak (by 1 for silence, a peak below the smallest
    normal float included); returns whether the first window's peak is at least the second's. */
bool normaliseScopeWindows (std::vector<float>& first, std::vector<float>& second) noexcept;

/** Reduces count samples to points and appends them to out: with at least as many samples
    as points, the middle of each bucket's minimum and maximum at x = i * W / points (the
    samples after the last whole bucket are not used); with fewer, one point per sample
    spread from x = 0 to x = W. maxExcursion returns the largest vertical distance from
    centreY in pixels; it is left unchanged when count or points is 0. */
void scopeDecimate (const std::vector<float>& samples, std::size_t count, std::size_t points,
                    float centreY, float height, float drawingWidth,
                    std::vector<juce::Point<float>>& out, float& maxExcursion);

/** Builds one trace's line path (and, when filled, the area between it and its centre
    line) from a window; returns whether the trace is active. */
bool buildScopeTracePaths (const std::vector<float>& window, float centreY, float span, float drawingWidth,
                           bool filledIn, std::vector<juce::Point<float>>& pointScratch,
                           juce::Path& linePath, juce::Path& fillPath);

/** One frame's oscilloscope: clears the four paths; on the first call (empty reference)
    only takes the reference picture and returns false; otherwise chooses the trigger
    offset over workerCount ranges run by workers, builds the paths and flags, replaces the reference with
    the picture at the chosen offset and returns true. */
bool calculateScopePaths (const ScopeSnapshotView& snapshot, const ScopeSettings& settings,
                          std::vector<float>& referencePicture, const ScopeTargets& targets,
                          int workerCount, TaskRunner& workers);

} // namespace draxlin
