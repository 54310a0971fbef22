/*
 * Checks the readout texts for level, frequency and note against the layout's width, sidebar and
 * collapsed flags. Each test is a table whose neighbouring widths sit either side of a threshold
 * where the text loses a decimal, its space, switches unit or disappears. levelAtExactly yields a
 * level whose dB value is exactly the target, so a case on a threshold such as -99 dB is not moved
 * by float rounding.
 */
#include "editor/analysis/ReadoutTexts.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace draxlin;

// Built from UTF-8 bytes; the expected text for level 0, and for levels the narrow sidebar treats
// as silent.
const juce::String minusInfinity = juce::String (juce::CharPointer_UTF8 ("-\xe2\x88\x9e"));

/** A level whose dB value, as the label computes it, is exactly the one given. */
float levelAtExactly (float db)
{
    // The inverse of the dB formula; rounding can leave its result slightly off the target.
    auto level = std::pow (10.0f, db / 20.0f);
    // Steps one ulp at a time, up while the dB value is too low and down while too high, for at
    // most 10000 steps; if it never lands exactly, the last level is returned, which the assertion
    // below catches.
    for (int step = 0; step < 10000 && 20.0f * std::log10 (level) != db; ++step)
        level = std::nextafter (level, 20.0f * std::log10 (level) < db ? 1.0f : 0.0f);
    return level;
}

TEST (LevelReadout, TextFollowsTheLayoutWidth)
{
    const auto live = LevelTextSource::liveFrame;
    const auto frozen = LevelTextSource::frozenReplayOrPointer;
    const auto minus99 = levelAtExactly (-99.0f);
    // Left inexact on purpose: -50.5 dB only needs to be shown at each width's precision.
    const auto minus50 = std::pow (10.0f, -50.5f / 20.0f);
    ASSERT_EQ (20.0f * std::log10 (minus99), -99.0f);

    struct Case
    {
        float level;
        int width;
        bool sidebar;
        LevelTextSource source;
        juce::String expected;
    };

    // -120 dB keeps one decimal in the wide layout and at sidebar width 400, but reads as minus
    // infinity at 350; at 320 the space before dB goes.
    const Case cases[] = {
        { 1.0f, 800, false, live, "0.00 dB" },
        { 0.5f, 800, false, live, "-6.02 dB" },
        // At and below -100 dB the wide layout shows one decimal.
        { 1.0e-6f, 800, false, live, "-120.0 dB" },
        { 0.0f, 800, false, live, minusInfinity + " dB" },
        { 1.0e-6f, 400, true, live, "-120.0 dB" },
        { 1.0e-6f, 350, true, live, minusInfinity + " dB" },
        { minus50, 400, true, live, "-50.50 dB" },
        { minus50, 365, true, live, "-50.5 dB" },
        { minus50, 340, true, live, "-50 dB" },
        { minus50, 320, true, live, "-50dB" },
        { minus99, 800, false, live, "-99.00 dB" },
        // Exactly -99 dB in the narrow sidebar: minus infinity for a live frame only.
        { minus99, 350, true, live, minusInfinity + " dB" },
        { minus99, 350, true, frozen, "-99 dB" },
        { minus99, 365, true, frozen, "-99.0 dB" },
        { minus99, 320, true, frozen, "-99dB" },
        { 0.0f, 320, true, frozen, minusInfinity + "dB" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.expected);
        EXPECT_EQ (formatLevelReadout (c.level, { c.width, c.sidebar, false }, c.source), c.expected);
    }
}

TEST (FrequencyReadout, TextFollowsTheLayoutWidth)
{
    struct Case
    {
        float frequencyHz;
        int width;
        bool sidebar;
        juce::String expected;
    };

    // The cases show digits are cut, not rounded: 440.7 gives 440Hz and 999.9 gives 999Hz.
    const Case cases[] = {
        // The wide layout never switches to kHz.
        { 440.0f, 800, false, "440.00 Hz" },
        { 12345.6f, 800, false, "12345.60 Hz" },
        { 440.0f, 300, false, "440.00 Hz" },
        { 440.0f, 400, true, "440.00 Hz" },
        { 440.0f, 352, true, "440.0 Hz" },
        { 440.0f, 351, true, "440.0 Hz" },
        { 4400.0f, 340, true, "4.40 kHz" },
        { 12345.6f, 340, true, "12.3 kHz" },
        { 440.0f, 329, true, "440.0Hz" },
        { 4400.0f, 322, true, "4.40kHz" },
        { 55.54f, 321, true, "55.5Hz" },
        { 440.7f, 318, true, "440Hz" },
        { 4400.0f, 318, true, "4.4kHz" },
        { 12345.6f, 314, true, "12kHz" },
        { 999.9f, 313, true, "999Hz" },
        { 4400.0f, 300, true, "4kHz" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.expected);
        EXPECT_EQ (formatFrequencyReadout (c.frequencyHz, { c.width, c.sidebar, false }), c.expected);
    }
}

TEST (NoteReadout, NoteNamesWithCentsShortenWithTheWidth)
{
    struct Case
    {
        const char* note;
        float cents;
        int width;
        bool sidebar, collapsed;
        juce::String expected;
    };

    // Cents are cut toward zero: 3.7 gives +3, -12.9 gives -12, -0.4 an unsigned 0, and exactly 0
    // gives +0. Without the sidebar the cents go below 326; with it they go below 438 and the name
    // below 408, while a collapsed sidebar shows everything.
    const Case cases[] = {
        { "A4", 3.7f, 800, false, false, "A4 +3" },
        { "G2", -12.9f, 800, false, false, "G2 -12" },
        { "A4", -0.4f, 800, false, false, "A4 0" },
        { "A4", 0.0f, 800, false, false, "A4 +0" },
        { "A4", 3.7f, 326, false, false, "A4 +3" },
        { "A4", 3.7f, 325, false, false, "A4" },
        { "A4", 3.7f, 438, true, false, "A4 +3" },
        { "A4", 3.7f, 437, true, false, "A4" },
        { "A4", 3.7f, 408, true, false, "A4" },
        { "A4", 3.7f, 407, true, false, "" },
        { "A4", 3.7f, 300, true, true, "A4 +3" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.expected);
        EXPECT_EQ (formatNoteReadout (c.note, c.cents, 0.0f, false, { c.width, c.sidebar, c.collapsed }), c.expected);
    }
}

TEST (NoteReadout, NumericPitchShortensWithTheWidth)
{
    struct Case
    {
        const char* note;
        float fraction;
        int width;
        bool sidebar, collapsed;
        juce::String expected;
    };

    // Four decimals down to 344 without the sidebar; with it, four down to 456, two down to 426,
    // then nothing.
    const Case cases[] = {
        { "4", 0.6875f, 800, false, false, "4.6875" },
        { "4", 0.6875f, 344, false, false, "4.6875" },
        { "4", 0.6875f, 343, false, false, "4.69" },
        { "4", 0.6875f, 456, true, false, "4.6875" },
        { "4", 0.6875f, 455, true, false, "4.69" },
        { "4", 0.6875f, 426, true, false, "4.69" },
        { "4", 0.6875f, 425, true, false, "" },
        { "4", 0.6875f, 300, true, true, "4.6875" },
        // Six significant digits in general form.
        { "4", 0.123456789f, 800, false, false, "4.12346" },
        // A note name left over from the other mode counts as pitch 0.
        { "A4", 0.6875f, 800, false, false, "0.6875" },
        { "-1", 0.5f, 800, false, false, "-0.5" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.expected);
        EXPECT_EQ (formatNoteReadout (c.note, 0.0f, c.fraction, true, { c.width, c.sidebar, c.collapsed }), c.expected);
    }
}

} // namespace
