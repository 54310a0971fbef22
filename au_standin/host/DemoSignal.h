#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace draxlin::host
{
constexpr double demoSampleRate = 44100.0;
constexpr double demoSeconds = 4.0;

// A few sustained tones, each at its own place in the stereo image (hard left,
// half left, centre, half right, hard right), so the analyser shows distinct
// positions. Deterministic: the same buffer every time.
juce::AudioBuffer<float> makeDemoSignal (double sampleRate = demoSampleRate, double seconds = demoSeconds);
} // namespace draxlin::host
