/*
 * Tests parseDecimal and parseLong32. Each reads the leading number of a string view after
 * skipping white space. Each reports the value, the count of characters used (zero when none) and
 * whether the value was out of range.
 */
#include "platform/NumberParse.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

TEST(NumberParse, DecimalReadsTheLeadingNumberLikeStrtodWithoutHexInfOrNan) {
    struct Case {
        std::string_view text;
        double value;
        std::size_t length;
        bool rangeError;
    };
    const Case cases[] = {
        {"2.5xyz", 2.5, 3, false},
        {"  -1.5e3", -1500.0, 8, false},
        {"+.5", 0.5, 3, false},
        {"7.", 7.0, 2, false},
        {"1e", 1.0, 1, false},
        {"1e+", 1.0, 1, false},
        {"1E-2,", 0.01, 4, false},
        {"abc", 0.0, 0, false},
        {".", 0.0, 0, false},
        {"-", 0.0, 0, false},
        {"", 0.0, 0, false},
        {"0x10", 0.0, 1, false},
        {"inf", 0.0, 0, false},
        {"nan", 0.0, 0, false},
        {"1e999", HUGE_VAL, 5, true},
        {"-1e999", -HUGE_VAL, 6, true},
        {"1e-999", 0.0, 6, true},
        {"4e-320", 4e-320, 6, false},
        {"\t\n\v\f\r 3", 3.0, 7, false},
        {"0.1", 0.1, 3, false},
    };
    // In "1e" and "1e+" the exponent has no digits, so only the "1" is taken, and "0x10" stops
    // after the 0. 1e-999 underflows to 0 with a range error, while the subnormal 4e-320 is no
    // error.
    for (const Case& c : cases) {
        const platform::DecimalResult r = platform::parseDecimal(c.text);
        EXPECT_EQ(r.value, c.value) << c.text;
        EXPECT_EQ(r.length, c.length) << c.text;
        EXPECT_EQ(r.rangeError, c.rangeError) << c.text;
    }
    // A negative zero keeps its sign.
    EXPECT_TRUE(std::signbit(platform::parseDecimal("-0").value));
}

TEST(NumberParse, Long32ClampsAndFlagsOutOfRangeValues) {
    struct Case {
        std::string_view text;
        std::int32_t value;
        std::size_t length;
        bool rangeError;
    };
    const Case cases[] = {
        {"2147483647", 2147483647, 10, false},
        {"2147483648", 2147483647, 10, true},
        {"-2147483648", -2147483647 - 1, 11, false},
        {"-2147483649", -2147483647 - 1, 11, true},
        {"99999999999999999999999", 2147483647, 23, true},
        {"  +12ab", 12, 5, false},
        {"0x10", 0, 1, false},
        {"-", 0, 0, false},
        {"abc", 0, 0, false},
        {"1.9", 1, 1, false},
    };
    // Out-of-range values clamp to the 32-bit limits yet still consume every digit, as the
    // 23-character case shows. "1.9" stops at the point.
    for (const Case& c : cases) {
        const platform::Long32Result r = platform::parseLong32(c.text);
        EXPECT_EQ(r.value, c.value) << c.text;
        EXPECT_EQ(r.length, c.length) << c.text;
        EXPECT_EQ(r.rangeError, c.rangeError) << c.text;
    }
}

} // namespace
