#pragma once

#include <cstddef>
#include <vector>

// The selection band around the pointer and the search for its loudest
// analysis row, which the frequency, level and note readouts follow.
// Everything here runs on the message thread inside the analysis frame,
// after the row-mapping workers have been joined (the zoom centre before
// they start).

namespace draxlin
{

/** Analysis rows per pixel row of the display area. */
constexpr int bandRowsPerPixel = 2;

/** Below this a band row's magnitude is raised, so that its level has a finite logarithm. */
constexpr float bandMagnitudeFloor = 1.0e-5f;

/** The band as painting draws it (pixel rows) and as the search sees it (analysis rows). */
struct SelectionBand
{
    int top = 0;       // selectionBandTop: first pixel row
    int bottom = 0;    // selectionBandBottom: last pixel row, clamped to the analysis row count
    int firstRow = 0;  // first analysis row of the band
    int lastRow = -1;  // last analysis row of the band, included

    bool isEmpty() const noexcept { return firstRow > lastRow; }
};

/** The band for the pointer row hoverY (pixels below the top bar) and half height halfHeight (pixels). */
SelectionBand computeSelectionBand (int hoverY, int halfHeight, int analysisRows) noexcept;

/** The band's loudest analysis row. */
struct BandPeak
{
    int row = -1;           // bandPeakRow; -1 when the band is empty, so no readout is taken
    float sum = 0.0f;       // L + R of that row
    bool interior = false;  // a strict maximum with band rows on both sides
};

/** Raises the band rows' non-positive magnitudes to bandMagnitudeFloor in place (the
    records and readouts of this frame see the raised values), then returns the row with
    the largest L + R as the display shows it (with its tilt), so the readouts, the
    highlight and the level readout take the row that looks brightest; on equal sums the
    upper row (higher frequency) wins. Whether the peak is interior is decided on the same
    sums. The two arrays are indexed by analysis row and must cover the band. */
BandPeak findBandPeak (const SelectionBand& band, int halfHeight,
                       float* magnitudeLeft, float* magnitudeRight) noexcept;

/** The zoom row with the largest L + R, the first on ties; 0 when no sum is positive. */
int findZoomPeakRow (const float* zoomMagnitudeLeft, const float* zoomMagnitudeRight, int zoomRows) noexcept;

/** Replaces the band peak row's frequency by the zoom peak's when the peak is a strict
    interior maximum; only that entry changes. Returns whether it did. */
bool applyZoomRefinement (const BandPeak& peak, std::vector<float>& frameRowFrequencies,
                          const std::vector<float>& zoomRowFrequencies, int zoomPeakRow) noexcept;

/** Where the zoom span is centred. */
struct ZoomCentre
{
    std::size_t bin = 0;     // the centre bin; 0 for an empty or silent band
    int peakRow = -1;        // the band row with the largest L + R at its peak bins
    bool leftLouder = false; // the channel whose bins were searched was the left one
};

/** The loudest bin in the band, searched in the channel that is louder at the band's
    peak row (the right one when they are equal). Taking the right channel alone would
    centre the span on nothing for a tone panned left, and the readout would then take
    a frequency far from the row it lights. The readouts pass the magnitudes as the
    display shows them, so that of two tones in the band the span goes to the one whose
    row the readouts take. Uses the row grid's peak bins, so it can run before the
    row-mapping workers start. Bins at or beyond binCount read as 0. */
ZoomCentre selectZoomCentreBin (const SelectionBand& band,
                                const std::vector<std::size_t>& rowPeakBinLeft,
                                const std::vector<std::size_t>& rowPeakBinRight,
                                const float* binMagnitudeLeft, const float* binMagnitudeRight,
                                std::size_t binCount) noexcept;

/** The ±15 Hz span around the centre bin, limited to the 20 Hz to 20480 Hz range. */
struct ZoomSpan
{
    float centreHz = 0.0f;
    float lowerHz = 0.0f;
    float upperHz = 0.0f;
};

ZoomSpan computeZoomSpan (std::size_t centreBin, double sampleRate) noexcept;

} // namespace draxlin
