#pragma once

#include "editor/frame/PluginEditor.h"
#include "processor/PluginProcessor.h"
#include "tests/support/FakePlatform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <utility>
#include <vector>

namespace draxlin::test
{
using Editor = DRAXLINAudioProcessorEditor;
using Record = Editor::SpectrogramPixelData;

constexpr double twoPi = 6.283185307179586;
constexpr int fftSize = 16384;
constexpr int blockSize = 512;

// A steady stereo sine: amplitude and phase (degrees) per channel.
struct StereoTone
{
    double frequencyHz;
    float leftAmplitude;
    float rightAmplitude;
    double leftPhaseDegrees = 0.0;
    double rightPhaseDegrees = 0.0;
};

// How long a test that runs threads against each other keeps at it:
// `seconds`, or DRAXLIN_STRESS_SECONDS when set (the sanitiser builds run
// such tests for a minute that way).
inline double stressSeconds (double seconds)
{
    if (const char* text = std::getenv ("DRAXLIN_STRESS_SECONDS"))
        return std::max (0.1, std::atof (text));
    return seconds;
}

// The centre frequency of FFT bin k.
inline double binCentreHz (int bin, double sampleRate) { return bin * sampleRate / fftSize; }

// The layout pass prints the window size; keeps the test output readable.
struct SilencedStdout
{
    SilencedStdout() : previous (std::cout.rdbuf (sink.rdbuf())) {}
    ~SilencedStdout() { std::cout.rdbuf (previous); }
    std::ostringstream sink;
    std::streambuf* previous;
};

// A processor prepared as a host prepares it, with its editor open, driven
// by whole blocks through processBlock and by direct timer ticks. The fake
// platform stands in for the clock, the pointer and the thread count.
class AnalysisFrameFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        processor->prepareToPlay (sampleRate, blockSize);
        openEditor();
    }

    void TearDown() override { closeEditor(); }

    void openEditor()
    {
        editorPtr.reset (dynamic_cast<Editor*> (processor->createEditor()));
        ASSERT_NE (editorPtr, nullptr);
    }

    void closeEditor()
    {
        if (editorPtr != nullptr)
        {
            processor->editorBeingDeleted (editorPtr.get());
            editorPtr.reset();
        }
    }

    Editor& editor() { return *editorPtr; }

    double value (const char* id) { return static_cast<double> (processor->valueTreeState.getParameterAsValue (id).getValue()); }
    void setValue (const char* id, const juce::var& v) { processor->valueTreeState.getParameterAsValue (id).setValue (v); }

    void tick() { editor().timerCallback (1); }

    // Pushes numSamples of a generator (left, right for an absolute sample
    // index) through processBlock in whole blocks.
    void feed (const std::function<std::pair<float, float> (long long)>& generator, int numSamples)
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        for (int done = 0; done < numSamples; done += blockSize)
        {
            for (int i = 0; i < blockSize; ++i, ++sampleIndex)
            {
                const auto [left, right] = generator (sampleIndex);
                buffer.setSample (0, i, left);
                buffer.setSample (1, i, right);
            }
            processor->processBlock (buffer, midi);
        }
    }

    std::function<std::pair<float, float> (long long)> toneGenerator (const StereoTone& tone) const
    {
        const double rate = sampleRate;
        return [tone, rate] (long long n) {
            const double phase = twoPi * tone.frequencyHz * static_cast<double> (n) / rate;
            const double toRadians = twoPi / 360.0;
            return std::pair<float, float> {
                static_cast<float> (static_cast<double> (tone.leftAmplitude) * std::sin (phase + tone.leftPhaseDegrees * toRadians)),
                static_cast<float> (static_cast<double> (tone.rightAmplitude) * std::sin (phase + tone.rightPhaseDegrees * toRadians))
            };
        };
    }

    // Gives the processor a snapshot that holds only the generator's signal:
    // while the flag is raised the processor takes no snapshot, so the old
    // signal slides out first; then one block with the flag lowered takes it.
    void makeSnapshotOf (const std::function<std::pair<float, float> (long long)>& generator)
    {
        processor->snapshotReady.store (true);
        feed (generator, 2 * fftSize);
        processor->snapshotReady.store (false);
        feed (generator, blockSize);
        ASSERT_TRUE (processor->snapshotReady.load());
    }

    // Two snapshots' worth of the tone through processBlock, then one tick.
    const std::vector<Record>& analyse (const StereoTone& tone)
    {
        makeSnapshotOf (toneGenerator (tone));
        tick();
        return editor().pixelRows;
    }

    int loudestRow() const
    {
        const auto& rows = editorPtr->pixelRows;
        int best = 0;
        for (int r = 1; r < static_cast<int> (rows.size()); ++r)
            if (rows[static_cast<size_t> (r)].level > rows[static_cast<size_t> (best)].level)
                best = r;
        return best;
    }

    // The analysis row whose bin range holds `bin`, by the grid's definition:
    // row r spans 10^(lo + (rows - r - 1) step) to 10^(lo + (rows - r) step) Hz
    // and holds the bins trunc(fLow * 16384 / sr) + 1 to trunc(fHigh * 16384 / sr).
    static int rowHoldingBin (int bin, int rows, float lo, float hi, double sr)
    {
        const float step = (hi - lo) / static_cast<float> (rows);
        auto edgeBin = [sr] (float exponent) {
            return static_cast<int> (std::trunc (static_cast<double> (std::pow (10.0f, exponent) * 16384.0f) * (1.0 / sr)));
        };
        for (int r = 0; r < rows; ++r)
        {
            const int low = edgeBin (lo + static_cast<float> (rows - r - 1) * step);
            const int high = edgeBin (lo + static_cast<float> (rows - r) * step);
            if (low < bin && bin <= high)
                return r;
        }
        return -1;
    }

    // Level of a bin-centred sine of amplitude a in one channel, as the Parts
    // define it: window sum / 2 * a, tilted (+36 dB at 1280 Hz, slope dB per
    // octave), times the input gain, scaled by 10^-4.1.
    double channelLevel (double amplitude, double frequencyHz, double slope, double gainDb = 0.0) const
    {
        double windowSum = 0.0;
        for (const float w : processor->analysisWindow)
            windowSum += static_cast<double> (w);
        const double tiltDb = 36.0 + slope * std::log2 (frequencyHz / 1280.0);
        return amplitude * windowSum / 2.0 * std::pow (10.0, (tiltDb + gainDb) / 20.0) * std::pow (10.0, -4.1);
    }

    SilencedStdout silenced;

    FakePlatform platform;
    ScopedPlatform scopedPlatform { platform };
    double sampleRate = 44100.0;
    std::unique_ptr<DRAXLINAudioProcessor> processor = std::make_unique<DRAXLINAudioProcessor>();
    std::unique_ptr<Editor> editorPtr;
    long long sampleIndex = 0; // continues across feeds, so tones stay phase-continuous
};
} // namespace draxlin::test
