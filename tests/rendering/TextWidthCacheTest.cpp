/*
 * Tests measure text with the editor's fontMetrics9Bold table. The table holds one width for each
 * of the 95 printable ASCII characters, 0x20 to 0x7E. calculateStringWidth adds the width of each
 * character and then 1. Characters outside that range are measured from the font on every call and
 * never added to the table.
 */
#include "tests/rendering/PaintFixture.h"

namespace draxlin::test
{
using TextWidthCache = PaintFixture;

TEST_F (TextWidthCache, EveryPrintableAsciiCharacterMeasuresAsTheFontDoesPlusOne)
{
    const auto& metrics = editor().fontMetrics9Bold;
    EXPECT_EQ (metrics.charWidths.size(), 95u);
    for (juce::juce_wchar c = 0x20; c <= 0x7E; ++c)
    {
        const auto text = juce::String::charToString (c);
        EXPECT_FLOAT_EQ (Editor::calculateStringWidth (text, metrics), metrics.font.getStringWidthFloat (text) + 1.0f)
            << static_cast<char> (c);
    }
}

TEST_F (TextWidthCache, TextsAreTheSumOfTheirCharactersPlusOne)
{
    const auto& m = editor().fontMetrics9Bold;
    auto w = [&m] (juce::juce_wchar c) { return m.charWidths.at (c); };

    // An empty string still measures 1, the constant added to every width.
    EXPECT_EQ (Editor::calculateStringWidth ({}, m), 1.0f);
    EXPECT_FLOAT_EQ (Editor::calculateStringWidth ("  3.5dB", m),
                     1.0f + 2.0f * w (' ') + w ('3') + w ('.') + w ('5') + w ('d') + w ('B'));
}

TEST_F (TextWidthCache, CharactersOutsideTheTableAreMeasuredWithoutBeingStored)
{
    const auto& m = editor().fontMetrics9Bold;
    const auto text = juce::String (juce::CharPointer_UTF8 ("-\xe2\x88\x9e dB")); // "-∞ dB"
    const float first = Editor::calculateStringWidth (text, m);
    EXPECT_EQ (Editor::calculateStringWidth (text, m), first);
    // The non-ASCII character contributes its own width, so the total exceeds the two table
    // characters alone.
    EXPECT_GT (first, 1.0f + m.charWidths.at ('-') + m.charWidths.at (' '));
    // The table stays at 95 entries, so the non-ASCII character was not stored.
    EXPECT_EQ (m.charWidths.size(), 95u);
}
} // namespace draxlin::test
