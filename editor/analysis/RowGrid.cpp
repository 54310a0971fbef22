/*
 * Maps a logarithmic grid of display rows onto FFT bins and finds each row's loudest bin per
 * channel. RowGridLayout::prepare computes the bin ranges only when the row count, log range or
 * sample rate changes. findRowPeakBins reads those ranges every frame to fill a RowGrid, whose
 * counts markFirstAndLastRows and hasGapRow then act on. findZoomCentreBin picks the loudest peak
 * bin among a band's rows, and zoomSpanAroundBin turns a bin into the Hz span of the zoom grid.
 */
#include "editor/analysis/RowGrid.h"

#include "editor/analysis/AnalysisConstants.h"

#include <algorithm>
#include <cmath>

namespace draxlin
{
namespace
{
constexpr float fftSizeAsFloat = static_cast<float> (analysisFftSize);
constexpr float binSpacingFactorFloat = static_cast<float> (binSpacingFactor);

// Beyond any bin a work buffer has; keeps the conversion to int defined for
// absurdly low sample rates while leaving every realistic range untouched.
constexpr double highestTrackedBin = 1 << 30;

int32_t binBelow (float frequencyHz, double inverseSampleRate) noexcept
{
    // Truncation gives the bin at or below the frequency: frequency times FFT size divided by the
    // sample rate.
    double bin = std::trunc (static_cast<double> (frequencyHz * fftSizeAsFloat) * inverseSampleRate);
    // The negated comparison also sends NaN to the cap, because any comparison with NaN is false.
    if (! (bin < highestTrackedBin))
        bin = highestTrackedBin;
    if (bin < 0.0)
        bin = 0.0;
    return static_cast<int32_t> (bin);
}
} // namespace

bool RowGridLayout::prepare (int rows, float logLow, float logHigh, double sampleRate)
{
    // A negative row count is treated as no rows.
    rows = std::max (rows, 0);

    // Exact equality with the last inputs reuses the ranges, and the false return tells the caller
    // nothing changed.
    if (prepared && this->rows() == rows && preparedLow == logLow && preparedHigh == logHigh
        && preparedSampleRate == sampleRate)
        return false;

    binLows.resize (static_cast<std::size_t> (rows));
    binHighs.resize (static_cast<std::size_t> (rows));
    // The inputs are recorded even for zero rows, so a repeated call with 0 rows returns false.
    prepared = true;
    preparedLow = logLow;
    preparedHigh = logHigh;
    preparedSampleRate = sampleRate;

    if (rows == 0)
        return true;

    // Each row spans an equal step in log10 Hz: logLow 1, logHigh 4 and 300 rows give 0.01 decade
    // per row.
    const float step = (logHigh - logLow) / static_cast<float> (rows);
    const double inverseSampleRate = 1.0 / sampleRate;

    // Row r's lower edge is row r + 1's upper edge, the same expression, so each
    // edge is evaluated once, from the top of the grid down.
    int32_t upperBin = binBelow (std::pow (10.0f, logLow + static_cast<float> (rows) * step), inverseSampleRate);
    for (int row = 0; row < rows; ++row)
    {
        const int32_t lowerBin = binBelow (std::pow (10.0f, logLow + static_cast<float> (rows - row - 1) * step),
                                           inverseSampleRate);
        binLows[static_cast<std::size_t> (row)] = lowerBin;
        binHighs[static_cast<std::size_t> (row)] = upperBin;
        upperBin = lowerBin;
    }
    return true;
}

void findRowPeakBins (const RowGridLayout& layout,
                      const float* leftMagnitudes,
                      const float* rightMagnitudes,
                      RowGrid& grid)
{
    const auto rows = static_cast<std::size_t> (layout.rows());
    // The vectors are resized to the layout each frame, so a changed row count never leaves stale
    // rows behind.
    grid.rowBinCounts.resize (rows);
    grid.rowPeakBinLeft.resize (rows);
    grid.rowPeakBinRight.resize (rows);

    for (std::size_t row = 0; row < rows; ++row)
    {
        const int32_t low = layout.binLow (static_cast<int> (row));
        const int32_t high = layout.binHigh (static_cast<int> (row));
        const int32_t count = high - low;

        // A row keeps its first bin, binLow + 1, when its range is empty or inverted, or when no
        // bin in it has a positive magnitude.
        auto peakLeft = static_cast<std::size_t> (low) + 1;
        auto peakRight = peakLeft;

        if (count > 0)
        {
            // Starting from 0 means only positive magnitudes can win.
            float bestLeft = 0.0f;
            float bestRight = 0.0f;
            // Bins past the buffer read 0 and can never be strictly louder.
            const auto lastBin = std::min (static_cast<std::size_t> (high), spectrumWorkBufferSize - 1);

            for (auto bin = static_cast<std::size_t> (low) + 1; bin <= lastBin; ++bin)
            {
                if (leftMagnitudes[bin] > bestLeft)
                {
                    bestLeft = leftMagnitudes[bin];
                    peakLeft = bin;
                }
                if (rightMagnitudes[bin] > bestRight)
                {
                    bestRight = rightMagnitudes[bin];
                    peakRight = bin;
                }
            }
        }

        // A count of 0 marks a gap row; a negative count comes from an inverted range.
        grid.rowBinCounts[row] = count;
        grid.rowPeakBinLeft[row] = peakLeft;
        grid.rowPeakBinRight[row] = peakRight;
    }
}

void markFirstAndLastRows (RowGrid& grid) noexcept
{
    if (grid.rowBinCounts.empty())
        return;

    grid.rowBinCounts.front() = 1;
    grid.rowBinCounts.back() = 1;
}

bool hasGapRow (const RowGrid& grid) noexcept
{
    // Only an exact 0 counts as a gap; a negative count does not.
    return std::find (grid.rowBinCounts.begin(), grid.rowBinCounts.end(), 0) != grid.rowBinCounts.end();
}

std::size_t findZoomCentreBin (const std::vector<std::size_t>& rowPeakBins,
                               const float* magnitudes,
                               int bandFirstRow,
                               int bandLastRow) noexcept
{
    std::size_t centre = 0;
    float best = 0.0f;

    // Clipping to the grid makes a band that reaches past either end search only the overlap. When
    // first > last, nothing is searched and bin 0 is returned.
    const int first = std::max (bandFirstRow, 0);
    const int last = std::min (bandLastRow, static_cast<int> (rowPeakBins.size()) - 1);

    for (int row = first; row <= last; ++row)
    {
        const std::size_t bin = rowPeakBins[static_cast<std::size_t> (row)];
        const float magnitude = readBin (magnitudes, bin);
        if (magnitude > best)
        {
            best = magnitude;
            centre = bin;
        }
    }
    return centre;
}

float ZoomGridSpan::logLower() const noexcept { return std::log10 (lowerHz); }
float ZoomGridSpan::logUpper() const noexcept { return std::log10 (upperHz); }

ZoomGridSpan zoomSpanAroundBin (std::size_t centreBin, double sampleRate) noexcept
{
    // Multiplying the bin by binSpacingFactor and the sample rate gives its centre frequency in
    // Hz.
    const float centreHz = static_cast<float> (centreBin) * binSpacingFactorFloat * static_cast<float> (sampleRate);
    // Each end is clamped on its own, so near a limit the span is cut short on that side rather
    // than shifted.
    return { std::max (centreHz - zoomHalfSpanHz, zoomLowestHz),
             std::min (centreHz + zoomHalfSpanHz, zoomHighestHz) };
}
} // namespace draxlin
