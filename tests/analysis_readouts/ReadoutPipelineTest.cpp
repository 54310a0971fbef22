// The readout steps of one analysis frame, chained as the frame runs them, on
// the row data of a pure tone.

#include "editor/analysis/ReadoutAverages.h"
#include "editor/analysis/ReadoutTexts.h"
#include "editor/analysis/SelectionBand.h"
#include "tests/analysis_readouts/FakeNoteNaming.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace draxlin;
using draxlin::test::FakeNoteNaming;

constexpr int displayRows = 40; // a display area 20 pixels high
constexpr int toneRow = 12;
constexpr int zoomToneRow = 24;
const float fullScaleSum = std::pow (10.0f, 4.1f); // L + R of a row at level 1

/** One frame's row data: a tone at toneRow, a quiet floor elsewhere. Row frequencies
    fall by 30 Hz per row with 441 Hz at the tone row; the zoom rows step by 0.75 Hz
    from 426 Hz and peak at 444 Hz. */
struct ToneFrame
{
    std::vector<float> left = std::vector<float> (displayRows, 0.0f);
    std::vector<float> right = std::vector<float> (displayRows, 0.0f);
    std::vector<float> frequencies = std::vector<float> (displayRows);
    std::vector<float> zoomLeft = std::vector<float> (displayRows, 0.0f);
    std::vector<float> zoomRight = std::vector<float> (displayRows, 0.0f);
    std::vector<float> zoomFrequencies = std::vector<float> (displayRows);

    ToneFrame (float toneLeft, float toneRight)
    {
        for (int r = 0; r < displayRows; ++r)
        {
            const auto row = static_cast<std::size_t> (r);
            frequencies[row] = 441.0f + static_cast<float> (toneRow - r) * 30.0f;
            zoomFrequencies[row] = 426.0f + static_cast<float> (r) * 0.75f;
        }

        const auto tone = static_cast<std::size_t> (toneRow);
        left[tone] = toneLeft;
        right[tone] = toneRight;
        left[tone - 1] = left[tone + 1] = toneLeft * 0.1f;
        right[tone - 1] = right[tone + 1] = toneRight * 0.1f;

        const auto zoomTone = static_cast<std::size_t> (zoomToneRow);
        zoomLeft[zoomTone] = toneLeft;
        zoomRight[zoomTone] = toneRight;
    }
};

struct FrameReadout
{
    BandPeak peak;
    ReadoutTexts texts;
};

FrameReadout runReadoutSteps (ToneFrame frame, ReadoutAverager& averager, FakeNoteNaming& notes,
                              const ReadoutLayout& layout)
{
    const auto band = computeSelectionBand (6, 3, displayRows);
    const auto peak = findBandPeak (band, 3, frame.left.data(), frame.right.data());
    const auto zoomPeak = findZoomPeakRow (frame.zoomLeft.data(), frame.zoomRight.data(), displayRows);
    applyZoomRefinement (peak, frame.frequencies, frame.zoomFrequencies, zoomPeak);

    const auto row = static_cast<std::size_t> (peak.row);
    const auto& means = averager.update ({ frame.left[row], frame.right[row], frame.frequencies[row] },
                                         { 50, false, 440 }, notes.services());
    return { peak, formatReadoutTexts (means, false, layout, LevelTextSource::liveFrame) };
}

TEST (ToneReadout, ReportsTheRefinedFrequencyNoteAndLevel)
{
    struct Case
    {
        const char* what;
        float toneLeft, toneRight;
        ReadoutLayout layout;
        juce::String level, note, frequency;
    };

    // Each tone sums to half of full scale: -6.02 dB.
    const auto half = 0.5f * fullScaleSum;
    const Case cases[] = {
        { "centred, wide layout", half / 2.0f, half / 2.0f, { 800, false, false }, "-6.02 dB", "A4 +16", "444.00 Hz" },
        { "panned left", half, 0.0f, { 800, false, false }, "-6.02 dB", "A4 +16", "444.00 Hz" },
        { "panned right", 0.0f, half, { 800, false, false }, "-6.02 dB", "A4 +16", "444.00 Hz" },
        { "narrow sidebar", half / 2.0f, half / 2.0f, { 365, true, false }, "-6.0 dB", "", "444.0 Hz" },
        { "full screen sidebar", half / 2.0f, half / 2.0f, { 365, true, true }, "-6.0 dB", "A4 +16", "444.0 Hz" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ReadoutAverager averager;
        FakeNoteNaming notes;
        FrameReadout readout;
        for (int frame = 0; frame < 3; ++frame)
            readout = runReadoutSteps (ToneFrame (c.toneLeft, c.toneRight), averager, notes, c.layout);

        EXPECT_EQ (readout.peak.row, toneRow);
        EXPECT_TRUE (readout.peak.interior);
        EXPECT_EQ (notes.namedFrequencies, std::vector<float> (3, 444.0f));
        EXPECT_EQ (readout.texts.level, c.level);
        EXPECT_EQ (readout.texts.note, c.note);
        EXPECT_EQ (readout.texts.frequency, c.frequency);
    }
}

} // namespace
