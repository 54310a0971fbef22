/*
 * Checks the editor's nested helper types on their own, without opening an editor. FontMetrics
 * caches the widths of character codes 0x20 to 0x7E, and calculateStringWidth adds 1 to the sum of
 * them. The colour ring buffers start black, the overload mean rounds each channel, and
 * ParameterSliderGroup starts with -1 as its last value.
 */
#include "editor/frame/PluginEditor.h"

#include <gtest/gtest.h>

using Editor = DRAXLINAudioProcessorEditor;

TEST (FontMetrics, CachesThePrintableAsciiCharactersOfTheFont)
{
    const juce::Font font (9.0f, juce::Font::bold);
    const Editor::FontMetrics metrics (font);

    // 0x7E - 0x20 + 1 = 95 entries; 0x7F falls outside the cached range.
    EXPECT_EQ (metrics.charWidths.size(), 95u);
    EXPECT_EQ (metrics.charWidths.count (0x20), 1u);
    EXPECT_EQ (metrics.charWidths.count (0x7E), 1u);
    EXPECT_EQ (metrics.charWidths.count (0x7F), 0u);
    EXPECT_FLOAT_EQ (metrics.height, 9.0f);
    EXPECT_TRUE (metrics.font.isBold());
}

TEST (FontMetrics, StringWidthIsOnePlusTheCharacterWidths)
{
    const juce::Font font (9.0f, juce::Font::bold);
    const Editor::FontMetrics metrics (font);

    // An empty string still measures 1, the constant added to every width.
    EXPECT_FLOAT_EQ (Editor::calculateStringWidth ({}, metrics), 1.0f);
    EXPECT_FLOAT_EQ (Editor::calculateStringWidth ("-12.5dB", metrics),
                     1.0f + metrics.charWidths.at ('-') + metrics.charWidths.at ('1') + metrics.charWidths.at ('2')
                         + metrics.charWidths.at ('.') + metrics.charWidths.at ('5') + metrics.charWidths.at ('d')
                         + metrics.charWidths.at ('B'));

    // A character outside the cache is measured with the font, not stored.
    const juce::String infinity (juce::CharPointer_UTF8 ("\xe2\x88\x9e"));
    EXPECT_FLOAT_EQ (Editor::calculateStringWidth (infinity, metrics), 1.0f + font.getStringWidthFloat (infinity));
    EXPECT_EQ (metrics.charWidths.size(), 95u);
}

TEST (ColorRings, StartAsRingsOfBlackSamples)
{
    const Editor::ColorBuffer ring;
    EXPECT_EQ (ring.red.size(), 100);
    EXPECT_EQ (ring.green.size(), 100);
    EXPECT_EQ (ring.blue.size(), 100);
    EXPECT_EQ (ring.writeIndex, 0);

    const Editor::ColorBuffer_Overload overload;
    EXPECT_EQ (overload.red.size(), 5);
    EXPECT_EQ (overload.writeIndex, 0);
    // With every sample at 0 the mean is opaque black.
    EXPECT_EQ (Editor::getAverageColorFromBuffer_Overload (overload).getARGB(), 0xFF000000u);
}

TEST (ColorRings, OverloadMeanRoundsEachChannel)
{
    Editor::ColorBuffer_Overload ring;
    for (int i = 0; i < 5; ++i)
    {
        ring.red.set (i, 1.0f);
        ring.green.set (i, i < 2 ? 1.0f : 0.0f); // mean 0.4: 102
        ring.blue.set (i, 0.5f);                 // 127.5: ties go to even, 128
    }
    // The means 1.0, 0.4 and 0.5 scaled to 255 give 0xFF, 0x66 and 0x80, with full alpha.
    EXPECT_EQ (Editor::getAverageColorFromBuffer_Overload (ring).getARGB(), 0xFFFF6680u);
}

TEST (ParameterSliderGroup, StartsWithTheValueAndNoLastValue)
{
    const Editor::ParameterSliderGroup<float> gains { 0.0f };
    const Editor::ParameterSliderGroup<juce::int32> columns { 27 };
    EXPECT_FLOAT_EQ (gains.value, 0.0f);
    EXPECT_FLOAT_EQ (gains.lastValue, -1.0f);
    EXPECT_EQ (columns.value, 27);
    EXPECT_EQ (columns.lastValue, -1);
    // The attachment starts null.
    EXPECT_EQ (columns.attachment, nullptr);
}
