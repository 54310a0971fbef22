#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <functional>
#include <limits>
#include <vector>

// The oscilloscope's traces without the library's general path filler: a
// trace is ~700 points, one per pixel column, and stroking it through an edge
// table every frame (build, sort, fill) costs more than the rest of the bar.
//
// Coverage is accumulated column by column (the exact area of the polygon in
// each pixel), so the work per column follows the height the trace spans there
// rather than the width of the bar. The polygons are the ones the library would
// fill: the stroke outline is built with its rules (butt ends, mitred joints
// that fall back to a bevel beyond three widths), and a fill is the path's own
// outline, counted by non-zero winding as the library counts it. Message
// thread only.
namespace draxlin::scope
{
using Point = juce::Point<float>;

// Coverage of closed polygons over a band of `height` rows and `width` columns
// (local coordinates: the band's top-left pixel corner is the origin). The
// winding's magnitude, capped at 1, gives a pixel's coverage.
class ColumnCoverage
{
public:
    void resize (int width, int height);
    int width() const noexcept { return columns; }
    int height() const noexcept { return rows; }

    // One directed edge of a polygon; finite coordinates only. Parts left or
    // right of the band are clipped; parts above or below are pushed onto its
    // edge rows, which keeps the winding of the rows inside exact.
    void addEdge (Point from, Point to) noexcept;

    // Closed polygon through the points (the last joins the first).
    void addPolygon (const Point* points, size_t count) noexcept;

    // An edge and, run the other way, the part of a horizontal line beneath
    // it (or above it): the region between the two, counted positive for an
    // edge from left to right above the line. The line's row is given as
    // lineRow returns it.
    struct LineRow
    {
        int cell = 0;        // the cell the line lies in
        float below = 0.0f;  // and how far down it
    };
    LineRow lineRow (float row) const noexcept;
    void addEdgeOverLine (Point from, Point to, LineRow line) noexcept;

    // Calls visit (row, coverage 0..1) for every covered pixel of column x,
    // top to bottom, and leaves the column empty for the next polygon.
    template <typename Visit>
    void drainColumn (int x, Visit&& visit) noexcept
    {
        auto& range = touched[static_cast<size_t> (x)];
        if (range.last < range.first)
            return;
        drainRows (cellsOf (x), range.first, range.last, rows,
                   [&visit] (int r, float coverage) { if (coverage > 0.0f) visit (r, coverage); });
        range = {};
    }

    // The same for column x of two coverages of one size at once: visit (row,
    // first, second) for every pixel either covers, top to bottom. Where their
    // rows lie apart the rows between them are skipped: they hold nothing.
    template <typename Visit>
    static void drainColumnPair (ColumnCoverage& first, ColumnCoverage& second, int x, Visit&& visit) noexcept
    {
        auto& a = first.touched[static_cast<size_t> (x)];
        auto& b = second.touched[static_cast<size_t> (x)];
        float* aCells = first.cellsOf (x);
        float* bCells = second.cellsOf (x);
        const int rows = first.rows;
        const bool aUsed = a.first <= a.last, bUsed = b.first <= b.last;

        auto onlyFirst = [&visit] (int r, float c) { if (c > 0.0f) visit (r, c, 0.0f); };
        auto onlySecond = [&visit] (int r, float c) { if (c > 0.0f) visit (r, 0.0f, c); };
        if (! bUsed || (aUsed && a.last < b.first))
        {
            if (aUsed)
                drainRows (aCells, a.first, a.last, rows, onlyFirst);
            if (bUsed)
                drainRows (bCells, b.first, b.last, rows, onlySecond);
        }
        else if (! aUsed || b.last < a.first)
        {
            drainRows (bCells, b.first, b.last, rows, onlySecond);
            if (aUsed)
                drainRows (aCells, a.first, a.last, rows, onlyFirst);
        }
        else
        {
            // Overlapping rows: one walk over both, each running sum over its own cells.
            const int from = std::min (a.first, b.first), to = std::max (a.last, b.last);
            float aWinding = 0.0f, bWinding = 0.0f;
            for (int r = from; r <= to; ++r)
            {
                aWinding += aCells[r];
                bWinding += bCells[r];
                aCells[r] = 0.0f;
                bCells[r] = 0.0f;
                const float ac = std::min (1.0f, std::abs (aWinding));
                const float bc = std::min (1.0f, std::abs (bWinding));
                if (r < rows && (ac > 0.0f || bc > 0.0f))
                    visit (r, ac, bc);
            }
        }
        a = {};
        b = {};
    }

    // The first and last row of column x that the polygons touched (last < first: none).
    int firstTouchedRow (int x) const noexcept { return touched[static_cast<size_t> (x)].first; }
    int lastTouchedRow (int x) const noexcept { return touched[static_cast<size_t> (x)].last; }

private:
    struct Range
    {
        int first = std::numeric_limits<int>::max();
        int last = -1;
    };

    float* cellsOf (int x) noexcept { return cells.data() + static_cast<size_t> (x) * static_cast<size_t> (stride); }

    // The running sum down cells first..last (emptied on the way) gives each
    // row's coverage; rows past the band are only emptied.
    template <typename Visit>
    static void drainRows (float* cells, int first, int last, int rows, Visit&& visit) noexcept
    {
        float winding = 0.0f;
        for (int r = first; r <= last; ++r)
        {
            winding += cells[r];
            cells[r] = 0.0f;
            if (r < rows)
                visit (r, std::min (1.0f, std::abs (winding)));
        }
    }
    void accumulate (int x, float top, float bottom, float delta) noexcept;
    void addLineShare (int x, int cell, float below, float delta) noexcept;
    template <bool overLine>
    void addEdgeColumns (Point from, Point to, int lineCell, float lineBelow) noexcept;

    int columns = 0, rows = 0, stride = 0;
    std::vector<float> cells;   // column-major, rows + 2 cells per column
    std::vector<Range> touched;

};

// A filled trace (the trace closed along its centre line: the run's last two
// points lie on the line) as the library fills it, by non-zero winding: the
// parts on either side of the line both count. Any other run is added as the
// polygon it is.
void addTraceFill (ColumnCoverage& coverage, const Point* points, size_t count) noexcept;

// The outline the library fills for a 1-pixel (or `thickness`) stroke of an open
// polyline with mitred joints and butt ends: one closed polygon, appended to out.
void strokeOutline (const Point* points, size_t count, float thickness, std::vector<Point>& out);

// The sub-paths of a path made of straight lines only, as point runs: points
// with a non-finite coordinate are left out (the trace runs straight across
// them) and the others are limited to `bounds`. Returns false when the path
// holds a curve, which this rasteriser does not draw.
struct PolylineSet
{
    std::vector<Point> points;
    std::vector<size_t> starts;   // index of each run's first point; runs of one point are kept
    size_t size() const noexcept { return starts.size(); }
    size_t runLength (size_t run) const noexcept
    {
        return (run + 1 < starts.size() ? starts[run + 1] : points.size()) - starts[run];
    }
};
bool readPolylines (const juce::Path& path, juce::Rectangle<float> bounds, PolylineSet& out);

// What one frame of the bar draws: the two traces (first under second), each
// either stroked in a plain colour or filled with a vertical gradient, and in
// the line style a vignette over them. All in editor coordinates.
struct TraceStyle
{
    bool filled = false;
    juce::Colour firstColour, secondColour;              // line style
    juce::ColourGradient firstGradient, secondGradient;  // filled style
};

// Draws the traces into an opaque image of the bar and the rectangle of it
// that holds them onto the editor: one copy instead of a path fill per trace
// and a gradient fill over the bar. The bar is taken to be black where it is
// drawn, as the background leaves it at the oscilloscope's place in the paint
// order (the vignette's black over black changes nothing there); every pixel a
// trace touches gets the blends the fills would have made there, in the same
// order. The vignette is painted by `paintVignette` (in editor
// coordinates) into a kept image whenever `vignetteKey` changes; the
// gradients' colours per row are kept likewise.
class TraceRenderer
{
public:
    // Returns false, having drawn nothing, when a trace reaches above the bar
    // (the library's fill would draw it there): the caller draws the paths.
    bool draw (juce::Graphics& g, juce::Rectangle<int> bar, const juce::Path& first, const juce::Path& second,
               const TraceStyle& style, const std::vector<float>& vignetteKey,
               const std::function<void (juce::Graphics&)>& paintVignette);

private:
    // A trace's runs in the bar's coordinates and, for a line, their stroke outlines.
    struct TraceShapes
    {
        PolylineSet runs, outlines;
    };

    void prepareBar (juce::Rectangle<int> bar);
    void prepareVignette (const std::vector<float>& key, const std::function<void (juce::Graphics&)>& paint);
    void prepareGradientRows (const TraceStyle& style);
    // Reads a trace into its shapes; returns the highest row they reach (below 0: above the bar).
    float readTrace (const juce::Path& path, bool filled, TraceShapes& shapes);
    static void addTrace (const TraceShapes& shapes, bool filled, ColumnCoverage& coverage);

    juce::Rectangle<int> barArea;
    juce::Image barImage;        // the composed bar (RGB), drawn once per frame
    juce::Rectangle<int> drawnArea;   // where last frame's traces lie in it
    juce::Image vignetteImage;   // the vignette alone, over transparent
    std::vector<float> vignetteImageKey;
    std::vector<juce::PixelARGB> vignetteRowColours;   // each row's vignette, when all columns agree
    bool vignetteByRow = false;
    static constexpr juce::uint32 levelCount = 256;
    std::array<juce::PixelARGB, levelCount> firstLevels, secondLevels;   // a line's colour over black per level
    juce::Colour levelsFirstColour, levelsSecondColour;   // the colours the tables were made for
    bool levelsValid = false;
    bool vignetteValid = false;
    juce::ColourGradient firstRowsGradient, secondRowsGradient;
    std::vector<juce::PixelARGB> firstRows, secondRows;   // premultiplied colour of each bar row
    std::vector<juce::PixelRGB> firstOverBlack, secondOverBlack, bothOverBlack;
    bool gradientRowsValid = false;

    ColumnCoverage firstCoverage, secondCoverage;
    TraceShapes firstShapes, secondShapes;
};
} // namespace draxlin::scope
