/*
 * Builds a stereo test buffer by summing five sine tones of fixed frequency and pan, each split
 * between the channels by a constant-power law and faded in and out linearly at both ends. Nothing
 * random is used, so equal arguments give equal samples.
 */
#include "au_standin/host/DemoSignal.h"

#include <array>
#include <cmath>

namespace draxlin::host
{
namespace
{
struct Tone
{
    double frequencyHz;
    double pan; // -1 hard left, 0 centre, +1 hard right
};

// Per-channel gains for these pans, left then right, are 1 and 0, 0.924 and 0.383, 0.707 and
// 0.707, 0.383 and 0.924, 0 and 1, so a channel's sum stays below 0.15 times 3.01, about 0.45.
constexpr std::array<Tone, 5> demoTones { {
    { 110.0, -1.0 },
    { 330.0, -0.5 },
    { 880.0, 0.0 },
    { 2640.0, 0.5 },
    { 7040.0, 1.0 },
} };

constexpr double toneAmplitude = 0.15; // five tones stay well below full scale
constexpr double fadeSeconds = 0.02;   // short ramps so the ends do not click
constexpr double twoPi = 6.283185307179586;
constexpr double quarterPi = 0.7853981633974483;

// Constant-power pan law: equal loudness wherever the tone sits.
double leftGain (double pan) { return std::cos ((pan + 1.0) * quarterPi); }
double rightGain (double pan) { return std::sin ((pan + 1.0) * quarterPi); }
} // namespace

juce::AudioBuffer<float> makeDemoSignal (double sampleRate, double seconds)
{
    const auto numFrames = static_cast<int> (std::lround (sampleRate * seconds));
    // At least one frame, so the envelope never divides by zero; at 44100 Hz the fade is 882
    // frames.
    const auto fadeFrames = std::max (1.0, sampleRate * fadeSeconds);

    juce::AudioBuffer<float> signal (2, numFrames);
    signal.clear();
    auto* left = signal.getWritePointer (0);
    auto* right = signal.getWritePointer (1);

    for (int n = 0; n < numFrames; ++n)
    {
        // Distance to the nearer end: the first and last frames get envelope 0, and frame 441 at
        // 44100 Hz gets 0.5.
        const auto framesFromEdge = static_cast<double> (std::min (n, numFrames - 1 - n));
        const auto envelope = std::min (1.0, framesFromEdge / fadeFrames);
        const auto time = static_cast<double> (n) / sampleRate;
        double l = 0.0;
        double r = 0.0;

        for (const auto& tone : demoTones)
        {
            const auto sample = toneAmplitude * envelope * std::sin (twoPi * tone.frequencyHz * time);
            l += sample * leftGain (tone.pan);
            r += sample * rightGain (tone.pan);
        }

        left[n] = static_cast<float> (l);
        right[n] = static_cast<float> (r);
    }

    return signal;
}
} // namespace draxlin::host
