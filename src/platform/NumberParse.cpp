/*
 * Parses decimal and 32-bit integer text without depending on the locale. The sign, digits, point
 * and exponent are scanned by hand, and only the digit conversion is left to std::from_chars. The
 * unsigned span goes to from_chars and the sign is applied afterwards. On a range error the span
 * is split into mantissa and exponent, so that isOverflow can choose between HUGE_VAL and 0.
 */
#include "platform/NumberParse.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace platform {

namespace {

bool isSpace(char c) {
    // The range '\t'..'\r' covers tab, LF, VT, FF and CR.
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t skipSpace(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isSpace(text[i]))
        ++i;
    return i;
}

std::size_t skipDigits(std::string_view text, std::size_t i) {
    while (i < text.size() && isDigit(text[i]))
        ++i;
    return i;
}

// The magnitude of a decimal that from_chars found out of range tells overflow from
// underflow: it is the position of the first significant digit relative to the point,
// shifted by the exponent.
bool isOverflow(std::string_view mantissa, std::string_view exponent) {
    const std::size_t point = mantissa.find('.');
    const std::size_t integerDigits = point == std::string_view::npos ? mantissa.size() : point;
    const std::size_t first = mantissa.find_first_of("123456789");
    // A mantissa with no non-zero digit is 0 and cannot overflow.
    if (first == std::string_view::npos)
        return false;
    // A magnitude m places the value in [10^(m-1), 10^m): "123" gives 3, and "0.005" gives -(4 - 1
    // - 1) = -2.
    const long long magnitude = first < integerDigits
                                    ? static_cast<long long>(integerDigits - first)
                                    : -static_cast<long long>(first - integerDigits - 1);
    const bool negative = !exponent.empty() && exponent.front() == '-';
    // The exponent only needs to be large enough to swamp any mantissa length.
    long long value = 0;
    for (char c : exponent) {
        // Stopping at 10^12 keeps value * 10 inside long long however many exponent digits follow.
        if (isDigit(c) && value < 1'000'000'000'000LL)
            value = value * 10 + (c - '0');
    }
    // "1e400" gives 1 + 400 > 0, an overflow; "0.005e-400" gives -2 - 400, an underflow.
    return magnitude + (negative ? -value : value) > 0;
}

} // namespace

DecimalResult parseDecimal(std::string_view text) {
    DecimalResult result;
    const std::size_t start = skipSpace(text);
    std::size_t i = start;
    // The sign is remembered and skipped, because from_chars does not accept a leading '+'.
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        ++i;
    const std::size_t mantissaStart = i;
    std::size_t end = skipDigits(text, i);
    bool anyDigit = end > mantissaStart;
    if (end < text.size() && text[end] == '.') {
        const std::size_t fractionEnd = skipDigits(text, end + 1);
        // "5.", ".5" and "5" all count as numbers, while "." or "-." alone yields length 0.
        anyDigit = anyDigit || fractionEnd > end + 1;
        end = fractionEnd;
    }
    if (!anyDigit)
        return result;
    const std::size_t mantissaEnd = end;
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        std::size_t e = end + 1;
        if (e < text.size() && (text[e] == '-' || text[e] == '+'))
            ++e;
        const std::size_t exponentEnd = skipDigits(text, e);
        // An 'e' with no digits after it is not consumed: "2e+" stops after the "2" with length 1,
        // as strtod does.
        if (exponentEnd > e)
            end = exponentEnd;
    }
    const std::string_view number = text.substr(mantissaStart, end - mantissaStart);
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (ec == std::errc::result_out_of_range) {
        result.rangeError = true;
        const std::string_view mantissa = text.substr(mantissaStart, mantissaEnd - mantissaStart);
        const std::string_view exponent =
            end > mantissaEnd ? text.substr(mantissaEnd + 1, end - mantissaEnd - 1) : "";
        // The sign is applied afterwards, so a negative overflow becomes -HUGE_VAL.
        value = isOverflow(mantissa, exponent) ? HUGE_VAL : 0.0;
    }
    result.value = negative ? -value : value;
    // end is measured from the start of the text, so leading white space and the sign are counted.
    result.length = end;
    return result;
}

Long32Result parseLong32(std::string_view text) {
    Long32Result result;
    std::size_t i = skipSpace(text);
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        ++i;
    const std::size_t digitsStart = i;
    const std::size_t end = skipDigits(text, i);
    if (end == digitsStart)
        return result;
    // Once the magnitude passes 2^31 the result is out of range whatever digits follow, so reading
    // stops there and long long never overflows.
    constexpr long long limit = 1LL << 31;
    long long magnitude = 0;
    for (std::size_t k = digitsStart; k < end && magnitude <= limit; ++k)
        magnitude = magnitude * 10 + (text[k] - '0');
    const long long value = negative ? -magnitude : magnitude;
    constexpr long long lowest = std::numeric_limits<std::int32_t>::min();
    constexpr long long highest = std::numeric_limits<std::int32_t>::max();
    // "-2147483648" reaches exactly the lowest value without a range error, while "2147483648"
    // exceeds the highest value and is clamped to it.
    result.rangeError = value < lowest || value > highest;
    result.value = static_cast<std::int32_t>(std::clamp(value, lowest, highest));
    result.length = end;
    return result;
}

} // namespace platform
