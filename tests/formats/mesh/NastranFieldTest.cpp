/*
 * Tests the Nastran fixed-field helpers on single lines. Fields are addressed by their starting
 * column in fieldWidth-character slots, after lineContent has removed a LF or CR LF ending; a CR
 * on its own stays as data. Each case checks both what a helper reports (field present or valid)
 * and what it writes into its out value, which is preset so that an untouched value can be told
 * apart from a written one. Reals, integers, node ids, continuation markers and card words each
 * get their own table.
 */
#include "formats/mesh/NastranField.h"

#include <gtest/gtest.h>
#include <string>

using namespace nastran;

// parseReal accepts the exponent sign without a letter ("1.5-3" is 1.5e-3) and D or d as the
// exponent letter. A dangling letter or sign is ignored ("1.5E" and "3.-" give 1.5 and 3.0).
// Trailing junk stops the read ("1.5abc" gives 1.5). Text with no number gives 0, and "0.1-99999"
// underflows to 0.
TEST(NastranField, RealsInEveryNastranForm) {
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"1.5", 1.5},       {"1.5E-3", 1.5e-3},
        {"1.5e+2", 150.0},  {"1.5-3", 1.5e-3},
        {"-2.+4", -2.0e4},  {"1.0D-3", 1.0e-3},
        {"1.0d3", 1000.0},  {"2.5D+2", 250.0},
        {".5-1", 0.05},     {"-.25+1", -2.5},
        {"7.", 7.0},        {"1.5E", 1.5},
        {"1.5-", 1.5},      {"1.5D", 1.5},
        {"1.5abc", 1.5},    {"", 0.0},
        {"abc", 0.0},       {"+", 0.0},
        {"-1", -1.0},       {"3.-", 3.0},
        {"0.1-99999", 0.0}, {"1.2345678", 1.2345678},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseReal(c.text), c.value) << c.text;
    }
    // The short exponent form must produce the same double, bit for bit, as the E form.
    EXPECT_EQ(parseReal("1.1-1"), parseReal("1.1E-1")) << "one rounding, as the long form";
}

// readInteger reads like atol from the field: "12abc" gives 12, "3.5" gives 3, and an overlong
// field is cut to its 8 characters, so 99999999. A single written "0" is valid. "00", "x" and a
// blank field read 0 and are invalid. A field that the line ends before leaves the value untouched
// at 42.
TEST(NastranField, IntegersReadAsAtolWithZeroOnlyValidWhenWritten) {
    struct Case {
        const char* line;
        unsigned column;
        bool valid;
        std::int32_t value;
    };
    const Case cases[] = {
        {"GRID    12", 8, true, 12},   {"GRID    0", 8, true, 0},
        {"GRID        ", 8, false, 0}, {"GRID    12abc", 8, true, 12},
        {"GRID    3.5", 8, true, 3},   {"GRID    -7", 8, true, -7},
        {"GRID    +7", 8, true, 7},    {"GRID    00", 8, false, 0},
        {"GRID    x", 8, false, 0},    {"GRID    99999999999", 8, true, 99999999},
        {"GRID    ", 8, false, 42},    {"GRID", 8, false, 42},
    };
    for (const Case& c : cases) {
        // Preset to 42 so that cases which must not write can be told from those that write 0.
        std::int32_t value = 42;
        EXPECT_EQ(readInteger(lineContent(c.line), c.column, value), c.valid) << c.line;
        EXPECT_EQ(value, c.value) << c.line;
    }
}

// A field of blanks ending at an LF reports nothing and keeps the old text. Tabs and spaces around
// "5" are trimmed. The last case places "3" at column 40 as a one-character field with no line
// feed after it, which must still be read.
TEST(NastranField, FieldsEndAtTheLineEndNotBeforeIt) {
    std::string_view text = "unchanged";
    EXPECT_FALSE(fieldText(lineContent("GRID    \n"), 8, 8, text)) << "a blank LF line end";
    EXPECT_EQ(text, "unchanged");
    EXPECT_TRUE(fieldText(lineContent("GRID    \t 5  \r\n"), 8, 8, text));
    EXPECT_EQ(text, "5");
    double z = -1.0;
    EXPECT_TRUE(readReal(lineContent("GRID    1       0       1.0     2.0     3"), 40, z))
        << "a one-character field on a last line without its line feed";
    EXPECT_EQ(z, 3.0);
    EXPECT_EQ(lineContent("abc\r\n"), "abc");
    EXPECT_EQ(lineContent("abc\r"), "abc\r") << "a CR alone is data";
}

// readNodeId takes the leading digits of the 8-character field after blanks, so "-12" and "12.0"
// both give 12, and 9 digits give the first 8. An all-blank field that is present gives 0 and
// true. A field cut off by the line end gives false and leaves id at 99.
TEST(NastranField, NodeIdsTakeTheFirstDigitsOfTheRawField) {
    struct Case {
        const char* line;
        bool present;
        unsigned id;
    };
    const Case cases[] = {
        {"CTRIA3  1       1       12", true, 12},
        {"CTRIA3  1       1            -12", true, 12},
        {"CTRIA3  1       1       12.0    ", true, 12},
        {"CTRIA3  1       1               \n", true, 0},
        {"CTRIA3  1       1       \n", false, 99},
        {"CTRIA3  1       1", false, 99},
        {"CTRIA3  1       1       123456789", true, 12345678},
    };
    for (const Case& c : cases) {
        unsigned id = 99;
        EXPECT_EQ(readNodeId(lineContent(c.line), 24, id), c.present) << c.line;
        EXPECT_EQ(id, c.id) << c.line;
    }
}

// The CHEXA card is padded to continuationColumn, so a marker appended lands at column 72. There,
// "+" after blanks continues the card, but "E5" and "*1" do not. At column 24 a lone "+" continues
// and "+12" does not.
TEST(NastranField, ContinuationMarkers) {
    std::string card = "CHEXA   1       1       1       2       3       4       5       6";
    card.resize(continuationColumn, ' ');
    struct Case {
        std::string marker;
        unsigned column;
        bool continues;
    };
    const Case cases[] = {
        {"+", 72, true},        {"+E5", 72, true},  {"+1", 72, true},
        {"       +", 72, true}, {"", 72, false},    {"E5", 72, false},
        {"+", 24, true},        {"+12", 24, false}, {"*1", 72, false},
    };
    for (const Case& c : cases) {
        // Column-72 cases append the marker to the padded card, and the others append it right
        // after the short CTRIA3 fields. Every line gets an LF, which lineContent then removes.
        std::string line = c.column == 72 ? card + c.marker : "CTRIA3  1       1       " + c.marker;
        EXPECT_EQ(isContinuation(lineContent(line + "\n"), c.column), c.continues) << line;
    }
}

// The word is the first fieldWidth characters of the line, trimmed at both ends and lowered into
// buffer. Inner blanks survive ("BEGIN BULK" gives "begin bu"). When asked, written receives the
// trimmed text in its original case.
TEST(NastranField, CardWordsAreTrimmedAndLowered) {
    // One field is the longest a card word can be.
    char buffer[fieldWidth];
    std::string_view written;
    EXPECT_EQ(cardWord("  GRID  12", buffer, &written), "grid");
    EXPECT_EQ(written, "GRID");
    EXPECT_EQ(cardWord("BEGIN BULK\n", buffer), "begin bu");
    EXPECT_EQ(cardWord("\n", buffer, &written), "");
    EXPECT_EQ(written, "");
    EXPECT_EQ(cardWord("CQuad4", buffer), "cquad4");
    EXPECT_EQ(cardWord("GRID*   1", buffer), "grid*");
}
