#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <optional>
#include <utility>

// The pure steps behind the level boxes and the overload pulse: the colour
// rings' push and mean, the band tables, a box's fill, the pulse.
namespace draxlin::levelboxes
{
constexpr int levelRingSize = 100;   // steps (timer ticks) a level box's colour is smoothed over
constexpr int overloadRingSize = 5;  // steps the overload colour is smoothed over

// The unlit box and the resting overload colour.
constexpr juce::uint32 unlitGrey = 0xFF141414;

// Pushes a colour's channels (as 0..1) at the write index and moves it on.
// A ring shorter than `size` grows at its end instead.
template <typename Ring>
void pushColor (Ring& ring, juce::Colour colour, int size)
{
    auto put = [&ring] (juce::Array<float>& channel, juce::uint8 byte)
    {
        const float value = static_cast<float> (byte) / 255.0f;
        if (ring.writeIndex < channel.size())
            channel.set (ring.writeIndex, value);
        else
            channel.add (value);
    };
    put (ring.red, colour.getRed());
    put (ring.green, colour.getGreen());
    put (ring.blue, colour.getBlue());
    ring.writeIndex = (ring.writeIndex + 1) % size;
}

juce::uint8 meanByte (const juce::Array<float>& channel, int size) noexcept;

// The ring's mean colour over `size` entries, opaque.
template <typename Ring>
juce::Colour meanColor (const Ring& ring, int size) noexcept
{
    return juce::Colour (meanByte (ring.red, size), meanByte (ring.green, size), meanByte (ring.blue, size));
}

// A band of input level as (hi, lo) linear amplitudes.
struct Band
{
    float hi, lo;
};

// The table for this many visible controls; none for counts other than 3 or 5.
std::optional<std::pair<const Band*, int>> bandTable (int visibleControls) noexcept;

// The louder block peak after the input gain, as a linear amplitude.
float gainedPeak (float blockPeakLeft, float blockPeakRight, float inputGainDb) noexcept;

// How far the level has come through a band: 0 below it, 1 at its top or above.
float bandFill (const Band&, float level) noexcept;

// The box's colour: its own colour (colour two to colour one by proportion)
// lit by the band fill over the unlit grey.
juce::Colour boxColor (juce::Colour colorOne, juce::Colour colorTwo, float proportion, float fill);

struct OverloadState
{
    float pulse = 0.0f;
    bool rising = false;
    int quietFrames = 0;
};

// The pulse climbs in 0.09 steps for about twelve steps after an over and
// decays by 0.01 per step once the input has stayed below full scale for 99
// (a step is one timer tick: a paint takes one for each tick since the last).
OverloadState stepOverload (OverloadState, float blockPeakLeft, float blockPeakRight, float inputGainDb) noexcept;

juce::Colour overloadColor (juce::Colour colorTwo, float pulse);
} // namespace draxlin::levelboxes
