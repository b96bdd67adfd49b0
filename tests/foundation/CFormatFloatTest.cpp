/*
 * Checks a formatter that prints a double as wide text with a set number of digits, in fixed or
 * exponent notation, through a printf-style format text it builds. Its output is compared with
 * snprintf in the C locale, including numbers hundreds of characters long. The precision and
 * exponent fields are public, and a change to them takes effect only after makeFormat rebuilds the
 * format text. Every source file that includes the header gets its own default formatter.
 */
#include "foundation/CFormatFloat.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <limits>
#include <string>

// Defined in a second source file so that this file can compare its own formatFloat with that
// file's.
CFormatFloat& secondFileFormatter();

namespace {

// Gives the snprintf text as the reference, widened one byte at a time. 512 chars holds the
// longest text tested here: 511 characters plus the terminator.
std::wstring printfText(const char* format, double value) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format, value);
    return std::wstring(buffer, buffer + std::string(buffer).size());
}

struct FormatCase {
    int precision;
    bool exponent;
    double value;
    const wchar_t* expected;
};

TEST(CFormatFloat, PrintsWithTheDigitsAndNotationItWasMadeWith) {
    // In exponent notation, 12345.678 with four digits becomes 1.2346e+04. Infinities print as inf
    // and -inf whatever the precision.
    const FormatCase cases[] = {
        {3, false, 2.5, L"2.500"},
        {3, false, -0.25, L"-0.250"},
        {6, false, 1.5, L"1.500000"},
        {0, false, 2.25, L"2"},
        {0, false, 2.5, L"2"}, // ties go to even, as printf rounds them
        {0, false, 3.5, L"4"},
        {4, true, 12345.678, L"1.2346e+04"},
        {2, true, 1e-300, L"1.00e-300"},
        {3, false, std::numeric_limits<double>::infinity(), L"inf"},
        {3, false, -std::numeric_limits<double>::infinity(), L"-inf"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(CFormatFloat(c.precision, c.exponent).format(c.value), c.expected)
            << c.precision << (c.exponent ? "e " : "f ") << c.value;
    }
}

TEST(CFormatFloat, BuildsItsFormatTextAndUsesItOnlyAfterMakeFormat) {
    CFormatFloat formatter;
    EXPECT_EQ(formatter.formatText(), L"%.3f");
    EXPECT_EQ(formatter.precision, 3);
    EXPECT_FALSE(formatter.exponent);

    // Changing precision alone leaves the old format text, so format still prints three digits
    // until makeFormat runs.
    formatter.precision = 0;
    EXPECT_EQ(formatter.format(2.25), L"2.250");
    formatter.makeFormat();
    EXPECT_EQ(formatter.formatText(), L"%.0f");
    EXPECT_EQ(formatter.format(2.25), L"2");

    formatter.precision = 4;
    formatter.exponent = true;
    formatter.makeFormat();
    EXPECT_EQ(formatter.formatText(), L"%.4e");
    // makeFormat writes the precision into the format text as it stands, even -3.
    formatter.precision = -3;
    formatter.makeFormat();
    EXPECT_EQ(formatter.formatText(), L"%.-3e");
    EXPECT_EQ(CFormatFloat(6, false).formatText(), L"%.6f");
}

TEST(CFormatFloat, MatchesPrintfInTheCLocale) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double values[] = {0.0,  -0.0,   0.0005,    0.0015, 1.0 / 3.0, -2.675,
                             1e22, 5e-324, 0.1 + 0.2, nan,    -nan,      123456.789};
    // Every precision and notation is crossed with every value. The values include signed zero, a
    // subnormal, NaN of both signs, and decimals that binary cannot hold exactly, such as -2.675.
    for (int precision : {0, 1, 3, 5, 17}) {
        for (bool exponent : {false, true}) {
            const std::string format = "%." + std::to_string(precision) + (exponent ? "e" : "f");
            for (double value : values) {
                EXPECT_EQ(CFormatFloat(precision, exponent).format(value),
                          printfText(format.c_str(), value))
                    << format << " " << value;
            }
        }
    }
}

// Fault mended: a fixed buffer of 80 characters overflowed for large magnitudes.
TEST(CFormatFloat, PrintsTheLargestDoubleInFullWithoutOverflow) {
    const double largest = std::numeric_limits<double>::max();
    // The largest double has 309 integer digits, so with three decimals the text is 309 + 1 + 3 =
    // 313 characters.
    const std::wstring text = CFormatFloat(3, false).format(largest);
    EXPECT_EQ(text.size(), 313u);
    EXPECT_EQ(text, printfText("%.3f", largest));
    EXPECT_EQ(CFormatFloat(200, false).format(-largest).size(),
              511u); // sign, 309 digits, point, 200 digits
}

TEST(CFormatFloat, EachSourceFileOwnsADefaultFormatter) {
    CFormatFloat& other = secondFileFormatter();
    EXPECT_NE(&other, &formatFloat);
    EXPECT_EQ(formatFloat.formatText(), L"%.3f");
    // A change to this file's formatter must not reach the other file's, which still prints three
    // digits. The precision is put back afterwards so the default holds for any test that follows.
    formatFloat.precision = 4;
    formatFloat.makeFormat();
    EXPECT_EQ(formatFloat.format(0.5), L"0.5000");
    EXPECT_EQ(other.format(0.5), L"0.500");
    formatFloat.precision = 3;
    formatFloat.makeFormat();
}

} // namespace
