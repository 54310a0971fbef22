/*
 * Times the editor's analysis maths piece by piece: one FFT, one channel's magnitudes, the row
 * mapping pass, a whole frame's maths, and the bare cost of starting two threads. AnalysisRig
 * builds two windowed snapshots from fixed seeds and transforms them once in its constructor, so
 * bins exist before any step runs. The benchmarks that time a pass run it once before their loop,
 * which keeps first-frame cache building out of the figures. Within a frame, runFftStep has to
 * come before runMappingAndPositionPass, because the mapping reads the bins and transforms that
 * the FFT step writes.
 */
#include "bench/BenchSupport.h"
#include "editor/analysis/AnalysisConstants.h"
#include "editor/analysis/ChannelSpectrum.h"
#include "editor/analysis/RowGrid.h"
#include "editor/analysis/RowLevelAndColor.h"
#include "editor/analysis/RowMapping.h"
#include "editor/analysis/RowMappingCaches.h"
#include "editor/analysis/ShortLivedWorkers.h"
#include "editor/analysis/SpectralTilt.h"
#include "editor/analysis/StereoPosition.h"
#include "processor/AnalysisWindow.h"

#include <benchmark/benchmark.h>
#include <juce_dsp/juce_dsp.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

// The analysis maths of one live frame at the default window (714 x 595: 830
// analysis rows, 713 pixels wide) and at 1920 x 1080 (1800 rows, 1919 wide),
// on a stereo mix of tones and noise at 48 kHz. State that a frame keeps (tilt
// table, grid layouts, weight caches, row frequencies) carries over between
// iterations, as it does between frames.
namespace
{
using namespace draxlin;

using draxlin::bench::barHeight;
using draxlin::bench::sampleRate;

// Builds one channel's snapshot from eight sines of amplitude 0.08, each 0.3 rad further in phase,
// scaled by panLeft. Gaussian noise with standard deviation 0.02 is added unscaled, and the sum is
// multiplied by the Nuttall window. Only the first analysisFftSize samples are filled; the rest of
// the buffer stays zero. The seed makes every call with the same arguments repeatable.
std::vector<float> windowedSignal (uint32_t seed, float panLeft)
{
    std::mt19937 generator (seed);
    std::normal_distribution<float> noise (0.0f, 0.02f);
    const auto window = makeNuttallWindow (analysisFftSize);
    std::vector<float> buffer (spectrumWorkBufferSize, 0.0f);
    const double tones[] = { 55.0, 220.0, 440.0, 1000.0, 1900.0, 3100.0, 7000.0, 12000.0 };
    for (std::size_t n = 0; n < static_cast<std::size_t> (analysisFftSize); ++n)
    {
        double sample = 0.0;
        for (std::size_t i = 0; i < std::size (tones); ++i)
            sample += 0.08 * std::sin (2.0 * 3.141592653589793 * tones[i] * static_cast<double> (n) / sampleRate + 0.3 * static_cast<double> (i));
        buffer[n] = (panLeft * static_cast<float> (sample) + noise (generator)) * window[n];
    }
    return buffer;
}

// Everything one editor keeps for the analysis, and one frame's pass over it.
struct AnalysisRig
{
    // rows is twice the height left between the two bars, because each pixel holds two analysis
    // rows. analysisWidth is one less than the width, so 714 gives 713.
    AnalysisRig (int width, int height)
        : rows (2 * (height - 2 * barHeight)), analysisWidth (width - 1),
          editorWidth (width), editorHeight (height)
    {
        tilt.prepare (sampleRate, 4.5f);
        // The band is centred a third of the way down the analysis area and reaches an eighth of
        // that area to either side, doubled into row indices. For a 400-pixel area: hoverY 133,
        // halfHeight 50, rows 166 to 366.
        const int hoverY = (height - 2 * barHeight) / 3;
        const int halfHeight = (height - 2 * barHeight) / 8;
        bandFirstRow = (hoverY - halfHeight) * 2;
        bandLastRow = (hoverY + halfHeight) * 2;
        // Every row buffer is sized like the bin buffers.
        for (auto* row : { &rowL, &rowR, &rowPhaseL, &rowPhaseR, &zoomL, &zoomR })
            row->assign (spectrumWorkBufferSize, 0.0f);
        binL.assign (spectrumWorkBufferSize, 0.0f);
        binR.assign (spectrumWorkBufferSize, 0.0f);
        snapshotL = windowedSignal (1, 1.0f);
        snapshotR = windowedSignal (2, 0.6f);
        // The transforms work in place on copies, so the snapshots stay untouched for runFftStep
        // to copy from in every frame.
        transformedL = snapshotL;
        transformedR = snapshotR;
        fft.performRealOnlyForwardTransform (transformedL.data(), false);
        fft.performRealOnlyForwardTransform (transformedR.data(), false);
        // Fills binL and binR once here, so a benchmark that never calls runFftStep still maps
        // real magnitudes.
        computeSpectra();
    }

    void computeSpectra()
    {
        // A gain of 1 and a null phase pointer: only magnitudes, with the tilt weights applied,
        // are written.
        computeChannelSpectrum (transformedL.data(), tilt.weights(), 1.0f, binL.data(), nullptr);
        computeChannelSpectrum (transformedR.data(), tilt.weights(), 1.0f, binR.data(), nullptr);
    }

    // Two FFT workers: transform a fresh copy of the snapshot, then magnitudes.
    void runFftStep()
    {
        // Prepared again in every frame with the same arguments, so whatever that costs is counted
        // in the step.
        tilt.prepare (sampleRate, 4.5f);
        // Each task copies, transforms and measures one channel, writing only that channel's
        // buffers.
        runOnShortLivedThreads ({
            [this] {
                std::memcpy (transformedR.data(), snapshotR.data(), snapshotR.size() * sizeof (float));
                fft.performRealOnlyForwardTransform (transformedR.data(), false);
                computeChannelSpectrum (transformedR.data(), tilt.weights(), 1.0f, binR.data(), nullptr);
            },
            [this] {
                std::memcpy (transformedL.data(), snapshotL.data(), snapshotL.size() * sizeof (float));
                fft.performRealOnlyForwardTransform (transformedL.data(), false);
                computeChannelSpectrum (transformedL.data(), tilt.weights(), 1.0f, binL.data(), nullptr);
            } });
    }

    // Grid, zoom span, cache decisions, both mappings, records, level and colour.
    void runMappingAndPositionPass (bool onWorkerThreads)
    {
        layout.prepare (rows, logMin, logMax, sampleRate);
        findRowPeakBins (layout, binL.data(), binR.data(), grid);
        // The zoom centre is chosen from the right channel's per-row peak bins between
        // bandFirstRow and bandLastRow. A span around it then gives the log limits of the zoom
        // grid.
        const auto centre = findZoomCentreBin (grid.rowPeakBinRight, binR.data(), bandFirstRow, bandLastRow);
        const auto span = zoomSpanAroundBin (centre, sampleRate);
        zoomLayout.prepare (rows, span.logLower(), span.logUpper(), sampleRate);
        findRowPeakBins (zoomLayout, binL.data(), binR.data(), zoomGrid);
        // Both grids are marked only after both have found their peak bins.
        markFirstAndLastRows (grid);
        markFirstAndLastRows (zoomGrid);

        // The main cache decision depends on the first gap row and on the layout figures. The zoom
        // decision also takes whether the main cache was just rebuilt.
        const auto mainPlan = mainCaches.decide (firstGapRowPosition (grid),
                                                 { logMin, logMax, editorWidth, editorHeight, barHeight, false, sampleRate });
        const auto zoomPlan = zoomCaches.decide (hasGapRow (zoomGrid), mainPlan.cacheRebuilt, false, sampleRate);

        // Magnitudes come from the bins and phases straight from the transforms; the same spectra
        // feed both mappings.
        const RowMappingSpectra spectra { binL.data(), binR.data(), BinPhaseSource::fromTransform (transformedL.data()),
                                          BinPhaseSource::fromTransform (transformedR.data()), sampleRate };
        // The two lambdas capture by reference and write disjoint outputs. The main mapping fills
        // the row levels, the phases and frameRowFrequencies. The zoom mapping fills only zoomL
        // and zoomR and its frequencies, with no phases.
        auto mapMain = [&] {
            auto left = mainCaches.leftWeights (mainPlan);
            auto right = mainCaches.rightWeights (mainPlan);
            mapBinsOntoRows (grid, spectra, left, right,
                             { rowL.data(), rowR.data(), rowPhaseL.data(), rowPhaseR.data(), &frameRowFrequencies });
        };
        auto mapZoom = [&] {
            auto left = zoomCaches.leftWeights (zoomPlan);
            auto right = zoomCaches.rightWeights (zoomPlan);
            mapBinsOntoRows (zoomGrid, spectra, left, right, { zoomL.data(), zoomR.data(), nullptr, nullptr, &zoomRowFrequencies });
        };
        if (onWorkerThreads)
        {
            runOnShortLivedThreads ({ mapMain, mapZoom });
        }
        else
        {
            mapMain();
            mapZoom();
        }

        // The records read the bin counts, the levels and the phases of the main mapping, so they
        // can be built only after both mappings have returned.
        rowFrequencies.prepare (rows, logMin, logMax);
        buildRowRecords ({ rows, analysisWidth, grid.rowBinCounts.data(), rowL.data(), rowR.data(),
                           rowPhaseL.data(), rowPhaseR.data(), rowFrequencies.frequenciesHz() },
                         pixelRows);
        // Each record takes its level and colour from the left and right levels of its own row.
        for (std::size_t row = 0; row < pixelRows.size(); ++row)
            applyRowLevelAndColor (pixelRows[row], rowL[row], rowR[row], colors);
    }

    const int rows, analysisWidth, editorWidth, editorHeight;
    int bandFirstRow = 0, bandLastRow = 0;
    // 20480 Hz is 20 Hz times 1024, so the grid spans exactly ten octaves.
    const float logMin = std::log10 (20.0f), logMax = std::log10 (20480.0f);
    const RowColorSettings colors { { 255, 0, 255 }, { 255, 0, 0 }, 0.0027621358f, -51.0f, 0.5f };

    juce::dsp::FFT fft { analysisFftOrder };
    SpectralTiltTable tilt;
    RowGridLayout layout, zoomLayout;
    RowFrequencyTable rowFrequencies;
    MainLanczosCaches mainCaches;
    ZoomLanczosCaches zoomCaches;
    RowGrid grid, zoomGrid;
    std::vector<float> snapshotL, snapshotR, transformedL, transformedR, binL, binR;
    std::vector<float> rowL, rowR, rowPhaseL, rowPhaseR, zoomL, zoomR, frameRowFrequencies, zoomRowFrequencies;
    std::vector<RowRecord> pixelRows;
};

void BM_Fft16384 (benchmark::State& state)
{
    juce::dsp::FFT fft (analysisFftOrder);
    const auto snapshot = windowedSignal (3, 1.0f);
    std::vector<float> buffer (snapshot.size());
    for (auto _ : state)
    {
        // The transform overwrites its input, so the snapshot is copied back in every iteration,
        // and that copy is part of the measured time.
        std::memcpy (buffer.data(), snapshot.data(), snapshot.size() * sizeof (float));
        fft.performRealOnlyForwardTransform (buffer.data(), false);
        benchmark::DoNotOptimize (buffer.data());
    }
}
BENCHMARK (BM_Fft16384)->Unit (benchmark::kMicrosecond);

void BM_ChannelMagnitudesWithGainAndTilt (benchmark::State& state)
{
    AnalysisRig rig (714, 595);
    // A nonzero argument also makes the call write phases, so the two runs show what the phases
    // cost.
    const bool withPhases = state.range (0) != 0;
    std::vector<float> phases (spectrumWorkBufferSize);
    for (auto _ : state)
    {
        // Runs on the same transform every time and overwrites binL, which leaves the rig's state
        // unchanged.
        computeChannelSpectrum (rig.transformedL.data(), rig.tilt.weights(), 1.0f, rig.binL.data(), withPhases ? phases.data() : nullptr);
        benchmark::DoNotOptimize (rig.binL.data());
    }
}
BENCHMARK (BM_ChannelMagnitudesWithGainAndTilt)->ArgName ("phases")->Arg (0)->Arg (1)->Unit (benchmark::kMicrosecond);

void BM_MappingAndPositionPass (benchmark::State& state)
{
    AnalysisRig rig (static_cast<int> (state.range (0)), static_cast<int> (state.range (1)));
    const bool threaded = state.range (2) != 0;
    // A run outside the loop builds the weight caches, so the timed frames reuse them the way
    // later frames do.
    rig.runMappingAndPositionPass (threaded); // first frame builds the caches
    for (auto _ : state)
    {
        rig.runMappingAndPositionPass (threaded);
        benchmark::DoNotOptimize (rig.pixelRows.data());
    }
    // Reports the row count, which comes from the height alone (830 or 1800).
    state.counters["rows"] = rig.rows;
}
BENCHMARK (BM_MappingAndPositionPass)
    ->ArgNames ({ "width", "height", "threads" })
    ->Args ({ 714, 595, 0 })
    ->Args ({ 714, 595, 1 })
    ->Args ({ 1920, 1080, 0 })
    ->Args ({ 1920, 1080, 1 })
    ->Unit (benchmark::kMicrosecond);

// FFT step on two workers plus the pass on two workers: one live frame's
// analysis without the oscilloscope and the readouts.
void BM_AnalysisFrameMaths (benchmark::State& state)
{
    AnalysisRig rig (static_cast<int> (state.range (0)), static_cast<int> (state.range (1)));
    // One warm-up frame, which brings the tilt table and the caches up to date before timing
    // starts.
    rig.runFftStep();
    rig.runMappingAndPositionPass (true);
    for (auto _ : state)
    {
        rig.runFftStep();
        rig.runMappingAndPositionPass (true);
        benchmark::DoNotOptimize (rig.pixelRows.data());
    }
}
BENCHMARK (BM_AnalysisFrameMaths)
    ->ArgNames ({ "width", "height" })
    ->Args ({ 714, 595 })
    ->Args ({ 1920, 1080 })
    ->Unit (benchmark::kMicrosecond);
} // namespace

namespace
{
// What the frame pays for each pair of short-lived workers, apart from their work.
void BM_StartAndJoinTwoWorkers (benchmark::State& state)
{
    // Both tasks are empty, so all that is measured is starting the two threads and joining them.
    for (auto _ : state)
        draxlin::runOnShortLivedThreads ({ [] {}, [] {} });
}
BENCHMARK (BM_StartAndJoinTwoWorkers)->Unit (benchmark::kMicrosecond);
} // namespace
