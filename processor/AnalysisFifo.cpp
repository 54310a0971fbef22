#include "processor/PluginProcessor.h"

#include <algorithm>

// Render thread. The four sliding buffers hold the latest fifoSize samples of
// the analysed and the raw pair, oldest first from sampleFifoStart (a ring), and
// move on by fifoHopSize samples once full. Before each slide, if the editor has
// handed the previous snapshot back, the processor copies a new one for it.

namespace
{
constexpr int fifoMask = DRAXLINAudioProcessor::fifoSize - 1;
static_assert ((DRAXLINAudioProcessor::fifoSize & fifoMask) == 0, "the ring index wraps by masking");

enum FifoRole { analysedLeftFifo, analysedRightFifo, rawLeftFifo, rawRightFifo };

void writeAverage (float* destination, const float* first, const float* second, int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
        destination[i] = (first[i] + second[i]) * 0.5f;
}
} // namespace

void DRAXLINAudioProcessor::pushNextSampleIntoFifo (float analysedLeft, float analysedRight,
                                                    float rawLeft, float rawRight) noexcept
{
    pushBlockIntoFifo (&analysedLeft, &analysedRight, &rawLeft, &rawRight, 1);
}

// The same as pushing the samples one by one: the fullness test comes before
// each write, so a snapshot holds exactly the fifoSize samples that precede the
// sample being pushed. Between slides the samples go in as runs.
void DRAXLINAudioProcessor::pushBlockIntoFifo (const float* analysedLeft, const float* analysedRight,
                                               const float* rawLeft, const float* rawRight, int numSamples) noexcept
{
    for (int done = 0; done < numSamples;)
    {
        if (fifoWriteIndex >= fifoSize)
        {
            if (! snapshotReady.load (std::memory_order_acquire))
                copySnapshot();

            sampleFifoStart = (sampleFifoStart + fifoHopSize) & fifoMask;
            fifoWriteIndex = fifoSize - fifoHopSize;
        }

        // The mono switch is read once per run: at most one hop of samples once
        // the buffers are full.
        const int run = std::min (numSamples - done, fifoSize - fifoWriteIndex);
        const bool mono = monoActive.load (std::memory_order_relaxed);

        // A run ends at the full mark, but may wrap round the end of the ring.
        for (int written = 0; written < run;)
        {
            const int position = (sampleFifoStart + fifoWriteIndex) & fifoMask;
            const int length = std::min (run - written, fifoSize - position);
            const int from = done + written;

            float* fifoAnalysedLeft = sampleFifos[analysedLeftFifo].data() + position;
            float* fifoAnalysedRight = sampleFifos[analysedRightFifo].data() + position;
            float* fifoRawLeft = sampleFifos[rawLeftFifo].data() + position;
            float* fifoRawRight = sampleFifos[rawRightFifo].data() + position;

            if (mono)
            {
                writeAverage (fifoAnalysedLeft, analysedLeft + from, analysedRight + from, length);
                std::copy_n (fifoAnalysedLeft, length, fifoAnalysedRight);
                writeAverage (fifoRawLeft, rawLeft + from, rawRight + from, length);
                std::copy_n (fifoRawLeft, length, fifoRawRight);
            }
            else
            {
                std::copy_n (analysedLeft + from, length, fifoAnalysedLeft);
                std::copy_n (analysedRight + from, length, fifoAnalysedRight);
                std::copy_n (rawLeft + from, length, fifoRawLeft);
                std::copy_n (rawRight + from, length, fifoRawRight);
            }

            written += length;
            fifoWriteIndex += length;
        }

        done += run;
    }
}

// Copies the full buffers, oldest sample first, into the snapshot and hands it
// to the editor: the FFT inputs windowed, the raw pair for the oscilloscope.
// Nothing else: the editor keeps its own room for the transforms and derives
// the oscilloscope's mid and side itself, so the render thread copies no zeros
// and nothing the editor can compute.
void DRAXLINAudioProcessor::copySnapshot() noexcept
{
    using Ops = juce::FloatVectorOperations;

    // The ring's two spans: from the oldest sample to the end of the storage,
    // then from the start of the storage. One buffer at a time: a single pass
    // writing all of them at once runs at half the speed.
    const int firstSpan = fifoSize - sampleFifoStart;
    const int secondSpan = sampleFifoStart;
    const float* window = analysisWindow.data();

    const auto copyWindowed = [&] (std::array<float, fifoSize>& destination, const std::array<float, fifoSize>& fifo)
    {
        Ops::multiply (destination.data(), fifo.data() + sampleFifoStart, window, firstSpan);
        Ops::multiply (destination.data() + firstSpan, fifo.data(), window + firstSpan, secondSpan);
    };

    const auto copyInOrder = [&] (std::array<float, fifoSize>& destination, const std::array<float, fifoSize>& fifo)
    {
        Ops::copy (destination.data(), fifo.data() + sampleFifoStart, firstSpan);
        Ops::copy (destination.data() + firstSpan, fifo.data(), secondSpan);
    };

    copyWindowed (fftDataLeft, sampleFifos[analysedLeftFifo]);
    copyWindowed (fftDataRight, sampleFifos[analysedRightFifo]);
    copyInOrder (scopeSnapshotLeft, sampleFifos[rawLeftFifo]);
    copyInOrder (scopeSnapshotRight, sampleFifos[rawRightFifo]);

    // Publishes everything above to the editor, which loads the flag with acquire.
    snapshotReady.store (true, std::memory_order_release);
}
