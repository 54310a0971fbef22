#pragma once

#include "editor/analysis/ReadoutAverages.h"

#include <optional>
#include <vector>

// Freeze: the first analysis frame after the freeze begins runs live and records
// each analysis row's magnitudes and frequency; every later frozen frame replays
// the readouts from that capture instead of analysing. The capture is owned by
// the message thread; while it is recorded the row-mapping worker appends the
// row frequencies as the message thread waits for it.

namespace draxlin
{

enum class FreezeFramePath
{
    live,   // analyse the snapshot (and record the capture when frozen)
    replay  // update the readouts from the capture; nothing else
};

class FreezeCapture
{
public:
    /** The freeze branch at the start of every frame. A frame that will record starts
        from an empty capture, so rows left by an unfinished recording (a freeze ended and
        begun again inside one frame) can never shift the row indices. */
    FreezeFramePath beginFrame (bool isFrozen, int analysisRows);

    /** True in the frame that records: frozen and armed. Tested per row. */
    bool isRecording (bool isFrozen) const noexcept { return isFrozen && captureArmed; }

    /** Row-mapping worker, rows in order: the row's frequency before the readout's zoom refinement. */
    void recordRowFrequency (float frequencyHz) { rowFrequencies.push_back (frequencyHz); }

    /** Level pass, rows in order, before the row's level is computed. */
    void recordRowMagnitudes (float magnitudeLeft, float magnitudeRight);

    /** After the level pass of a live frame: the capture is complete when the freeze
        lasted the whole frame; otherwise the next frame discards what was recorded. */
    void endLiveFrame (bool isFrozen) noexcept;

    /** The captured values of the readout row, when the row lies inside both the current
        frame's rows and the capture (the row count can change during a freeze without
        ending it). */
    std::optional<ReadoutSample> replaySample (int readoutRow, int analysisRows) const noexcept;

    /** The pinned readout stays on the capture frame's band peak; otherwise the readout
        follows the upper analysis row of the pointer's pixel row. */
    static int replayReadoutRow (bool readoutPinned, int bandPeakRow, int hoverY) noexcept;

    bool isArmed() const noexcept { return captureArmed; }
    bool isComplete() const noexcept { return captureComplete; }
    const std::vector<float>& getCapturedMagnitudeLeft() const noexcept { return capturedMagnitudeLeft; }
    const std::vector<float>& getCapturedMagnitudeRight() const noexcept { return capturedMagnitudeRight; }
    const std::vector<float>& getRowFrequencies() const noexcept { return rowFrequencies; }

private:
    void discard() noexcept; // empties, keeping the memory for the recording that follows
    void release() noexcept; // empties and frees, once the freeze has ended

    bool captureArmed = false;
    bool captureComplete = false;
    std::vector<float> capturedMagnitudeLeft;
    std::vector<float> capturedMagnitudeRight;
    std::vector<float> rowFrequencies;
};

} // namespace draxlin
