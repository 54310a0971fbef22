/*
 * Paints the editor's cell grid through a test fixture and checks the resulting pixels together
 * with the per-cell state arrays. Each paint places records, carrying a frequency, a horizontal
 * position, a level and a colour, into rows and columns, lights each row's peak cell and fades the
 * other cells by the decay factor. The tests cover both grid views, the shrinking view's cell
 * sizes, reshaping of state when slider counts change, hover outlines and selection marks drawn in
 * the gaps, grid lines, the bar view and the sidebar strip. The last test checks that the output
 * stays identical for any worker count or launch behaviour.
 */
#include "tests/rendering/CellGridFixture.h"

#include "editor/rendering/CellRule.h"

#include <cmath>

namespace draxlin::test
{
namespace
{
constexpr juce::uint32 recordKey = 0xF0C06030; // the records' (200, 100, 50) quantised
// Keys of the unlit and grid-line cell colours, passed to overBlack for pixel comparisons.
constexpr juce::uint32 unlitKey = 0xF0101010;
constexpr juce::uint32 gridLineKey = 0xF0202020;

class CellGridPaint : public CellGridFixture
{
protected:
    // A frequency in the middle of grid row `row` of the current range.
    float frequencyForRow (int row)
    {
        auto& e = editor();
        const int rows = grid::gridRowsFor (e.numRowsSliderGroup.value);
        // Rows count down from the top, so row r's band starts at position rows - 1 - r, and
        // adding 0.5 takes its middle. For example, 50 rows and row 3 give 46.5 / 50 = 0.93 of the
        // log range.
        const float position = (static_cast<float> (rows - 1 - row) + 0.5f) / static_cast<float> (rows);
        return std::pow (10.0f, e.logMinFrequency + position * (e.logMaxFrequency - e.logMinFrequency));
    }

    juce::Colour cellPixel (const juce::Image& image, int row, int column)
    {
        // A pixel wholly inside the cell avoids the anti-aliased edges; a cell too small to cover
        // a whole pixel fails the expectation and yields a default colour.
        const auto p = fullyCoveredPixel (grid::cellBounds (geometry(), row, column));
        EXPECT_TRUE (p.has_value());
        return p ? pixelAt (image, *p) : juce::Colour();
    }
};

TEST_F (CellGridPaint, ACentredThousandHertzRecordLightsItsCell)
{
    // Both views run the same case, so their shared bookkeeping and their different handling of
    // unlit cells are each checked.
    for (const bool fullView : { true, false })
    {
        SCOPED_TRACE (fullView ? "full-size view" : "shrinking view");
        useGridView (fullView);
        editor().cellAlpha.clear();
        // Position 0.5 lands in the middle column, 13 of 27.
        editor().pixelRows = { record (1000.0f, 0.5f) };
        const auto image = paintGrid();

        const auto& e = editor();
        // This is the same truncated position as the row mapping: p is 28 for 1000 Hz at 50 rows,
        // which gives row 21.
        const int p = static_cast<int> ((std::log10 (1000.0f) - e.logMinFrequency) * 50.0f
                                        / (e.logMaxFrequency - e.logMinFrequency));
        const int row = 49 - p;
        // gridRowPeak holds the index of the row's winning record, here the only one.
        EXPECT_EQ (e.gridRowPeak[static_cast<size_t> (row)], 0);
        EXPECT_EQ (e.gridRowPeakColumn[static_cast<size_t> (row)], 13);
        EXPECT_EQ (e.cellAlpha[static_cast<size_t> (row)][13], 1.0f);
        EXPECT_EQ (cellPixel (image, row, 13), overBlack (recordKey));
        // Only the full-size view fills unlit cells with the unlit colour; the shrinking view
        // leaves them black.
        EXPECT_EQ (cellPixel (image, row, 12), fullView ? overBlack (unlitKey) : juce::Colours::black);

        // The row's highlight copies the lit cell's rectangle and the horizontal gap; row 0, which
        // no record reached, has no area.
        const auto& lit = e.highlightedRectangles[static_cast<size_t> (row)];
        EXPECT_EQ (juce::Rectangle<float> (lit.x, lit.y, lit.width, lit.height), grid::cellBounds (geometry(), row, 13));
        EXPECT_EQ (lit.gapX, 6.0f);
        EXPECT_FALSE (e.highlightedRectangles[0].hasArea());
    }
}

TEST_F (CellGridPaint, FullViewFadesByTheDecayFactorPerPaint)
{
    struct Case { float decay; std::vector<float> alphas; };
    // After one hit the records are cleared, leaving only fading: each later paint multiplies the
    // alpha by the decay, so 0.5 halves it every time and 0 puts the cell out at once.
    for (const auto& c : { Case { 0.5f, { 0.5f, 0.25f, 0.125f, 0.0625f, 0.03125f, 0.015625f, 0.0078125f } },
                           Case { 1.0f, { 1.0f, 1.0f, 1.0f, 1.0f } },
                           Case { 0.0f, { 0.0f, 0.0f } } })
    {
        SCOPED_TRACE (c.decay);
        editor().cellAlpha.clear();
        editor().alphaDecaySliderGroup.value = c.decay;
        // Level 0 still lights the cell at full alpha; the level sets the shrinking view's size,
        // not the alpha.
        editor().pixelRows = { record (frequencyForRow (3), 0.0f) };
        paintGrid();
        editor().pixelRows.clear();

        for (const float expected : c.alphas)
        {
            const auto image = paintGrid();
            EXPECT_FLOAT_EQ (editor().cellAlpha[3][0], expected);
            // The expected pixel blends the record colour toward the unlit colour by the same
            // alpha and then quantises the result to a key.
            const auto shown = grid::displayedColor (juce::Colour (0xFFC86432), expected, juce::Colour (grid::unlitCellArgb));
            EXPECT_EQ (cellPixel (image, 3, 0), overBlack (grid::quantizedColorKey (shown)));
        }
    }
}

TEST_F (CellGridPaint, ShrinkingViewCellShrinksAndIsGoneAfterSevenPaintsAtHalfDecay)
{
    useGridView (false);
    editor().numRowsSliderGroup.value = 10; // tall cells, so the shrinking cell keeps whole pixels
    // Level 0.8 gives a hit size of 0.8; the expected sizes below assume a decay of 0.5, halving
    // both size and alpha on each paint.
    editor().pixelRows = { record (frequencyForRow (4), 0.5f, 0.8f) };
    auto image = paintGrid();
    editor().pixelRows.clear();

    const auto cell = grid::cellBounds (geometry(), 4, 13);
    const auto centre = cell.getCentre().toInt();
    EXPECT_FLOAT_EQ (editor().cellSize[4][13], 0.8f);
    EXPECT_EQ (pixelAt (image, centre), overBlack (recordKey));

    float size = 0.8f;
    for (int paint = 1; paint <= 7; ++paint)
    {
        image = paintGrid();
        size *= 0.5f;
        EXPECT_FLOAT_EQ (editor().cellSize[4][13], size) << paint;
        // An alpha of 0.5^6 is still lit and 0.5^7 is not, so the cell goes out on the seventh
        // paint.
        EXPECT_EQ (grid::isLit (editor().cellAlpha[4][13]), paint < 7) << paint;
        if (paint <= 2)
        {
            // The drawn rectangle is the shrunk cell, centred: its edge rows are empty.
            const auto shrunkTop = cell.getCentreY() - size * cell.getHeight() / 2.0f;
            EXPECT_NE (pixelAt (image, centre), juce::Colours::black) << paint;
            EXPECT_EQ (image.getPixelAt (centre.x, static_cast<int> (shrunkTop) - 1), juce::Colours::black) << paint;
        }
    }
    EXPECT_EQ (pixelAt (image, centre), juce::Colours::black);
}

TEST_F (CellGridPaint, SwitchingViewsKeepsTheLitCells)
{
    editor().numRowsSliderGroup.value = 10;
    editor().pixelRows = { record (frequencyForRow (4), 0.5f) };
    paintGrid();
    editor().pixelRows.clear();

    // The shrinking view continues from the hit's alpha, halving it to 0.5, while the size, which
    // the full view never set, halves from 1.
    useGridView (false);
    auto image = paintGrid();
    EXPECT_EQ (editor().cellAlpha[4][13], 0.5f);
    EXPECT_EQ (editor().cellSize[4][13], 0.5f); // untouched by the full-size view, so from 1
    EXPECT_NE (pixelAt (image, grid::cellBounds (geometry(), 4, 13).getCentre().toInt()), juce::Colours::black);

    // Back in the full view the same alpha keeps fading, to 0.25, and the cell shows the blended
    // colour.
    useGridView (true);
    image = paintGrid();
    EXPECT_EQ (editor().cellAlpha[4][13], 0.25f);
    const auto shown = grid::displayedColor (juce::Colour (0xFFC86432), 0.25f, juce::Colour (grid::unlitCellArgb));
    EXPECT_EQ (cellPixel (image, 4, 13), overBlack (grid::quantizedColorKey (shown)));
}

TEST_F (CellGridPaint, CellStateReshapesOnlyWhenTheCountsChange)
{
    editor().pixelRows = { record (frequencyForRow (2), 0.5f) };
    paintGrid();
    // The row's storage pointer shows whether the next paint, with unchanged counts, reallocated.
    auto* const rowStorage = editor().cellAlpha[2].data();

    paintGrid();
    EXPECT_EQ (editor().cellAlpha[2].data(), rowStorage);
    // The record that is still present re-lights the cell on each paint, so the alpha stays at 1.
    EXPECT_EQ (editor().cellAlpha[2][13], 1.0f);

    // More columns: the lit cell keeps its column index, not its stereo position.
    editor().pixelRows.clear();
    // 29 columns reshape the state. Values are kept by index, so column 13 still holds the fading
    // cell at 0.5 and the new column 28 starts unlit.
    editor().numColumnsSliderGroup.value = 29;
    paintGrid();
    ASSERT_EQ (editor().cellAlpha[2].size(), 29u);
    EXPECT_EQ (editor().cellAlpha[2][13], 0.5f);
    EXPECT_EQ (editor().cellAlpha[2][28], 0.0f);
    EXPECT_EQ (editor().cellColor[2][28], juce::Colour (grid::unlitCellArgb));

    // More rows reshape again under the same rule, and row 2 keeps fading to 0.25.
    editor().numRowsSliderGroup.value = 60;
    paintGrid();
    EXPECT_EQ (editor().cellAlpha.size(), 60u);
    EXPECT_EQ (editor().cellAlpha[2][13], 0.25f);
}

TEST_F (CellGridPaint, HoverOutlineAndBandMarksLieInTheGaps)
{
    // Row 0's peak in column 0 (x 6, y 96) and row 20's in column 1.
    editor().pixelRows = { record (frequencyForRow (0), 0.0f), record (frequencyForRow (20), 1.0f / 26.0f) };
    // Row 0's peak sits in column 0, at position 0, and row 20's in column 1, at position 1/26.
    const auto row0 = grid::cellBounds (geometry(), 0, 0);
    const auto row20 = grid::cellBounds (geometry(), 20, 1);

    editor().hoverFadeAlpha = 1.0f;
    // The argument is the hover y measured from the top of the area below the 90-px bar; 2 px
    // below row 0's centre still picks row 0.
    auto image = paintGrid (row0.getCentreY() - 90.0f + 2.0f); // the row nearest the highlight
    // The outline is one pixel wide and runs through the middle of the 6-px gaps, 3 px outside a
    // cell at x 6 and y 96, so x 4 stays black and the cell itself is untouched.
    EXPECT_EQ (image.getPixelAt (3, 96), juce::Colours::white);  // left side, 3 px left of the cell
    EXPECT_EQ (image.getPixelAt (10, 93), juce::Colours::white); // top side, 3 px above it
    EXPECT_EQ (image.getPixelAt (4, 96), juce::Colours::black);
    EXPECT_EQ (cellPixel (image, 0, 0), overBlack (recordKey));

    editor().hoverFadeAlpha = 0.0f;
    // With the hover faded out, the band from row 0's centre to just past row 20's marks each peak
    // row it spans, at that row's centre.
    editor().selectionBandAlpha = 0.75f;
    editor().selectionBandTop = static_cast<int> (row0.getCentreY()) - 90;
    editor().selectionBandBottom = static_cast<int> (row20.getCentreY()) - 90 + 3;
    image = paintGrid();
    const auto mark = overBlack (juce::Colours::white.withAlpha (0.75f).getARGB());
    const auto y0 = static_cast<int> (row0.getCentreY());
    const auto y1 = static_cast<int> (row20.getCentreY());
    // Marks are one pixel tall, white at the band alpha, and lie in the gaps: x 2 before column 0,
    // x 28 between column 0 (ending near 26.2) and column 1 (starting near 32.2), and x 710 after
    // column 26.
    EXPECT_EQ (image.getPixelAt (2, y0), mark);
    EXPECT_EQ (image.getPixelAt (28, y0), mark);       // the gap before column 1
    EXPECT_EQ (image.getPixelAt (2, y0 - 1), juce::Colours::black);
    EXPECT_EQ (image.getPixelAt (2, y1), mark);
    EXPECT_EQ (image.getPixelAt (710, y1), mark);      // the gap after the last column
    // With hoverFadeAlpha at 0 the outline is gone.
    EXPECT_EQ (image.getPixelAt (3, 96), juce::Colours::black);

    // Without peaks there is nothing to outline or mark.
    editor().pixelRows.clear();
    editor().hoverFadeAlpha = 1.0f;
    // With no records and cleared alpha no row has a peak, so neither outline nor marks appear,
    // even with the hover at full alpha.
    editor().cellAlpha.clear();
    image = paintGrid (7.0f);
    EXPECT_EQ (image.getPixelAt (3, 96), juce::Colours::black);
    EXPECT_EQ (image.getPixelAt (2, y0), juce::Colours::black);
}

TEST_F (CellGridPaint, InFullScreenARowWithoutPeakCanBeNearestAndNothingIsOutlined)
{
    // With no top bar the area starts at y 0, so a hover at 0 is nearest to row 0, which has no
    // peak; that row wins, and nothing is outlined.
    editor().topBarHeight = 0;
    editor().hoverFadeAlpha = 1.0f;
    editor().pixelRows = { record (frequencyForRow (20), 0.0f) };
    const auto cell = grid::cellBounds (geometry(), 20, 0);
    const auto leftSide = juce::Point<int> (3, static_cast<int> (cell.getCentreY()));

    EXPECT_EQ (pixelAt (paintGrid (0.0f), leftSide), juce::Colours::black);
    EXPECT_EQ (pixelAt (paintGrid (cell.getCentreY()), leftSide), juce::Colours::white);
}

TEST_F (CellGridPaint, GridLinesOfTheTwoViews)
{
    // With grid lines on at full alpha, the full view gives line columns 6, 13 and 20 and every
    // fifth row of 50 the grid-line colour, and the remaining cells the unlit colour.
    setParameter (paramId::gridLines, true);
    setParameter (paramId::currentGridLinesAlpha, 1.0);

    useGridView (true);
    auto image = paintGrid();
    struct Case { int row; int column; bool onLine; };
    // (1, 6) lies on a column line, (5, 7) and (0, 2) lie on row lines, and (1, 7) and (4, 2) lie
    // on neither.
    const Case cases[] = { { 1, 6, true }, { 1, 13, true }, { 1, 20, true }, { 1, 7, false },
                           { 5, 7, true }, { 0, 2, true }, { 4, 2, false } };
    for (const auto& c : cases)
        EXPECT_EQ (cellPixel (image, c.row, c.column), overBlack (c.onLine ? gridLineKey : unlitKey))
            << c.row << "," << c.column;

    // The shrinking view draws grid-line backdrops only, at the grid lines' alpha.
    useGridView (false);
    image = paintGrid();
    for (const auto& c : cases)
        EXPECT_EQ (cellPixel (image, c.row, c.column), c.onLine ? juce::Colour (0xFF202020) : juce::Colours::black)
            << c.row << "," << c.column;

    // Switched off and faded out: nothing at all is filled.
    setParameter (paramId::gridLines, false);
    setParameter (paramId::currentGridLinesAlpha, 0.0);
    image = paintGrid();
    for (const auto& c : cases)
        EXPECT_EQ (cellPixel (image, c.row, c.column), juce::Colours::black);
}

TEST_F (CellGridPaint, BarViewGridLines)
{
    // With no grid-line alpha the bar view draws no lines.
    editor().isMiniSpecActive = true;
    EXPECT_EQ (paintGrid().getPixelAt (178, 200), juce::Colours::black);

    setParameter (paramId::currentGridLinesAlpha, 1.0);
    auto image = paintGrid();
    // Vertical lines at a quarter, half and three quarters of 714 px, from the top bar down.
    EXPECT_NE (image.getPixelAt (178, 200), juce::Colours::black);
    EXPECT_NE (image.getPixelAt (357, 100), juce::Colours::black);
    EXPECT_EQ (image.getPixelAt (300, 200), juce::Colours::black);
    // Horizontal lines at every tenth of the 415-px area: the first at 90 + 41.5.
    EXPECT_NE (image.getPixelAt (300, 131), juce::Colours::black);
    EXPECT_EQ (image.getPixelAt (178, 80), juce::Colours::black);
}

TEST_F (CellGridPaint, SidebarStripShowsThisPaintsPeaksOnly)
{
    editor().sidebarMode = true;
    editor().noteLabelsShown = false; // the labels would cover the strip cells of their rows
    editor().numRowsSliderGroup.value = 10;
    // Positions 0.2 and 0.9 put the peaks in columns 5 and 23; the strip shows a cell only for
    // rows with a peak in the current paint.
    editor().pixelRows = { record (frequencyForRow (2), 0.2f), record (frequencyForRow (7), 0.9f) };
    auto image = paintGrid();

    // The strip's x follows from the window width and is shared by every row.
    const float stripX = geometry::stripCentreX (editor().getWidth());
    const auto strip2 = grid::stripCellBounds (geometry(), stripX, 2);
    const auto strip5 = grid::stripCellBounds (geometry(), stripX, 5);
    EXPECT_EQ (strip2.getWidth(), 7.0f);
    EXPECT_EQ (pixelAt (image, strip2.getCentre().toInt()), overBlack (recordKey));
    EXPECT_EQ (pixelAt (image, strip5.getCentre().toInt()), juce::Colours::black);

    // Without row 2's record its strip cell goes black at once, while the grid cell fades by only
    // one step.
    editor().pixelRows = { record (frequencyForRow (7), 0.9f) };
    image = paintGrid();
    EXPECT_EQ (pixelAt (image, strip2.getCentre().toInt()), juce::Colours::black);
    EXPECT_EQ (editor().cellAlpha[2][5], 0.5f); // the grid cell fades as usual

    // With grid lines on, line rows carry a backdrop in the strip too.
    setParameter (paramId::gridLines, true);
    setParameter (paramId::currentGridLinesAlpha, 1.0);
    image = paintGrid();
    EXPECT_EQ (pixelAt (image, strip5.getCentre().toInt()), juce::Colour (0xFF202020));
}

// The whole grid paint (view, strip, labels) over several frames gives the
// same pixels whatever the worker count and however the workers run; also in
// small windows, where neighbouring rows share a pixel row.
TEST_F (CellGridPaint, SamePixelsForAnyWorkerCountAndWithRefusedThreads)
{
    struct Window { int width, height; bool sidebar; int columns, rows; const char* name; };
    // Column and row counts are given as slider values that are already odd and a multiple of 10,
    // so they are used unchanged.
    const Window windows[] = { { defaultWidth, defaultHeight, true, 27, 50, "default sidebar" },
                               { 300, 300, true, 49, 90, "300 x 300 sidebar" },
                               { 400, 300, false, 49, 90, "400 x 300 wide" } };

    struct Run { unsigned int threads; int launcher; const char* name; }; // launcher: 0 inline, 1 threads, 2 refused
    // A reported count of 0 exercises the fallback worker count.
    const Run runs[] = { { 1, 0, "1 inline" }, { 4, 0, "4 inline" }, { 16, 0, "16 inline" }, { 0, 0, "unknown count" },
                         { 4, 1, "4 threads" }, { 16, 1, "16 threads" }, { 4, 2, "4 refused" }, { 16, 2, "16 refused" } };

    // Rebuilds the fixture so the new thread count takes effect, installs the requested runner and
    // paints six frames; every run sees identical inputs, so any difference comes from how the
    // work was split or run.
    auto paintFrames = [this] (const Run& run, const Window& window)
    {
        fakePlatform.threadCount = run.threads;
        TearDown();
        SetUp();
        auto& e = editor();
        // A pool with no inline threshold hands every phase to its threads.
        const auto threads = static_cast<int> (std::max (1u, run.threads));
        if (run.launcher == 1)
            e.workerPool = std::make_shared<draxlin::WorkerPool> (threads, draxlin::launchWorkerThread, 0.0);
        else if (run.launcher == 2)
            e.workerPool = std::make_shared<draxlin::WorkerPool> (
                threads, [] (std::thread&, std::function<void()>) { return false; }, 0.0);
        else
            e.workerPool = std::make_shared<draxlin::InlineTaskRunner>();

        e.setSize (window.width, window.height);
        e.numColumnsSliderGroup.value = window.columns;
        e.numRowsSliderGroup.value = window.rows;
        setParameter (paramId::gridLines, true);
        setParameter (paramId::currentGridLinesAlpha, 0.6);
        e.sidebarMode = window.sidebar;
        e.hoverFadeAlpha = 0.8f;
        e.selectionBandAlpha = 0.5f;
        e.selectionBandTop = 40;
        e.selectionBandBottom = 300;

        std::vector<juce::Image> frames;
        for (int frame = 0; frame < 6; ++frame)
        {
            // The first three frames use the full view and the last three the shrinking view, so
            // fading state carries across a view switch.
            useGridView (frame < 3);
            e.pixelRows.clear();
            for (int i = 0; i < 830; ++i)
            {
                // A fixed integer pattern varies position and level per record and frame, and
                // frequencies climb from 20 Hz by a factor of 1024 over the 830 records, so every
                // run builds the same records across the whole range.
                const float phase = static_cast<float> ((i * 37 + frame * 11) % 100) / 100.0f;
                e.pixelRows.push_back (record (20.0f * std::pow (1024.0f, static_cast<float> (i) / 830.0f), phase,
                                               phase * 1.2f,
                                               { static_cast<uint8_t> (i % 256), static_cast<uint8_t> (255 - i % 200),
                                                 static_cast<uint8_t> ((i * 7) % 256), static_cast<uint8_t> (120 + i % 136) }));
            }
            // The hover y moves by 50 px per frame.
            frames.push_back (paintGrid (static_cast<float> (frame * 50)));
        }
        return frames;
    };

    for (const auto& window : windows)
    {
        // The single inline run is the reference; it runs again inside the loop, which also checks
        // that repeated runs agree.
        const auto reference = paintFrames (runs[0], window);
        for (const auto& run : runs)
        {
            const auto frames = paintFrames (run, window);
            for (size_t f = 0; f < frames.size(); ++f)
                EXPECT_TRUE (sameImages (frames[f], reference[f])) << window.name << ", " << run.name << ", frame " << f;
        }
    }
}
} // namespace
} // namespace draxlin::test
