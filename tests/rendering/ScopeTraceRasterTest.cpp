#include "editor/analysis/ScopePaths.h"
#include "editor/rendering/ScopeTraceRaster.h"
#include "tests/rendering/ChromeFixture.h"
#include "tests/support/AssertionsFail.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>

namespace scope = draxlin::scope;
using draxlin::test::ChromeFixture;

//==============================================================================
namespace
{
struct CoverageCase
{
    std::vector<scope::Point> polygon;
    float expectedArea;
    juce::Point<int> probe;
    float expectedAtProbe;
};

// Adds each case's polygon (as a filled trace when `asTraceFill`), then checks
// the summed coverage and one pixel's.
void expectCoverage (const std::vector<CoverageCase>& cases, bool asTraceFill)
{
    scope::ColumnCoverage coverage;
    coverage.resize (10, 10);
    for (const auto& c : cases)
    {
        if (asTraceFill)
            scope::addTraceFill (coverage, c.polygon.data(), c.polygon.size());
        else
            coverage.addPolygon (c.polygon.data(), c.polygon.size());
        float area = 0.0f, atProbe = 0.0f;
        for (int x = 0; x < coverage.width(); ++x)
            coverage.drainColumn (x, [&] (int y, float value)
            {
                area += value;
                if (x == c.probe.x && y == c.probe.y)
                    atProbe = value;
            });
        EXPECT_NEAR (area, c.expectedArea, 1.0e-4f);
        EXPECT_NEAR (atProbe, c.expectedAtProbe, 1.0e-4f);
    }
}
} // namespace

// Coverage is the exact area of the polygon in each pixel.
TEST (ColumnCoverage, GivesEachPixelTheAreaThePolygonCovers)
{
    expectCoverage ({
                        { { { 2, 2 }, { 6, 2 }, { 6, 5 }, { 2, 5 } }, 12.0f, { 3, 3 }, 1.0f },           // whole pixels
                        { { { 2, 2.5f }, { 6, 2.5f }, { 6, 5 }, { 2, 5 } }, 10.0f, { 3, 2 }, 0.5f },     // half a row
                        { { { 1.25f, 1 }, { 3, 1 }, { 3, 2 }, { 1.25f, 2 } }, 1.75f, { 1, 1 }, 0.75f }, // a quarter of a column off
                        { { { 0, 0 }, { 8, 0 }, { 0, 8 } }, 32.0f, { 3, 4 }, 0.5f },                     // diagonal halves a pixel
                        { { { 2, 2 }, { 2, 5 }, { 6, 5 }, { 6, 2 } }, 12.0f, { 5, 4 }, 1.0f },           // the other winding
                        { { { -5, 1 }, { 20, 1 }, { 20, 3 }, { -5, 3 } }, 20.0f, { 0, 2 }, 1.0f },       // clipped left and right
                    },
                    false);
}

// A filled trace crossing its centre line y = 2.5 (through the middle of
// row 2) inside a pixel, the run closing along the line: both sides count, as
// in the library's non-zero fill, where signed areas would cancel. A steep
// crossing switches sides at one x within the row, as the library's edge
// table takes such an edge's part in a row; a shallow one at the crossing.
TEST (ColumnCoverage, CountsAFillOnBothSidesOfItsCentreLine)
{
    expectCoverage ({
                        { { { 0, 0 }, { 1, 5 }, { 1, 2.5f }, { 0, 2.5f } }, 1.3f, { 0, 2 }, 0.5f },          // steep: half the row either side
                        { { { 0, 2 }, { 3, 3 }, { 3, 2.5f }, { 0, 2.5f } }, 0.75f, { 1, 2 }, 1.0f / 12.0f }, // shallow: |x/3 - 0.5|
                    },
                    true);
}

TEST (ScopeTraceRaster, LeavesOutPointsThatAreNotNumbers)
{
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // The library asserts on such points in debug builds and then keeps them.
    const draxlin::test::ScopedExpectedAssertions pathAsserts ("juce_Path.cpp");
    juce::Path path;
    path.startNewSubPath (0.0f, 10.0f);
    path.lineTo (1.0f, nan);
    path.lineTo (2.0f, 12.0f);
    path.lineTo (inf, 12.0f);
    path.lineTo (4.0f, -1.0e30f);

    scope::PolylineSet runs;
    ASSERT_TRUE (scope::readPolylines (path, { 0.0f, 0.0f, 100.0f, 50.0f }, runs));
    ASSERT_EQ (runs.size(), 1u);
    ASSERT_EQ (runs.points.size(), 3u);
    EXPECT_EQ (runs.points[1], scope::Point (2.0f, 12.0f));
    EXPECT_EQ (runs.points[2], scope::Point (4.0f, 0.0f)); // limited to the bounds
}

// A vignette that is not the same in every column is still blended pixel by
// pixel: a horizontal line under a vignette over its left half only, drawn
// next to the same line under a vignette over the whole bar.
TEST (ScopeTraceRaster, BlendsAVignetteThatDiffersBetweenColumns)
{
    juce::Path line;
    line.startNewSubPath (0.0f, 10.5f);
    line.lineTo (40.0f, 10.5f);
    scope::TraceStyle style;
    style.firstColour = juce::Colours::white;
    style.secondColour = juce::Colours::transparentWhite;
    const juce::Rectangle<int> bar (0, 0, 40, 20);

    auto draw = [&] (float vignetteWidth)
    {
        juce::Image image (juce::Image::ARGB, bar.getWidth(), bar.getHeight(), true);
        juce::Graphics g (image);
        g.fillAll (juce::Colours::black);
        scope::TraceRenderer renderer;
        renderer.draw (g, bar, line, line, style, { vignetteWidth }, [vignetteWidth] (juce::Graphics& v)
        {
            v.setColour (juce::Colour (0x80000000));
            v.fillRect (0.0f, 0.0f, vignetteWidth, 20.0f);
        });
        return image;
    };

    const auto half = draw (20.0f), whole = draw (40.0f);
    EXPECT_EQ (half.getPixelAt (5, 10), whole.getPixelAt (5, 10));
    EXPECT_EQ (half.getPixelAt (30, 10), juce::Colour (0xFFFFFFFF));
    EXPECT_LT (whole.getPixelAt (30, 10).getRed(), 0x90);
}

//==============================================================================
// The oscilloscope drawn by the rasteriser against the library's own stroke
// and fill of the same paths (the drawing the editor uses on scaled screens).
class ScopeTraceComparison : public ChromeFixture
{
protected:
    enum class Signal { sine, square, noise, spikes, nonFinite };

    void SetUp() override
    {
        ChromeFixture::SetUp();
        auto& e = editor();
        e.colorOneRgb = { 230, 40, 160 };
        e.colorTwoRgb = { 40, 200, 255 };
        e.scopeLeftActive = e.scopeRightActive = true;
        e.isOscPeakActive = false;
    }

    static std::vector<float> window (Signal signal, float phase)
    {
        std::vector<float> samples (8192);
        std::mt19937 random (11);
        std::uniform_real_distribution<float> noise (-1.0f, 1.0f);
        for (size_t i = 0; i < samples.size(); ++i)
        {
            const float t = static_cast<float> (i) / 8192.0f;
            const float sine = std::sin (juce::MathConstants<float>::twoPi * (3.0f * t + phase));
            switch (signal)
            {
                case Signal::sine: samples[i] = 0.8f * sine; break;
                case Signal::square: samples[i] = sine >= 0.0f ? 0.7f : -0.7f; break;
                case Signal::noise: samples[i] = 0.9f * noise (random); break;
                case Signal::spikes: samples[i] = (i % 600) < 12 ? 1.0f : -0.05f; break;
                case Signal::nonFinite:
                    samples[i] = (i % 900) == 0 ? std::numeric_limits<float>::quiet_NaN() : 0.5f * sine;
                    break;
            }
        }
        return samples;
    }

    // The paths as the analysis frame builds them.
    void setTraces (Signal signal)
    {
        auto& e = editor();
        const float height = static_cast<float> (e.getHeight()), bar = static_cast<float> (e.bottomBarHeight);
        const bool separated = e.isOscChannelSeparated;
        const float span = separated ? bar / 2.0f : bar;
        const float firstCentre = separated ? height - 0.75f * bar : height - bar / 2.0f;
        const float secondCentre = separated ? height - 0.25f * bar : height - bar / 2.0f;
        const float width = draxlin::scopeDrawingWidth (e.getWidth(), e.sidebarMode);
        std::vector<juce::Point<float>> scratch;
        for (auto* p : { &e.scopeLinePathLeft, &e.scopeFillPathLeft, &e.scopeLinePathRight, &e.scopeFillPathRight })
            p->clear();
        draxlin::buildScopeTracePaths (window (signal, 0.0f), firstCentre, span, width, true, scratch,
                                       e.scopeLinePathLeft, e.scopeFillPathLeft);
        draxlin::buildScopeTracePaths (window (signal, 0.3f), secondCentre, span, width, true, scratch,
                                       e.scopeLinePathRight, e.scopeFillPathRight);
    }

    // The oscilloscope over a black window, at `scale` device pixels to the unit.
    juce::Image drawScope (bool rasterised, float scale = 1.0f)
    {
        auto& e = editor();
        e.scopeTracesRasterised = rasterised;
        e.scopeLeftFade = e.scopeRightFade = 1.0f;
        juce::Image image (juce::Image::ARGB, juce::roundToInt (static_cast<float> (e.getWidth()) * scale),
                           juce::roundToInt (static_cast<float> (e.getHeight()) * scale), true);
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        g.fillAll (juce::Colours::black);
        e.drawOscilloscope (g, draxlin::ticks::PaintSteps::oneTick());
        return image;
    }

    struct Difference
    {
        int largest = 0;            // largest per-channel difference anywhere
        int outsideNeighbourhood = 0;   // pixels of one picture not within the other's 3 x 3 range
        int offTrace = 0;           // differences where the reference has nothing nearby
        double inkRatio = 1.0;      // the new picture's summed channels over the reference's
    };

    // Anti-aliasing may move a pixel's share of the trace to a neighbour: each
    // pixel must lie within the range of the other picture's 3 x 3
    // neighbourhood (with a small allowance), pixels away from every trace
    // must be equal, and both pictures must hold about the same amount of ink.
    static Difference compare (const juce::Image& reference, const juce::Image& drawn)
    {
        constexpr int allowance = 24;
        Difference d;
        double referenceInk = 0.0, drawnInk = 0.0;
        const int w = reference.getWidth(), h = reference.getHeight();
        auto channels = [] (juce::Colour c) { return std::array<int, 4> { c.getRed(), c.getGreen(), c.getBlue(), c.getAlpha() }; };

        auto withinNeighbourhood = [&] (const juce::Image& of, int x, int y, std::array<int, 4> value, bool& quiet)
        {
            std::array<int, 4> low { 255, 255, 255, 255 }, high { 0, 0, 0, 0 };
            const auto centre = channels (of.getPixelAt (x, y));
            quiet = true;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                {
                    const auto c = channels (of.getPixelAt (juce::jlimit (0, w - 1, x + dx), juce::jlimit (0, h - 1, y + dy)));
                    quiet = quiet && c == centre;
                    for (size_t k = 0; k < 4; ++k)
                    {
                        low[k] = std::min (low[k], c[k]);
                        high[k] = std::max (high[k], c[k]);
                    }
                }
            for (size_t k = 0; k < 4; ++k)
                if (value[k] < low[k] - allowance || value[k] > high[k] + allowance)
                    return false;
            return true;
        };

        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                const auto r = channels (reference.getPixelAt (x, y));
                const auto n = channels (drawn.getPixelAt (x, y));
                for (size_t k = 0; k < 3; ++k)
                {
                    d.largest = std::max (d.largest, std::abs (r[k] - n[k]));
                    referenceInk += r[k];
                    drawnInk += n[k];
                }
                bool referenceQuiet = false, drawnQuiet = false;
                if (! withinNeighbourhood (reference, x, y, n, referenceQuiet) || ! withinNeighbourhood (drawn, x, y, r, drawnQuiet))
                    ++d.outsideNeighbourhood;
                if (referenceQuiet && r != n)
                    ++d.offTrace;
            }
        d.inkRatio = referenceInk > 0.0 ? drawnInk / referenceInk : 1.0;
        return d;
    }

    // The rasteriser's picture of the traces set against the library's, at
    // `scale`: alike within anti-aliasing (see compare).
    void expectTheLibrarysDrawing (const std::string& name, float scale = 1.0f)
    {
        const auto reference = drawScope (false, scale);
        const auto drawn = drawScope (true, scale);
        const auto label = name + (scale != 1.0f ? ", scale " + std::to_string (scale) : std::string());
        savePictures (reference, drawn, label);

        const auto d = compare (reference, drawn);
        std::cout << label << ": largest channel difference " << d.largest << ", outside neighbourhood "
                  << d.outsideNeighbourhood << ", ink ratio " << d.inkRatio << "\n";
        EXPECT_EQ (d.offTrace, 0) << label;
        EXPECT_LE (d.outsideNeighbourhood, 8) << label;
        EXPECT_NEAR (d.inkRatio, 1.0, 0.02) << label;
    }

    // Both pictures side by side, the reference on the left, when a folder is given.
    static void savePictures (const juce::Image& reference, const juce::Image& drawn, const juce::String& name)
    {
        const auto* folder = std::getenv ("DRAXLIN_PICTURE_DIR");
        if (folder == nullptr)
            return;
        const int barTop = reference.getHeight() - 200;
        juce::Image pair (juce::Image::ARGB, reference.getWidth() * 2 + 8, 200, true);
        {
            juce::Graphics g (pair);
            g.fillAll (juce::Colours::darkgrey);
            g.drawImage (reference, 0, 0, reference.getWidth(), 200, 0, barTop, reference.getWidth(), 200);
            g.drawImage (drawn, reference.getWidth() + 8, 0, drawn.getWidth(), 200, 0, barTop, drawn.getWidth(), 200);
        }
        juce::FileOutputStream out (juce::File (folder).getChildFile (name + ".png"));
        if (out.openedOk())
        {
            out.setPosition (0);
            out.truncate();
            juce::PNGImageFormat().writeImageToStream (pair, out);
        }
    }
};

TEST_F (ScopeTraceComparison, DrawsTheShapesThePathsDrawWithinAntiAliasing)
{
    struct Case
    {
        Signal signal;
        bool filled, shaded, separated, sidebar;
        const char* name;
    };
    const Case cases[] {
        { Signal::sine, false, false, false, false, "sine-line" },
        { Signal::sine, true, false, false, false, "sine-filled" },
        { Signal::square, false, true, true, false, "square-line-shaded-separated" },
        { Signal::square, true, true, true, false, "square-filled-shaded-separated" },
        { Signal::noise, false, false, false, true, "noise-line-sidebar" },
        { Signal::noise, true, false, false, false, "noise-filled" },
        { Signal::spikes, false, false, false, false, "spikes-line" },
        { Signal::nonFinite, false, false, false, false, "non-finite-line" },
        { Signal::nonFinite, true, false, false, false, "non-finite-filled" },
    };

    for (const auto& c : cases)
    {
        auto& e = editor();
        e.isOscFilledIn = c.filled;
        e.isOscShaded = c.shaded;
        e.isOscChannelSeparated = c.separated;
        e.sidebarMode = c.sidebar;

        if (c.signal == Signal::nonFinite)
        {
            // Built here without the frame's clean-up of the samples, so the
            // paths carry the gaps; the library asserts on those in debug builds.
            const draxlin::test::ScopedExpectedAssertions pathAsserts ("juce_Path.cpp");
            setTraces (c.signal);

            // The library is given no such path: the rasteriser draws the
            // trace straight across the gaps and stays inside the bar.
            const auto drawn = drawScope (true);
            const int barTop = e.getHeight() - e.bottomBarHeight;
            int lit = 0;
            for (int y = 0; y < e.getHeight(); ++y)
                for (int x = 0; x < e.getWidth(); ++x)
                {
                    const bool black = drawn.getPixelAt (x, y) == juce::Colour (0xFF000000);
                    ASSERT_TRUE (y >= barTop || black) << c.name << " at " << x << ", " << y;
                    lit += black ? 0 : 1;
                }
            EXPECT_GT (lit, e.getWidth()) << c.name;
            continue;
        }

        setTraces (c.signal);
        expectTheLibrarysDrawing (c.name);
    }
}

// Separated and filled, each trace's centre line (H - 0.75 B, H - 0.25 B) lies
// through the middle of a row when B is 2 more than a multiple of 4. Where a
// trace crosses it inside a pixel, the parts above and below the line both
// count, as in the library's fill: the line is not dotted.
TEST_F (ScopeTraceComparison, ASeparatedFillCrossingItsCentreLineInsideAPixelDrawsBothParts)
{
    auto& e = editor();
    e.isOscFilledIn = true;
    e.isOscChannelSeparated = true;
    for (const int bar : { 90, 106 })
        for (const bool shaded : { false, true })
            for (const auto signal : { Signal::sine, Signal::square, Signal::noise })
            {
                e.bottomBarHeight = bar;
                e.isOscShaded = shaded;
                setTraces (signal);
                for (const float scale : { 1.0f, 1.5f, 2.0f })
                    expectTheLibrarysDrawing ("bar " + std::to_string (bar) + (shaded ? ", shaded" : "") + ", signal "
                                                  + std::to_string (static_cast<int> (signal)),
                                              scale);
            }
}

// A bar lower than its traces' margins (the drag allows 2 pixels) lets the
// library's traces reach a few rows above it, into the display: they are
// drawn there as the library draws them, not cut at the bar.
TEST_F (ScopeTraceComparison, TracesOfALowBarReachAboveItAsTheLibrarysDo)
{
    auto& e = editor();
    for (const int bar : { 2, 4 })
        for (const bool filled : { false, true })
            for (const bool separated : { false, true })
            {
                e.bottomBarHeight = bar;
                e.isOscFilledIn = filled;
                e.isOscChannelSeparated = separated;
                setTraces (Signal::sine);
                for (const float scale : { 1.0f, 1.5f, 2.0f })
                    expectTheLibrarysDrawing ("bar " + std::to_string (bar) + (filled ? ", filled" : ", line")
                                                  + (separated ? ", separated" : ""),
                                              scale);
            }
}

//==============================================================================
// The kept pictures of the static layers change no pixel: each layer is drawn
// with its picture and afresh over the same busy base, after every change of
// what it shows. The background fill leaves out the top bar's rows because the
// backdrop covers them with opaque pixels whatever lies under them.
TEST_F (ScopeTraceComparison, StaticLayerPicturesPaintTheSamePixels)
{
    auto& e = editor();
    auto base = [&e]
    {
        juce::Image image (juce::Image::ARGB, e.getWidth(), e.getHeight(), true);
        juce::Graphics g (image);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0x80FF8000), 0.0f, 0.0f, juce::Colour (0xFF0040C0),
                                                 static_cast<float> (e.getWidth()), static_cast<float> (e.getHeight()), false));
        g.fillAll();
        return image;
    };
    const std::function<void (juce::Graphics&)> layers[] {
        [&e] (juce::Graphics& g) { e.drawTopBarBackdrop (g); },
        [&e] (juce::Graphics& g) { e.drawDisplayEdgeShading (g); },
        [&e] (juce::Graphics& g) { e.drawLogoDotAndLogo (g); },
        [&e] (juce::Graphics& g) { e.drawFrequencyLabels (g); },
    };

    auto compareLayers = [&] (const char* step)
    {
        for (size_t layer = 0; layer < std::size (layers); ++layer)
        {
            auto fresh = base(), cached = base();
            e.staticLayersCached = false;
            {
                juce::Graphics g (fresh);
                layers[layer] (g);
            }
            e.staticLayersCached = true;
            for (int k = 0; k < 2; ++k)   // building the picture, then drawing the kept one
            {
                cached = base();
                juce::Graphics g (cached);
                layers[layer] (g);
            }
            for (int y = 0; y < fresh.getHeight(); ++y)
                for (int x = 0; x < fresh.getWidth(); ++x)
                    ASSERT_EQ (fresh.getPixelAt (x, y), cached.getPixelAt (x, y))
                        << step << ", layer " << layer << " at " << x << ", " << y;
        }

        juce::Image backdrop (juce::Image::ARGB, e.getWidth(), e.getHeight(), true);
        {
            juce::Graphics g (backdrop);
            e.drawTopBarBackdrop (g);
        }
        for (int y = 0; y < e.topBarHeight; ++y)
            for (int x = 0; x < e.getWidth(); ++x)
                ASSERT_EQ (backdrop.getPixelAt (x, y).getAlpha(), 255) << step << " at " << x << ", " << y;
    };

    compareLayers ("opened");
    e.colorOneRgb = { 250, 250, 90 };
    e.logoDotPressed = true;
    compareLayers ("colours and the pressed logo dot");
    e.setSize (900, 640);
    compareLayers ("resized");
    e.topBarHeight = 70;
    e.bottomBarHeight = 120;
    e.sidebarMode = true;
    compareLayers ("bars moved, sidebar layout");
    e.logMinFrequency = 2.0f;
    e.logMaxFrequency = 4.0f;
    compareLayers ("frequency range");
}

// A renderer that drew in one colour draws the next frame in the new one (a
// fade changes the line's colour from frame to frame), as a new renderer would.
TEST (ScopeTraceRaster, FollowsAChangeOfTheLinesColour)
{
    juce::Path line;
    line.startNewSubPath (0.0f, 10.5f);
    line.lineTo (40.0f, 3.0f);
    const juce::Rectangle<int> bar (0, 0, 40, 20);
    auto draw = [&] (scope::TraceRenderer& renderer, juce::Colour colour)
    {
        scope::TraceStyle style;
        style.firstColour = colour;
        style.secondColour = juce::Colours::transparentWhite;
        juce::Image image (juce::Image::ARGB, bar.getWidth(), bar.getHeight(), true);
        juce::Graphics g (image);
        g.fillAll (juce::Colours::black);
        renderer.draw (g, bar, line, line, style, { 0.0f }, [] (juce::Graphics&) {});
        return image;
    };

    scope::TraceRenderer kept, fresh;
    draw (kept, juce::Colours::white);
    const auto faded = draw (kept, juce::Colours::white.withAlpha (0.5f));
    const auto expected = draw (fresh, juce::Colours::white.withAlpha (0.5f));
    for (int y = 0; y < bar.getHeight(); ++y)
        for (int x = 0; x < bar.getWidth(); ++x)
            ASSERT_EQ (faded.getPixelAt (x, y), expected.getPixelAt (x, y)) << x << ", " << y;
}
