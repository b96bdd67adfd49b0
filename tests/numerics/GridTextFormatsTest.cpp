/*
 * Round-trip and rejection tests for the grids' text formats. A plate CSV holds width and height
 * on its first line and column and row counts on its second. A matrix CSV header holds column
 * count, row count and a name; a sparse file lists one-based entries; a vector file lists its
 * values. Files go through ScratchFile temporaries, readBytes checks exact bytes, and missing
 * cells are compared by bit pattern. A failing load must leave an existing grid, extent included,
 * as it was.
 */
#include "foundation/MissingValue.h"
#include "numerics/CSquareArray.h"
#include "numerics/CSquarePlate.h"
#include "numerics/CVec.h"
#include "platform/TextInput.h"
#include "support/ScratchFile.h"

#include <bit>
#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Binary mode lets CR LF endings reach the comparison exactly as written.
std::string readBytes(const std::string& utf8Path) {
    std::ifstream in(utf8Path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The missing marker is a NaN, which never compares equal to itself, so it is recognised by its
// exact 64-bit pattern.
bool isMissing(double value) {
    return std::bit_cast<std::uint64_t>(value) == missingValueBits;
}

// A folder that does not exist: nothing can be created in it.
const std::wstring unwritable = L"/nonexistent-velmora-folder/grid.csv";

template <class T>
void fillCounting(CSquareArray<T>& grid, std::uint32_t rows, std::uint32_t cols) {
    // Cells become (i+1)*1.25 + j/3, so row 0 starts 1.25, 1.5833… and each later row adds 1.25.
    // The thirds give values that no short decimal holds exactly.
    ASSERT_TRUE(grid.create(rows, cols, 0));
    for (std::uint32_t i = 0; i < rows; ++i)
        for (std::uint32_t j = 0; j < cols; ++j)
            grid.rowPointers[i][j] = static_cast<T>((i + 1) * 1.25 + j / 3.0);
}

TEST(GridTextFormats, PlateCsvRoundTripKeepsCountsCellsAndExtent) {
    CSquarePlate<double> plate;
    fillCounting(plate, 3, 4);
    // One missing cell checks that the marker survives the write and the read.
    plate.rowPointers[1][2] = missingValue;
    plate.width = 12.3456789012345;
    plate.height = 0.1;
    ScratchFile file("", L"plate.csv");
    ASSERT_TRUE(plate.save(file.path()));

    const std::string text = readBytes(file.utf8Path());
    // The first two CR LF lines are the header: width and height with thirteen decimals, then the
    // column count 4 before the row count 3.
    EXPECT_EQ(text.substr(0, text.find("\r\n", text.find("\r\n") + 2) + 2),
              "12.3456789012345, 0.1000000000000\r\n4, 3\r\n");

    CSquarePlate<double> back;
    ASSERT_TRUE(back.loadPlateCsv(file.path()));
    ASSERT_EQ(back.rows, 3u);
    ASSERT_EQ(back.cols, 4u);
    EXPECT_NEAR(back.width, plate.width, 1e-13);
    EXPECT_NEAR(back.height, plate.height, 1e-13);
    for (std::uint32_t i = 0; i < 3; ++i) {
        for (std::uint32_t j = 0; j < 4; ++j) {
            if (i == 1 && j == 2)
                EXPECT_TRUE(isMissing(back.rowPointers[i][j]));
            else
                EXPECT_NEAR(back.rowPointers[i][j], plate.rowPointers[i][j],
                            1e-7 * plate.rowPointers[i][j]);
        }
    }
}

TEST(GridTextFormats, PlateWriteWithoutHeaderAndToNoStream) {
    CSquarePlate<double> plate;
    fillCounting(plate, 1, 2);
    // A null stream is refused rather than written to.
    EXPECT_FALSE(plate.write(nullptr, true));
    ScratchFile file("", L"values.csv");
    {
        platform::UniqueFile out = platform::openFile(file.path(), "wb");
        // With false, both header lines are left out and only the value row appears.
        ASSERT_TRUE(plate.write(out.get(), false));
    }
    EXPECT_EQ(readBytes(file.utf8Path()), "1.25, 1.5833333\r\n");
}

TEST(GridTextFormats, SaveFailsWhenTheFileCannotBeCreated) {
    CSquarePlate<double> plate;
    fillCounting(plate, 2, 2);
    EXPECT_FALSE(plate.save(unwritable));
    // The qualified call reaches the array's own save, so both the plate writer and the matrix
    // writer must report the failed create.
    EXPECT_FALSE(static_cast<CSquareArray<double>&>(plate).CSquareArray<double>::save(unwritable));
    CVec<double> vec;
    ASSERT_TRUE(vec.resize(2, 1.0));
    EXPECT_FALSE(vec.save("/nonexistent-velmora-folder/vec.txt"));
}

TEST(GridTextFormats, MatrixCsvRoundTripForBothElementTypes) {
    CSquareArray<double> grid;
    fillCounting(grid, 2, 3);
    ScratchFile file("", L"matrix.csv");
    ASSERT_TRUE(grid.save(file.path()));
    const std::string text = readBytes(file.utf8Path());
    // The matrix header puts the column count 3 before the row count 2, then an empty name field.
    EXPECT_EQ(text.substr(0, 9), "3, 2, \r\n1");

    CSquareArray<double> back;
    ASSERT_TRUE(back.loadCsv(file.path()));
    ASSERT_EQ(back.rows, 2u);
    ASSERT_EQ(back.cols, 3u);
    // Sixteen significant digits: within one unit of the last.
    for (std::uint32_t i = 0; i < 2; ++i)
        for (std::uint32_t j = 0; j < 3; ++j)
            EXPECT_NEAR(back.rowPointers[i][j], grid.rowPointers[i][j], 1e-15);

    CSquareArray<float> floats;
    fillCounting(floats, 2, 2);
    // A caller-given wide format and name replace the defaults, so the floats print as 1.250 and
    // 1.583.
    ASSERT_TRUE(floats.saveCsv(file.path(), L"%.3f", L"Name"));
    EXPECT_EQ(readBytes(file.utf8Path()), "2, 2, Name\r\n1.250, 1.583\r\n2.500, 2.833\r\n");
    // The name is written in code page 932 where that holds it, else whole in UTF-8.
    ASSERT_TRUE(floats.saveCsv(file.path(), L"%g", L"\u9ad8\u3055"));
    EXPECT_EQ(readBytes(file.utf8Path()).substr(0, 13), "2, 2, \x8d\x82\x82\xb3\r\n1");
    ASSERT_TRUE(floats.saveCsv(file.path(), L"%g", L"a\U0001F600b"));
    EXPECT_EQ(readBytes(file.utf8Path()).substr(0, 15), "2, 2, a\xF0\x9F\x98\x80"
                                                        "b\r\n1");
    ASSERT_TRUE(floats.saveCsv(file.path(), L"%.3f", L"Name"));
    CSquareArray<float> floatsBack;
    ASSERT_TRUE(floatsBack.loadCsv(file.path()));
    // The float read back equals the float literal 2.833, since the file holds exactly three
    // decimals.
    EXPECT_EQ(floatsBack.rowPointers[1][1], 2.833f);
}

// Value rows: strtok-like fields, whole-number cells, NaN for the rest, 0 for absent rows.
TEST(GridTextFormats, ValueRowsFollowTheFieldRules) {
    struct Case {
        const char* name;
        std::string header;
        std::vector<double> expected;
    };
    const double m = missingValue;
    const Case cases[] = {
        {"short second row", "2, 2\n1.5,2\n3\n", {1.5, 2, 3, m}},
        {"trailing blank", "2, 1\n1.5 , 2\n", {m, 2}},
        {"empty field vanishes", "3, 1\n1,,3\n", {1, 3, m}},
        {"absent rows stay 0", "1, 3\n7\n", {7, 0, 0}},
        {"extra fields and rows ignored", "2, 1, name\n1,2,3\n4,5\n", {1, 2}},
        {"leading separators skipped", "2, 1\n,,5,6\n", {5, 6}},
    };
    for (const Case& c : cases) {
        // Each case's text is the whole file: a matrix header of columns and rows, then the value
        // rows.
        ScratchFile file(c.header, L"rows.csv");
        CSquareArray<double> grid;
        ASSERT_TRUE(grid.loadCsv(file.path())) << c.name;
        // Widening to 64 bits keeps rows*cols from wrapping before it is compared with the
        // expected count.
        ASSERT_EQ(std::uint64_t{grid.rows} * grid.cols, c.expected.size()) << c.name;
        for (std::size_t k = 0; k < c.expected.size(); ++k) {
            // The block is row-major, so k runs across each row before the next.
            const double got = grid.block[k];
            if (isMissing(c.expected[k]))
                EXPECT_TRUE(isMissing(got)) << c.name << " cell " << k;
            else
                EXPECT_EQ(got, c.expected[k]) << c.name << " cell " << k;
        }
    }
    // In a float grid the marker is the same NaN narrowed.
    ScratchFile file("2, 1\nx,1\n", L"rows.csv");
    CSquareArray<float> floats;
    ASSERT_TRUE(floats.loadCsv(file.path()));
    EXPECT_EQ(std::bit_cast<std::uint32_t>(floats.block[0]), 0xFFC00000u);
}

// A line longer than any fixed buffer stays one row: no number is cut in two.
TEST(GridTextFormats, LongValueLinesStayWhole) {
    // 12000 six-digit numbers plus commas make each row about 84,000 bytes, so two rows pass the
    // 140,000 the assertion demands.
    const std::uint32_t cols = 12000;
    std::string text = std::to_string(cols) + ", 2\n";
    for (int row = 0; row < 2; ++row) {
        for (std::uint32_t j = 0; j < cols; ++j) {
            // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "," + a string.
            if (j != 0)
                text += ',';
            text += std::to_string(123456 + j);
        }
        text += "\n";
    }
    ASSERT_GT(text.size(), 140000u);
    ScratchFile file(text, L"long.csv");
    CSquareArray<double> grid;
    ASSERT_TRUE(grid.loadCsv(file.path()));
    EXPECT_EQ(grid.rowPointers[1][0], 123456.0);
    // The last cell holds the last number of its row, so no value was split or shifted at a buffer
    // edge.
    EXPECT_EQ(grid.rowPointers[1][cols - 1], 123456.0 + cols - 1);
}

TEST(GridTextFormats, CrLfAndLfFilesGiveTheSameGrid) {
    // Both files describe a 3-column, 2-row plate with width 1 and height 2. The x in each must
    // read as missing.
    ScratchFile lf("1.0, 2.0\n3, 2\n1,2,3\n4,x,6\n", L"lf.csv");
    ScratchFile crlf("1.0, 2.0\r\n3, 2\r\n1,2,3\r\n4,x,6\r\n", L"crlf.csv");
    CSquarePlate<double> a, b;
    ASSERT_TRUE(a.loadPlateCsv(lf.path()));
    ASSERT_TRUE(b.loadPlateCsv(crlf.path()));
    ASSERT_EQ(a.rows * a.cols, 6u);
    ASSERT_EQ(b.rows * b.cols, 6u);
    for (std::uint32_t k = 0; k < 6; ++k)
        EXPECT_EQ(std::bit_cast<std::uint64_t>(a.block[k]),
                  std::bit_cast<std::uint64_t>(b.block[k]));
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
}

// Bad headers and counts leave the grid as it was, extent included, and never allocate
// beyond what the file could describe.
TEST(GridTextFormats, BadHeadersLeaveThePlateUnchanged) {
    const char* const plateFiles[] = {
        "1.0, 2.0, 3.0\n2, 2\n1,2\n3,4\n",    // three fields on line 1
        "1.0\n2, 2\n1,2\n",                   // one field
        "1.0, 2.0\n2, 2, 9\n1,2\n",           // three fields on line 2
        "1.0, 2.0\n",                         // no count line
        "1.0, wide\n2, 2\n1,2\n",             // not a number
        "1.0, 2.0\n2.5, 2\n1,2\n",            // not an integer
        "1.0, 2.0\n-2, 2\n1,2\n",             // negative
        "1.0, 2.0\n0, 2\n1,2\n",              // zero
        "1.0, 2.0\n, 2\n1,2\n",               // a field of blanks counts as 0
        "1.0, 2.0\n4294967298, 2\n1,2\n",     // beyond 32 bits
        "1.0, 2.0\n65536, 65536\n1,2\n",      // far more cells than the file has bytes
        "1.0, 2.0\n2147483647, 2147483647\n", // a product that overflows 32 bits
    };
    // Each text fails a header or count check. The plate starts 1x1 holding 42 with width 5 and
    // height 6, so any partial change would show.
    for (const char* text : plateFiles) {
        ScratchFile file(text, L"bad.csv");
        CSquarePlate<double> plate;
        ASSERT_TRUE(plate.create(1, 1, 42.0));
        plate.width = 5.0;
        plate.height = 6.0;
        EXPECT_FALSE(plate.loadPlateCsv(file.path())) << text;
        EXPECT_EQ(plate.rows, 1u) << text;
        EXPECT_EQ(plate.rowPointers[0][0], 42.0) << text;
        EXPECT_EQ(plate.width, 5.0) << text;
        EXPECT_EQ(plate.height, 6.0) << text;
    }
    // The matrix headers tried are a single count, a non-number, a negative count, a zero count,
    // and 10^10 cells against a two-line file.
    const char* const matrixFiles[] = {"2\n1,2\n", "x, 2\n1,2\n", "2, -1\n1,2\n", "0, 1\n\n",
                                       "100000, 100000\n1\n"};
    for (const char* text : matrixFiles) {
        ScratchFile file(text, L"bad.csv");
        CSquareArray<double> grid;
        ASSERT_TRUE(grid.create(1, 1, 42.0));
        EXPECT_FALSE(grid.loadCsv(file.path())) << text;
        EXPECT_EQ(grid.rowPointers[0][0], 42.0) << text;
    }
    CSquarePlate<double> plate;
    // A file that cannot be opened fails both readers.
    EXPECT_FALSE(plate.loadPlateCsv(L"/nonexistent-velmora-folder/none.csv"));
    EXPECT_FALSE(plate.loadCsv(L"/nonexistent-velmora-folder/none.csv"));
}

TEST(GridTextFormats, ReadCsvFillsTheCurrentCountsAfresh) {
    ScratchFile file("1,2\n3\n", L"rows.csv");
    CSquareArray<double> grid;
    // The grid starts 3x2 filled with 9. readCsv keeps those counts but refills every cell, so a
    // short row gives a missing cell and an absent row gives 0, never the old 9.
    ASSERT_TRUE(grid.create(3, 2, 9.0));
    platform::TextInput input;
    ASSERT_TRUE(input.open(file.path()));
    ASSERT_TRUE(grid.readCsv(input));
    EXPECT_EQ(grid.rowPointers[0][1], 2.0);
    EXPECT_TRUE(isMissing(grid.rowPointers[1][1]));
    EXPECT_EQ(grid.rowPointers[2][0], 0.0);
}

TEST(GridTextFormats, SparseFileDropsEntriesOutsideTheGrid) {
    // The title line is skipped, and "2 3 4" gives rows, columns and entry count. Entries are
    // one-based row, column and value, so "1 1 1.5" lands at [0][0] and "2 3 -2e1" at [1][2]. The
    // entries naming row 0 or row 3 are dropped.
    ScratchFile file("any title\n2 3 4\n1 1 1.5\n0 1 9\n2 3 -2e1\n3 1 9\n", L"m.sparse");
    CSquareArray<double> grid;
    ASSERT_TRUE(grid.loadSparse(file.path()));
    ASSERT_EQ(grid.rows, 2u);
    ASSERT_EQ(grid.cols, 3u);
    EXPECT_EQ(grid.rowPointers[0][0], 1.5);
    EXPECT_EQ(grid.rowPointers[1][2], -20.0);
    // Only the two in-range entries are non-zero; the rest of the 2x3 grid is 0.
    EXPECT_EQ(grid.countNonZero(), 2u);

    const char* const bad[] = {
        "t\n2 3\n",             // two counts
        "t\n2 x 1\n1 1 1\n",    // not a count
        "t\n-1 3 0\n",          // negative
        "t\n2 2 2\n1 1 1\n",    // an entry short
        "t\n2 2 1\n1 1\n",      // an entry without value
        "t\n100000 100000 0\n", // a dense grid far beyond the file
    };
    // Each bad file is refused, and the 1x1 grid keeps its 7.
    for (const char* text : bad) {
        ScratchFile badFile(text, L"m.sparse");
        CSquareArray<double> untouched;
        ASSERT_TRUE(untouched.create(1, 1, 7.0));
        EXPECT_FALSE(untouched.loadSparse(badFile.path())) << text;
        EXPECT_EQ(untouched.rowPointers[0][0], 7.0) << text;
    }
}

TEST(GridTextFormats, VectorFileListsEveryStoredEntry) {
    CVec<double> vec;
    // The file gives the count 2 and then three values. So at(2) is the last of them, and the ones
    // before it keep the 0.1 from resize.
    ASSERT_TRUE(vec.resize(2, 0.1));
    vec.at(2) = -3.0;
    ScratchFile file("", L"vec.txt");
    ASSERT_TRUE(vec.save(file.utf8Path()));
    // Printed to eighteen significant digits, 0.1 shows its binary error, while -3 is written
    // without trailing zeros.
    EXPECT_EQ(readBytes(file.utf8Path()),
              "2\r\n0.100000000000000006\r\n0.100000000000000006\r\n-3\r\n");
}

} // namespace
