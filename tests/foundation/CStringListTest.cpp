/*
 * Checks a list of text lines read as key and value pairs split at a delimiter. It covers typed
 * getters, loading from a file, and a section reader that copies the lines between two tags. Keys
 * match regardless of case and surrounding blanks. Values are taken as the token after the
 * delimiter, then trimmed, unquoted, and cut at a // comment.
 */
#include "foundation/CStringList.h"
#include "foundation/CSectionReader.h"
#include "support/ScratchFile.h"

#include <gtest/gtest.h>

namespace {

// Lines keep any line feed given here, as they do when loaded from a file.
CStringList listOf(std::initializer_list<std::string> lines, const std::string& delimiter = "=") {
    CStringList list(delimiter);
    list.assign(lines);
    return list;
}

TEST(CStringList, FindsValuesByTrimmedCaseInsensitiveKeys) {
    // getValue always gives the first match. findValue goes on from its last match, so the second
    // call finds the next line, and the third finds none and leaves the value unchanged.
    CStringList list = listOf({"Name = Pad\n", "name = other\n"});
    std::string value;
    EXPECT_TRUE(list.getValue("NAME", value));
    EXPECT_EQ(value, "Pad");
    EXPECT_TRUE(list.findValue("name", value));
    EXPECT_EQ(value, "other");
    EXPECT_FALSE(list.findValue("name", value));
    EXPECT_EQ(value, "other");
}

TEST(CStringList, ValueIsTheSecondTokenTrimmedAndUnquoted) {
    struct Case {
        std::string line, delimiter;
        bool found;
        std::string value;
    };
    // A value runs to the next delimiter, so "a=b" gives "a" unless it is quoted. With a blank
    // delimiter, "TITLE  64" has an empty token between its two blanks, so the value is empty.
    const Case cases[] = {
        {"title = a=b\n", "=", true, "a"},
        {"title = \"a=b\"\n", "=", true, "a=b"},
        {"title = 12 // rows\n", "=", true, "12"},
        {"title =", "=", false, "unset"}, // nothing after the delimiter at the end
        {"title =\n", "=", true, ""},     // the line feed is an empty value
        {"title = // none", "=", true, ""},
        {"title = \"x // y\"\n", "=", true, "x"}, // a comment cuts even inside quotes
        {"// title = x\n", "=", false, "unset"},
        {"TITLE 64\n", " ", true, "64"},
        {"TITLE  64\n", " ", true, ""},
        {"<section>\n", "=", false, "unset"},
    };
    for (const Case& c : cases) {
        CStringList list = listOf({c.line}, c.delimiter);
        std::string value = "unset";
        EXPECT_EQ(list.getValue("title", value), c.found) << c.line;
        EXPECT_EQ(value, c.value) << c.line;
    }
}

TEST(CStringList, TypedGettersConvertLikeTheCLibraryAndFailOnlyForAMissingKey) {
    // Numbers are converted like the C library. A non-number gives 0, a value too large for an int
    // is capped at 2147483647, and "#42" still gives 42 as unsigned. Only a missing key fails, and
    // it leaves the output unchanged.
    CStringList list = listOf({"size = 12 // rows\n", "word = abc\n", "mask = 0x1F\n",
                               "big = 99999999999\n", "id = #42\n"});
    std::int32_t i = -1;
    std::uint32_t u = 1;
    double d = -1.0;
    EXPECT_TRUE(list.getInt("size", i));
    EXPECT_EQ(i, 12);
    EXPECT_TRUE(list.getDouble("size", d));
    EXPECT_EQ(d, 12.0);
    EXPECT_TRUE(list.getUInt("size", u));
    EXPECT_EQ(u, 12u);
    EXPECT_TRUE(list.getInt("word", i));
    EXPECT_EQ(i, 0);
    EXPECT_TRUE(list.getInt("big", i));
    EXPECT_EQ(i, 2147483647);
    EXPECT_TRUE(list.getUInt("id", u));
    EXPECT_EQ(u, 42u);
    EXPECT_TRUE(list.getHex("mask", i));
    EXPECT_EQ(i, 31);
    i = -5;
    EXPECT_FALSE(list.getInt("missing", i));
    EXPECT_EQ(i, -5);
}

TEST(CStringList, LoadsAWholeFileWithItsLineFeeds) {
    // Loading replaces what the list held and turns CRLF into LF. No line feed is added to the
    // last line, and a failed load leaves the list empty.
    ScratchFile file("k = v\r\nlast");
    CStringList list;
    list.push_back("old");
    ASSERT_TRUE(list.loadFromFile(file.path()));
    EXPECT_EQ(static_cast<const std::vector<std::string>&>(list),
              (std::vector<std::string>{"k = v\n", "last"}));
    EXPECT_FALSE(list.loadFromFile(L"/nonexistent/velmora/missing.txt"));
    EXPECT_TRUE(list.empty());
}

TEST(CSectionReader, CopiesTheLinesBetweenTheTagsAndMovesOn) {
    // Tags match regardless of case. After a read, position is one past the closing tag, which
    // sits at index 4 here. A failed search stops at the end of the list and clears the output.
    CStringList source = listOf({"<table>", "<data>", "1,2", "3,4", "</data>", "</table>"});
    CSectionReader reader(&source);
    CStringList out;
    EXPECT_TRUE(reader.read("<DATA>", "</data>", &out));
    EXPECT_EQ(static_cast<const std::vector<std::string>&>(out),
              (std::vector<std::string>{"1,2", "3,4"}));
    EXPECT_EQ(reader.position, 5u);
    EXPECT_FALSE(reader.read("<data>", "</data>", &out));
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(reader.position, 6u);
    EXPECT_FALSE(reader.read("<data>", "</data>", nullptr));

    // A closing tag before any opening tag makes the read fail at index 1, leaving position at 2.
    // The next read then finds the section that follows.
    CStringList reversed = listOf({"x", "</data>", "<data>", "1", "</data>"});
    CSectionReader second(&reversed);
    EXPECT_FALSE(second.read("<data>", "</data>", &out));
    EXPECT_EQ(second.position, 2u);
    EXPECT_TRUE(second.read("<data>", "</data>", &out));
    EXPECT_EQ(static_cast<const std::vector<std::string>&>(out), (std::vector<std::string>{"1"}));
}

} // namespace
