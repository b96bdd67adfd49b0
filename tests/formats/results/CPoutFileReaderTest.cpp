/*
 * Tests a reader of binary result blocks. Each block is a 64-byte name, two little-endian doubles
 * for width and height, two 32-bit counts for columns and rows, then columns×rows doubles. The
 * helpers build these bytes in memory. Each test opens them with openMemory or through a scratch
 * file, then calls readHeader or readBlock. It checks the header fields, the values StubGrid
 * receives and the console text. Repeated readBlock calls walk the blocks in order and return
 * false at the end or on any block that cannot be read whole.
 */
#include "formats/results/CPoutFileReader.h"
#include "support/ConsoleCapture.h"
#include "support/ScratchFile.h"
#include "support/StubGrid.h"

#include <bit>
#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace {

// Writes the low size bytes of bits, least significant first; for example 0x0102 with size 4
// appends 02 01 00 00.
void appendLittle(std::string& bytes, std::uint64_t bits, int size) {
    for (int i = 0; i < size; ++i)
        bytes += static_cast<char>((bits >> (8 * i)) & 0xFF);
}

std::string header(const std::string& name, double width, double height, std::int32_t columns,
                   std::int32_t rows) {
    // Truncating to 64 bytes and then zero-padding keeps every header exactly 64+8+8+4+4 = 88
    // bytes, whatever the name's length.
    std::string bytes = name.substr(0, 64);
    bytes.resize(64, '\0');
    // bit_cast carries the exact IEEE bit pattern, so the reader must rebuild the identical
    // double.
    appendLittle(bytes, std::bit_cast<std::uint64_t>(width), 8);
    appendLittle(bytes, std::bit_cast<std::uint64_t>(height), 8);
    // Casting to uint32 writes a negative count as its two's complement bits; -3 becomes FD FF FF
    // FF.
    appendLittle(bytes, static_cast<std::uint32_t>(columns), 4);
    appendLittle(bytes, static_cast<std::uint32_t>(rows), 4);
    return bytes;
}

std::string block(const std::string& name, double width, double height, std::int32_t columns,
                  std::int32_t rows, const std::vector<double>& values) {
    std::string bytes = header(name, width, height, columns, rows);
    for (double value : values)
        appendLittle(bytes, std::bit_cast<std::uint64_t>(value), 8);
    return bytes;
}

// Cell values 1..n show each cell's position, so count(3) is {1, 2, 3} and a misplaced cell
// changes the comparison.
std::vector<double> count(std::size_t n) {
    std::vector<double> values(n);
    for (std::size_t i = 0; i < n; ++i)
        values[i] = static_cast<double>(i + 1);
    return values;
}

TEST(CPoutFileReader, ReadsBlocksOneAfterAnotherRowByRow) {
    const std::string bytes = block("first", 2.5, 1.25, 3, 2, count(6)) +
                              block("second", 9.0, 300.0, 300, 300, count(90000));
    CPoutFileReader reader;
    reader.openMemory(bytes.data(), bytes.size());
    CPoutHeader first;
    StubGrid grid;
    ASSERT_TRUE(reader.readBlock(first, &grid));
    EXPECT_EQ(first.name, L"first");
    EXPECT_EQ(first.width, 2.5);
    EXPECT_EQ(first.height, 1.25);
    EXPECT_EQ(first.columns, 3);
    EXPECT_EQ(first.rows, 2);
    ASSERT_EQ(grid.rows, 2u);
    ASSERT_EQ(grid.cols, 3u);
    EXPECT_EQ(grid.cells, count(6));
    // Values arrive row by row: row 1, column 0 is index 1*3+0 = 3, the fourth value, 4.0.
    EXPECT_EQ(grid.rowPointers[1][0], 4.0);

    CPoutHeader second;
    ASSERT_TRUE(reader.readBlock(second, &grid));
    EXPECT_EQ(second.name, L"second");
    ASSERT_EQ(grid.rows, 300u);
    EXPECT_EQ(grid.cells, count(90000));

    // The end of the file is no further block, and leaves the last grid as it was.
    CPoutHeader none;
    EXPECT_FALSE(reader.readBlock(none, &grid));
    // creates stays 2, so the failed third read never sized the grid.
    EXPECT_EQ(grid.creates, 2);
    EXPECT_EQ(grid.cells.back(), 90000.0);
}

// Every block that cannot be read whole is refused before the grid is sized, so a hostile
// header can neither make the program allocate beyond the file nor leave a half-filled grid.
TEST(CPoutFileReader, RefusesBrokenAndHostileBlocksWithTheGridUntouched) {
    const std::string whole = block("b", 1, 1, 3, 2, count(6));
    const std::int32_t max = std::numeric_limits<std::int32_t>::max();
    const std::int32_t min = std::numeric_limits<std::int32_t>::min();
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The whole block is 88 header bytes plus 6×8 values = 136 bytes. 87 bytes is one short of the
    // header, and whole.size()-8 drops exactly one value. 65536×65536 = 2^32, which a 32-bit
    // product would see as 0 cells. 46341² = 2147488281 just exceeds the int32 maximum. max×1 asks
    // for far more values than the 48 bytes that follow.
    const Case cases[] = {
        {"empty file", ""},
        {"50 bytes", whole.substr(0, 50)},
        {"name only", whole.substr(0, 64)},
        {"ends inside width", whole.substr(0, 70)},
        {"ends inside rows", whole.substr(0, 87)},
        {"values end early", whole.substr(0, whole.size() - 8)},
        {"last value cut", whole.substr(0, whole.size() - 1)},
        {"negative columns", block("b", 1, 1, -3, 2, count(6))},
        {"negative rows", block("b", 1, 1, 3, -2, count(6))},
        {"both negative", block("b", 1, 1, -3, -2, count(6))},
        {"smallest counts", block("b", 1, 1, min, min, count(6))},
        {"no columns", block("b", 1, 1, 0, 2, count(6))},
        {"no rows", block("b", 1, 1, 3, 0, count(6))},
        {"product wraps 32 bits to 0", block("b", 1, 1, 65536, 65536, count(6))},
        {"product just past 32 bits", block("b", 1, 1, 46341, 46341, count(6))},
        {"largest counts", block("b", 1, 1, max, max, count(6))},
        {"more values than the file", block("b", 1, 1, max, 1, count(6))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPoutFileReader reader;
        reader.openMemory(c.bytes.data(), c.bytes.size());
        StubGrid grid;
        // Pre-filling a 1×2 grid with 7.0 makes any resize show in creates and any partial write
        // show in cells.
        grid.create(1, 2, 7.0);
        CPoutHeader header;
        EXPECT_FALSE(reader.readBlock(header, &grid));
        EXPECT_EQ(grid.creates, 1);
        EXPECT_EQ(grid.cells, std::vector<double>(2, 7.0));
    }
}

TEST(CPoutFileReader, AHeaderCutShortKeepsTheFieldsReadSoFar) {
    // 84 bytes hold the name, both doubles and columns, but not the 4 bytes of rows.
    const std::string bytes = header("cut", 4.0, 5.0, 6, 7).substr(0, 84);
    CPoutFileReader reader;
    reader.openMemory(bytes.data(), bytes.size());
    CPoutHeader header;
    header.rows = -9;
    EXPECT_FALSE(reader.readHeader(header));
    EXPECT_EQ(header.name, L"cut");
    EXPECT_EQ(header.width, 4.0);
    EXPECT_EQ(header.height, 5.0);
    EXPECT_EQ(header.columns, 6);
    // rows keeps the value set before the call, so a short read leaves the field unassigned
    // instead of zeroing it.
    EXPECT_EQ(header.rows, -9);
}

TEST(CPoutFileReader, WithoutAGridNothingIsRead) {
    const std::string bytes = block("b", 1, 1, 1, 1, {3.5});
    CPoutFileReader reader;
    reader.openMemory(bytes.data(), bytes.size());
    CPoutHeader header;
    // With a null grid, readBlock fails before reading the header: name stays empty, and the next
    // call still finds the same block at the start.
    EXPECT_FALSE(reader.readBlock(header, static_cast<StubGrid*>(nullptr)));
    EXPECT_TRUE(header.name.empty());
    StubGrid grid;
    ASSERT_TRUE(reader.readBlock(header, &grid));
    EXPECT_EQ(grid.cells, std::vector<double>{3.5});
}

// Name bytes are decoded as UTF-8 when valid, otherwise as code page 932, and otherwise each bad
// byte becomes U+FFFD. Trailing zeros and blanks are dropped. A name filling all 64 bytes has no
// terminator and keeps all 64 characters.
TEST(CPoutFileReader, NamesAreUtf8OrTheJapaneseCodePage) {
    struct Case {
        const char* what;
        std::string name;
        std::wstring expected;
    };
    const Case cases[] = {
        {"plain", "pressure", L"pressure"},
        {"UTF-8", "\xe5\x9c\xa7\xe5\x8a\x9b", L"\u5727\u529b"},
        {"code page 932", "\x88\xb3\x97\xcd", L"\u5727\u529b"},
        {"neither",
         "\xff"
         "A",
         L"\ufffd"
         L"A"},
        {"fills all 64 bytes", std::string(64, 'n'), std::wstring(64, L'n')},
        {"padded with blanks", std::string("two words").append(55, ' '), L"two words"},
        {"empty", "", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string bytes = block(c.name, 1, 1, 1, 1, {0.0});
        CPoutFileReader reader;
        reader.openMemory(bytes.data(), bytes.size());
        CPoutHeader header;
        ASSERT_TRUE(reader.readHeader(header));
        EXPECT_EQ(header.name, c.expected);
    }
}

TEST(CPoutFileReader, PostsTheOpeningTextAndDoneAroundAFile) {
    // The non-ASCII file name checks that the message shows the path in its UTF-8 form.
    const ScratchFile file(block("b", 1, 1, 2, 1, {1.0, 2.0}), L"\u7d50\u679c.pout");
    const std::string path = file.utf8Path();
    ConsoleCapture capture;
    {
        CPoutFileReader reader;
        ASSERT_TRUE(reader.open(file.path()));
        EXPECT_EQ(capture.text(), "Reading Pout from \"" + path + "\"...");
        CPoutHeader header;
        StubGrid grid;
        EXPECT_TRUE(reader.readBlock(header, &grid));
        EXPECT_EQ(grid.cells, (std::vector<double>{1.0, 2.0}));
    }
    // "Done." appears only once the reader has left its scope, so it is posted on destruction.
    EXPECT_EQ(capture.text(), "Reading Pout from \"" + path + "\"...Done.\n");
}

TEST(CPoutFileReader, ReportsAFileThatCannotBeOpenedEvenWhenQuiet) {
    const std::string folder = std::filesystem::temp_directory_path().string();
    const std::wstring paths[] = {L"/no/such/velmora/file.pout",
                                  std::wstring(folder.begin(), folder.end())};
    for (const std::wstring& path : paths) {
        for (bool verbose : {true, false}) {
            ConsoleCapture capture;
            CPoutFileReader reader(verbose);
            EXPECT_FALSE(reader.open(path));
            // close after a failed open adds nothing to the error line. The error is printed
            // whether verbose is true or false.
            reader.close();
            EXPECT_EQ(capture.text(),
                      "Error : cannot open the file\"" + platform::toUtf8(path) + "\"\n");
        }
    }
}

// Of these four readers, only closedTwice posts text. The quiet, never-opened and memory readers
// stay silent. A second close, and destruction after close, do not repeat "Done.".
TEST(CPoutFileReader, PostsNothingWhenQuietOrWhenNoFileWasOpen) {
    const ScratchFile file(block("b", 1, 1, 1, 1, {1.0}), L"quiet.pout");
    ConsoleCapture capture;
    {
        CPoutFileReader quiet(false);
        EXPECT_TRUE(quiet.open(file.path()));
    }
    {
        CPoutFileReader neverOpened;
        neverOpened.close();
    }
    {
        const std::string bytes = block("b", 1, 1, 1, 1, {1.0});
        CPoutFileReader fromMemory;
        fromMemory.openMemory(bytes.data(), bytes.size());
    }
    {
        CPoutFileReader closedTwice;
        ASSERT_TRUE(closedTwice.open(file.path()));
        closedTwice.close();
        closedTwice.close();
        EXPECT_EQ(capture.text(), "Reading Pout from \"" + file.utf8Path() + "\"...Done.\n");
    }
    EXPECT_EQ(capture.text(), "Reading Pout from \"" + file.utf8Path() + "\"...Done.\n");
}

} // namespace
