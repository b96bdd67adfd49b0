/*
 * Checks readCsvGrid, which reads a comma-separated text file into rows of doubles and hands the
 * whole table to the grid type's static assignRows. It does so once, and only when at least one
 * row was read. RecordingGrid keeps that table and counts the calls, so each test can tell a
 * failure from a result. The file also checks the byte-order helpers, which reverse a 32-bit word
 * or read big-endian words from a FILE, and colorToRgb, which splits a packed colour into three
 * channels scaled to 0..1.
 */
#include "foundation/MissingValue.h"
#include "foundation/StringHelper.h"
#include "support/ScratchFile.h"

#include <bit>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::vector<double>>;

// Stands in for a grid: readCsvGrid hands it the row table through assignRows.
struct RecordingGrid {
    Rows rows;
    int assigned = 0;
    // Copies the table and counts the call: a test expects exactly one call on success and none on
    // failure.
    static void assignRows(RecordingGrid* grid, const Rows& rows) {
        grid->rows = rows;
        ++grid->assigned;
    }
};

// Rows compared cell by cell, the missing-value marker by its bits.
void expectRows(const Rows& got, const Rows& expected, const std::string& name) {
    ASSERT_EQ(got.size(), expected.size()) << name;
    for (std::size_t i = 0; i < got.size(); ++i) {
        ASSERT_EQ(got[i].size(), expected[i].size()) << name << " row " << i;
        // Comparing bits makes a missing cell match only the identical marker, without relying on
        // == for it.
        for (std::size_t j = 0; j < got[i].size(); ++j)
            EXPECT_EQ(std::bit_cast<std::uint64_t>(got[i][j]),
                      std::bit_cast<std::uint64_t>(expected[i][j]))
                << name << " row " << i << " cell " << j;
    }
}

TEST(CsvGrid, ReadsRowsOfNumbersWithTheMarkerForTheRest) {
    const double m = missingValue;
    struct Case {
        const char* name;
        std::string text;
        Rows expected;
    };
    // Cases: empty fields are dropped, while a field that is no number becomes the marker. A
    // leading blank parses, but "1.5 " with a trailing blank does not. A line of blanks is one
    // marker cell, and lines with no fields add no row.
    const Case cases[] = {
        {"ragged rows", "1,2,3\n4,5\n", {{1, 2, 3}, {4, 5}}},
        {"empty fields vanish", "1,,3\n,1,2\n", {{1, 3}, {1, 2}}},
        {"a header line is data", "x,y\n1,2\n", {{m, m}, {1, 2}}},
        {"leading blank fine, trailing blank not", " 1.5,1.5 \n", {{1.5, m}}},
        {"a line of blanks", "   \n", {{m}}},
        {"empty lines add nothing", "\n\n7\n\n", {{7}}},
        {"last line without line feed", "1\n2", {{1}, {2}}},
        {"CR LF as LF", "1,2\r\n3,4\r\n", {{1, 2}, {3, 4}}},
    };
    for (const Case& c : cases) {
        ScratchFile file(c.text, L"grid.txt");
        RecordingGrid grid;
        ASSERT_TRUE(staticMethod.readCsvGrid(file.path(), grid)) << c.name;
        EXPECT_EQ(grid.assigned, 1) << c.name;
        expectRows(grid.rows, c.expected, c.name);
    }
}

TEST(CsvGrid, FailsWithoutRowsAndLeavesTheGridAlone) {
    // None of these texts yields a row, because empty fields vanish: ",,," gives nothing.
    for (const char* text : {"", "\n\n", ",,,\n,\n"}) {
        ScratchFile file(text, L"grid.txt");
        RecordingGrid grid;
        EXPECT_FALSE(staticMethod.readCsvGrid(file.path(), grid)) << text;
        EXPECT_EQ(grid.assigned, 0);
    }
    RecordingGrid grid;
    // A file that cannot be opened fails the same way and leaves the grid untouched.
    EXPECT_FALSE(staticMethod.readCsvGrid(L"/nonexistent-velmora-folder/g.csv", grid));
    EXPECT_EQ(grid.assigned, 0);
}

// A line of any length is one row: no number is cut at a buffer's edge.
TEST(CsvGrid, LongLinesStayOneRow) {
    std::string line;
    // Each "1234.5," is 7 characters, so the loop stops after 10000 of them, at 70000 characters.
    // The closing "9" makes a row of 10001 cells.
    while (line.size() < 70000)
        line += "1234.5,";
    line += "9\n";
    ScratchFile file(line + "1\n", L"grid.txt");
    RecordingGrid grid;
    ASSERT_TRUE(staticMethod.readCsvGrid(file.path(), grid));
    ASSERT_EQ(grid.rows.size(), 2u);
    EXPECT_EQ(grid.rows[0].back(), 9.0);
    EXPECT_EQ(grid.rows[0][1000], 1234.5);
}

// Many one-value lines and one long line would make rows x longest cells, far beyond the
// file's size: the file is refused.
TEST(CsvGrid, RefusesRaggedFilesThatWouldOutgrowThemselves) {
    // The file holds 40000 one-value lines and then one line of 40000 values, since the trailing
    // comma's empty field vanishes. A rectangular table would be 40001 rows by 40000 cells, about
    // 1.6 billion, from a file of about 160000 bytes.
    std::string text;
    for (int i = 0; i < 40000; ++i)
        text += "1\n";
    for (int j = 0; j < 40000; ++j)
        text += "1,";
    ScratchFile file(text + "\n", L"grid.txt");
    RecordingGrid grid;
    EXPECT_FALSE(staticMethod.readCsvGrid(file.path(), grid));
    EXPECT_EQ(grid.assigned, 0);
}

TEST(ByteOrder, ReadsBigEndianWords) {
    const unsigned char source[4] = {1, 2, 3, 4};
    unsigned char swapped[4] = {};
    staticMethod.swapBytes32(source, swapped);
    EXPECT_EQ(std::vector<unsigned char>(swapped, swapped + 4),
              (std::vector<unsigned char>{4, 3, 2, 1}));

    // Nine bytes: two whole words and one byte left over.
    ScratchFile file(std::string("\x00\x00\x01\x02\x3f\x80\x00\x00\x07", 9), L"words.bin");
    std::FILE* in = std::fopen(file.utf8Path().c_str(), "rb");
    ASSERT_NE(in, nullptr);
    std::uint32_t word = 0;
    float value = 0.0f;
    EXPECT_TRUE(staticMethod.readUInt32BE(word, in));
    // Big-endian order makes the third byte the high one of the value: 1 * 256 + 2 = 258.
    EXPECT_EQ(word, 258u);
    // The same call fills a float from the bit pattern of the next four bytes.
    EXPECT_TRUE(staticMethod.readUInt32BE(value, in));
    EXPECT_EQ(value, 1.0f);
    // One byte left: a short read, the missing bytes zero.
    EXPECT_FALSE(staticMethod.readUInt32BE(word, in));
    // The lone byte lands in the highest position, 0x07 shifted left by 24.
    EXPECT_EQ(word, 0x07000000u);
    std::fclose(in);
}

TEST(ColorToRgb, SplitsThePackedChannelsAndIgnoresTheTopByte) {
    float r = -1, g = -1, b = -1;
    // Red comes from the lowest byte, green from the next and blue from the third. 0x00FF8000
    // gives red 0, green 0x80 = 128 and blue 0xFF = 255, each divided by 255.
    staticMethod.colorToRgb(0x00FF8000, r, g, b);
    EXPECT_EQ(r, 0.0f);
    EXPECT_EQ(g, 128.0f / 255.0f);
    EXPECT_EQ(b, 1.0f);
    float rgb[3] = {-1, -1, -1};
    // The top byte 0xFF is dropped and the lowest byte is 0xFF, so only red is 1.
    staticMethod.colorToRgb(static_cast<std::int32_t>(0xFF0000FFu), rgb);
    EXPECT_EQ(rgb[0], 1.0f);
    EXPECT_EQ(rgb[1], 0.0f);
    EXPECT_EQ(rgb[2], 0.0f);
}

} // namespace
