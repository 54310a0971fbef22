/*
 * Turns the pointer position into a selection band, finds the band's loudest analysis row, and
 * picks and sizes a frequency zoom around the loudest bin. selectZoomCentreBin and computeZoomSpan
 * decide where the zoom looks. findBandPeak, findZoomPeakRow and applyZoomRefinement then take the
 * band's peak row and, when it is a strict interior maximum, replace that row's frequency with the
 * zoom's peak frequency.
 */
#include "editor/analysis/SelectionBand.h"

#include "editor/analysis/AnalysisConstants.h"

#include <algorithm>

namespace draxlin
{

namespace
{
// A bin's centre frequency is bin * sampleRate / 16384; for example, bin 1000 at 48000 Hz gives
// about 2929.7 Hz.
constexpr float binWidthFactor = 6.103515625e-5f; // 1 / 16384, the FFT length

float binMagnitude (const float* magnitudes, std::size_t bin, std::size_t binCount) noexcept
{
    return bin < binCount ? magnitudes[bin] : 0.0f;
}
} // namespace

SelectionBand computeSelectionBand (int hoverY, int halfHeight, int analysisRows) noexcept
{
    SelectionBand band;
    band.top = std::max (0, hoverY - halfHeight);
    // Clamped to the analysis row count, not the pixel height: painting relies on it as it is.
    band.bottom = std::min (analysisRows - 1, hoverY + halfHeight);
    // Each pixel row covers two analysis rows. For example, hoverY 100 with halfHeight 10 gives
    // pixel rows 90 to 110 and analysis rows 180 to 220. When (hoverY - halfHeight) * 2 exceeds
    // analysisRows - 1, the band is empty.
    band.firstRow = std::max (0, (hoverY - halfHeight) * bandRowsPerPixel);
    band.lastRow = std::min (analysisRows - 1, (hoverY + halfHeight) * bandRowsPerPixel);
    return band;
}

BandPeak findBandPeak (const SelectionBand& band, int halfHeight,
                       float* magnitudeLeft, float* magnitudeRight) noexcept
{
    const auto sumAt = [magnitudeLeft, magnitudeRight] (int r) { return magnitudeRight[r] + magnitudeLeft[r]; };

    BandPeak peak;
    // Below any sum of magnitudes, so the first band row always takes the lead.
    auto best = -static_cast<float> (halfHeight + 1);

    for (int r = band.firstRow; r <= band.lastRow; ++r)
    {
        // Magnitudes are raised before they are summed, so every band row's sum is at least twice
        // the floor. The interior test below reads neighbours that this loop has already raised.
        if (magnitudeLeft[r] <= 0.0f)
            magnitudeLeft[r] = bandMagnitudeFloor;
        if (magnitudeRight[r] <= 0.0f)
            magnitudeRight[r] = bandMagnitudeFloor;

        const auto sum = sumAt (r);
        // The strict comparison keeps the earliest row index among equal sums.
        if (sum > best)
        {
            peak.row = r;
            best = sum;
        }
    }

    if (peak.row < 0)
        return peak; // empty band: no analysis row is taken from the pointer's pixel row

    peak.sum = best;
    peak.interior = band.firstRow < peak.row && peak.row < band.lastRow
                 && sumAt (peak.row - 1) < best
                 && sumAt (peak.row + 1) < best;
    return peak;
}

int findZoomPeakRow (const float* zoomMagnitudeLeft, const float* zoomMagnitudeRight, int zoomRows) noexcept
{
    int peakRow = 0;
    float best = 0.0f;

    for (int j = 0; j < zoomRows; ++j)
    {
        const auto sum = zoomMagnitudeRight[j] + zoomMagnitudeLeft[j];
        if (sum > best)
        {
            peakRow = j;
            best = sum;
        }
    }

    return peakRow;
}

bool applyZoomRefinement (const BandPeak& peak, std::vector<float>& frameRowFrequencies,
                          const std::vector<float>& zoomRowFrequencies, int zoomPeakRow) noexcept
{
    if (peak.row < 0 || ! peak.interior)
        return false;

    const auto row = static_cast<std::size_t> (peak.row);
    if (row >= frameRowFrequencies.size() || zoomPeakRow < 0
        || static_cast<std::size_t> (zoomPeakRow) >= zoomRowFrequencies.size())
        return false;

    frameRowFrequencies[row] = zoomRowFrequencies[static_cast<std::size_t> (zoomPeakRow)];
    return true;
}

ZoomCentre selectZoomCentreBin (const SelectionBand& band,
                                const std::vector<std::size_t>& rowPeakBinLeft,
                                const std::vector<std::size_t>& rowPeakBinRight,
                                const float* binMagnitudeLeft, const float* binMagnitudeRight,
                                std::size_t binCount) noexcept
{
    ZoomCentre centre;

    const auto rowCount = static_cast<int> (std::min (rowPeakBinLeft.size(), rowPeakBinRight.size()));
    const auto first = std::max (0, band.firstRow);
    const auto last = std::min (rowCount - 1, band.lastRow);

    // The band's peak row as the row mapping will see it: each row takes its peak bins' magnitudes.
    float bestSum = -1.0f;
    float peakLeft = 0.0f;
    float peakRight = 0.0f;

    for (int r = first; r <= last; ++r)
    {
        const auto row = static_cast<std::size_t> (r);
        const auto left = binMagnitude (binMagnitudeLeft, rowPeakBinLeft[row], binCount);
        const auto right = binMagnitude (binMagnitudeRight, rowPeakBinRight[row], binCount);

        // Starting bestSum at -1 lets the first row win even when it is silent, so peakRow is set
        // for any band that overlaps the rows; later equal sums keep the earlier row.
        if (right + left > bestSum)
        {
            bestSum = right + left;
            centre.peakRow = r;
            peakLeft = left;
            peakRight = right;
        }
    }

    // As for a row's frequency, the left channel counts as louder only when strictly so;
    // centred and right-panned signals are therefore searched in the right channel.
    centre.leftLouder = centre.peakRow >= 0 && peakLeft > peakRight;

    const auto& peakBins = centre.leftLouder ? rowPeakBinLeft : rowPeakBinRight;
    const auto* magnitudes = centre.leftLouder ? binMagnitudeLeft : binMagnitudeRight;
    // Starting at 0 means a silent channel leaves bin 0, and the strict comparison keeps the
    // earliest row's bin on ties.
    float best = 0.0f;

    for (int r = first; r <= last; ++r)
    {
        const auto bin = peakBins[static_cast<std::size_t> (r)];
        const auto magnitude = binMagnitude (magnitudes, bin, binCount);

        if (magnitude > best)
        {
            best = magnitude;
            centre.bin = bin;
        }
    }

    return centre;
}

ZoomSpan computeZoomSpan (std::size_t centreBin, double sampleRate) noexcept
{
    ZoomSpan span;
    span.centreHz = static_cast<float> (centreBin) * binWidthFactor * static_cast<float> (sampleRate);
    // Each side is clamped on its own, so near either limit the span becomes lopsided, narrower on
    // the side that meets the limit.
    span.upperHz = std::min (span.centreHz + zoomHalfSpanHz, zoomHighestHz);
    span.lowerHz = std::max (span.centreHz - zoomHalfSpanHz, zoomLowestHz);
    return span;
}

} // namespace draxlin
