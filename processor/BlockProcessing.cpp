#include "processor/PluginProcessor.h"

#include "processor/SampleRateRange.h"
#include "processor/SpeakerImpulseResponses.h"
#include "processor/SpeakerPartition.h"
#include "processor/StallTickLimit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace
{
constexpr int stereoChannels = 2;

int clampLatency (int samples) noexcept
{
    return std::clamp (samples, 0, DRAXLINAudioProcessor::maxLatencySamples);
}

float peakDb (float linearPeak) noexcept
{
    return 20.0f * std::log10 (linearPeak); // no floor: silence reads -inf
}

// The block peaks of a block that holds a sample that is not a finite
// number, in a pass of their own: a NaN carries no level (it fails every
// comparison), and an infinite sample counts unless only finite ones are
// asked for. The sums of squares take the finite samples only, in double
// precision (where a float sum overflowed): the RMS of the span such a block
// joins stays a level the bars can show.
struct BrokenBlockPeaks
{
    float left = 0.0f, right = 0.0f, side = 0.0f;
    double sumSquaresLeft = 0.0, sumSquaresRight = 0.0;
};

BrokenBlockPeaks peaksOfBrokenBlock (const float* left, const float* right, int numSamples, bool finiteOnly) noexcept
{
    constexpr float infinity = std::numeric_limits<float>::infinity();
    const auto take = [finiteOnly] (float& peak, float magnitude) {
        if (magnitude > peak && (! finiteOnly || magnitude < infinity))
            peak = magnitude;
    };
    const auto square = [] (float x) { return std::isfinite (x) ? static_cast<double> (x) * static_cast<double> (x) : 0.0; };
    BrokenBlockPeaks peaks;
    for (int i = 0; i < numSamples; ++i)
    {
        take (peaks.left, std::abs (left[i]));
        take (peaks.right, std::abs (right[i]));
        take (peaks.side, std::abs ((left[i] - right[i]) * 0.5f));
        peaks.sumSquaresLeft += square (left[i]);
        peaks.sumSquaresRight += square (right[i]);
    }
    return peaks;
}
} // namespace

//==============================================================================
// Runs when the host initialises, resets or reconfigures the instance; every
// allocation the render thread needs happens here.
void DRAXLINAudioProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    // The sliding buffers start filling afresh, as in a new instance: the first
    // window handed over after a prepare holds only audio that came after it
    // (none played at an old rate and read at the new one), and the windows
    // after it are taken at the same samples as a new instance's would be.
    // The render thread is not running while the host prepares; the samples
    // themselves stay, since a window handed over before may still be copied.
    fifoWriteIndex = 0;

    // The plug-in formats pass on whatever rate the host gives. The convolution
    // engines never finish preparing at a rate of 0, turn a rate that is not a
    // number into NaNs and resample their responses to gigabytes at an absurd
    // one, so such a prepare step leaves the instance unprepared (the audio
    // passes as it is, silence is analysed) until a good one comes.
    if (! draxlin::isSupportedSampleRate (sampleRate))
    {
        preparedToPlay = false;
        currentSampleRate = 0.0;
        stallTickLimit = draxlin::defaultStallTickLimit;
        meterSpan.reset (0.0); // without a rate the meters read each block alone
        return;
    }

    stallTickLimit = draxlin::stallTickLimitFor (samplesPerBlock, sampleRate);
    currentSampleRate = sampleRate;
    // The meters' span starts empty: audio from before a change of rate is
    // not the last 50 ms of this one.
    meterSpan.reset (sampleRate);

    const int engineBlock = draxlin::speakerEngineBlockSize (samplesPerBlock);
    const juce::dsp::ProcessSpec spec { sampleRate,
                                        static_cast<juce::uint32> (engineBlock),
                                        static_cast<juce::uint32> (getTotalNumOutputChannels()) };

    speakerDirectConvolution.reset();
    speakerCrossConvolution.reset();
    speakerDirectConvolution.prepare (spec);
    speakerCrossConvolution.prepare (spec);

    // Mono, untrimmed and unnormalised: the responses carry their own levels.
    // The engines load them on their shared background loader.
    const auto direct = draxlin::directPathImpulseResponse();
    const auto cross = draxlin::crossPathImpulseResponse();
    speakerDirectConvolution.loadImpulseResponse (direct.data, direct.sizeInBytes,
                                                  juce::dsp::Convolution::Stereo::no,
                                                  juce::dsp::Convolution::Trim::no,
                                                  draxlin::maxImpulseResponseSamples,
                                                  juce::dsp::Convolution::Normalise::no);
    speakerCrossConvolution.loadImpulseResponse (cross.data, cross.sizeInBytes,
                                                 juce::dsp::Convolution::Stereo::no,
                                                 juce::dsp::Convolution::Trim::no,
                                                 draxlin::maxImpulseResponseSamples,
                                                 juce::dsp::Convolution::Normalise::no);

    speakerDirectOutput.setSize (stereoChannels, engineBlock);
    speakerCrossOutput.setSize (stereoChannels, engineBlock);

    // The prepare step takes "latencySamples" as the request, sizes the line
    // to it, records it as applied and reports it, all in one place: the
    // render thread never reports a latency, so it must not find a request
    // here that nobody has reported. Later requests come from the editor,
    // which reports each one itself (requestLatency).
    const int latency = clampLatency (juce::roundToInt (latencySamplesValue->load()));
    requestedLatency = latency;
    firstBlockPending = false;
    setLatencySamples (latency);

    // Reserve the longest delay line once; later changes of its length reuse
    // this memory, so the render thread never allocates for it.
    latencyDelayBuffer.setSize (stereoChannels, maxLatencySamples, false, false, true);
    resizeAndClearDelayLine (latency);

    preparedToPlay = true;
}

//==============================================================================
// Render thread.
void DRAXLINAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    // The supported layout is stereo in and out only.
    jassert (buffer.getNumChannels() >= stereoChannels);
    if (buffer.getNumChannels() < stereoChannels)
        return;

    // The meters show the input as it arrives, before the denormal guard.
    updateBlockMeters (buffer);
    // Only this thread writes the count: a load and a store, not a locked
    // increment. It wraps, as the atomic increment did.
    const auto blocks = static_cast<unsigned> (processBlockCounter.load (std::memory_order_relaxed));
    processBlockCounter.store (static_cast<int> (blocks + 1u), std::memory_order_release);

    juce::ScopedNoDenormals noDenormals;

    const int numSamples = buffer.getNumSamples();

    // Unprepared: no engines and no delay line to use; the audio passes as it is.
    if (! preparedToPlay.load())
    {
        feedAnalysisWithSilence (numSamples);
        return;
    }

    const float* left = buffer.getReadPointer (0);
    const float* right = buffer.getReadPointer (1);

    if (headphoneMode.load())
        feedAnalysisFromInput (left, right, numSamples);
    else
        feedAnalysisFromLoudspeakers (left, right, numSamples);

    applyLatencyRequest();
    delayAudio (buffer);
}

void DRAXLINAudioProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    // No meters, no analysis and no block count: the editor sees the audio as
    // stopped. The delay still runs so the host's latency compensation holds.
    // The audio that passes here is not metered, so the meters' span no longer
    // holds the last audio: the first block after the bypass starts it afresh.
    meterSpan.clear();
    if (! preparedToPlay.load())
        return;

    applyLatencyRequest();
    delayAudio (buffer);
}

//==============================================================================
void DRAXLINAudioProcessor::updateBlockMeters (const juce::AudioBuffer<float>& buffer) noexcept
{
    const int numSamples = buffer.getNumSamples();
    const float* left = buffer.getReadPointer (0);
    const float* right = buffer.getReadPointer (1);

    // One pass; each accumulator still sees its samples in order, as a float.
    float peakLeft = 0.0f, peakRight = 0.0f, peakSide = 0.0f;
    float sumSquaresLeft = 0.0f, sumSquaresRight = 0.0f;

    for (int i = 0; i < numSamples; ++i)
    {
        const float l = left[i];
        const float r = right[i];
        peakLeft = std::max (std::abs (l), peakLeft);
        peakRight = std::max (std::abs (r), peakRight);
        peakSide = std::max (std::abs ((l - r) * 0.5f), peakSide);
        sumSquaresLeft += l * l;
        sumSquaresRight += r * r;
    }

    // The holds are what the level bars show, and the bars can show no
    // infinity: they take the loudest finite sample.
    BrokenBlockPeaks shown { peakLeft, peakRight, peakSide, sumSquaresLeft, sumSquaresRight };
    BrokenBlockPeaks held = shown;

    // A sample that is not a finite number leaves the sums of squares not
    // finite, so one test per block finds it and the pass above stays as it
    // is. In that pass a NaN made its peak forget the samples before it (and
    // a NaN last left the peak NaN); such a block's peaks are taken again:
    // NaN carries no level, an infinite sample is as loud as a sample gets.
    if (! std::isfinite (sumSquaresLeft + sumSquaresRight))
    {
        shown = peaksOfBrokenBlock (left, right, numSamples, false);
        held = peaksOfBrokenBlock (left, right, numSamples, true);
    }

    // The RMS values and the block peaks are those of the meters' span (the
    // last ~50 ms, or this block where it is longer): the window reads them
    // once per tick, whatever the block size.
    const auto& span = meterSpan.take ({ shown.sumSquaresLeft, shown.sumSquaresRight, shown.left, shown.right, shown.side,
                                         numSamples });

    // Relaxed: each meter is a value of its own, which the bars and boxes load
    // relaxed and use alone; nothing else is published with it. (A default
    // store is a locked exchange on x86, a cost in every block.)
    blockPeakLeft.store (span.peakLeft, std::memory_order_relaxed);
    blockPeakRight.store (span.peakRight, std::memory_order_relaxed);
    blockPeakSide.store (span.peakSide, std::memory_order_relaxed);
    rmsLeft.store (span.rmsLeft(), std::memory_order_relaxed);
    rmsRight.store (span.rmsRight(), std::memory_order_relaxed);

    // A hold takes each block's own peak: once the bars have shown it, the
    // next block starts it afresh (PeakHoldHandBack), and a peak already shown
    // must not come back from the span.
    peakHoldLeftHandBack.takeBlock (held.left);
    peakHoldRightHandBack.takeBlock (held.right);
    peakHoldSideHandBack.takeBlock (held.side);
}

// Each block's analysis peaks start from silence.
void DRAXLINAudioProcessor::resetAnalysisPeaks() noexcept
{
    analysisPeakLeft = analysisPeakRight = 0.0f;
}

// The analysis peaks are those of the analysed signal, over every run of the block.
void DRAXLINAudioProcessor::updateAnalysisPeaks (const float* left, const float* right, int numSamples) noexcept
{
    float peakLeft = analysisPeakLeft;
    float peakRight = analysisPeakRight;

    for (int i = 0; i < numSamples; ++i)
    {
        peakLeft = std::max (std::abs (left[i]), peakLeft);
        peakRight = std::max (std::abs (right[i]), peakRight);
    }

    analysisPeakLeft = peakLeft;
    analysisPeakRight = peakRight;
}

// Their dB values are stored once, when the block's peaks are complete: the
// window never sees a value from the middle of a block (full scale, where the
// peaks were only just reset). An empty block reads 0 dB. Relaxed: each value,
// like the meters, stands alone.
void DRAXLINAudioProcessor::publishAnalysisPeaks (int numSamples) noexcept
{
    analysisPeakDbLeft.store (numSamples > 0 ? peakDb (analysisPeakLeft) : 0.0f, std::memory_order_relaxed);
    analysisPeakDbRight.store (numSamples > 0 ? peakDb (analysisPeakRight) : 0.0f, std::memory_order_relaxed);
}

void DRAXLINAudioProcessor::feedAnalysisWithSilence (int numSamples) noexcept
{
    static constexpr std::array<float, 256> silence {};
    constexpr int chunk = static_cast<int> (silence.size());

    resetAnalysisPeaks();

    for (int offset = 0; offset < numSamples; offset += chunk)
    {
        const int length = std::min (chunk, numSamples - offset);
        updateAnalysisPeaks (silence.data(), silence.data(), length);
        pushBlockIntoFifo (silence.data(), silence.data(), silence.data(), silence.data(), length);
    }
    publishAnalysisPeaks (numSamples);
}

void DRAXLINAudioProcessor::feedAnalysisFromInput (const float* left, const float* right, int numSamples) noexcept
{
    resetAnalysisPeaks();

    updateAnalysisPeaks (left, right, numSamples);
    publishAnalysisPeaks (numSamples);
    pushBlockIntoFifo (left, right, left, right, numSamples);
}

// Listening on two loudspeakers: each ear hears its own speaker through the
// direct path and the other speaker through the cross path.
//   wet left  = direct * left  + cross * right
//   wet right = direct * right + cross * left
void DRAXLINAudioProcessor::feedAnalysisFromLoudspeakers (const float* left, const float* right, int numSamples) noexcept
{
    const int largestBlock = speakerDirectOutput.getNumSamples();

    // Not prepared yet: the engines cannot run, so analyse the input as it is.
    if (largestBlock == 0)
    {
        feedAnalysisFromInput (left, right, numSamples);
        return;
    }

    resetAnalysisPeaks();

    juce::dsp::AudioBlock<float> directOutput (speakerDirectOutput);
    juce::dsp::AudioBlock<float> crossOutput (speakerCrossOutput);

    // Blocks longer than the prepared size go through the engines in pieces.
    for (int offset = 0; offset < numSamples; offset += largestBlock)
    {
        const int length = std::min (largestBlock, numSamples - offset);
        const float* const inputChannels[] { left + offset, right + offset };
        const float* const swappedChannels[] { right + offset, left + offset };

        const juce::dsp::AudioBlock<const float> input (inputChannels, stereoChannels, static_cast<size_t> (length));
        const juce::dsp::AudioBlock<const float> swapped (swappedChannels, stereoChannels, static_cast<size_t> (length));
        auto direct = directOutput.getSubBlock (0, static_cast<size_t> (length));
        auto cross = crossOutput.getSubBlock (0, static_cast<size_t> (length));

        speakerCrossConvolution.process (juce::dsp::ProcessContextNonReplacing<float> (swapped, cross));
        speakerDirectConvolution.process (juce::dsp::ProcessContextNonReplacing<float> (input, direct));
        direct.add (cross);

        const float* wetLeft = direct.getChannelPointer (0);
        const float* wetRight = direct.getChannelPointer (1);
        updateAnalysisPeaks (wetLeft, wetRight, length);
        pushBlockIntoFifo (wetLeft, wetRight, left + offset, right + offset, length);
    }
    publishAnalysisPeaks (numSamples);
}

//==============================================================================
// Latency: the delay line's length is the delay that the audio gets. The
// render thread only applies requests: every request is reported to the host
// by whoever makes it, on the message thread (requestLatency) or in the
// prepare step, because the library's latency field is a plain int and hosts
// expect latency changes on their own thread. The request is read once per
// block; one that arrives during a block is taken by the next.
void DRAXLINAudioProcessor::applyLatencyRequest() noexcept
{
    const int request = clampLatency (requestedLatency.load());
    if (request != appliedLatency.load())
        resizeAndClearDelayLine (request);
}

void DRAXLINAudioProcessor::resizeAndClearDelayLine (int delaySamples) noexcept
{
    // prepareToPlay reserved room for the longest delay: no allocation here.
    latencyDelayBuffer.setSize (stereoChannels, delaySamples, false, false, true);
    latencyDelayBuffer.clear();
    latencyDelayWritePos = 0;
    appliedLatency = delaySamples;
}

// Each sample is swapped with the one the line took in one delay length
// earlier, so the output is the input of exactly that many samples before,
// across block boundaries.
void DRAXLINAudioProcessor::delayAudio (juce::AudioBuffer<float>& buffer) noexcept
{
    const int numSamples = buffer.getNumSamples();
    const int delayLength = latencyDelayBuffer.getNumSamples();
    const int numInputs = std::min ({ getTotalNumInputChannels(), buffer.getNumChannels(), latencyDelayBuffer.getNumChannels() });

    if (delayLength > 0 && numSamples > 0)
    {
        for (int channel = 0; channel < numInputs; ++channel)
        {
            float* audio = buffer.getWritePointer (channel);
            float* line = latencyDelayBuffer.getWritePointer (channel);
            int position = latencyDelayWritePos;

            for (int done = 0; done < numSamples;)
            {
                const int run = std::min (numSamples - done, delayLength - position);
                std::swap_ranges (audio + done, audio + done + run, line + position);
                done += run;
                position = (position + run) % delayLength;
            }
        }

        latencyDelayWritePos = static_cast<int> ((static_cast<long long> (latencyDelayWritePos) + numSamples) % delayLength);
    }

    for (int channel = numInputs; channel < buffer.getNumChannels(); ++channel)
        buffer.clear (channel, 0, numSamples);
}

void DRAXLINAudioProcessor::requestLatency (int samples)
{
    const int latency = clampLatency (samples);
    requestedLatency.store (latency);
    setLatencySamples (latency);
}
