/*
 * Turns the readout averager's means into the three hover label texts, each shortened step by step
 * as the editor gets narrower so that it fits its label. formatReadoutTexts calls the level, note
 * and frequency formatters with one shared ReadoutLayout. Each formatter checks the width against
 * the thresholds below, from the widest down, and takes the first branch that fits. The sidebar
 * layout has its own, stricter thresholds. Only the note text reads topBarCollapsed.
 */
#include "editor/analysis/ReadoutTexts.h"

#include <cmath>
#include <limits>

namespace draxlin
{

namespace
{
// Window widths below which the sidebar layout's readouts get shorter.
constexpr int narrowSidebarWidth = 375;   // one decimal, minus infinity from -99 dB
constexpr int integerLevelWidth = 360;    // level without decimals
constexpr int unspacedUnitWidth = 330;    // "dB", "Hz" without the space
constexpr int kilohertzWidth = 352;       // frequencies switch to kHz
constexpr int shortKilohertzWidth = 322;
constexpr int shortestFrequencyWidth = 314;

constexpr int fullNoteWidth = 325;        // wide layout: note with cents above this
constexpr int fullNumericWidth = 343;     // wide layout: pitch in general form above this
constexpr int sidebarFullNoteWidth = 437;
constexpr int sidebarNoteOnlyWidth = 408;
constexpr int sidebarFullNumericWidth = 455;
constexpr int sidebarShortNumericWidth = 426;

constexpr float levelFloorDb = -100.0f;   // at and below it the wide layout shows one decimal
constexpr float sidebarInfinityDb = -99.0f;
constexpr float oneThousandth = 0.001f;   // Hz to kHz

const juce::String& minusInfinity()
{
    static const juce::String text (juce::CharPointer_UTF8 ("-\xe2\x88\x9e"));
    return text;
}

/** The value truncated toward zero, in decimal. */
juce::String integerText (float value)
{
    // Clamping to plus or minus 2^30 keeps the float-to-int cast in range, since INT_MAX itself
    // becomes 2^31 as a float.
    constexpr auto limit = static_cast<float> (std::numeric_limits<int>::max() / 2);

    // Infinities are printed as such rather than clamped into a huge number, and NaN never reaches
    // the int cast.
    if (! std::isfinite (value))
        return juce::String (value);

    // Truncation, not rounding: -3.7 shows as -3 and 12.9 as 12.
    return juce::String (static_cast<int> (std::trunc (juce::jlimit (-limit, limit, value))));
}

juce::String fixedText (float value, int decimals)
{
    return juce::String (value, decimals);
}

/** The number at the start of a note text, 0 when it does not start with one. */
float leadingNumber (const std::string& text)
{
    return juce::String (text).getFloatValue();
}
} // namespace

juce::String formatLevelReadout (float levelMean, const ReadoutLayout& layout, LevelTextSource source)
{
    // A mean of 1 gives 0 dB and 0.01 gives -40 dB. A mean of 0 gives -inf and a negative mean
    // gives NaN; the isfinite check below catches both.
    const auto db = 20.0f * std::log10 (levelMean);
    const auto narrow = layout.sidebarMode && layout.editorWidth < narrowSidebarWidth;
    const juce::String unit = layout.sidebarMode && layout.editorWidth < unspacedUnitWidth ? "dB" : " dB";

    if (! std::isfinite (db))
        return minusInfinity() + unit;

    // Outside the narrow sidebar the level has two decimals above -100 dB and one at or below it:
    // -42.137 shows as "-42.14 dB" and -120.5 as "-120.5 dB".
    if (! narrow)
        return fixedText (db, db > levelFloorDb ? 2 : 1) + unit;

    // The sources differ only at exactly -99 dB. A live frame shows it as minus infinity; a frozen
    // replay or pointer update shows it as a number.
    const auto belowRange = source == LevelTextSource::liveFrame ? db <= sidebarInfinityDb
                                                                 : db < sidebarInfinityDb;
    if (belowRange)
        return minusInfinity() + unit;

    // Below 360 px the level is truncated: -42.9 dB shows as "-42 dB", or as "-42dB" below 330 px.
    if (layout.editorWidth < integerLevelWidth)
        return integerText (db) + unit;

    return fixedText (db, 1) + unit;
}

juce::String formatFrequencyReadout (float frequencyMeanHz, const ReadoutLayout& layout)
{
    const auto width = layout.editorWidth;
    const auto f = frequencyMeanHz;
    const auto kHz = f * oneThousandth;

    // The wide layout and a sidebar of 352 px or more keep Hz. Only a sidebar from 352 to 374 px
    // drops to one decimal, so 440.125 shows as "440.1 Hz".
    if (! layout.sidebarMode || width >= kilohertzWidth)
    {
        const auto decimals = layout.sidebarMode && width < narrowSidebarWidth ? 1 : 2;
        return fixedText (f, decimals) + " Hz";
    }

    // From 322 to 351 px, kHz is used from 1000 Hz up: 1234.5 Hz shows as "1.23 kHz" and 12345 Hz
    // as "12.3 kHz". Below 330 px the space goes.
    if (width >= shortKilohertzWidth)
    {
        const juce::String gap = width < unspacedUnitWidth ? "" : " ";

        if (f < 1000.0f)
            return fixedText (f, 1) + gap + "Hz";
        if (f < 10000.0f)
            return fixedText (kHz, 2) + gap + "kHz";
        return fixedText (kHz, 1) + gap + "kHz";
    }

    // From 314 to 321 px: 85.36 shows as "85.4Hz", 440.9 as "440Hz", 1234.5 as "1.2kHz" and 12345
    // as "12kHz".
    if (width >= shortestFrequencyWidth)
    {
        if (f < 100.0f)
            return fixedText (f, 1) + "Hz";
        if (f < 1000.0f)
            return integerText (f) + "Hz";
        if (f < 10000.0f)
            return fixedText (kHz, 1) + "kHz";
        return integerText (kHz) + "kHz";
    }

    // Below 314 px every value is truncated to an integer, so 1999 Hz shows as "1kHz".
    if (f < 1000.0f)
        return integerText (f) + "Hz";
    return integerText (kHz) + "kHz";
}

juce::String formatNoteReadout (const std::string& noteText, float noteCentsMean, float octaveFractionMean,
                                bool numericPitchMode, const ReadoutLayout& layout)
{
    const auto width = layout.editorWidth;
    const juce::String note (noteText);

    if (! numericPitchMode)
    {
        // A negative mean brings its own "-"; -0.4 truncates to 0 and shows without a sign.
        const auto fullText = note + " " + (noteCentsMean >= 0.0f ? "+" : "") + integerText (noteCentsMean);

        // A collapsed top bar gets the full text at any width.
        if (layout.topBarCollapsed)
            return fullText;
        // In the wide layout the cents drop at 325 px and below, but the note name stays.
        if (! layout.sidebarMode)
            return width > fullNoteWidth ? fullText : note;
        if (width > sidebarFullNoteWidth)
            return fullText;
        if (width >= sidebarNoteOnlyWidth)
            return note;
        // A sidebar below 408 px leaves the label empty.
        return {};
    }

    // A note text that starts with 4, plus a fraction of 0.75, gives 4.75. A text without a
    // leading number gives the fraction alone.
    const auto pitch = leadingNumber (noteText) + octaveFractionMean;
    const auto generalText = juce::String (static_cast<double> (pitch));

    if (layout.topBarCollapsed)
        return generalText;
    if (! layout.sidebarMode)
        return width > fullNumericWidth ? generalText : fixedText (pitch, 2);
    if (width > sidebarFullNumericWidth)
        return generalText;
    if (width >= sidebarShortNumericWidth)
        return fixedText (pitch, 2);
    // A sidebar below 426 px leaves the label empty.
    return {};
}

ReadoutTexts formatReadoutTexts (const ReadoutMeans& means, bool numericPitchMode,
                                 const ReadoutLayout& layout, LevelTextSource source)
{
    ReadoutTexts texts;
    texts.level = formatLevelReadout (means.level, layout, source);
    texts.note = formatNoteReadout (means.mostFrequentNote, means.noteCents, means.octaveFraction,
                                    numericPitchMode, layout);
    texts.frequency = formatFrequencyReadout (means.frequency, layout);
    return texts;
}

} // namespace draxlin
