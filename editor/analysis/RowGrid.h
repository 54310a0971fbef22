#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace draxlin
{
// The FFT bins that fall into each row of a logarithmic row grid: row 0 ends at
// 10^logHigh, the last row begins at 10^logLow. The ranges depend only on the
// row count, the range and the sample rate, so the layout is kept between
// frames and rebuilt only when one of them changes.
class RowGridLayout
{
public:
    // Frame thread. Returns true when the ranges were rebuilt. The sample rate
    // must be above 0 (frames before the first prepareToPlay skip the mapping).
    bool prepare (int rows, float logLow, float logHigh, double sampleRate);

    int rows() const noexcept { return static_cast<int> (binLows.size()); }

    // A row holds the bins binLow + 1 to binHigh; binHigh - binLow is its count
    // (negative for an inverted range).
    int32_t binLow (int row) const noexcept { return binLows[static_cast<std::size_t> (row)]; }
    int32_t binHigh (int row) const noexcept { return binHighs[static_cast<std::size_t> (row)]; }

private:
    bool prepared = false;
    float preparedLow = 0.0f, preparedHigh = 0.0f;
    double preparedSampleRate = 0.0;
    std::vector<int32_t> binLows, binHighs;
};

// One frame's grid: per row its bin count and its loudest bin per channel.
// Built on the frame thread; the mapping worker of the same grid may lower a
// peak bin where a run of gap rows would otherwise have equal ends.
struct RowGrid
{
    std::vector<int32_t> rowBinCounts;
    std::vector<std::size_t> rowPeakBinLeft;
    std::vector<std::size_t> rowPeakBinRight;

    int rows() const noexcept { return static_cast<int> (rowBinCounts.size()); }
    bool isGapRow (int row) const noexcept { return rowBinCounts[static_cast<std::size_t> (row)] == 0; }
};

// Counts and peak bins of every row for this frame's magnitudes (each a work
// buffer of spectrumWorkBufferSize entries). Equal magnitudes keep the lower
// bin; a row without a positive magnitude keeps binLow + 1.
void findRowPeakBins (const RowGridLayout& layout,
                      const float* leftMagnitudes,
                      const float* rightMagnitudes,
                      RowGrid& grid);

// Gives the first and the last row a bin count of 1, so that every run of gap
// rows has a row with a bin on both sides. No rows: nothing happens.
void markFirstAndLastRows (RowGrid& grid) noexcept;

bool hasGapRow (const RowGrid& grid) noexcept;

// The bin, among rowPeakBins[bandFirstRow..bandLastRow], with the largest
// magnitude (strictly larger wins, so on equal magnitudes the upper row wins);
// 0 for an empty band or one without a positive magnitude. Pass the channel
// whose peak bins and magnitudes centre the zoom span.
std::size_t findZoomCentreBin (const std::vector<std::size_t>& rowPeakBins,
                               const float* magnitudes,
                               int bandFirstRow,
                               int bandLastRow) noexcept;

// The +-15 Hz span around a centre bin, limited to 20 Hz below and 20480 Hz
// above. Below 5 Hz the upper limit lies below the lower one; the zoom grid is
// then built over the inverted span.
struct ZoomGridSpan
{
    float lowerHz;
    float upperHz;

    float logLower() const noexcept;
    float logUpper() const noexcept;
};

ZoomGridSpan zoomSpanAroundBin (std::size_t centreBin, double sampleRate) noexcept;
} // namespace draxlin
