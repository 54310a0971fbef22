/*
 * Decides each frame's path and holds one freeze's capture. beginFrame arms when frozen, returns
 * replay once a recording completed, and otherwise empties the capture for a fresh recording. The
 * record calls fill it row by row during that live frame, endLiveFrame marks it complete, and
 * replaySample reads rows back on later frames.
 */
#include "editor/analysis/FreezeCapture.h"

#include <algorithm>

namespace draxlin
{

FreezeFramePath FreezeCapture::beginFrame (bool isFrozen, int analysisRows)
{
    if (! isFrozen)
    {
        if (captureArmed)
        {
            release();
            captureArmed = false;
            captureComplete = false;
        }

        return FreezeFramePath::live;
    }

    captureArmed = true;

    if (captureComplete)
        return FreezeFramePath::replay;

    discard();
    // Reserved up front so that the worker's appends do not reallocate row by row.
    const auto rows = static_cast<std::size_t> (std::max (0, analysisRows));
    rowFrequencies.reserve (rows);
    capturedMagnitudeLeft.reserve (rows);
    capturedMagnitudeRight.reserve (rows);
    return FreezeFramePath::live;
}

void FreezeCapture::recordRowMagnitudes (float magnitudeLeft, float magnitudeRight)
{
    capturedMagnitudeLeft.push_back (magnitudeLeft);
    capturedMagnitudeRight.push_back (magnitudeRight);
}

void FreezeCapture::endLiveFrame (bool isFrozen) noexcept
{
    // If the freeze ended mid-frame, complete stays false, and the next beginFrame releases or
    // discards the partial rows.
    if (isFrozen && captureArmed)
        captureComplete = true;
}

std::optional<ReadoutSample> FreezeCapture::replaySample (int readoutRow, int analysisRows) const noexcept
{
    if (readoutRow < 0 || readoutRow >= analysisRows)
        return std::nullopt;

    const auto row = static_cast<std::size_t> (readoutRow);
    if (row >= capturedMagnitudeLeft.size() || row >= capturedMagnitudeRight.size() || row >= rowFrequencies.size())
        return std::nullopt;

    return ReadoutSample { capturedMagnitudeLeft[row], capturedMagnitudeRight[row], rowFrequencies[row] };
}

int FreezeCapture::replayReadoutRow (bool readoutPinned, int bandPeakRow, int hoverY) noexcept
{
    // A negative hoverY gives a negative row, which replaySample rejects.
    return readoutPinned ? bandPeakRow : hoverY * 2; // two analysis rows to a pixel row
}

void FreezeCapture::discard() noexcept
{
    capturedMagnitudeLeft.clear();
    capturedMagnitudeRight.clear();
    rowFrequencies.clear();
}

void FreezeCapture::release() noexcept
{
    capturedMagnitudeLeft = {};
    capturedMagnitudeRight = {};
    rowFrequencies = {};
}

} // namespace draxlin
