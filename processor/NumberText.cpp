#include "processor/NumberText.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace draxlin
{
namespace numberText
{
// Far past any exponent that can matter (a double's powers of ten end near
// ±324) and far from overflowing when added to a text's count of digits.
constexpr long long exponentCap = 1000000000000LL;

bool isDigit (char c) { return c >= '0' && c <= '9'; }

// Whether a number without its sign, which a double cannot hold, lies above
// the largest double rather than below the smallest: the power of ten of its
// first significant digit, which is far from zero either way, says which.
bool liesAboveRange (std::string_view number)
{
    size_t i = 0;
    long long integerDigits = 0; // counted from the first that is not zero

    for (; i < number.size() && isDigit (number[i]); ++i)
        if (integerDigits > 0 || number[i] != '0')
            ++integerDigits;

    long long firstDigitPower = integerDigits - 1;

    if (integerDigits == 0 && i < number.size() && number[i] == '.')
    {
        long long zerosAfterPoint = 0;
        for (++i; i < number.size() && number[i] == '0'; ++i)
            ++zerosAfterPoint;
        firstDigitPower = -(zerosAfterPoint + 1);
    }

    while (i < number.size() && (isDigit (number[i]) || number[i] == '.'))
        ++i;

    long long exponent = 0;

    if (i < number.size() && (number[i] == 'e' || number[i] == 'E'))
    {
        ++i;
        const bool negative = i < number.size() && number[i] == '-';
        if (i < number.size() && (number[i] == '-' || number[i] == '+'))
            ++i;

        for (; i < number.size() && isDigit (number[i]); ++i)
            exponent = std::min (exponent * 10 + (number[i] - '0'), exponentCap);

        if (negative)
            exponent = -exponent;
    }

    return firstDigitPower + exponent > 0;
}
} // namespace numberText

std::optional<NumberPrefix> readNumberPrefix (std::string_view text)
{
    using numberText::isDigit;
    size_t start = 0;
    const bool negative = ! text.empty() && text.front() == '-';

    if (! text.empty() && (text.front() == '-' || text.front() == '+'))
        ++start;

    // from_chars would also take "inf", "nan" and a second sign.
    const bool startsWithDigit = start < text.size()
                                 && (isDigit (text[start])
                                     || (text[start] == '.' && start + 1 < text.size() && isDigit (text[start + 1])));
    if (! startsWithDigit)
        return std::nullopt;

    const auto* begin = text.data() + start;
    double magnitude = 0.0;
    const auto [stop, error] = std::from_chars (begin, text.data() + text.size(), magnitude);

    if (error == std::errc::invalid_argument)
        return std::nullopt;

    if (error == std::errc::result_out_of_range)
        magnitude = numberText::liesAboveRange ({ begin, static_cast<size_t> (stop - begin) })
                        ? std::numeric_limits<double>::infinity()
                        : 0.0;

    return NumberPrefix { negative ? -magnitude : magnitude, static_cast<size_t> (stop - text.data()) };
}
} // namespace draxlin
