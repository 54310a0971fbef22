/*
 * Computes the values the level boxes and the overload pulse are painted from: band fills, box and
 * overload colours, ring means, and the pulse's step. The editor pushes one colour per timer tick
 * into a ring and paints the ring's mean. stepOverload takes and returns the whole pulse state by
 * value, so each result must be stored before the next step.
 */
#include "editor/rendering/LevelBoxSteps.h"

#include <algorithm>
#include <cmath>

namespace draxlin::levelboxes
{
namespace
{
// Each band's lo is the previous band's hi, so the bands tile 0..1 in linear amplitude; a box's
// index picks its band.
constexpr Band threeBands[] = { { 1.0f / 256.0f, 0.0f }, { 1.0f / 16.0f, 1.0f / 256.0f }, { 1.0f, 1.0f / 16.0f } };
constexpr Band fiveBands[] = { { 1.0f / 256.0f, 0.0f },
                               { 1.0f / 64.0f, 1.0f / 256.0f },
                               { 1.0f / 16.0f, 1.0f / 64.0f },
                               { 1.0f / 4.0f, 1.0f / 16.0f },
                               { 1.0f, 1.0f / 4.0f } };

float gainedDb (float peak, float inputGainDb) noexcept
{
    return 20.0f * std::log10 (peak) + inputGainDb;
}

constexpr float boxGap = 16.0f;
constexpr float boxHeight = 4.0f;
constexpr double pulseRise = 0.09;
constexpr double pulseFall = 0.01;
constexpr double pulseTop = 0.99;
constexpr int quietFramesBeforeFall = 99;
} // namespace

juce::uint8 meanByte (const juce::Array<float>& channel, int size) noexcept
{
    float sum = 0.0f;
    for (int i = 0; i < size; ++i)
        sum += i < channel.size() ? channel.getUnchecked (i) : 0.0f;
    const float mean = sum / static_cast<float> (size);
    if (mean <= 0.0f)
        return 0;
    if (mean >= 1.0f)
        return 255;
    // For example, a mean of 0.5 gives 127.5, which rounds to 128.
    return static_cast<juce::uint8> (std::nearbyint (mean * 255.0f)); // ties to even
}

std::optional<std::pair<const Band*, int>> bandTable (int visibleControls) noexcept
{
    if (visibleControls == 3)
        return std::make_pair (threeBands, 3);
    if (visibleControls == 5)
        return std::make_pair (fiveBands, 5);
    return std::nullopt;
}

float gainedPeak (float blockPeakLeft, float blockPeakRight, float inputGainDb) noexcept
{
    // Converting back gives peak times 10^(gain/20), so a peak of 0.5 at +6 dB is about 1.0.
    const float left = std::pow (10.0f, gainedDb (blockPeakLeft, inputGainDb) / 20.0f);
    const float right = std::pow (10.0f, gainedDb (blockPeakRight, inputGainDb) / 20.0f);
    return std::max (left, right);
}

float bandFill (const Band& band, float level) noexcept
{
    // For the band (1/16, 1/256), a level of 1/32 fills 7/15, about 0.47.
    return juce::jlimit (0.0f, 1.0f, (level - band.lo) / (band.hi - band.lo));
}

juce::Colour boxColor (juce::Colour colorOne, juce::Colour colorTwo, float proportion, float fill)
{
    return juce::Colour (unlitGrey).interpolatedWith (colorTwo.interpolatedWith (colorOne, proportion), fill);
}

OverloadState stepOverload (OverloadState s, float blockPeakLeft, float blockPeakRight, float inputGainDb) noexcept
{
    const float m = std::max (gainedDb (blockPeakLeft, inputGainDb), gainedDb (blockPeakRight, inputGainDb));
    const bool over = m > 0.0f;

    // Rising latches, so one over keeps the pulse climbing until it reaches pulseTop.
    if (over || s.rising)
    {
        s.rising = true;
        if (static_cast<double> (s.pulse) >= pulseTop)
            s.rising = false;
        else
            s.pulse = static_cast<float> (static_cast<double> (s.pulse) + pulseRise);
    }

    if (over)
    {
        s.quietFrames = 0;
        return s;
    }

    // The count is read before it is incremented, so decay begins on the hundredth quiet step.
    const int before = s.quietFrames++;
    if (before >= quietFramesBeforeFall && s.pulse > 0.0f)
    {
        s.pulse = static_cast<float> (static_cast<double> (s.pulse) - pulseFall);
        if (s.pulse < 0.0f)
            s.pulse = 0.0f;
    }
    return s;
}

juce::Colour overloadColor (juce::Colour colorTwo, float pulse)
{
    // A pulse of 1 gives colour two, and 0 gives the unlit grey.
    return colorTwo.interpolatedWith (juce::Colour (unlitGrey), 1.0f - pulse);
}

juce::Rectangle<float> boxBounds (juce::Rectangle<int> control) noexcept
{
    // A control with its bottom edge at 30 gets a box whose top is at 46.
    return { static_cast<float> (control.getX()), static_cast<float> (control.getBottom()) + boxGap,
             static_cast<float> (control.getWidth()), boxHeight };
}
} // namespace draxlin::levelboxes
