/*
 * Checks what a newly built processor answers before any audio runs: its name, MIDI and program
 * answers, its two stereo buses and which layouts it accepts, the starting values of its meters,
 * counters, buffers and parameter tree, and how it hands out editors. The fixture gives each test
 * its own processor. The last test builds two processors side by side to show that buffers, window
 * and parameter values belong to each instance.
 */
#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

namespace
{
using Set = juce::AudioChannelSet;

// Google Test builds a new fixture for each TEST_F, so a program or parameter change in one test
// is never seen by another.
class FreshProcessor : public ::testing::Test
{
protected:
    DRAXLINAudioProcessor processor;
};
} // namespace

TEST_F (FreshProcessor, GivesTheFixedAnswers)
{
    EXPECT_EQ (processor.getName(), "DRAXLIN");
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getBypassParameter(), nullptr);
    EXPECT_FALSE (processor.supportsDoublePrecisionProcessing());

    // The indices are below range, the one program, just past it and far past it. For each one,
    // setting or renaming a program must change nothing: the current program stays 0 and every
    // name stays empty.
    for (int index : { -1, 0, 1, 99 })
    {
        EXPECT_TRUE (processor.getProgramName (index).isEmpty());
        processor.setCurrentProgram (index);
        processor.changeProgramName (index, "renamed");
        EXPECT_EQ (processor.getCurrentProgram(), 0);
        EXPECT_TRUE (processor.getProgramName (index).isEmpty());
    }

    // The processor is released without ever being prepared, and the program count is checked
    // again to show the call left it as it was.
    processor.releaseResources();
    EXPECT_EQ (processor.getNumPrograms(), 1);
}

TEST_F (FreshProcessor, DeclaresStereoInputAndOutputBuses)
{
    // ASSERT rather than EXPECT, so the getBus (…, 0) calls below run only once each bus is known
    // to exist.
    ASSERT_EQ (processor.getBusCount (true), 1);
    ASSERT_EQ (processor.getBusCount (false), 1);
    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (processor.getBus (true, 0)->getCurrentLayout(), Set::stereo());
    EXPECT_EQ (processor.getBus (false, 0)->getCurrentLayout(), Set::stereo());
    EXPECT_TRUE (processor.getBus (true, 0)->isEnabledByDefault());
    EXPECT_TRUE (processor.getBus (false, 0)->isEnabledByDefault());
}

TEST_F (FreshProcessor, AcceptsOnlyStereoInEqualToStereoOut)
{
    struct Case
    {
        const char* name;
        std::vector<Set> inputs;
        std::vector<Set> outputs;
        bool accepted;
    };

    // Only the first input and first output bus decide: the second case adds a mono input and a
    // 5.1 output and is still accepted. Two discrete channels are refused although they count two,
    // because stereo means the left and right channel set.
    const Case cases[] = {
        { "stereo in, stereo out", { Set::stereo() }, { Set::stereo() }, true },
        { "extra buses are not looked at", { Set::stereo(), Set::mono() }, { Set::stereo(), Set::create5point1() }, true },
        { "mono in, mono out", { Set::mono() }, { Set::mono() }, false },
        { "mono in, stereo out", { Set::mono() }, { Set::stereo() }, false },
        { "stereo in, mono out", { Set::stereo() }, { Set::mono() }, false },
        { "disabled in, stereo out", { Set::disabled() }, { Set::stereo() }, false },
        { "no input bus, stereo out", {}, { Set::stereo() }, false },
        { "stereo in, no output bus", { Set::stereo() }, {}, false },
        { "stereo in, disabled out", { Set::stereo() }, { Set::disabled() }, false },
        { "no buses at all", {}, {}, false },
        { "two discrete channels are not left and right", { Set::discreteChannels (2) }, { Set::discreteChannels (2) }, false },
        { "5.1 both sides", { Set::create5point1() }, { Set::create5point1() }, false },
    };

    for (const auto& c : cases)
    {
        // An empty case vector leaves that side of the layout with no buses, which is how the
        // missing-bus cases are built.
        juce::AudioProcessor::BusesLayout layout;
        for (const auto& set : c.inputs)
            layout.inputBuses.add (set);
        for (const auto& set : c.outputs)
            layout.outputBuses.add (set);

        EXPECT_EQ (processor.isBusesLayoutSupported (layout), c.accepted) << c.name;
    }
}

TEST_F (FreshProcessor, StartsWithItsInitialFieldValues)
{
    // The applied latency starts at 16385, one above the requested 16384, and the FFT below has
    // the same 16384 points as the analysis window.
    EXPECT_EQ (processor.requestedLatency.load(), 16384);
    EXPECT_EQ (processor.appliedLatency.load(), 16385);
    EXPECT_TRUE (processor.headphoneMode.load());
    EXPECT_FALSE (processor.monoActive.load());
    EXPECT_EQ (processor.masterTuningHz, 440);
    EXPECT_EQ (processor.stallTickLimit.load(), 3);
    EXPECT_TRUE (processor.firstBlockPending);
    EXPECT_FALSE (processor.snapshotReady.load());
    EXPECT_FALSE (processor.stateRestored.load());
    EXPECT_FALSE (processor.audioActive.load());
    EXPECT_EQ (processor.fifoWriteIndex, 0);
    EXPECT_EQ (processor.fifoHopSize, 46);
    EXPECT_EQ (processor.processBlockCounter.load(), 0);
    EXPECT_EQ (processor.lastSeenBlockCounter, 0);
    EXPECT_EQ (processor.stallTicks, 0);
    EXPECT_EQ (processor.currentSampleRate.load(), 0.0);
    EXPECT_EQ (processor.latencyDelayWritePos, 0);
    EXPECT_EQ (processor.latencyDelayBuffer.getNumChannels(), 0);
    EXPECT_EQ (processor.latencyDelayBuffer.getNumSamples(), 0);
    EXPECT_EQ (processor.getLatencySamples(), 0); // nothing is reported before prepareToPlay

    // Atomic and plain meters alike start at exactly zero, so plain equality is used rather than a
    // tolerance.
    for (float meter : { processor.rmsLeft.load(), processor.rmsRight.load(),
                         processor.peakHoldLeft.load(), processor.peakHoldRight.load(), processor.peakHoldSide.load(),
                         processor.blockPeakLeft.load(), processor.blockPeakRight.load(), processor.blockPeakSide.load(),
                         processor.analysisPeakLeft, processor.analysisPeakRight,
                         processor.analysisPeakDbLeft.load(), processor.analysisPeakDbRight.load() })
        EXPECT_EQ (meter, 0.0f);

    EXPECT_TRUE (processor.noteHistory.empty());
    for (const auto& history : processor.groupNoteHistories)
        EXPECT_TRUE (history.empty());

    for (const auto& fifo : processor.analysisRing.samples())
        EXPECT_TRUE (std::all_of (fifo.begin(), fifo.end(), [] (float x) { return x == 0.0f; }));
    EXPECT_TRUE (std::all_of (processor.fftDataLeft.begin(), processor.fftDataLeft.end(), [] (float x) { return x == 0.0f; }));
    EXPECT_TRUE (std::all_of (processor.scopeSnapshotRight.begin(), processor.scopeSnapshotRight.end(), [] (float x) { return x == 0.0f; }));

    EXPECT_EQ (processor.forwardFFT.getSize(), 16384);
    EXPECT_EQ (processor.valueTreeState.state.getType().toString(), "PARAMETERS");
}

TEST_F (FreshProcessor, EachCreateEditorCallMakesANewEditorForThisProcessor)
{
    // Each call is expected to return a new editor that the caller owns, so each is held in a
    // unique_ptr that deletes it at the end of the test.
    std::unique_ptr<juce::AudioProcessorEditor> first (processor.createEditor());
    std::unique_ptr<juce::AudioProcessorEditor> second (processor.createEditor());

    ASSERT_NE (first, nullptr);
    ASSERT_NE (second, nullptr);
    EXPECT_NE (first.get(), second.get());
    EXPECT_EQ (first->getAudioProcessor(), &processor);

    // The processor is told about each editor before the unique_ptrs delete it, so it keeps no
    // pointer to a deleted editor.
    for (auto* editor : { first.get(), second.get() })
        processor.editorBeingDeleted (editor);
}

TEST (TwoProcessors, HaveTheirOwnBuffersWindowAndParameters)
{
    DRAXLINAudioProcessor a;
    DRAXLINAudioProcessor b;

    EXPECT_NE (a.analysisWindow.data(), b.analysisWindow.data());
    EXPECT_NE (a.analysisRing.samples().data(), b.analysisRing.samples().data());

    // setValueNotifyingHost takes a normalised value, so 40 columns is passed through
    // convertTo0to1. That b still reads 27, its starting value, shows the change stayed in a's
    // parameter tree.
    auto* columns = a.valueTreeState.getParameter ("numColumns");
    columns->setValueNotifyingHost (columns->convertTo0to1 (40.0f));

    EXPECT_FLOAT_EQ (a.valueTreeState.getRawParameterValue ("numColumns")->load(), 40.0f);
    EXPECT_FLOAT_EQ (b.valueTreeState.getRawParameterValue ("numColumns")->load(), 27.0f);
}
