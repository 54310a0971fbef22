/*
 * Turns one snapshot of the scope's sample buffers into line and fill paths for two traces drawn
 * in the bottom bar. calculateScopePaths picks left/right or side/mid sources and finds one offset
 * by matching the second source against the previous frame's reference picture. Both windows are
 * copied at that offset and made finite, then either given the dB gains with clipping or
 * normalised together to their joint peak. Each trace is decimated to one point per pixel column
 * and built into paths. The reference picture is retaken each frame, and a call made while it is
 * empty only takes it.
 */
#include "editor/analysis/ScopePaths.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace draxlin
{

namespace
{
// Example: -6 dB gives 10^-0.3, about 0.501.
constexpr float dbToGainExponent = 0.05f;   // 10^(dB / 20)
constexpr float traceEdgeMarginPx = 10.0f;  // full scale stops 5 pixels short of each edge of the span
constexpr float activeExcursionPx = 0.5f;   // a trace closer than this to its centre line counts as flat
constexpr float upperCentreFraction = 0.75f; // separated traces: the first in the upper half of the bar
constexpr float lowerCentreFraction = 0.25f;

// Normalising divides by the larger peak. Below the smallest normal float the
// peak is a denormal (a decaying tail, an idle host's dither residue): its
// reciprocal overflows to infinity, and no listener could hear such a signal
// anyway, so it keeps its own scale and draws as the silence it is.
constexpr float normalisingFloor = std::numeric_limits<float>::min();

float decibelsToGain (float decibels) noexcept
{
    return std::pow (10.0f, dbToGainExponent * decibels);
}
} // namespace

// In sidebar mode the scope loses the sidebar's width minus its overlap, and one pixel more;
// otherwise it spans the whole editor width.
float scopeDrawingWidth (int editorWidth, bool sidebarMode) noexcept
{
    return static_cast<float> (sidebarMode ? editorWidth - 1 - scopeSidebarWidth + scopeSidebarOverlap
                                           : editorWidth);
}

// Each channel's own gain adds to the input gain in dB before conversion, and the stereo gain then
// scales both; example: left -3 dB with input +3 dB and stereo 0 dB gives a left gain of 1.
ScopeGains computeScopeGains (const ScopeSettings& settings) noexcept
{
    const auto stereo = decibelsToGain (settings.stereoGainDb);
    return { decibelsToGain (settings.leftGainDb + settings.inputGainDb) * stereo,
             decibelsToGain (settings.rightGainDb + settings.inputGainDb) * stereo };
}

// out always ends up with windowLength entries, or none when that is negative; entries past the
// end of the source stay zero, and an offset beyond the source yields an all-zero window.
void copyScopeWindow (const float* source, int offset, int windowLength, std::vector<float>& out)
{
    const auto length = std::max (0, windowLength);
    out.assign (static_cast<std::size_t> (length), 0.0f);

    const auto first = std::clamp (offset, 0, scopeSourceLength);
    const auto available = std::min (length, scopeSourceLength - first);
    if (available > 0)
        std::copy (source + first, source + first + available, out.begin());
}

// NaN becomes silence and an infinity becomes the largest finite float of the same sign, so the
// peak search and the gain below work on finite numbers.
void makeScopeSamplesFinite (std::vector<float>& window) noexcept
{
    constexpr float largest = std::numeric_limits<float>::max();
    for (auto& sample : window)
        if (std::isnan (sample))
            sample = 0.0f;
        else if (std::isinf (sample))
            sample = std::copysign (largest, sample);
}

// Clipping to plus or minus 1 keeps a boosted trace inside its span.
void applyScopeGain (std::vector<float>& window, float gain) noexcept
{
    for (auto& sample : window)
        sample = juce::jlimit (-1.0f, 1.0f, sample * gain);
}

// One shared factor keeps the two traces' relative levels, and the louder one reaches exactly 1.
// Example: peaks 0.5 and 0.25 give a scale of 2, the second trace reaching 0.5, and the return
// value is true. Ties also return true.
bool normaliseScopeWindows (std::vector<float>& first, std::vector<float>& second) noexcept
{
    const auto peakOf = [] (const std::vector<float>& window)
    {
        float peak = 0.0f;
        for (const auto sample : window)
            peak = std::max (peak, std::abs (sample));
        return peak;
    };

    const auto firstPeak = peakOf (first);
    const auto secondPeak = peakOf (second);
    const auto peak = std::max (firstPeak, secondPeak);
    const auto scale = peak >= normalisingFloor ? 1.0f / peak : 1.0f; // silence keeps its scale

    for (auto& sample : first)
        sample *= scale;
    for (auto& sample : second)
        sample *= scale;

    return firstPeak >= secondPeak;
}

// Appends to out without clearing it; with no samples or no columns it returns at once and leaves
// maxExcursion untouched, which is why the caller sets it to zero first.
void scopeDecimate (const std::vector<float>& samples, std::size_t count, std::size_t points,
                    float centreY, float height, float drawingWidth,
                    std::vector<juce::Point<float>>& out, float& maxExcursion)
{
    count = std::min (count, samples.size());
    if (count == 0 || points == 0)
        return;

    maxExcursion = 0.0f;
    const auto half = height * 0.5f;

    if (count >= points)
    {
        // Integer bucket size: 1000 samples over 300 points give buckets of 3, so only the first
        // 900 samples are drawn, each point at its bucket's min-max midpoint.
        const auto bucket = count / points;
        const auto pointCount = static_cast<float> (points);

        for (std::size_t i = 0; i < points; ++i)
        {
            const auto begin = samples.begin() + static_cast<std::ptrdiff_t> (i * bucket);
            const auto end = samples.begin() + static_cast<std::ptrdiff_t> (std::min (count, i * bucket + bucket));
            const auto [lowest, highest] = std::minmax_element (begin, end);
            const auto middle = (*lowest + *highest) / 2.0f;

            // Point i sits at i / points of the width, so the last point stops one bucket short of
            // the right edge; screen y grows downward, hence the subtraction.
            out.emplace_back (static_cast<float> (i) * drawingWidth / pointCount, centreY - half * middle);
            maxExcursion = std::max (maxExcursion, std::abs (half * middle));
        }
        return;
    }

    // Fewer samples than columns: one point per sample, the last at the right edge.
    const auto spacing = static_cast<float> (count - 1);
    for (std::size_t i = 0; i < count; ++i)
    {
        const auto value = samples[i] * half;
        const auto x = count > 1 ? static_cast<float> (i) * drawingWidth / spacing : 0.0f;
        out.emplace_back (x, centreY - value);
        maxExcursion = std::max (maxExcursion, std::abs (value));
    }
}

bool buildScopeTracePaths (const std::vector<float>& window, float centreY, float span, float drawingWidth,
                           bool filledIn, std::vector<juce::Point<float>>& pointScratch,
                           juce::Path& linePath, juce::Path& fillPath)
{
    // One point per whole pixel column: a width of 300.7 gives 300 points, and zero or negative
    // width gives none.
    const auto points = drawingWidth > 0.0f ? static_cast<std::size_t> (drawingWidth) : std::size_t { 0 };
    pointScratch.clear();
    float excursion = 0.0f;

    linePath.startNewSubPath (0.0f, centreY);
    // The height passed is span minus the margin, so with a span of 90 full scale reaches 40
    // pixels from the centre line.
    scopeDecimate (window, window.size(), points, centreY, span - traceEdgeMarginPx, drawingWidth,
                   pointScratch, excursion);

    if (! pointScratch.empty())
    {
        // Three coordinates per element: room for every point without growing the path.
        linePath.preallocateSpace (3 * static_cast<int> (pointScratch.size()));
        linePath.startNewSubPath (pointScratch.front());
        for (std::size_t i = 1; i < pointScratch.size(); ++i)
            linePath.lineTo (pointScratch[i]);
    }

    if (filledIn)
    {
        // The line's elements plus the start and the three closing elements, three coordinates each.
        fillPath.preallocateSpace (3 * (static_cast<int> (pointScratch.size()) + 5));
        fillPath.startNewSubPath (0.0f, centreY);
        // The fill runs along the trace and then back along the centre line to the left edge, so
        // it covers the area between the two.
        fillPath.addPath (linePath);
        fillPath.lineTo (drawingWidth, centreY);
        fillPath.lineTo (0.0f, centreY);
        fillPath.closeSubPath();
    }

    // Example: a trace whose points all stay within 0.4 pixels of its centre line returns false.
    return excursion >= activeExcursionPx;
}

// A sign of +1 gives the mid (L + R) / 2, and -1 gives the side (L - R) / 2.
void deriveMidOrSide (const float* left, const float* right, float sign, int count, float* out) noexcept
{
    for (int n = 0; n < count; ++n)
        out[n] = (left[n] + sign * right[n]) * 0.5f;
}

bool calculateScopePaths (const ScopeSnapshotView& snapshot, const ScopeSettings& settings,
                          std::vector<float>& referencePicture, const ScopeTargets& targets,
                          int workerCount, TaskRunner& workers)
{
    targets.linePathLeft.clear();
    targets.fillPathLeft.clear();
    targets.linePathRight.clear();
    targets.fillPathRight.clear();

    // The first trace shows left (side), the second right (mid); the trigger follows the second.
    const auto* firstSource = settings.midSideActive ? snapshot.side : snapshot.left;
    const auto* secondSource = settings.midSideActive ? snapshot.mid : snapshot.right;
    const auto n = settings.windowLength;

    // Here the four paths stay cleared and the caller gets false.
    if (referencePicture.empty())
    {
        // Nothing to match yet: this frame only takes the picture the next one compares against.
        takeScopePicture (secondSource, n, 0, referencePicture);
        return false;
    }

    // Both windows use the offset found on the second source, so the two traces stay aligned in
    // time; the new picture is taken at that same offset.
    const auto offset = chooseScopeOffset (secondSource, n, referencePicture, workerCount, workers);

    std::vector<float> firstWindow, secondWindow;
    copyScopeWindow (secondSource, offset, n, secondWindow);
    copyScopeWindow (firstSource, offset, n, firstWindow);
    takeScopePicture (secondSource, n, offset, referencePicture);
    makeScopeSamplesFinite (firstWindow);
    makeScopeSamplesFinite (secondWindow);

    if (! settings.normalised)
    {
        const auto gains = computeScopeGains (settings);
        applyScopeGain (firstWindow, gains.first);
        applyScopeGain (secondWindow, gains.second);
    }
    else
    {
        targets.peaksVisible = normaliseScopeWindows (firstWindow, secondWindow);
    }

    const auto height = settings.editorHeight;
    const auto bar = settings.bottomBarHeight;
    // Example: height 600 and bar 90 give separated centres at 532.5 and 577.5 with a span of 45,
    // or one shared centre at 555 with a span of 90.
    const auto firstCentre = settings.channelSeparated ? height - upperCentreFraction * bar : height - bar / 2.0f;
    const auto secondCentre = settings.channelSeparated ? height - lowerCentreFraction * bar : height - bar / 2.0f;
    const auto span = settings.channelSeparated ? bar / 2.0f : bar;

    std::vector<juce::Point<float>> points;
    // One scratch buffer serves both traces, since buildScopeTracePaths clears it first; width + 1
    // covers one point per whole column.
    points.reserve (settings.drawingWidth > 0.0f ? static_cast<std::size_t> (settings.drawingWidth) + 1 : 0);

    targets.leftActive = buildScopeTracePaths (firstWindow, firstCentre, span, settings.drawingWidth,
                                               settings.filledIn, points,
                                               targets.linePathLeft, targets.fillPathLeft);
    targets.rightActive = buildScopeTracePaths (secondWindow, secondCentre, span, settings.drawingWidth,
                                                settings.filledIn, points,
                                                targets.linePathRight, targets.fillPathRight);
    return true;
}

} // namespace draxlin
