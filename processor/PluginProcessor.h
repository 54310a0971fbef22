#pragma once

#include "processor/AnalysisRing.h"
#include "processor/MeterSpan.h"
#include "processor/ParameterAccess.h"
#include "processor/ParameterIds.h"
#include "processor/PeakHoldHandBack.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include <array>
#include <atomic>
#include <deque>
#include <string>
#include <utility>
#include <vector>

// The plug-in's processing object, one per instance.
//
// Thread ownership (see each group below): the render thread runs processBlock
// and pushNextSampleIntoFifo; the message thread runs the editor, which reads
// and writes a handful of fields directly. Every field that both touch is a
// std::atomic under its own name. snapshotReady is the one that hands data over:
// the audio thread raises it with release when it hands a window over, the
// editor asks the analysis ring whether it is raised (acquire) before filling
// and reading the snapshot and has the ring lower it (release, finishFrame)
// when done (the whole hand-over: processor/AnalysisRing.h).
class DRAXLINAudioProcessor : public juce::AudioProcessor,
                              private juce::AsyncUpdater
{
public:
    // Note text (name then octave, "A4") and the deviation in cents.
    using NoteAndCents = std::pair<std::string, int>;

    static constexpr int fftOrder = 14;                    // 16384-point transform
    static constexpr int fifoSize = 1 << fftOrder;         // samples per analysis buffer
    static constexpr int maxLatencySamples = 16384;
    static constexpr int noteGroupCount = 10;

    DRAXLINAudioProcessor();
    ~DRAXLINAudioProcessor() override;

    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using AudioProcessor::processBlock;
    // While the host bypasses the plug-in the audio still goes through the
    // latency delay, so the reported latency stays true.
    void processBlockBypassed (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using AudioProcessor::processBlockBypassed;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    void pushNextSampleIntoFifo (float analysedLeft, float analysedRight, float rawLeft, float rawRight) noexcept;

    NoteAndCents frequencyToNoteAndCents_12TET (float frequencyHz) const;
    std::string getMostFrequentNote() const;
    std::string getMostFrequentNoteGroupTracking (const std::deque<std::string>& history) const;

    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    //==============================================================================
    // Analysis peaks of the analysed signal in the current block.
    // Render thread writes; the editor's painting reads the dB values.
    float analysisPeakLeft = 0.0f;
    float analysisPeakRight = 0.0f;
    std::atomic<float> analysisPeakDbLeft { 0.0f };
    std::atomic<float> analysisPeakDbRight { 0.0f };

    // Sliding analysis buffers and the snapshot handed to the editor. The
    // buffers are the analysis ring's, twice the window, so a handed-over
    // window stays in place for another fifoSize pushes while the editor comes
    // to copy it. The render thread writes only the ring, counts the sliding
    // buffer's samples since the last slide in fifoWriteIndex (16384 = full;
    // the prepare step starts it from 0 again, as in a new instance),
    // and at a slide that finds snapshotReady lowered the ring hands the window
    // over by raising it; the editor's frame fills the snapshot from the ring
    // (fillSnapshotFromRing), and the snapshot belongs to the editor while
    // snapshotReady is raised. Who touches what in the ring, and when:
    // processor/AnalysisRing.h.
    static constexpr int fifoHopSize = 46; // samples the buffers slide by once full
    int fifoWriteIndex = 0;
    std::atomic<bool> snapshotReady { false };
    draxlin::AnalysisRing analysisRing { snapshotReady, fifoHopSize };
    static_assert (draxlin::AnalysisRing::windowLength == fifoSize, "the ring hands over one analysis window");
    // Message thread: takes the handed-over window into the snapshot below,
    // once per raise of snapshotReady; a snapshot put there by hand, with no
    // new window handed over, is left as it is. True when it took a whole
    // window; false when there was none to take, and the snapshot is left as
    // it was.
    bool fillSnapshotFromRing() noexcept;
    std::vector<float> analysisWindow;
    juce::dsp::FFT forwardFFT { fftOrder };
    // The snapshot holds only what the editor reads: the windowed analysed pair
    // (the editor transforms it in room of its own, so no empty upper halves are
    // copied here) and the raw pair for the oscilloscope (the editor derives mid
    // and side from it).
    std::array<float, fifoSize> fftDataLeft {};
    std::array<float, fifoSize> fftDataRight {};
    std::array<float, fifoSize> scopeSnapshotLeft {};
    std::array<float, fifoSize> scopeSnapshotRight {};

    // Editor-written mirrors of parameters; the render thread reads monoActive.
    std::atomic<bool> monoActive { false };
    int masterTuningHz = 440; // message thread only

    // Note histories: message thread only.
    std::deque<std::string> noteHistory;
    std::array<std::deque<std::string>, noteGroupCount> groupNoteHistories;

    // Written by prepareToPlay, read by the editor's analysis.
    std::atomic<double> currentSampleRate { 0.0 };
    // Written by the editor, read once per block by the render thread.
    std::atomic<bool> headphoneMode { true };

    // Loudspeaker simulation engines: render thread (prepared in prepareToPlay).
    // Each engine would otherwise start a loader thread of its own, and JUCE's
    // loader wakes every 10 ms whether or not it has work; both engines take
    // their impulse responses from this one loader instead. Their pushes to it
    // come from one thread at a time (prepareToPlay's, then the render thread),
    // as the loader requires, so it is not shared between instances, whose
    // render threads may run at once. Declared first: it outlives the engines.
    juce::dsp::ConvolutionMessageQueue convolutionLoader;
    juce::dsp::Convolution speakerDirectConvolution { convolutionLoader };
    juce::dsp::Convolution speakerCrossConvolution { convolutionLoader };

    juce::AudioProcessorValueTreeState valueTreeState;
    // Typed reads and writes of valueTreeState by parameter ID; message thread.
    draxlin::ParameterAccess parameters { valueTreeState };

    // Raised by every state restore; the editor's timer clears it.
    std::atomic<bool> stateRestored { false };

    // Audio activity: the render thread counts blocks, the editor's timer
    // compares counts (lastSeenBlockCounter and stallTicks are editor-only).
    std::atomic<int> processBlockCounter { 0 };
    std::atomic<bool> audioActive { false };
    int lastSeenBlockCounter = 0;
    int stallTicks = 0;
    std::atomic<int> stallTickLimit { 3 };

    // Set by a prepare step with a usable sample rate, cleared by one without;
    // until then blocks pass the audio as it is and analyse silence.
    std::atomic<bool> preparedToPlay { false };

    // Latency delay line: render thread (sized in prepareToPlay).
    juce::AudioBuffer<float> latencyDelayBuffer;
    int latencyDelayWritePos = 0;
    std::atomic<int> requestedLatency { maxLatencySamples };
    // Message thread: takes a new latency request from the editor (window
    // opening, state re-read, preset, reset, latency field, wheel) and reports
    // it to the host; the render thread applies it with its next block and
    // never reports a latency itself.
    void requestLatency (int samples);
    // One more than any request can be, so the first comparison always differs.
    std::atomic<int> appliedLatency { maxLatencySamples + 1 };

    // Block meters of the input as received. Render thread writes; the editor's
    // level bars and level boxes read them. The RMS values and the block peaks
    // are those of the meters' span: the last ~50 ms of audio, or the last
    // block where that is longer (MeterSpan), so a reading once per 8 ms tick
    // sees every block. A peak hold takes each block's own peak and lasts until
    // the bars have shown it and hand it back (PeakHoldHandBack); the RMS
    // values are simply replaced by the next block, and once the audio has
    // stopped the bars set them back to zero themselves.
    std::atomic<float> rmsLeft { 0.0f };
    std::atomic<float> rmsRight { 0.0f };
    std::atomic<float> peakHoldLeft { 0.0f };
    std::atomic<float> peakHoldRight { 0.0f };
    std::atomic<float> peakHoldSide { 0.0f };
    draxlin::PeakHoldHandBack peakHoldLeftHandBack { peakHoldLeft };
    draxlin::PeakHoldHandBack peakHoldRightHandBack { peakHoldRight };
    draxlin::PeakHoldHandBack peakHoldSideHandBack { peakHoldSide };
    std::atomic<float> blockPeakLeft { 0.0f };
    std::atomic<float> blockPeakRight { 0.0f };
    std::atomic<float> blockPeakSide { 0.0f };

    juce::File presetsFolder;

    // True until a prepare step has taken "latencySamples" as the request.
    bool firstBlockPending = true;

private:
    void handleAsyncUpdate() override;

    void updateBlockMeters (const juce::AudioBuffer<float>&) noexcept;
    void feedAnalysisWithSilence (int numSamples) noexcept;
    void feedAnalysisFromInput (const float* left, const float* right, int numSamples) noexcept;
    void feedAnalysisFromLoudspeakers (const float* left, const float* right, int numSamples) noexcept;
    void resetAnalysisPeaks() noexcept;
    void updateAnalysisPeaks (const float* left, const float* right, int numSamples) noexcept;
    void publishAnalysisPeaks (int numSamples) noexcept;
    void pushBlockIntoFifo (const float* analysedLeft, const float* analysedRight,
                            const float* rawLeft, const float* rawRight, int numSamples) noexcept;
    void applyLatencyRequest() noexcept;
    void resizeAndClearDelayLine (int delaySamples) noexcept;
    void delayAudio (juce::AudioBuffer<float>&) noexcept;

    // Render thread (reset by the prepare step): the span the RMS values and
    // block peaks are measured over.
    draxlin::MeterSpan meterSpan;

    // Render thread: the loudspeaker path's outputs, sized to the largest block
    // in prepareToPlay (longer host blocks are convolved in pieces).
    juce::AudioBuffer<float> speakerDirectOutput;
    juce::AudioBuffer<float> speakerCrossOutput;

    // Found once: the prepare step reads "latencySamples" without a lookup.
    std::atomic<float>* latencySamplesValue = valueTreeState.getRawParameterValue (draxlin::paramId::latencySamples);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DRAXLINAudioProcessor)
};
