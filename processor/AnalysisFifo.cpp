#include "processor/PluginProcessor.h"

#include <algorithm>

// Render thread. The four sliding buffers hold the latest fifoSize samples of
// the analysed and the raw pair and move on by fifoHopSize samples once full.
// Before each slide, if the editor has handed the previous snapshot back, the
// processor hands it the window of the fifoSize samples just pushed. The
// buffers are the analysis ring's, which writes the samples and hands the
// window over (processor/AnalysisRing.h); the editor's frame takes the window
// out of the ring (fillSnapshotFromRing).

void DRAXLINAudioProcessor::pushNextSampleIntoFifo (float analysedLeft, float analysedRight,
                                                    float rawLeft, float rawRight) noexcept
{
    pushBlockIntoFifo (&analysedLeft, &analysedRight, &rawLeft, &rawRight, 1);
}

// The same as pushing the samples one by one: the fullness test comes before
// each write, so a handed-over window holds exactly the fifoSize samples that
// precede the sample being pushed. Between slides the samples go in as runs,
// none longer than the window.
void DRAXLINAudioProcessor::pushBlockIntoFifo (const float* analysedLeft, const float* analysedRight,
                                               const float* rawLeft, const float* rawRight, int numSamples) noexcept
{
    const draxlin::AnalysisRing::Sources sources { analysedLeft, analysedRight, rawLeft, rawRight };

    for (int done = 0; done < numSamples;)
    {
        if (fifoWriteIndex >= fifoSize)
        {
            analysisRing.handOverNewestWindowIfFlagLowered();
            fifoWriteIndex = fifoSize - fifoHopSize;
        }

        // The mono switch is read once per run: at most one hop of samples once
        // the buffers are full.
        const int run = std::min (numSamples - done, fifoSize - fifoWriteIndex);
        const bool mono = monoActive.load (std::memory_order_relaxed);

        analysisRing.writeRun (sources, done, run, mono);

        fifoWriteIndex += run;
        done += run;
    }
}

// Message thread, at the start of an analysis frame: the analysed pair
// windowed for the FFTs, the raw pair for the oscilloscope.
bool DRAXLINAudioProcessor::fillSnapshotFromRing() noexcept
{
    return analysisRing.fillSnapshot ({ analysisWindow.data(), fftDataLeft.data(), fftDataRight.data(),
                                        scopeSnapshotLeft.data(), scopeSnapshotRight.data() });
}
