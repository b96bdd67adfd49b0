/*
 * Checks a reader that finds tagged table sections in a list of lines and fills a string table
 * from them. It reads the name, row, column and delimiter keys, then cuts each line of the data
 * block into cells. read goes through the source one section at a time, findTable goes on until a
 * name matches, and parse works on the lines of one section. The table gets one row per data line,
 * and a warning goes to the console when the row key disagrees with the number of data lines.
 */
#include "foundation/CTableReader.h"
#include "support/ConsoleCapture.h"

#include <gtest/gtest.h>

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Builds a source list from the given lines, leaving their line feeds as given.
CStringList linesOf(std::initializer_list<std::string> lines) {
    CStringList list;
    list.assign(lines);
    return list;
}

// Every row as far as getCell answers, probing one column past the count.
Rows cellsOf(const CStringTable& table, int columns) {
    Rows rows;
    for (int i = 0; i < table.getRowCount(); ++i) {
        rows.emplace_back();
        std::string cell;
        for (int j = 0; table.getCell(i, j, cell); ++j)
            rows.back().push_back(cell);
        EXPECT_EQ(static_cast<int>(rows.back().size()), columns);
    }
    return rows;
}

// The exact console text of a row-count warning, blank lines included.
std::string warningFor(const std::string& name) {
    return "\nWarning: Not match data size and row count of table[" + name + "].\n\n";
}

TEST(CTableReader, ReadsTheTaggedTableAndWarnsWhenTheRowCountDiffers) {
    // The data block has three lines, the empty one included, so row 3 matches and row 2 warns. In
    // both cases the table has three rows. Cells are trimmed, and "2;;7;9" is cut to its first
    // three cells.
    for (const std::string rowValue : {"3", "2"}) {
        CStringList source =
            linesOf({"<table>", "name = Pad A", "row = " + rowValue, "col = 3", "delimiter = ;",
                     "<data>", "1 ; 0.5 ; soft", "2;;7;9", "", "</data>", "</table>"});
        CTableReader reader(&source, "<table>", "</table>");
        CStringTable table;
        ConsoleCapture console;
        ASSERT_TRUE(reader.read(&table));
        EXPECT_EQ(table.getName(), L"Pad A");
        EXPECT_EQ(cellsOf(table, 3), (Rows{{"1", "0.5", "soft"}, {"2", "", "7"}, {"", "", ""}}));
        EXPECT_EQ(console.text(), rowValue == "3" ? "" : warningFor("Pad A"));
        // The source has only one table section, so a second read fails.
        EXPECT_FALSE(reader.read(&table));
    }
}

TEST(CTableReader, KeysAndDataLinesFollowTheirRules) {
    struct Case {
        const char* why;
        std::vector<std::string> keys; // lines before the data block
        std::vector<std::string> data;
        int columns;
        Rows expected;
        bool warned;
    };
    // Key names match regardless of case. A row that is no number counts as 0, so one data line
    // warns. Quotes group cells and are removed.
    const Case cases[] = {
        {"comma by default; a // line is data",
         {"name=t", "row=2", "column=2"},
         {"a,b", "//x,y"},
         2,
         {{"a", "b"}, {"//x", "y"}},
         false},
        {"size and col stand in for row and column",
         {"NAME=t", "Size=1", "COL=1"},
         {"a,b"},
         1,
         {{"a"}},
         false},
        {"row wins over size", {"name=t", "size=5", "row=1", "column=1"}, {"a"}, 1, {{"a"}}, false},
        {"a row key in the data block counts",
         {"name=t", "size=9", "column=1"},
         {"row = 5"},
         1,
         {{"row = 5"}},
         true},
        {"a row that is no number counts as 0",
         {"name=t", "row=x", "column=1"},
         {"a"},
         1,
         {{"a"}},
         true},
        {"a quoted blank delimiter",
         {"name=t", "row=1", "column=2", "delimiter=\" \""},
         {"a b"},
         2,
         {{"a", "b"}},
         false},
        {"an empty delimiter leaves one cell",
         {"name=t", "row=1", "column=2", "delimiter=\"\""},
         {"a,b"},
         2,
         {{"a,b", ""}},
         false},
        {"only the first delimiter character splits",
         {"name=t", "row=1", "column=3", "delimiter=;,"},
         {"a;b,c"},
         3,
         {{"a", "b,c", ""}},
         false},
        {"quotes group and keep inner blanks",
         {"name=t", "row=3", "column=2"},
         {"\"a,b\",c", " \"  x\",1,", ",1"},
         2,
         {{"a,b", "c"}, {"  x", "1"}, {"", "1"}},
         false},
        {"column 0 gives rows without cells",
         {"name=t", "row=2", "column=0"},
         {"a", "b"},
         0,
         {{}, {}},
         false},
    };
    for (const Case& c : cases) {
        CStringList section;
        // parse is given the key lines and the data block without the table tags around them.
        section.insert(section.end(), c.keys.begin(), c.keys.end());
        section.push_back("<data>");
        section.insert(section.end(), c.data.begin(), c.data.end());
        section.push_back("</data>");
        CTableReader reader;
        CStringTable table;
        ConsoleCapture console;
        // parse succeeds in every case, and any warning only goes to the console.
        EXPECT_TRUE(reader.parse(&section, &table)) << c.why;
        EXPECT_EQ(cellsOf(table, c.columns), c.expected) << c.why;
        EXPECT_EQ(console.text(), c.warned ? warningFor("t") : "") << c.why;
    }
}

TEST(CTableReader, MissingKeysOrDataBlockLeaveTheTableAsItWas) {
    const std::vector<std::string> filled = {"name=first", "row=1", "column=1",
                                             "<data>",     "a",     "</data>"};
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"no row", {"name=n", "column=1", "<data>", "b", "</data>"}},
        {"no column", {"name=n", "row=1", "<data>", "b", "</data>"}},
        {"no name", {"row=1", "column=1", "<data>", "b", "</data>"}},
        {"no data end", {"name=n", "row=1", "column=1", "<data>", "b"}},
    };
    for (const auto& [why, lines] : cases) {
        CTableReader reader;
        CStringTable table;
        CStringList first;
        first.assign(filled.begin(), filled.end());
        // The first parse fills the table with "a" under the name "first". A failed second parse
        // must leave those cells.
        ASSERT_TRUE(reader.parse(&first, &table));
        CStringList second;
        second.assign(lines.begin(), lines.end());
        EXPECT_FALSE(reader.parse(&second, &table)) << why;
        EXPECT_EQ(cellsOf(table, 1), (Rows{{"a"}})) << why;
        // Only a section with every key replaces the name, even without its data block.
        EXPECT_EQ(table.getName(), std::string(why) == "no data end" ? L"n" : L"first") << why;
    }
    CTableReader reader;
    CStringTable table;
    // A null source fails, and so does read on a reader built with no source. A null table also
    // fails.
    EXPECT_FALSE(reader.parse(nullptr, &table));
    EXPECT_FALSE(reader.read(&table)); // the default reader has no lines
    EXPECT_FALSE(reader.read(nullptr));
}

TEST(CTableReader, ANewSectionSizesTheTableAnewAndANegativeColumnCountKeepsTheSize) {
    CStringList source =
        linesOf({"<table>", "name=a",   "row=2",    "column=2", "<data>", "1,2",      "3,4",
                 "</data>", "</table>", "<table>",  "name=b",   "row=1",  "column=1", "<data>",
                 "5",       "</data>",  "</table>", "<table>",  "name=c", "row=2",    "column=-1",
                 "<data>",  "6,7",      "</data>",  "</table>"});
    CTableReader reader(&source, "<table>", "</table>");
    CStringTable table;
    ASSERT_TRUE(reader.read(&table));
    ASSERT_TRUE(reader.read(&table));
    // The second section makes the table 1 by 1, dropping the 2 by 2 cells of the first.
    EXPECT_EQ(cellsOf(table, 1), (Rows{{"5"}}));
    ConsoleCapture console;
    // The warning for row 2 against one data line goes to the captured console. The column count
    // of -1 keeps the single column from before, so only "6" of "6,7" is kept.
    ASSERT_TRUE(reader.read(&table));
    EXPECT_EQ(table.getName(), L"c");
    EXPECT_EQ(cellsOf(table, 1), (Rows{{"6"}}));
}

TEST(CTableReader, FindTableMatchesTheNameBeforeItsFirstPointAndContinues) {
    CStringList source;
    // Each table's one data cell is its own name, so a found table shows which section was read.
    for (const char* name : {"Other", "SPOT.1", "spot", "last"}) {
        const std::string text = name;
        source.insert(source.end(), {"<table>", "name=" + text, "row=1", "col=1", "<data>", text,
                                     "</data>", "</table>"});
    }
    CTableReader reader(&source, "<table>", "</table>");
    CStringTable table;
    // "Spot" matches "SPOT.1" by the part before its first point, compared regardless of case. The
    // next search goes on after it and finds "spot". A third search fails, but the last section it
    // read, "last", stays in the table.
    ASSERT_TRUE(reader.findTable(L"Spot", &table));
    EXPECT_EQ(table.getName(), L"SPOT.1");
    ASSERT_TRUE(reader.findTable(L"spot", &table));
    EXPECT_EQ(table.getName(), L"spot");
    EXPECT_FALSE(reader.findTable(L"spot", &table));
    EXPECT_EQ(table.getName(), L"last");
    EXPECT_FALSE(reader.findTable(L"spot", nullptr));
}

TEST(CTable, CellsAreRangeChecked) {
    CStringTable table;
    std::string cell = "unchanged";
    EXPECT_FALSE(table.getCell(0, 0, cell));
    table.create(2, 3);
    // After create(2, 3) every cell is empty. A row or column index equal to the size, or below
    // zero, fails for both set and get, and a failed get leaves the output unchanged.
    EXPECT_TRUE(table.setCell(1, 2, "x"));
    EXPECT_TRUE(table.getCell(0, 0, cell));
    EXPECT_EQ(cell, "");
    cell = "unchanged";
    for (const auto& [row, column] : {std::pair{2, 0}, {0, 3}, {-1, 0}, {0, -1}}) {
        EXPECT_FALSE(table.setCell(row, column, "y"));
        EXPECT_FALSE(table.getCell(row, column, cell));
    }
    EXPECT_EQ(cell, "unchanged");
    // A negative row count keeps the size the table had, two rows. clear then empties it.
    table.create(-1, 5);
    EXPECT_EQ(table.getRowCount(), 2);
    table.clear();
    EXPECT_EQ(table.getRowCount(), 0);
    EXPECT_FALSE(table.getCell(0, 0, cell));
}

} // namespace
