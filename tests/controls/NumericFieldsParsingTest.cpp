/*
 * Checks the parsing rules behind the editor's number fields, with each test running a table of
 * inputs through one function and comparing the result. parseDigitEntry takes text and a
 * DigitFieldLimits set and returns accepted, value and message. The two frequency parsers take the
 * edited text and the partner field's text. wholeHertzFor and wholeHertzText turn a frequency into
 * the whole hertz a parameter stores and a field shows.
 */
#include "editor/controls/NumericFieldParsing.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace draxlin::fields;

namespace
{
// Expected message for any text holding a character other than an ASCII digit, so a sign, a
// decimal point or a leading blank is rejected before any conversion.
const std::string nonDigit = "Invalid input: non-digit characters present";
} // namespace

TEST (NumericFieldParsing, DigitFieldsAcceptClampOrReject)
{
    struct Case
    {
        const char* text;
        DigitFieldLimits limits;
        bool accepted;
        int value;
        std::string message;
    };
    // Digits outside the limits are clamped, not rejected: 0 becomes 1 and 6000 becomes 5999 for
    // the maximum width, and 2147483647 clamps to 100 for buffer speed. 99999999999, though all
    // digits, overflows int and is rejected. The empty string passes the digit check but fails the
    // conversion, so it gets its own message.
    const Case cases[] = {
        { "0", maxWidthPixelLimits, true, 1, "" },
        { "6000", maxWidthPixelLimits, true, 5999, "" },
        { "0008", maxWidthPixelLimits, true, 8, "" },
        { "-5", maxWidthPixelLimits, false, 0, nonDigit },
        { "12.5", maxWidthPixelLimits, false, 0, nonDigit },
        { " 12", maxWidthPixelLimits, false, 0, nonDigit },
        { "+12", latencyLimits, false, 0, nonDigit },
        { "\xd9\xa3", latencyLimits, false, 0, nonDigit }, // an Arabic-Indic digit is not an ASCII one
        { "", latencyLimits, false, 0, "Invalid input: stoi" },
        { "99999999999", bufferSpeedLimits, false, 0, "Out of range: stoi" },
        { "2147483647", bufferSpeedLimits, true, 100, "" },
        { "1000", bufferSpeedLimits, true, 100, "" },
        { "0", bufferSpeedLimits, true, 1, "" },
        { "300", masterTuningLimits, true, 400, "" },
        { "501", masterTuningLimits, true, 500, "" },
        { "512", latencyLimits, true, 512, "" },
        { "20000", latencyLimits, true, 16384, "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        const auto entry = parseDigitEntry (c.text, c.limits);
        EXPECT_EQ (entry.accepted, c.accepted);
        EXPECT_EQ (entry.message, c.message);
        // A rejected entry's value is never compared, so the 0 in those rows is not checked.
        if (c.accepted)
        {
            EXPECT_EQ (entry.value, c.value);
        }
    }
}

TEST (NumericFieldParsing, FrequencyFieldsKeepTheGapAndTheLimits)
{
    using Parse = FrequencyEntry (*) (const std::string&, const std::string&);
    struct Case
    {
        const char* name;
        Parse parse;
        const char* edited;
        const char* partner;
        bool accepted;
        float value;
        std::string message;
    };
    // Both parsers share one signature, (edited text, partner text), so one table can drive either
    // of them.
    const Parse minimum = parseMinimumFrequencyEntry;
    const Parse maximum = parseMaximumFrequencyEntry;
    // Results keep a 30 Hz gap from the partner and stay within 20 to 20480. A minimum of 90
    // against a maximum of 100 gives 70, a maximum of 500 against 1000 gives 1030, and an infinite
    // minimum against 20480 lands on 20450. Text after the number is ignored and an exponent is
    // read, while text with no number or a value beyond float range is rejected.
    const Case cases[] = {
        { "minimum below the maximum's gap", minimum, "90", "100", true, 70.0f, "" },
        { "maximum above the minimum's gap", maximum, "500", "1000", true, 1030.0f, "" },
        { "minimum below 20", minimum, "5", "20480", true, 20.0f, "" },
        { "maximum above 20480", maximum, "30000", "20", true, 20480.0f, "" },
        { "unrounded", minimum, "25.7", "20480", true, 25.7f, "" },
        { "trailing text ignored", minimum, "25 Hz", "20480", true, 25.0f, "" },
        { "leading blanks, exponent", maximum, "  1e3", "20", true, 1000.0f, "" },
        { "nan minimum", minimum, "nan", "20480", true, 20.0f, "" },
        { "nan maximum", maximum, "nan", "20", true, 20480.0f, "" },
        { "inf minimum", minimum, "inf", "20480", true, 20450.0f, "" },
        { "minus inf maximum", maximum, "-inf", "20", true, 50.0f, "" },
        { "empty", minimum, "", "20480", false, 0.0f, "Invalid input: stof" },
        { "no number", maximum, "abc", "20", false, 0.0f, "Invalid input: stof" },
        { "beyond float", minimum, "1e40", "20480", false, 0.0f, "Out of range: stof" },
        { "partner not a number", minimum, "100", "x", false, 0.0f, "Invalid input: stof" },
        // A partner the wrong way round (host-set parameters) still leaves a
        // real frequency inside the limits.
        { "partner below the gap", minimum, "500", "20", true, 20.0f, "" },
        { "partner above the gap", maximum, "100", "20480", true, 20480.0f, "" },
        { "partner nan", minimum, "100", "nan", true, 100.0f, "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto entry = c.parse (c.edited, c.partner);
        EXPECT_EQ (entry.accepted, c.accepted);
        EXPECT_EQ (entry.message, c.message);
        if (c.accepted)
        {
            EXPECT_FLOAT_EQ (entry.value, c.value);
        }
    }
}

// A frequency parameter keeps whole hertz: the whole number the field shows
// when the value is only a rounding error away from it, else truncated.
TEST (NumericFieldParsing, WholeHertzForParametersTruncatesAllButRoundingErrors)
{
    struct Case
    {
        double hz;
        int expected;
    };
    // Values within a rounding error of a whole number round to it, so 109.9999 becomes 110.
    // Values farther off, such as 109.99 or 49.5, are truncated instead.
    const Case cases[] = {
        { 49.99999492, 50 },      { 109.9999, 110 },   { 20449.99, 20450 }, { 50.0000004, 50 },
        { 50.0, 50 },             { 25.7, 25 },        { 49.5, 49 },        { 109.99, 109 },
        { 10226.6, 10226 },       { 20.0, 20 },        { 20479.9, 20479 },  { 123.6, 123 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (wholeHertzFor (c.hz), c.expected) << c.hz;
}

// Field text rounds to the nearest whole hertz, so 25.7 shows as 26 while wholeHertzFor stores it
// as 25.
TEST (NumericFieldParsing, WholeHertzTextRoundsToTheNearest)
{
    EXPECT_EQ (wholeHertzText (25.7f), "26");
    EXPECT_EQ (wholeHertzText (25.2f), "25");
    EXPECT_EQ (wholeHertzText (20450.0f), "20450");
    EXPECT_EQ (wholeHertzText (20.0f), "20");
}
