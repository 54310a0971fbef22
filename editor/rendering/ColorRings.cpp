#include "editor/frame/PluginEditor.h"
#include "editor/rendering/LevelBoxSteps.h"

using namespace draxlin::levelboxes;

namespace
{
void fillWithZeros (juce::Array<float>& channel, int size)
{
    channel.ensureStorageAllocated (size);
    channel.insertMultiple (0, 0.0f, size);
}
} // namespace

// Both rings start as black samples, so a colour needs a full ring of
// repaints to reach its full strength.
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

juce::Colour DRAXLINAudioProcessorEditor::getAverageColorFromBuffer_Overload (const ColorBuffer_Overload& ring)
{
    return meanColor (ring, overloadRingSize);
}
