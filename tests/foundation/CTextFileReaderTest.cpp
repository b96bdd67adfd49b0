/*
 * Exercises a line reader over files written to scratch paths. After open, lines come one at a
 * time through hasLine with readLine or through getLine; rewind and skipLines move within the
 * file, and readSection gathers a tagged block into a string list. The reader holds one line
 * ahead, so hasLine, and the next line checked after readSection, look at that held line.
 * lineNumber is 0 before any open, becomes 1 on each open or rewind, and rises by one on every
 * read, even a read that finds nothing.
 */
#include "foundation/CTextFileReader.h"
#include "foundation/CStringList.h"
#include "support/ScratchFile.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

TEST(CTextFileReader, HandsOutLinesWithTheirLineFeedAndCountsThem) {
    // Both files must give the same lines, because the CR before each line feed is dropped.
    for (const std::string bytes : {"a\nb\nc\n", "a\r\nb\r\nc\r\n"}) {
        ScratchFile file(bytes);
        CTextFileReader reader;
        ASSERT_TRUE(reader.open(file.path()));
        EXPECT_EQ(reader.lineNumber(), 1);
        Lines lines;
        while (reader.hasLine())
            lines.push_back(reader.readLine());
        EXPECT_EQ(lines, (Lines{"a\n", "b\n", "c\n"}));
        // Three reads starting from 1 give 4, so the count is the number of the next line.
        EXPECT_EQ(reader.lineNumber(), 4);
        // Past the end the last line comes again; the count still moves.
        EXPECT_EQ(reader.readLine(), "c\n");
        EXPECT_EQ(reader.lineNumber(), 5);
    }
}

TEST(CTextFileReader, GetLineVisitsEveryLineOnceAndTellsBlankLinesFromTheEnd) {
    ScratchFile file("a\n\nc");
    CTextFileReader reader;
    ASSERT_TRUE(reader.open(file.path()));
    Lines lines;
    std::string line;
    while (reader.getLine(line))
        lines.push_back(line);
    // A missing final line feed leaves the last line without one. An empty line comes out as "\n",
    // so only a false return marks the end.
    EXPECT_EQ(lines, (Lines{"a\n", "\n", "c"}));
    // At the end, getLine clears the string it was given.
    EXPECT_EQ(line, "");

    reader.rewind();
    EXPECT_EQ(reader.lineNumber(), 1);
    EXPECT_EQ(reader.skipLines(2), "\n");
    EXPECT_EQ(reader.readLine(), "c");
    // Skipping no lines returns an empty string.
    EXPECT_EQ(reader.skipLines(0), "");
}

TEST(CTextFileReader, EmptyMissingAndUnopenedFiles) {
    ScratchFile empty("");
    CTextFileReader reader;
    std::string line;
    // Before any open, every read fails.
    EXPECT_FALSE(reader.getLine(line));
    ASSERT_TRUE(reader.open(empty.path()));
    EXPECT_FALSE(reader.hasLine());
    EXPECT_FALSE(reader.getLine(line));

    // A failed open still records the path and leaves nothing to read.
    EXPECT_FALSE(reader.open(L"/nonexistent/velmora/missing.txt"));
    EXPECT_EQ(reader.path(), L"/nonexistent/velmora/missing.txt");
    EXPECT_FALSE(reader.hasLine());
    EXPECT_FALSE(reader.getLine(line));
}

TEST(CTextFileReader, CountsFromZeroBeforeAnyOpenAndPastTheEnd) {
    CTextFileReader reader;
    EXPECT_EQ(reader.lineNumber(), 0);
    reader.readLine();
    EXPECT_EQ(reader.lineNumber(), 1) << "a read with nothing held still counts";
    ScratchFile empty("");
    ASSERT_TRUE(reader.open(empty.path()));
    EXPECT_EQ(reader.lineNumber(), 1);
    std::string line;
    EXPECT_FALSE(reader.getLine(line));
    // The failed read on the empty file still counts, and the next open resets the count to 1.
    EXPECT_EQ(reader.lineNumber(), 2);
    ScratchFile two("a\nb\n");
    ASSERT_TRUE(reader.open(two.path()));
    EXPECT_EQ(reader.lineNumber(), 1);
    EXPECT_TRUE(reader.getLine(line));
    EXPECT_EQ(reader.lineNumber(), 2);
}

TEST(CTextFileReader, HandsOutLinesLongerThanAnyBlockWhole) {
    const std::size_t length = 3 * 1024 * 1024 + 5;
    // The long line is 3 MiB plus 5 bytes. It must come back as one string, with its CR LF turned
    // into "\n".
    ScratchFile file(std::string(length, 'x') + "\r\nend\n");
    CTextFileReader reader;
    ASSERT_TRUE(reader.open(file.path()));
    EXPECT_EQ(reader.readLine(), std::string(length, 'x') + "\n");
    EXPECT_EQ(reader.readLine(), "end\n");
    EXPECT_FALSE(reader.hasLine());
}

TEST(CTextFileReader, ReadSectionKeepsTheTagLinesAndNeverRewinds) {
    struct Case {
        std::string bytes;
        bool found;
        Lines section;
        std::string next; // the line held ahead afterwards
    };
    // The first case shows that the opening tag is matched with any case, after leading blanks and
    // with text after it. The other three cases return false: a section never closed, a closing
    // tag read first, and both tags on one line. In each, the list holds only the lines read.
    const Case cases[] = {
        {"x\n  <MATERIAL> // c\ny\n</Material>\nz\n",
         true,
         {"  <MATERIAL> // c\n", "y\n", "</Material>\n"},
         "z\n"},
        {"x\n<material>\ny\n", false, {"<material>\n", "y\n"}, ""},
        {"</material>\n<material>\ny\n", false, {"</material>\n"}, "<material>\n"},
        {"<material></material>\nz\n", false, {"<material></material>\n"}, "z\n"},
    };
    for (const Case& c : cases) {
        ScratchFile file(c.bytes);
        CTextFileReader reader;
        ASSERT_TRUE(reader.open(file.path()));
        CStringList list;
        // The stale entry must be gone afterwards, so readSection replaces the list rather than
        // appending to it.
        list.push_back("stale");
        // found is true only when an opening-tag line is followed by a separate closing-tag line.
        EXPECT_EQ(reader.readSection("<material>", "</material>", &list), c.found) << c.bytes;
        EXPECT_EQ(static_cast<const Lines&>(list), c.section) << c.bytes;
        std::string next;
        reader.getLine(next);
        EXPECT_EQ(next, c.next) << c.bytes;
    }
    CTextFileReader reader;
    // An unopened reader given no list returns false.
    EXPECT_FALSE(reader.readSection("<a>", "</a>", nullptr));
}

} // namespace
