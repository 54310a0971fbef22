#include "editor/frame/PluginEditor.h"

#include <cmath>

namespace
{
constexpr int levelRingSize = 100;   // repaints a level box's colour is smoothed over
constexpr int overloadRingSize = 5;  // repaints the overload colour is smoothed over

void fillWithZeros (juce::Array<float>& channel, int size)
{
    channel.ensureStorageAllocated (size);
    channel.insertMultiple (0, 0.0f, size);
}
} // namespace

DRAXLINAudioProcessorEditor::ColorBuffer::ColorBuffer()
{
    fillWithZeros (red, levelRingSize);
    fillWithZeros (green, levelRingSize);
    fillWithZeros (blue, levelRingSize);
}

DRAXLINAudioProcessorEditor::ColorBuffer_Overload::ColorBuffer_Overload()
{
    fillWithZeros (red, overloadRingSize);
    fillWithZeros (green, overloadRingSize);
    fillWithZeros (blue, overloadRingSize);
}

// The ring's mean colour, opaque.
juce::Colour DRAXLINAudioProcessorEditor::getAverageColorFromBuffer_Overload (const ColorBuffer_Overload& ring)
{
    auto meanByte = [] (const juce::Array<float>& channel)
    {
        float sum = 0.0f;
        for (int i = 0; i < overloadRingSize; ++i)
            sum += i < channel.size() ? channel.getUnchecked (i) : 0.0f;
        const float mean = sum / static_cast<float> (overloadRingSize);
        if (mean <= 0.0f)
            return static_cast<juce::uint8> (0);
        if (mean >= 1.0f)
            return static_cast<juce::uint8> (255);
        return static_cast<juce::uint8> (std::nearbyint (mean * 255.0f)); // ties to even
    };

    return juce::Colour (meanByte (ring.red), meanByte (ring.green), meanByte (ring.blue));
}
