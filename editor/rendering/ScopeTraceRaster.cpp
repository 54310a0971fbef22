#include "editor/rendering/ScopeTraceRaster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <utility>

namespace draxlin::scope
{
namespace
{
// The library's stroke rules: segments shorter than this (squared) are merged
// into the next, and a mitre may reach three stroke widths past the line's end.
constexpr float minSegmentLengthSquared = 0.0001f;
constexpr float mitreLimitWidths = 3.0f;
// An edge narrower than this in x adds no area to any column.
constexpr float minEdgeWidth = 1.0e-6f;

// Where two lines meet: the library's stroker's own test, so the outline's
// joints come out where its fills would put them.
bool lineIntersection (float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                       float& ix, float& iy, float& beyondSquared) noexcept
{
    if (x2 != x3 || y2 != y3)
    {
        const float dx1 = x2 - x1, dy1 = y2 - y1, dx2 = x4 - x3, dy2 = y4 - y3;
        const float divisor = dx1 * dy2 - dx2 * dy1;

        if (divisor == 0.0f)
        {
            if (! ((dx1 == 0.0f && dy1 == 0.0f) || (dx2 == 0.0f && dy2 == 0.0f)))
            {
                if (dy1 == 0.0f && dy2 != 0.0f)
                {
                    const float along = (y1 - y3) / dy2;
                    ix = x3 + along * dx2;
                    iy = y1;
                    beyondSquared = (ix - x2) * (ix - x2);
                    if ((x2 > x1) == (ix < x2))
                        beyondSquared = -beyondSquared;
                    return along >= 0 && along <= 1.0f;
                }
                if (dy2 == 0.0f && dy1 != 0.0f)
                {
                    const float along = (y3 - y1) / dy1;
                    ix = x1 + along * dx1;
                    iy = y3;
                    beyondSquared = ((along - 1.0f) * dx1) * ((along - 1.0f) * dx1);
                    if (along < 1.0f)
                        beyondSquared = -beyondSquared;
                    return along >= 0 && along <= 1.0f;
                }
                if (dx1 == 0.0f && dx2 != 0.0f)
                {
                    const float along = (x1 - x3) / dx2;
                    ix = x1;
                    iy = y3 + along * dy2;
                    beyondSquared = (iy - y2) * (iy - y2);
                    if ((y2 > y1) == (iy < y2))
                        beyondSquared = -beyondSquared;
                    return along >= 0 && along <= 1.0f;
                }
                if (dx2 == 0.0f && dx1 != 0.0f)
                {
                    const float along = (x3 - x1) / dx1;
                    ix = x3;
                    iy = y1 + along * dy1;
                    beyondSquared = ((along - 1.0f) * dy1) * ((along - 1.0f) * dy1);
                    if (along < 1.0f)
                        beyondSquared = -beyondSquared;
                    return along >= 0 && along <= 1.0f;
                }
            }

            ix = 0.5f * (x2 + x3);
            iy = 0.5f * (y2 + y3);
            beyondSquared = 0.0f;
            return false;
        }

        const float along1 = ((y1 - y3) * dx2 - (x1 - x3) * dy2) / divisor;
        ix = x1 + along1 * dx1;
        iy = y1 + along1 * dy1;

        if (along1 >= 0 && along1 <= 1.0f)
        {
            const float along2 = ((y1 - y3) * dx1 - (x1 - x3) * dy1) / divisor;
            if (along2 >= 0 && along2 <= 1.0f)
            {
                beyondSquared = 0.0f;
                return true;
            }
        }

        beyondSquared = (along1 - 1.0f) * (along1 - 1.0f) * (dx1 * dx1 + dy1 * dy1);
        if (along1 < 1.0f)
            beyondSquared = -beyondSquared;
        return false;
    }

    ix = x2;
    iy = y2;
    beyondSquared = 0.0f;
    return true;
}

// One segment with its two offset lines: l on one side, r on the other, r
// running backwards.
struct Section
{
    float x1, y1, x2, y2;
    float lx1, ly1, lx2, ly2;
    float rx1, ry1, rx2, ry2;
};

void addJoint (std::vector<Point>& out, float maxMitreSquared, float x1, float y1, float x2, float y2, float x3,
               float y3, float x4, float y4)
{
    if ((x3 == x4 && y3 == y4) || (x1 == x2 && y1 == y2))
    {
        out.emplace_back (x2, y2);
        out.emplace_back (x3, y3);
        return;
    }

    float jx = 0.0f, jy = 0.0f, beyondSquared = 0.0f;
    if (lineIntersection (x1, y1, x2, y2, x3, y3, x4, y4, jx, jy, beyondSquared)
        || (beyondSquared < maxMitreSquared && beyondSquared > 0.0f))
    {
        out.emplace_back (jx, jy);
        return;
    }
    // The mitre would stick out too far: a blunt joint.
    out.emplace_back (x2, y2);
    out.emplace_back (x3, y3);
}

// Coverage that an edge table would count as a whole pixel.
constexpr float fullCoverage = 254.5f / 255.0f;

// The edge table's level (0..255) for a coverage of 0..1.
inline juce::uint32 levelOf (float coverage) noexcept
{
    constexpr float levels = 255.0f;
    return static_cast<juce::uint32> (coverage * levels + 0.5f);
}

// The library's blend of a colour at one of those levels.
inline void blendAtLevel (juce::PixelARGB& dest, const juce::PixelARGB& colour, juce::uint32 level) noexcept
{
    if (level >= 255)
        dest.blend (colour);
    else if (level > 0)
        dest.blend (colour, level);
}

inline void blendAtCoverage (juce::PixelARGB& dest, const juce::PixelARGB& colour, float coverage) noexcept
{
    blendAtLevel (dest, colour, levelOf (coverage));
}
} // namespace

//==============================================================================
void ColumnCoverage::resize (int width, int height)
{
    columns = std::max (0, width);
    rows = std::max (0, height);
    stride = rows + 2;   // room for the cells just past the last row
    cells.assign (static_cast<size_t> (columns) * static_cast<size_t> (stride), 0.0f);
    touched.assign (static_cast<size_t> (columns), Range {});
}

// Row positions reaching the cells are limited to 0..rows, so truncation is
// their floor; the library's floor and ceil would cost a call each.
inline int floorOfNonNegative (float v) noexcept { return static_cast<int> (v); }
inline int ceilOfNonNegative (float v) noexcept
{
    const int whole = static_cast<int> (v);
    return static_cast<float> (whole) < v ? whole + 1 : whole;
}

// Spreads one column's share of an edge, running from row position top to
// bottom, over the cells it passes: each cell gets the part of the column's
// area that lies below the edge there, so a running sum down the column gives
// each pixel's covered area.
forcedinline void ColumnCoverage::accumulate (int x, float top, float bottom, float delta) noexcept
{
    float* a = cellsOf (x);
    const float low = std::min (top, bottom), high = std::max (top, bottom);
    const int lowCell = floorOfNonNegative (low);
    const auto lowFloor = static_cast<float> (lowCell);
    const int highCell = ceilOfNonNegative (high);
    auto& range = touched[static_cast<size_t> (x)];
    range.first = std::min (range.first, lowCell);

    if (highCell <= lowCell + 1)
    {
        const float middle = 0.5f * (top + bottom) - lowFloor;
        a[lowCell] += delta - delta * middle;
        a[lowCell + 1] += delta * middle;
        range.last = std::max (range.last, lowCell + 1);
        return;
    }

    const float s = 1.0f / (high - low);
    const float lowFraction = low - lowFloor;
    const float a0 = 0.5f * s * (1.0f - lowFraction) * (1.0f - lowFraction);
    const float highFraction = high - static_cast<float> (highCell) + 1.0f;
    const float am = 0.5f * s * highFraction * highFraction;
    a[lowCell] += delta * a0;
    if (highCell == lowCell + 2)
    {
        a[lowCell + 1] += delta * (1.0f - a0 - am);
    }
    else
    {
        const float a1 = s * (1.5f - lowFraction);
        a[lowCell + 1] += delta * (a1 - a0);
        for (int i = lowCell + 2; i < highCell - 1; ++i)
            a[i] += delta * s;
        const float a2 = a1 + static_cast<float> (highCell - lowCell - 3) * s;
        a[highCell - 1] += delta * (1.0f - a2 - am);
    }
    a[highCell] += delta * am;
    range.last = std::max (range.last, highCell);
}

void ColumnCoverage::addEdge (Point from, Point to) noexcept
{
    addEdgeColumns<false> (from, to, 0, 0.0f);
}

ColumnCoverage::LineRow ColumnCoverage::lineRow (float row) const noexcept
{
    row = std::clamp (row, 0.0f, static_cast<float> (rows));
    const int cell = floorOfNonNegative (row);
    return { cell, row - static_cast<float> (cell) };
}

void ColumnCoverage::addEdgeOverLine (Point from, Point to, LineRow line) noexcept
{
    addEdgeColumns<true> (from, to, line.cell, line.below);
}

// The line's share under one column of an edge: what accumulate adds for a
// horizontal edge, run the other way.
inline void ColumnCoverage::addLineShare (int x, int cell, float below, float delta) noexcept
{
    float* a = cellsOf (x);
    a[cell] += delta - delta * below;
    a[cell + 1] += delta * below;
    auto& range = touched[static_cast<size_t> (x)];
    range.first = std::min (range.first, cell);
    range.last = std::max (range.last, cell + 1);
}

template <bool overLine>
void ColumnCoverage::addEdgeColumns (Point from, Point to, int lineCell, float lineBelow) noexcept
{
    float u0 = from.x, v0 = from.y, u1 = to.x, v1 = to.y;
    if (std::abs (u1 - u0) < minEdgeWidth)
        return;

    float direction = 1.0f;
    if (u0 > u1)
    {
        std::swap (u0, u1);
        std::swap (v0, v1);
        direction = -1.0f;
    }

    const float start = std::max (u0, 0.0f);
    const float end = std::min (u1, static_cast<float> (columns));
    if (! (start < end))
        return;

    const float slope = (v1 - v0) / (u1 - u0);
    const auto maxRow = static_cast<float> (rows);
    auto rowAt = [&] (float u) { return std::clamp (v0 + (u - u0) * slope, 0.0f, maxRow); };

    const int firstColumn = floorOfNonNegative (start);
    const int endColumn = std::min (columns, ceilOfNonNegative (end));
    float v = rowAt (start);
    for (int c = firstColumn; c < endColumn; ++c)
    {
        const float right = std::min (static_cast<float> (c + 1), end);
        const float left = std::max (static_cast<float> (c), start);
        const float next = rowAt (right);
        const float delta = (right - left) * direction;
        accumulate (c, v, next, delta);
        if constexpr (overLine)
            addLineShare (c, lineCell, lineBelow, -delta);
        v = next;
    }
}

void ColumnCoverage::addPolygon (const Point* points, size_t count) noexcept
{
    if (count < 3)
        return;
    for (size_t i = 0; i + 1 < count; ++i)
        addEdge (points[i], points[i + 1]);
    addEdge (points[count - 1], points[0]);
}

//==============================================================================
// A fill is the trace closed along its centre line: its run ends with the line
// (two points at one height), back to the start. The library fills it by
// non-zero winding, where a part below the line counts as much as a part above
// it; summed as signed areas the two would cancel where the trace crosses the
// line inside a pixel (on a line through the middle of a row, a pixel half
// covered would come out empty). So the trace is cut where it crosses the line,
// and each piece is added with the line under it, in the direction that makes
// the area between them count. For a trace that runs from left to right, as
// the oscilloscope's do, this is the library's fill; any other run is added
// as the polygon it is.
void addTraceFill (ColumnCoverage& coverage, const Point* points, size_t count) noexcept
{
    if (count < 3 || points[count - 2].y != points[count - 1].y)
    {
        coverage.addPolygon (points, count);
        return;
    }

    const float centre = points[count - 1].y;
    const auto line = coverage.lineRow (centre);
    auto addPiece = [&] (Point a, Point b)
    {
        if (a.y < centre || b.y < centre)
            coverage.addEdgeOverLine (a, b, line);
        else
            coverage.addEdgeOverLine (b, a, line);
    };

    // The library's edge table takes the part of an edge inside one row at a
    // single x (the middle of that part) when the edge is steeper than one
    // row per column. Only where the trace crosses a line through the inside
    // of a row does that differ from the exact area: the side changes at that
    // x, with no sliver of the row uncovered around it. Such a crossing is
    // drawn the same way: across to that x along the row's part, then down.
    const float centreRowTop = std::floor (centre);
    const bool lineInsideARow = centre != centreRowTop;

    // From the line's end (where the run closes) through the trace to the line's start.
    Point from = points[count - 1];
    for (size_t i = 0; i + 1 < count; ++i)
    {
        const Point to = points[i];
        const float dx = to.x - from.x, dy = to.y - from.y;
        if (! ((from.y < centre && to.y > centre) || (from.y > centre && to.y < centre)))
        {
            addPiece (from, to);
        }
        else if (lineInsideARow && std::abs (dx) < std::abs (dy))
        {
            auto pointAt = [&] (float y) { return Point { from.x + (y - from.y) * dx / dy, y }; };
            const float inRowTop = std::max (centreRowTop, std::min (from.y, to.y));
            const float inRowBottom = std::min (centreRowTop + 1.0f, std::max (from.y, to.y));
            const float stepX = pointAt (0.5f * (inRowTop + inRowBottom)).x;
            const bool downward = dy > 0.0f;
            const Point entry = pointAt (downward ? inRowTop : inRowBottom);
            const Point exit = pointAt (downward ? inRowBottom : inRowTop);
            addPiece (from, entry);
            addPiece (entry, { stepX, entry.y });
            addPiece ({ stepX, entry.y }, { stepX, centre });
            addPiece ({ stepX, centre }, { stepX, exit.y });
            addPiece ({ stepX, exit.y }, exit);
            addPiece (exit, to);
        }
        else
        {
            const Point crossing { from.x + (centre - from.y) * dx / dy, centre };
            addPiece (from, crossing);
            addPiece (crossing, to);
        }
        from = to;
    }
}

//==============================================================================
void strokeOutline (const Point* points, size_t count, float thickness, std::vector<Point>& out)
{
    if (count < 2 || ! (thickness > 0.0f))
        return;

    const float halfWidth = 0.5f * thickness;
    const float maxMitreSquared = mitreLimitWidths * mitreLimitWidths * thickness * thickness;

    // The sections, as the library's stroker cuts them.
    thread_local std::vector<Section> sections;
    sections.clear();
    Section l {};
    l.x1 = points[0].x;
    l.y1 = points[0].y;
    for (size_t i = 1; i < count; ++i)
    {
        l.x2 = points[i].x;
        l.y2 = points[i].y;
        float dx = l.x2 - l.x1, dy = l.y2 - l.y1;
        const float hypotSquared = dx * dx + dy * dy;
        if (! (hypotSquared > minSegmentLengthSquared || i + 1 == count))
            continue;

        const float length = std::sqrt (hypotSquared);
        if (length == 0.0f)
        {
            l.rx1 = l.rx2 = l.lx1 = l.lx2 = l.x1;
            l.ry1 = l.ry2 = l.ly1 = l.ly2 = l.y1;
        }
        else
        {
            const float offset = halfWidth / length;
            dx *= offset;
            dy *= offset;
            l.rx2 = l.x1 - dy;
            l.ry2 = l.y1 + dx;
            l.lx1 = l.x1 + dy;
            l.ly1 = l.y1 - dx;
            l.lx2 = l.x2 + dy;
            l.ly2 = l.y2 - dx;
            l.rx1 = l.x2 - dy;
            l.ry1 = l.y2 + dx;
        }
        sections.push_back (l);
        l.x1 = l.x2;
        l.y1 = l.y2;
    }
    if (sections.empty())
        return;

    // Along one side with the joints, across the butt end, back along the other.
    const auto& first = sections.front();
    out.emplace_back (first.rx2, first.ry2);
    out.emplace_back (first.lx1, first.ly1);
    float lastX1 = first.lx1, lastY1 = first.ly1, lastX2 = first.lx2, lastY2 = first.ly2;
    for (size_t i = 1; i < sections.size(); ++i)
    {
        const auto& s = sections[i];
        addJoint (out, maxMitreSquared, lastX1, lastY1, lastX2, lastY2, s.lx1, s.ly1, s.lx2, s.ly2);
        lastX1 = s.lx1, lastY1 = s.ly1, lastX2 = s.lx2, lastY2 = s.ly2;
    }

    const auto& last = sections.back();
    out.emplace_back (lastX2, lastY2);
    out.emplace_back (last.rx1, last.ry1);
    lastX1 = last.rx1, lastY1 = last.ry1, lastX2 = last.rx2, lastY2 = last.ry2;
    for (size_t i = sections.size() - 1; i-- > 0;)
    {
        const auto& s = sections[i];
        addJoint (out, maxMitreSquared, lastX1, lastY1, lastX2, lastY2, s.rx1, s.ry1, s.rx2, s.ry2);
        lastX1 = s.rx1, lastY1 = s.ry1, lastX2 = s.rx2, lastY2 = s.ry2;
    }
    out.emplace_back (lastX2, lastY2);
}

//==============================================================================
bool readPolylines (const juce::Path& path, juce::Rectangle<float> bounds, PolylineSet& out)
{
    out.points.clear();
    out.starts.clear();
    bool newRun = true;

    auto add = [&] (float x, float y)
    {
        // A point that is not a number (or is infinite) is left out, so the
        // trace runs straight across it; the rest stay near the bar.
        if (! (std::isfinite (x) && std::isfinite (y)))
            return;
        if (newRun)
        {
            out.starts.push_back (out.points.size());
            newRun = false;
        }
        out.points.emplace_back (std::clamp (x, bounds.getX(), bounds.getRight()),
                                 std::clamp (y, bounds.getY(), bounds.getBottom()));
    };

    for (juce::Path::Iterator it (path); it.next();)
    {
        switch (it.elementType)
        {
            case juce::Path::Iterator::startNewSubPath:
                newRun = true;
                add (it.x1, it.y1);
                break;
            case juce::Path::Iterator::lineTo:
                add (it.x1, it.y1);
                break;
            case juce::Path::Iterator::closePath:
                newRun = true;   // a fill closes every run anyway
                break;
            case juce::Path::Iterator::quadraticTo:
            case juce::Path::Iterator::cubicTo:
                return false;
        }
    }
    return true;
}

//==============================================================================
void TraceRenderer::prepareBar (juce::Rectangle<int> bar)
{
    if (bar == barArea && barImage.isValid())
        return;

    barArea = bar;
    barImage = juce::Image (juce::Image::RGB, bar.getWidth(), bar.getHeight(), true, juce::SoftwareImageType());
    drawnArea = {};
    firstCoverage.resize (bar.getWidth(), bar.getHeight());
    secondCoverage.resize (bar.getWidth(), bar.getHeight());
    vignetteValid = false;
    gradientRowsValid = false;
}

void TraceRenderer::prepareVignette (const std::vector<float>& key, const std::function<void (juce::Graphics&)>& paint)
{
    if (vignetteValid && key == vignetteImageKey)
        return;

    // Painted where the bar is, over transparent: drawn over the traces later,
    // each pixel blends exactly as the gradient fill itself would.
    vignetteImage = juce::Image (juce::Image::ARGB, barArea.getWidth(), barArea.getHeight(), true, juce::SoftwareImageType());
    {
        juce::Graphics g (vignetteImage);
        g.setOrigin (-barArea.getPosition());
        paint (g);
    }
    vignetteImageKey = key;
    vignetteValid = true;

    // The vignette is a vertical gradient over whole columns, so every column
    // is usually the same: one colour per row then stands for the picture.
    const juce::Image::BitmapData data (vignetteImage, juce::Image::BitmapData::readOnly);
    vignetteRowColours.resize (static_cast<size_t> (barArea.getHeight()));
    vignetteByRow = true;
    for (int y = 0; y < data.height; ++y)
    {
        const auto first = *reinterpret_cast<const juce::PixelARGB*> (data.getPixelPointer (0, y));
        vignetteRowColours[static_cast<size_t> (y)] = first;
        for (int x = 1; x < data.width && vignetteByRow; ++x)
            vignetteByRow = reinterpret_cast<const juce::PixelARGB*> (data.getPixelPointer (x, y))->getNativeARGB()
                            == first.getNativeARGB();
    }
}

void TraceRenderer::prepareGradientRows (const TraceStyle& style)
{
    if (gradientRowsValid && style.firstGradient == firstRowsGradient && style.secondGradient == secondRowsGradient)
        return;

    // A vertical gradient has one colour per row: take each row's colour from
    // the library's own fill of a one-pixel column.
    auto rowsOf = [this] (const juce::ColourGradient& gradient, std::vector<juce::PixelARGB>& rowColours)
    {
        juce::Image column (juce::Image::ARGB, 1, barArea.getHeight(), true, juce::SoftwareImageType());
        {
            juce::Graphics g (column);
            g.setOrigin (-barArea.getPosition());
            g.setGradientFill (gradient);
            g.fillRect (barArea.withWidth (1));
        }
        const juce::Image::BitmapData data (column, juce::Image::BitmapData::readOnly);
        rowColours.resize (static_cast<size_t> (barArea.getHeight()));
        for (int y = 0; y < barArea.getHeight(); ++y)
            rowColours[static_cast<size_t> (y)] = *reinterpret_cast<const juce::PixelARGB*> (data.getPixelPointer (0, y));
    };
    rowsOf (style.firstGradient, firstRows);
    rowsOf (style.secondGradient, secondRows);

    // Whole pixels of one trace, or of both, over the black bar.
    const auto rows = static_cast<size_t> (barArea.getHeight());
    firstOverBlack.resize (rows);
    secondOverBlack.resize (rows);
    bothOverBlack.resize (rows);
    for (size_t y = 0; y < rows; ++y)
    {
        juce::PixelARGB first (255, 0, 0, 0), second (255, 0, 0, 0);
        first.blend (firstRows[y]);
        second.blend (secondRows[y]);
        firstOverBlack[y].set (first);
        secondOverBlack[y].set (second);
        first.blend (secondRows[y]);
        bothOverBlack[y].set (first);
    }
    firstRowsGradient = style.firstGradient;
    secondRowsGradient = style.secondGradient;
    gradientRowsValid = true;
}

float TraceRenderer::readTrace (const juce::Path& path, bool filled, TraceShapes& shapes)
{
    const auto origin = barArea.getPosition().toFloat();
    // Points are kept within a few pixels of the bar: a mitre never reaches
    // further than that, and a trace that leaves the bar is not drawn here.
    constexpr float margin = 4.0f;
    readPolylines (path, barArea.toFloat().expanded (margin), shapes.runs);

    float top = std::numeric_limits<float>::max();
    for (auto& p : shapes.runs.points)
    {
        p -= origin;
        top = std::min (top, p.y);
    }
    if (filled)
        return top;

    shapes.outlines.points.clear();
    shapes.outlines.starts.clear();
    for (size_t run = 0; run < shapes.runs.size(); ++run)
    {
        const auto start = shapes.outlines.points.size();
        strokeOutline (shapes.runs.points.data() + shapes.runs.starts[run], shapes.runs.runLength (run), 1.0f,
                       shapes.outlines.points);
        if (shapes.outlines.points.size() > start)
            shapes.outlines.starts.push_back (start);
    }

    // Every point of an outline lies within half a width plus the longest
    // mitre of a point of its line: only a line that comes that close to the
    // bar's top needs its outline searched.
    constexpr float strokeReach = 0.5f + mitreLimitWidths + 0.01f;
    if (top - strokeReach >= 0.0f)
        return top - strokeReach;
    for (const auto& p : shapes.outlines.points)
        top = std::min (top, p.y);
    return top;
}

void TraceRenderer::addTrace (const TraceShapes& shapes, bool filled, ColumnCoverage& coverage)
{
    const auto& polygons = filled ? shapes.runs : shapes.outlines;
    for (size_t run = 0; run < polygons.size(); ++run)
    {
        const auto* points = polygons.points.data() + polygons.starts[run];
        const auto count = polygons.runLength (run);
        if (filled)
            addTraceFill (coverage, points, count);
        else
            coverage.addPolygon (points, count);
    }
}

bool TraceRenderer::draw (juce::Graphics& g, juce::Rectangle<int> bar, const juce::Path& first, const juce::Path& second,
                          const TraceStyle& style, const std::vector<float>& vignetteKey,
                          const std::function<void (juce::Graphics&)>& paintVignette)
{
    if (bar.isEmpty())
        return true;

    prepareBar (bar);

    // The picture covers the bar only, over the black the bar is: a trace that
    // reaches above it (a bar too low for its traces' margins) would be cut.
    const float firstTop = readTrace (first, style.filled, firstShapes);
    const float secondTop = readTrace (second, style.filled, secondShapes);
    if (firstTop < 0.0f || secondTop < 0.0f)
        return false;

    if (style.filled)
        prepareGradientRows (style);
    else
        prepareVignette (vignetteKey, paintVignette);

    addTrace (firstShapes, style.filled, firstCoverage);
    addTrace (secondShapes, style.filled, secondCoverage);

    const int width = bar.getWidth(), height = bar.getHeight();

    // The bar is black where the traces are not (the background, under the
    // vignette's black): only last frame's traces need clearing, and only the
    // pixels the traces touch need blending.
    juce::Image::BitmapData pixels (barImage, juce::Image::BitmapData::readWrite);
    for (int y = drawnArea.getY(); y < drawnArea.getBottom(); ++y)
        std::memset (pixels.getPixelPointer (drawnArea.getX(), y), 0,
                     static_cast<size_t> (drawnArea.getWidth() * pixels.pixelStride));

    std::unique_ptr<juce::Image::BitmapData> vignette;
    if (! style.filled && ! vignetteByRow)
        vignette = std::make_unique<juce::Image::BitmapData> (vignetteImage, juce::Image::BitmapData::readOnly);
    const juce::PixelARGB* vignetteRows = ! style.filled && vignetteByRow ? vignetteRowColours.data() : nullptr;

    const auto secondColour = style.secondColour.getPixelARGB();
    const juce::PixelARGB black (255, 0, 0, 0);
    if (! style.filled && ! (levelsValid && levelsFirstColour == style.firstColour && levelsSecondColour == style.secondColour))
    {
        // A line trace's pixel over black has one of 256 colours: one per
        // coverage level, made again only when a trace's colour (or fade) changes.
        for (juce::uint32 level = 0; level < levelCount; ++level)
        {
            firstLevels[level] = secondLevels[level] = black;
            blendAtLevel (firstLevels[level], style.firstColour.getPixelARGB(), level);
            blendAtLevel (secondLevels[level], secondColour, level);
        }
        levelsFirstColour = style.firstColour;
        levelsSecondColour = style.secondColour;
        levelsValid = true;
    }

    auto* const bits = pixels.data;
    const auto lineStride = static_cast<size_t> (pixels.lineStride);

    // The same blends, in the same order, as the fills would make on the black bar.
    auto composeLine = [&] (int x, juce::uint8* column, int y, float c1, float c2)
    {
        const auto row = static_cast<size_t> (y);
        const auto l1 = levelOf (c1), l2 = levelOf (c2);
        auto colour = l2 == 0 ? firstLevels[l1] : secondLevels[l2];
        if (l1 != 0 && l2 != 0)
        {
            colour = firstLevels[l1];
            blendAtLevel (colour, secondColour, l2);
        }
        if (vignetteRows != nullptr)
        {
            // Clear rows of the vignette (its middle) change nothing.
            if (vignetteRows[row].getAlpha() != 0)
                colour.blend (vignetteRows[row]);
        }
        else
            colour.blend (*reinterpret_cast<const juce::PixelARGB*> (vignette->getPixelPointer (x, y)));
        reinterpret_cast<juce::PixelRGB*> (column + row * lineStride)->set (colour);
    };

    auto composeFilled = [&] (juce::uint8* column, int y, float c1, float c2)
    {
        const auto row = static_cast<size_t> (y);
        auto* out = reinterpret_cast<juce::PixelRGB*> (column + row * lineStride);

        // Inside a trace, where the result is one of three per row.
        if ((c1 == 0.0f || c1 >= fullCoverage) && (c2 == 0.0f || c2 >= fullCoverage))
        {
            *out = (c1 == 0.0f ? secondOverBlack : (c2 == 0.0f ? firstOverBlack : bothOverBlack))[row];
            return;
        }

        auto colour = black;
        if (c1 > 0.0f)
            blendAtCoverage (colour, firstRows[row], c1);
        if (c2 > 0.0f)
            blendAtCoverage (colour, secondRows[row], c2);
        out->set (colour);
    };

    int left = width, right = -1, top = height, bottom = -1;
    for (int x = 0; x < width; ++x)
    {
        auto* const column = bits + static_cast<size_t> (x) * static_cast<size_t> (pixels.pixelStride);
        int firstRow = height, lastRow = -1;
        auto visit = [&] (int y, float c1, float c2)
        {
            if (style.filled)
                composeFilled (column, y, c1, c2);
            else
                composeLine (x, column, y, c1, c2);
            firstRow = std::min (firstRow, y);
            lastRow = y;
        };
        ColumnCoverage::drainColumnPair (firstCoverage, secondCoverage, x, visit);
        if (lastRow >= 0)
        {
            left = std::min (left, x);
            right = x;
            top = std::min (top, firstRow);
            bottom = std::max (bottom, lastRow);
        }
    }

    // Only the rectangle that holds the traces is drawn: the rest of the bar
    // stays the black it is. Next frame clears that rectangle of the picture.
    const auto drawn = right < left || bottom < top ? juce::Rectangle<int>()
                                                    : juce::Rectangle<int> (left, top, right - left + 1, bottom - top + 1);
    drawnArea = drawn;
    if (drawn.isEmpty())
        return true;

    // An opaque picture: drawn at full opacity it replaces the bar's pixels.
    g.setOpacity (1.0f);
    g.drawImage (barImage, bar.getX() + drawn.getX(), bar.getY() + drawn.getY(), drawn.getWidth(), drawn.getHeight(),
                 drawn.getX(), drawn.getY(), drawn.getWidth(), drawn.getHeight());
    return true;
}
} // namespace draxlin::scope
