#include "editor/controls/NumericFieldParsing.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>
#include <stdexcept>

namespace draxlin::fields
{
namespace
{
const std::string invalidPrefix = "Invalid input: ";
const std::string outOfRangePrefix = "Out of range: ";

bool isDigitsOnly (const std::string& text)
{
    return std::all_of (text.begin(), text.end(), [] (char c) { return c >= '0' && c <= '9'; });
}

// Either conversion failing rejects the edited field, with the conversion's
// own text after the prefix.
template <typename Convert>
bool convertOrExplain (Convert&& convert, std::string& message)
{
    try
    {
        convert();
        return true;
    }
    catch (const std::invalid_argument& e)
    {
        message = invalidPrefix + e.what();
    }
    catch (const std::out_of_range& e)
    {
        message = outOfRangePrefix + e.what();
    }
    return false;
}

// A partner field normally holds a clamped whole number; should it hold
// something else (the host can set the two parameters the wrong way round),
// the result still stays a real frequency inside the displayed range's limits
// instead of turning negative or NaN.
float withinFrequencyLimits (float frequencyHz)
{
    return std::clamp (frequencyHz, lowestFrequencyHz, highestFrequencyHz);
}

FrequencyEntry parseFrequencyEntry (const std::string& editedText, const std::string& otherText,
                                    float (*clampAgainst) (float edited, float other))
{
    FrequencyEntry entry;
    float edited = 0.0f;
    float other = 0.0f;
    if (! convertOrExplain ([&] { edited = std::stof (editedText); other = std::stof (otherText); }, entry.message))
        return entry;

    entry.accepted = true;
    entry.value = withinFrequencyLimits (clampAgainst (edited, other));
    return entry;
}

float clampMinimum (float edited, float maximum)
{
    const float atLeastLowest = std::isnan (edited) ? lowestFrequencyHz : std::max (edited, lowestFrequencyHz);
    return std::isnan (maximum) ? atLeastLowest : std::min (maximum - minimumFrequencyGapHz, atLeastLowest);
}

float clampMaximum (float edited, float minimum)
{
    const float atMostHighest = std::isnan (edited) ? highestFrequencyHz : std::min (edited, highestFrequencyHz);
    return std::isnan (minimum) ? atMostHighest : std::max (minimum + minimumFrequencyGapHz, atMostHighest);
}
} // namespace

DigitEntry parseDigitEntry (const std::string& text, const DigitFieldLimits& limits)
{
    DigitEntry entry;
    if (! isDigitsOnly (text))
    {
        entry.message = invalidPrefix + "non-digit characters present";
        return entry;
    }

    int number = 0;
    if (! convertOrExplain ([&] { number = std::stoi (text); }, entry.message))
        return entry;

    entry.accepted = true;
    entry.value = std::clamp (number, limits.minimum, limits.maximum);
    return entry;
}

FrequencyEntry parseMinimumFrequencyEntry (const std::string& editedText, const std::string& maximumText)
{
    return parseFrequencyEntry (editedText, maximumText, clampMinimum);
}

FrequencyEntry parseMaximumFrequencyEntry (const std::string& editedText, const std::string& minimumText)
{
    return parseFrequencyEntry (editedText, minimumText, clampMaximum);
}

std::string wholeHertzText (float frequencyHz)
{
    std::ostringstream text;
    text << std::fixed << std::setprecision (0) << frequencyHz;
    return text.str();
}
int wholeHertzFor (double frequencyHz) noexcept
{
    // 10^v for a float v in the displayed range lies within 1e-6 of the whole
    // number v was taken from (relative); a few steps of arithmetic on v add a
    // little. Four times that is 0.08 Hz at 20 kHz, so every fraction of a
    // hertz that a user can see or type, such as 25.7, is still truncated.
    constexpr double roundingErrorRelative = 4.0e-6;
    const double nearest = std::round (frequencyHz);
    if (std::abs (frequencyHz - nearest) <= roundingErrorRelative * nearest)
        return static_cast<int> (nearest);
    return static_cast<int> (frequencyHz);
}
} // namespace draxlin::fields
