/*
 * Tests CAutomationTool loading a grid into a CSquarePlate from binary DAT grids, binary POUT
 * blocks and three CSV layouts (plate header, keyword sections, named table), with a plain number
 * table as the fallback. loadGrid chooses by extension. For ".csv" it tries the plate layout first
 * and falls back to the plain table when every layout refuses. It also sets the name, which comes
 * from the file stem, the block, the table or the key, depending on the layout. Byte builders make
 * files with chosen counts so truncated and hostile inputs can be fed in, and Sentinel checks that
 * each refusal leaves the plate, and often the name, untouched.
 */
#include "formats/results/CAutomationTool.h"
#include "foundation/MissingValue.h"
#include "support/ConsoleCapture.h"
#include "support/LittleEndianBytes.h"
#include "support/ScratchFile.h"

#include <bit>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// One shared instance serves every test, so the methods called on it are const.
const CAutomationTool tool;

// Compares bit patterns, so the check works whatever double the marker is, NaN included.
bool isMissing(double value) {
    return std::bit_cast<std::uint64_t>(value) == missingValueBits;
}

// A DAT grid: 16 header bytes, the counts, one double per column (up to maxDoubles), then
// float32 values.
std::string datFile(std::int32_t columns, std::int32_t rows, const std::vector<float>& values,
                    std::int32_t maxDoubles = 64) {
    // For the good 3 by 2 file this makes 16 + 4 + 4 = 24 header bytes, 3 * 8 = 24 bytes of column
    // doubles and 6 * 4 = 24 bytes of values, 72 bytes in all. The truncation cases cut at those
    // boundaries.
    LittleEndianBytes bytes;
    bytes.text("DAT grid header", 16).int32(columns).int32(rows);
    // maxDoubles can stop the column doubles early, to build a file shorter than its counts
    // require.
    for (std::int32_t c = 0; c < columns && c < maxDoubles; ++c)
        bytes.float64(1000.0 + c);
    for (float value : values)
        bytes.float32(value);
    return bytes.bytes();
}

// The 64-byte name, width and height doubles, then int32 columns and rows, take 88 bytes. The
// float64 values follow, and the next block starts right after them.
std::string poutBlock(const std::string& name, double width, double height, std::int32_t columns,
                      std::int32_t rows, const std::vector<double>& values) {
    LittleEndianBytes bytes;
    bytes.text(name, 64).float64(width).float64(height).int32(columns).int32(rows);
    for (double value : values)
        bytes.float64(value);
    return bytes.bytes();
}

// A plate that a failed reading must leave exactly as it was.
struct Sentinel {
    // A 1 by 1 plate holding 42, with width 5 and height 6, values a successful read would change.
    CSquarePlate<double> plate;
    Sentinel() {
        plate.create(1, 1, 42.0);
        plate.width = 5.0;
        plate.height = 6.0;
    }
    bool untouched() const {
        return plate.rows == 1 && plate.cols == 1 && plate.rowPointers[0][0] == 42.0 &&
               plate.width == 5.0 && plate.height == 6.0;
    }
};

// Values fill row by row, so 6.5 lands at row 1, column 2. The name ends with the file stem and
// may carry a directory before it. A 3 by 2 grid gets width 2 and height 1, and the 1 by 1 grid
// gets width 0.
TEST(CAutomationTool, ReadsDatGrids) {
    ScratchFile file(datFile(3, 2, {1, 2, 3, 4, 5, 6.5f}), L"surface.dat");
    CSquarePlate<double> plate;
    std::wstring name;
    ASSERT_TRUE(tool.loadGrid(file.path(), L"", &plate, name));
    EXPECT_EQ(name.substr(name.size() - 7), L"surface");
    ASSERT_EQ(plate.rows, 2u);
    ASSERT_EQ(plate.cols, 3u);
    EXPECT_EQ(plate.rowPointers[0][2], 3.0);
    EXPECT_EQ(plate.rowPointers[1][2], 6.5);
    EXPECT_EQ(plate.width, 2.0);
    EXPECT_EQ(plate.height, 1.0);

    ScratchFile single(datFile(1, 1, {7}), L"one.dat");
    ASSERT_TRUE(tool.readDatGrid(single.path(), &plate));
    EXPECT_EQ(plate.width, 0.0);
    EXPECT_EQ(plate.rowPointers[0][0], 7.0);
}

// Counts from the file are checked against the file before anything is sized from them.
TEST(CAutomationTool, RefusesTruncatedAndHostileDatFiles) {
    const std::string good = datFile(3, 2, {1, 2, 3, 4, 5, 6});
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"shorter than its header", good.substr(0, 20)},
        {"no column doubles", good.substr(0, 24)},
        {"a value short", good.substr(0, good.size() - 1)},
        {"zero columns", datFile(0, 2, {})},
        {"zero rows", datFile(3, 0, {})},
        {"negative columns", datFile(-3, 2, {1, 2, 3, 4, 5, 6})},
        {"negative rows", datFile(3, -2, {1, 2, 3, 4, 5, 6})},
        {"huge counts", datFile(0x7FFFFFFF, 0x7FFFFFFF, {})},
        {"product beyond 32 bits", datFile(65536, 65536, {})},
    };
    for (const Case& c : cases) {
        ScratchFile file(c.bytes, L"bad.dat");
        Sentinel s;
        std::wstring name;
        EXPECT_FALSE(tool.loadGrid(file.path(), L"", &s.plate, name)) << c.name;
        EXPECT_TRUE(s.untouched()) << c.name;
    }
}

// Only the first block is used: its 64-byte name, its width and height, and its values in
// row-major order, so 3 sits at row 1, column 0.
TEST(CAutomationTool, ReadsTheFirstPoutBlock) {
    ConsoleCapture console;
    ScratchFile file(poutBlock("Block A", 2.5, 1.5, 2, 2, {1, 2, 3, 4}) +
                         poutBlock("Block B", 9, 9, 1, 1, {9}),
                     L"result.pout");
    CSquarePlate<double> plate;
    std::wstring name;
    ASSERT_TRUE(tool.loadGrid(file.path(), L"", &plate, name));
    EXPECT_EQ(name, L"Block A");
    EXPECT_EQ(plate.width, 2.5);
    EXPECT_EQ(plate.height, 1.5);
    ASSERT_EQ(plate.rows * plate.cols, 4u);
    EXPECT_EQ(plate.rowPointers[1][0], 3.0);
}

// The captured console keeps messages out of the test output. A refused block must not change the
// name either.
TEST(CAutomationTool, FailsOnPoutFilesWhoseBlockCannotBeRead) {
    ConsoleCapture console;
    const std::string good = poutBlock("B", 1, 1, 2, 2, {1, 2, 3, 4});
    const std::string cases[] = {
        good.substr(0, 50),                                   // header cut short
        good.substr(0, good.size() - 8),                      // a value short
        poutBlock("B", 1, 1, -2, 2, {1, 2, 3, 4}),            // negative columns
        poutBlock("B", 1, 1, 2, 0, {}),                       // no rows
        poutBlock("B", 1, 1, 0x7FFFFFFF, 0x7FFFFFFF, {1, 2}), // far beyond the file
    };
    for (const std::string& bytes : cases) {
        ScratchFile file(bytes, L"bad.pout");
        Sentinel s;
        std::wstring name = L"before";
        EXPECT_FALSE(tool.loadGrid(file.path(), L"", &s.plate, name));
        EXPECT_TRUE(s.untouched());
        EXPECT_EQ(name, L"before");
    }
}

// The first line gives width and height, the second gives columns and rows ("3, 2"), and the value
// rows follow. The name comes from the file stem, not from the key.
TEST(CAutomationTool, CsvFilesTryThePlateLayoutFirst) {
    ScratchFile file("4.0, 2.0\n3, 2\n1,2,3\n4,5,6\n", L"plate.csv");
    CSquarePlate<double> plate;
    std::wstring name;
    ASSERT_TRUE(tool.loadGrid(file.path(), L"KEY", &plate, name));
    EXPECT_EQ(name.substr(name.size() - 5), L"plate");
    EXPECT_EQ(plate.width, 4.0);
    EXPECT_EQ(plate.rowPointers[1][2], 6.0);
}

// A keyword line, one skipped line, four section lines (fields 4 and 5 are columns and
// rows), then one line per column.
std::string keywordFile(const std::string& sections, const std::string& data) {
    // The keyword line must contain the key exactly as given.
    return "preamble\nstart of Height Map here\nskipped\n" + sections + data;
}

// Fields 4 and 5 of the four section lines are (2,5), (3,4), (0,0) and (1,6). They give a grid of
// 6 columns and 4 rows with width 5 and height 3.
const std::string sixByFour = ",,,2,5\n,,,3,4\n,,,0,0\n,,,1,6\n";

// Each data line fills one column from the top. "5,6,7,8,99" fills column 1 and its fifth value is
// dropped. "9,10" fills only rows 0 and 1 of column 2. Columns 3 to 5 have no line at all.
TEST(CAutomationTool, ReadsKeywordGridsColumnByColumn) {
    ScratchFile file(keywordFile(sixByFour, "1,2,3,4\n5,6,7,8,99\n9,10\n"), L"key.csv");
    CSquarePlate<double> plate;
    std::wstring name;
    ASSERT_TRUE(tool.loadGrid(file.path(), L"Height Map", &plate, name));
    EXPECT_EQ(name, L"Height Map");
    ASSERT_EQ(plate.rows, 4u);
    ASSERT_EQ(plate.cols, 6u);
    EXPECT_EQ(plate.width, 5.0);
    EXPECT_EQ(plate.height, 3.0);
    EXPECT_EQ(plate.rowPointers[3][0], 4.0);
    EXPECT_EQ(plate.rowPointers[2][1], 7.0);
    // A short line leaves the marker, not copies of its last value.
    EXPECT_EQ(plate.rowPointers[1][2], 10.0);
    EXPECT_TRUE(isMissing(plate.rowPointers[2][2]));
    EXPECT_TRUE(isMissing(plate.rowPointers[3][2]));
    // Columns without a line stay 0.
    EXPECT_EQ(plate.rowPointers[0][5], 0.0);
}

// An empty key fails silently. Matching is case-sensitive, so "height map" is not found. The
// not-found message appears only when the last argument is true, while a file that cannot be
// opened is reported even with it false.
TEST(CAutomationTool, KeywordGridMessagesAndRefusals) {
    ConsoleCapture console;
    CSquarePlate<double> plate;
    ScratchFile plain(keywordFile(sixByFour, ""), L"key.csv");
    EXPECT_FALSE(tool.readKeywordCsv(plain.path(), L"", &plate, true));
    EXPECT_FALSE(tool.readKeywordCsv(plain.path(), L"height map", &plate, false));
    EXPECT_EQ(console.text(), "");
    EXPECT_FALSE(tool.readKeywordCsv(plain.path(), L"absent", &plate, true));
    EXPECT_EQ(console.text(), "Error : could not find the keyword\"absent\"\n");
    EXPECT_FALSE(tool.readKeywordCsv(L"/nonexistent-velmora-folder/k.csv", L"K", &plate, false));
    EXPECT_NE(console.text().find("Error : could not read the file \"/nonexistent"),
              std::string::npos);

    // Each set of sections must be refused with the plate unchanged, including four column fields
    // of 2,000,000,000 whose sum overflows 32 bits.
    const std::string hostile[] = {
        ",,,-2,5\n,,,3,4\n,,,0,0\n,,,1,6\n", // a negative column count
        ",,,2,-5\n,,,3,0\n,,,0,0\n,,,1,0\n", // negative rows
        ",,,0,5\n,,,0,4\n,,,0,0\n,,,0,6\n",  // no columns
        ",,,2,0\n,,,3,0\n,,,0,0\n,,,1,0\n",  // no rows
        ",,,2000000000,5\n,,,2000000000,4\n,,,2000000000,1\n,,,2000000000,1\n", // sum overflows
        ",,,99999,99999\n,,,0,0\n,,,0,0\n,,,0,0\n", // far beyond the file
        ",,,2,5\n,,,3,4\n",                         // section lines missing
    };
    for (const std::string& sections : hostile) {
        ScratchFile file(keywordFile(sections, "1,2\n"), L"key.csv");
        Sentinel s;
        EXPECT_FALSE(tool.readKeywordCsv(file.path(), L"Height Map", &s.plate, false)) << sections;
        EXPECT_TRUE(s.untouched()) << sections;
    }
}

// The name is the second field of the first line, surrounding spaces kept. The units line and the
// blank line are skipped. In "4,,5" the empty field is passed over, so 5 lands in column 1 and
// column 2 gets the missing marker. 2 rows by 3 columns give width 2 and height 1.
TEST(CAutomationTool, ReadsNamedTables) {
    ScratchFile file("x, Sample B ,3\nunits\n1,2,3\n\n4,,5\n", L"table.csv");
    CSquarePlate<double> plate;
    std::wstring name;
    ASSERT_TRUE(tool.loadGrid(file.path(), L"", &plate, name));
    EXPECT_EQ(name, L" Sample B ");
    ASSERT_EQ(plate.rows, 2u);
    ASSERT_EQ(plate.cols, 3u);
    EXPECT_EQ(plate.rowPointers[1][1], 5.0);
    EXPECT_TRUE(isMissing(plate.rowPointers[1][2]));
    EXPECT_EQ(plate.width, 2.0);
    EXPECT_EQ(plate.height, 1.0);
}

// Refused are a numeric name, an empty name, a first line without a comma, no data lines and data
// lines with only empty fields. A file that cannot be opened prints its message with a leading
// newline.
TEST(CAutomationTool, RefusesTablesWithoutNameOrData) {
    ConsoleCapture console;
    const char* const refused[] = {"x,12\nunits\n1,2\n", "x,\nunits\n1,2\n", "no comma\nu\n1\n",
                                   "x,Name\nunits\n", "x,Name\nunits\n,,\n"};
    for (const char* text : refused) {
        ScratchFile file(text, L"table.csv");
        Sentinel s;
        std::wstring name = L"before";
        EXPECT_FALSE(tool.readCsvTable(file.path(), &s.plate, name)) << text;
        EXPECT_TRUE(s.untouched()) << text;
        EXPECT_EQ(name, L"before");
    }
    Sentinel s;
    std::wstring name;
    EXPECT_FALSE(tool.readCsvTable(L"/nonexistent-velmora-folder/t.csv", &s.plate, name));
    EXPECT_EQ(console.text(), "\nError : could not read the file.\n");
}

// Files that no CSV layout accepts, and other extensions, are read as plain number tables.
TEST(CAutomationTool, FallsBackToThePlainTable) {
    struct Case {
        const wchar_t* fileName;
        const char* text;
        std::uint32_t rows, cols;
        double width, height;
    };
    const Case cases[] = {
        {L"upper.CSV", "4.0, 2.0\n3, 2\n1,2,3\n", 3, 3, 2.0, 2.0}, // CSV is not csv
        {L"column.txt", "1\n2\n3\n", 3, 1, 1.0, 2.0},
        {L"numbers.csv", "1,2,3\n4,5,6\n", 2, 3, 2.0, 1.0}, // every csv layout refuses it
    };
    for (const Case& c : cases) {
        ScratchFile file(c.text, c.fileName);
        CSquarePlate<double> plate;
        std::wstring name = L"before";
        ASSERT_TRUE(tool.loadGrid(file.path(), L"key", &plate, name)) << c.text;
        EXPECT_EQ(name, L"key");
        EXPECT_EQ(plate.rows, c.rows) << c.text;
        EXPECT_EQ(plate.cols, c.cols) << c.text;
        EXPECT_EQ(plate.width, c.width) << c.text;
        EXPECT_EQ(plate.height, c.height) << c.text;
    }
    ConsoleCapture console;
    Sentinel s;
    std::wstring name;
    // Missing files fail along both the CSV and the POUT paths without touching the plate.
    EXPECT_FALSE(tool.loadGrid(L"/nonexistent-velmora-folder/none.csv", L"", &s.plate, name));
    EXPECT_FALSE(tool.loadGrid(L"/nonexistent-velmora-folder/none.pout", L"", &s.plate, name));
    EXPECT_TRUE(s.untouched());
}

// Each layout, written with LF and again with CR LF, must give identical grids. Names taken from
// the file stem contain "lf" and differ between the two files, so only the other names are
// compared.
TEST(CAutomationTool, CrLfAndLfGiveIdenticalGrids) {
    const std::string files[] = {
        "4.0, 2.0\n3, 2\n1,2,3\n4,5,6\n",
        keywordFile(sixByFour, "1,2,3,4\n5,6,7,8\n"),
        "x,Sample\nunits\n1,2,3\n4,5\n",
        "1,2\n3,x\n",
    };
    for (const std::string& lf : files) {
        std::string crlf;
        for (char c : lf)
            crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        ScratchFile a(lf, L"lf.csv"), b(crlf, L"crlf.csv");
        CSquarePlate<double> pa, pb;
        std::wstring na, nb;
        ASSERT_TRUE(tool.loadGrid(a.path(), L"Height Map", &pa, na)) << lf;
        ASSERT_TRUE(tool.loadGrid(b.path(), L"Height Map", &pb, nb)) << lf;
        ASSERT_EQ(pa.rows, pb.rows);
        ASSERT_EQ(pa.cols, pb.cols);
        // block holds rows * cols doubles in a row. Comparing bits makes missing markers compare
        // equal too.
        for (std::uint32_t k = 0; k < pa.rows * pa.cols; ++k)
            EXPECT_EQ(std::bit_cast<std::uint64_t>(pa.block[k]),
                      std::bit_cast<std::uint64_t>(pb.block[k]))
                << lf;
        EXPECT_EQ(pa.width, pb.width);
        EXPECT_EQ(pa.height, pb.height);
        if (na.find(L"lf") == std::wstring::npos) {
            EXPECT_EQ(na, nb);
        }
    }
}

} // namespace
