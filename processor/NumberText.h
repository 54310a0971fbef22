#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace draxlin
{
// The decimal number at the start of a text and the length of its text.
struct NumberPrefix
{
    double value = 0.0;
    size_t length = 0;
};

// Reads the decimal number that `text` starts with, in the library's form of
// one: an optional sign, digits with at most one point (at least one digit),
// then an optional exponent ("e" or "E", an optional sign, digits). Nothing
// when the text does not start with one; "inf", "nan" and hexadecimal numbers
// are none.
//
// The value is the nearest double. The library's own reader keeps the exponent
// in an int, which ten digits overflow ("5e4294967296" reads as 5, and a
// checked build stops on it); here a number beyond a double's range reads as
// an infinity of its sign, and one too small for a double as zero, whatever
// the length of its exponent or digits.
std::optional<NumberPrefix> readNumberPrefix (std::string_view text);
} // namespace draxlin
