/*
 * Tests the fixed-column readers, which cut a field of a given position and length from a line,
 * trim it and convert it. It also tests the whole-text number parsers used for keyed values. Each
 * reader reports success through its return value and writes through an out parameter. The cases
 * record when out stays unchanged and when it is written even on failure. The last test reads "key
 * = value" lines from a CStringList through getFiniteDouble.
 */
#include "foundation/FixedColumnField.h"
#include "foundation/CStringList.h"
#include "foundation/NumberField.h"

#include <gtest/gtest.h>

namespace {

TEST(FixedColumnField, CutsTrimmedFieldsButNeverStartsOneOnTheLastCharacter) {
    // Ten characters: GRID at 0..3, four blanks, 1 at 8 and the line feed at 9.
    const std::string line = "GRID    1\n";
    // A field running past the line is cut short, and an all-blank field is an empty success.
    // Position 9 holds the line feed, the last character, so no field starts there. Positions past
    // the line also fail, up to the largest unsigned, and all failures leave out as "?".
    const std::tuple<std::uint32_t, std::uint32_t, bool, std::string> cases[] = {
        {8, 8, true, "1"},  {0, 8, true, "GRID"}, {4, 4, true, ""},
        {9, 8, false, "?"}, {16, 8, false, "?"},  {0xFFFFFFFF, 8, false, "?"},
    };
    for (const auto& [position, length, ok, expected] : cases) {
        std::string out = "?";
        EXPECT_EQ(getFixedField(line, position, length, out), ok) << position;
        EXPECT_EQ(out, expected) << position;
    }
    std::string out = "?";
    EXPECT_FALSE(getFixedField("", 0, 8, out));
}

TEST(FixedColumnField, IntegerFieldIsTrueForZeroOrANonZeroValue) {
    // A zero succeeds only when the trimmed field is exactly "0": "00", "-0" and "0.0" also give 0
    // but return false. A field with no number gives 0 and false, so out is written either way.
    // Leading digits are taken and the rest ignored, and values beyond 32 bits are clamped to the
    // largest one and still succeed.
    const std::tuple<std::string, std::int32_t, bool> cases[] = {
        {"0", 0, true},   {" 0 ", 0, true},
        {"7", 7, true},   {"00", 0, false},
        {"x", 0, false},  {"12ab", 12, true},
        {"-0", 0, false}, {"0.0", 0, false},
        {"-3", -3, true}, {"99999999999", 2147483647, true},
    };
    for (const auto& [field, expected, ok] : cases) {
        std::int32_t out = -1;
        EXPECT_EQ(getFixedFieldInt(field + "\n", 0, 16, out), ok) << field;
        EXPECT_EQ(out, expected) << field;
    }
}

TEST(FixedColumnField, DoubleFieldReadsTheLeadingNumber) {
    const std::pair<std::string, double> cases[] = {
        {"1.5e3", 1500.0},
        {"abc", 0.0},
        {"  -2.5 ", -2.5},
        {"   ", 0.0},
    };
    for (const auto& [field, expected] : cases) {
        double out = -1.0;
        // Eight blanks put the field at position 8. The reader returns true for any field and
        // writes 0 when no number leads it.
        EXPECT_TRUE(getFixedFieldDouble("        " + field + "\n", 8, 8, out)) << field;
        EXPECT_EQ(out, expected) << field;
    }
}

TEST(NumberField, AcceptsOnlyAWholeNumberInRange) {
    // The whole text must be a number. Leading blanks pass, but trailing blanks or characters
    // fail, as do infinity, overflow and hexadecimal.
    const std::tuple<std::string, bool, double> doubles[] = {
        {"1.5", true, 1.5}, {" -2e3", true, -2000.0}, {"1.5 ", false, 0},  {"1.5x", false, 0},
        {"", false, 0},     {"inf", false, 0},        {"1e999", false, 0}, {"0x1", false, 0},
    };
    for (const auto& [text, ok, expected] : doubles) {
        double out = 0.0;
        EXPECT_EQ(parseDoubleField(text, out), ok) << text;
        EXPECT_EQ(out, expected) << text;
    }
    // A decimal point, a value past the 32-bit range or a lone sign fails.
    const std::tuple<std::string, bool, std::int32_t> longs[] = {
        {"-12", true, -12},
        {"12.0", false, 0},
        {"2147483648", false, 0},
        {"+", false, 0},
    };
    for (const auto& [text, ok, expected] : longs) {
        std::int32_t out = 0;
        EXPECT_EQ(parseLongField(text, out), ok) << text;
        EXPECT_EQ(out, expected) << text;
    }
}

// The leading decimal number, 0 where none starts the text, unless it is no finite number: out
// is then untouched. Words that only begin like inf or nan are no number and give 0; other text
// after a '#' is ignored.
TEST(NumberField, FiniteRealRefusesOnlyWhatNamesNoFiniteNumber) {
    // An underflow to 0 is accepted, and a '#' ends the number, so "2.0#mm" reads 2.0. Every
    // refused text leaves out at its starting 7.0.
    const std::tuple<std::string, bool, double> reals[] = {
        {" -2e3mm\n", true, -2000.0}, {"abc", true, 0.0},         {"", true, 0.0},
        {"1e-400", true, 0.0},        {"information", true, 0.0}, {"nano", true, 0.0},
        {"-inf2", true, 0.0},         {"2.0#mm", true, 2.0},      {"1.#x", true, 1.0},
        {"1e999", false, 7.0},        {"-1E999", false, 7.0},     {" inf", false, 7.0},
        {"Inf, 2", false, 7.0},       {"-Infinity", false, 7.0},  {"NaN", false, 7.0},
        {"+nan(1)", false, 7.0},      {"-nan(ind)", false, 7.0},  {"1.#INF", false, 7.0},
        {"-1.#IND00", false, 7.0},    {"1.#QNAN", false, 7.0},    {"-1.#snan", false, 7.0},
    };
    for (const auto& [text, ok, expected] : reals) {
        double out = 7.0;
        EXPECT_EQ(parseFiniteReal(text, out), ok) << text;
        EXPECT_EQ(out, expected) << text;
    }
    CStringList lines;
    // getFiniteDouble looks a key up among "key = value" lines.
    lines.assign({"size = inf\n", "gap = 2.5\n", "name = information\n"});
    double value = 7.0;
    bool refused = false;
    // "inf" is refused: false, with the flag set.
    EXPECT_FALSE(lines.getFiniteDouble("size", value, &refused));
    EXPECT_TRUE(refused);
    // An absent key also returns false but clears the flag, so the flag tells the two failures
    // apart. Both leave value as it was.
    EXPECT_FALSE(lines.getFiniteDouble("depth", value, &refused));
    EXPECT_FALSE(refused);
    EXPECT_EQ(value, 7.0);
    EXPECT_TRUE(lines.getFiniteDouble("gap", value, &refused));
    EXPECT_EQ(value, 2.5);
    // The flag pointer is optional. Text that is no number at all reads as 0 and succeeds.
    EXPECT_TRUE(lines.getFiniteDouble("name", value));
    EXPECT_EQ(value, 0.0);
}

} // namespace
