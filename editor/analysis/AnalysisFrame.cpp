#include "editor/analysis/ChannelSpectrum.h"
#include "editor/analysis/SpectrumWorkBuffers.h"
#include "editor/frame/PluginEditor.h"

#include <algorithm>
#include <cmath>

// One analysis frame, on the message thread, called by the timer for every
// ready snapshot and on every tick while the audio is stopped. The steps run
// in a fixed order; each step's own file says what it does:
//
//   every frame
//    0    the handed-over snapshot filled from the ring (processor/AnalysisRing.cpp)
//    1-5  frame-start requests: first-call band set-up, preset pull, reset,
//         entering and leaving full screen           (FrameRequests.cpp)
//    6-8  analysisWidth, rowsPerPixel, displayAreaHeight, inputGainLinear
//    9    selection-band rescale                      (FrameRequests.cpp)
//    10   analysisRows
//    11   freeze decision: replay a capture or run live (FreezeBranch.cpp)
//   live frame
//    12-13 bin buffers, then the FFT workers          (SpectrumWorkers.cpp)
//    14   oscilloscope paths while the bottom bar is open (OscilloscopePaths.cpp)
//    15   row grid, selection band, band change, zoom grid (RowMappingStep.cpp, Readouts.cpp)
//    16-17 records emptied, first/last rows marked, row buffers, cache
//         decisions, then the mapping workers       (RowMappingStep.cpp)
//    18   records with extents                      (RowRecordsStep.cpp)
//    19   band peak row and zoom refinement          (Readouts.cpp)
//    20   per row: capture, level, readouts, display-mode change, colour
//                                                   (RowRecordsStep.cpp)
//    21   capture complete                           (FreezeBranch.cpp)
//    22   end-of-frame requests cleared              (FrameRequests.cpp)
//
// Before the first prepareToPlay the sample rate is 0 and no bin has a
// frequency: such a frame skips the grid, the mapping, the band peak and the
// readouts, and leaves every record silent at the centre.

namespace
{
// Two analysis rows to each pixel row of the display area.
constexpr juce::int32 analysisRowsPerPixel = 2;
} // namespace

void DRAXLINAudioProcessorEditor::drawNextLineOfSpectrogram()
{
    ++analysisFramesRun;

    // What the frame averages steps once for each tick since the previous
    // frame: after a large host block one frame stands for many ticks.
    const auto taken = draxlin::ticks::stepsSinceLastRun (frameTickClock, timerTicks);
    frameTickClock = taken.clock;
    frameSteps = std::max (1, taken.steps);

    // A snapshot handed over since the last frame is taken out of the
    // processor's ring first; the render thread copies none itself.
    audioProcessor.fillSnapshotFromRing();

    carryOutFrameStartRequests();

    AnalysisFrameValues frame;
    frame.analysisWidth = spectrogramAreaImage.getWidth() - (sidebarMode ? sidebarWidth : 1);
    rowsPerPixel = analysisRowsPerPixel;
    frame.displayAreaHeight = getHeight() - topBarHeight - bottomBarHeight;
    frame.inputGainLinear = draxlin::inputGainLinearFromDb (inputGainSlider.getValue());

    rescaleSelectionBandIfRequested();

    // The row buffers hold 32768 rows: a display area of up to 16384 pixels.
    frame.analysisRows = std::clamp (rowsPerPixel * frame.displayAreaHeight, 0,
                                     static_cast<int> (draxlin::spectrumWorkBufferSize));
    const double sampleRate = audioProcessor.currentSampleRate.load();
    frame.sampleRate = std::isfinite (sampleRate) && sampleRate > 0.0 ? sampleRate : 0.0;

    if (takeFreezeReplayPath())
    {
        replayFrozenCapture (frame);
        return;
    }

    const auto spectra = runSpectrumWorkers (frame);

    if (bottomBarHeight != 0)
        calculateOscilloscope();

    const bool rowsMapped = frame.sampleRate > 0.0;
    draxlin::SelectionBand band;
    if (rowsMapped)
        band = buildRowGrids (frame, spectra);

    runRowMappingWorkers (frame, spectra);
    buildFrameRecords (frame, rowsMapped);

    if (rowsMapped)
        findBandPeakRow (frame, band);

    runRowLevelAndColorPass (frame, rowsMapped);
    finishFreezeCapture();
    clearEndOfFrameRequests();
}
