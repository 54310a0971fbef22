#include "editor/frame/PluginEditor.h"

namespace
{
// The cache holds the printable ASCII characters, space to tilde.
constexpr juce::juce_wchar firstCachedCharacter = 0x20;
constexpr juce::juce_wchar lastCachedCharacter = 0x7E;
} // namespace

DRAXLINAudioProcessorEditor::FontMetrics::FontMetrics (const juce::Font& f)
    : font (f), height (f.getHeight())
{
    for (auto c = firstCachedCharacter; c <= lastCachedCharacter; ++c)
        charWidths[c] = font.getStringWidthFloat (juce::String::charToString (c));
}

float DRAXLINAudioProcessorEditor::calculateStringWidth (const juce::String& text, const FontMetrics& metrics)
{
    // One pixel of slack, as the text boxes are sized with it.
    float width = 1.0f;

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        const auto cached = metrics.charWidths.find (c);
        width += cached != metrics.charWidths.end() ? cached->second
                                                    : metrics.font.getStringWidthFloat (juce::String::charToString (c));
    }

    return width;
}
