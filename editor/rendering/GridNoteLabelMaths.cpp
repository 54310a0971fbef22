/*
 * Stateless maths for the note labels. It covers the row range of each group, the loudest row of a
 * group by its peak record's level, a frequency's numeric pitch, the restart of per-row histories,
 * the stored and drawn label texts, and where a label's top sits against its middle rows' cells.
 * The two fades take their struct by value and return the next state, so the caller stores the
 * result; each call is one step of fadeStep.
 */
#include "editor/rendering/GridNoteLabelMaths.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace draxlin::notelabels
{
namespace
{
constexpr float referencePerTuning = 0.037037037f; // the pitch reference is a 27th of the tuning A
constexpr float twoDecimalsFrom = 10.0f;

std::size_t index (int i) noexcept
{
    return static_cast<std::size_t> (i);
}

enum class Decimals
{
    two,
    three,
    six
};

// snprintf never writes past the 64 bytes, so a longer result keeps only the written part, and an
// encoding error (negative length) gives an empty string.
std::string printed (Decimals decimals, double value)
{
    char text[64];
    const int length = decimals == Decimals::two     ? std::snprintf (text, sizeof (text), "%.2f", value)
                       : decimals == Decimals::three ? std::snprintf (text, sizeof (text), "%.3f", value)
                                                     : std::snprintf (text, sizeof (text), "%.6f", value);
    return length > 0 ? std::string (text, std::min (index (length), sizeof (text) - 1)) : std::string();
}
} // namespace

int groupFirstRow (int group, int gridRows) noexcept
{
    // Example: with a group size of 4, group 2 starts at row 8.
    return group * geometry::noteLabelGroupSize (gridRows);
}

int groupEndRow (int group, int gridRows) noexcept
{
    // Earlier groups stop at gridRows when rows run short; the last group always runs to gridRows,
    // however large the remainder.
    return group == groupCount - 1 ? gridRows : std::min (gridRows, groupFirstRow (group, gridRows) + geometry::noteLabelGroupSize (gridRows));
}

int loudestRowOfGroup (int group, int gridRows, const std::vector<int>& peakRecord, const RowRecord* records,
                       std::size_t recordCount) noexcept
{
    int loudest = -1;
    float loudestLevel = 0.0f;
    // Limited also by peakRecord's size, so a shorter vector is not read past its end.
    const int end = std::min (groupEndRow (group, gridRows), static_cast<int> (peakRecord.size()));
    for (int row = groupFirstRow (group, gridRows); row < end; ++row)
    {
        const int record = peakRecord[index (row)];
        // A negative entry means the row has no peak. An index past the records is skipped too.
        if (record < 0 || index (record) >= recordCount)
            continue;

        const float level = records[index (record)].level;
        if (loudest < 0 || level > loudestLevel) // strictly louder: the upper row wins a tie
        {
            loudest = row;
            loudestLevel = level;
        }
    }
    return loudest;
}

std::optional<float> numericPitch (float frequencyHz, int tuningHz) noexcept
{
    // log2 of 0, of a negative or of a non-finite frequency has no octave to
    // truncate: such a row has no pitch rather than an undefined conversion.
    if (! std::isfinite (frequencyHz) || frequencyHz <= 0.0f || tuningHz <= 0)
        return std::nullopt;

    // Example: 440 Hz at a tuning of 440 gives v of about 27. Its log2 is about 4.755, so the
    // octave is 4, and 27 / 16 = 1.6875 adds 0.6875.
    const float v = frequencyHz / (static_cast<float> (tuningHz) * referencePerTuning);
    const float octaves = std::log2 (v);
    // v can still overflow to infinity for a very large frequency or a tiny product.
    if (! std::isfinite (octaves))
        return std::nullopt;

    const int octave = static_cast<int> (octaves); // toward zero
    // Below the reference the octave truncates to 0 or up toward it; for example v = 0.75 gives
    // octave 0 and a pitch of 0.75.
    const float withinOctave = v / std::ldexp (1.0f, octave);
    return static_cast<float> (octave) + (withinOctave - std::floor (withinOctave));
}

void restartPitchHistories (std::vector<std::deque<float>>& histories, int rows, int length)
{
    // A negative row count or length counts as 0.
    histories.assign (index (std::max (0, rows)), std::deque<float> (index (std::max (0, length)), 0.0f));
}

std::string sixDecimalText (float value)
{
    return printed (Decimals::six, static_cast<double> (value));
}

std::optional<float> parseLabelNumber (const std::string& text) noexcept
{
    float value = 0.0f;
    const char* first = text.data();
    const auto [end, error] = std::from_chars (first, first + text.size(), value);
    // from_chars does not skip whitespace or accept a leading '+', and it ignores any trailing
    // text. The parse does not depend on the locale.
    if (error != std::errc() || end == first)
        return std::nullopt;
    return value;
}

std::string drawnLabelText (const std::string& stored, bool numericPitchMode)
{
    if (! numericPitchMode)
        return stored;

    const auto number = parseLabelNumber (stored);
    if (! number)
        return stored;

    // Example: a stored "4.687100" is drawn as "4.687", and "12.500000" as "12.50".
    return printed (*number < twoDecimalsFrom ? Decimals::three : Decimals::two, static_cast<double> (*number));
}

std::optional<float> labelTop (int group, int gridRows, const std::vector<grid::HighlightedRectangle>& cells,
                               float labelHeight) noexcept
{
    const int s = geometry::noteLabelGroupSize (gridRows);
    const int middle = geometry::noteLabelMiddleRow (group, s);
    // A middle row outside the grid or the cells gives no top.
    if (middle < 0 || middle >= gridRows || index (middle) >= cells.size())
        return std::nullopt;

    auto bounds = [&cells] (int row)
    {
        const auto& c = cells[index (row)];
        return juce::Rectangle<float> (c.x, c.y, c.width, c.height);
    };
    // With an even group size the label sits on the gap between rows middle - 1 and middle.
    return s % 2 == 0 ? geometry::noteLabelTopBetween (bounds (middle - 1), bounds (middle), labelHeight)
                      : geometry::noteLabelTopOn (bounds (middle), labelHeight);
}

ModeSwitchFade stepModeSwitchFade (ModeSwitchFade fade) noexcept
{
    if (fade.fadeOut)
    {
        fade.alpha = std::clamp (fade.alpha - fadeStep, 0.0f, 1.0f);
        // Reaching 0 raises the request once and clears fadeOut, so the following steps fade back
        // in. While a request is already pending, the alpha stays at 0.
        if (fade.alpha == 0.0f && ! fade.toggleRequest)
        {
            fade.fadeOut = false;
            fade.toggleRequest = true;
        }
    }
    else
    {
        fade.alpha = std::clamp (fade.alpha + fadeStep, 0.0f, 1.0f);
    }
    return fade;
}

ShowHideFade stepShowHideFade (ShowHideFade fade, bool fadeIn) noexcept
{
    if (! fade.fading)
        return fade;

    fade.alpha = std::clamp (fade.alpha + (fadeIn ? fadeStep : -fadeStep), 0.0f, 1.0f);
    // The clamp lands exactly on 1 or 0, so this equality ends the fade; later calls return the
    // struct unchanged.
    if (fade.alpha == (fadeIn ? 1.0f : 0.0f))
        fade.fading = false;
    return fade;
}
} // namespace draxlin::notelabels
