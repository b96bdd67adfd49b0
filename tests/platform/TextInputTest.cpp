/*
 * Tests platform::TextInput, a line reader that turns each CR LF into LF and hands out lines up to
 * and including their LF. When given a length, it hands them out in pieces of at most that length.
 * readAll reads a scratch file to its end, and referenceLines builds the expected lines
 * independently. That lets random input be checked, including CR LF pairs split by the reader's 1
 * MiB blocks. Other tests cover rewind, a missing file, a leading byte order mark and the running
 * count of lines handed out.
 */
#include "platform/TextInput.h"
#include "support/ScratchFile.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

std::vector<std::string> readAll(const std::string& bytes, std::size_t maxLength) {
    ScratchFile file(bytes);
    platform::TextInput input;
    EXPECT_TRUE(input.open(file.path()));
    std::vector<std::string> lines;
    std::string line;
    // readLine returns false at the end, and the loop collects every line before that.
    while (input.readLine(line, maxLength))
        lines.push_back(line);
    // After the last line, the out parameter is left empty.
    EXPECT_TRUE(line.empty());
    return lines;
}

using Lines = std::vector<std::string>;

TEST(TextInput, GivesTheSameLinesForLfAndCrLfAndKeepsOtherCarriageReturns) {
    struct Case {
        std::string bytes;
        Lines expected;
    };
    const Case cases[] = {
        {"a\nb\n", {"a\n", "b\n"}},
        {"a\r\nb\r\n", {"a\n", "b\n"}},
        {"a\r\nb", {"a\n", "b"}},         // last line without a line end
        {"\n\r\n\n", {"\n", "\n", "\n"}}, // blank lines are lines, not the end
        {"a\rb\r\n", {"a\rb\n"}},         // a lone CR is data
        {"a\r", {"a\r"}},                 // so is a CR at the end of the file
        {"a\r\r\n", {"a\r\n"}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readAll(c.bytes, platform::TextInput::noLimit), c.expected);
}

TEST(TextInput, CutsLinesIntoPiecesOfTheGivenLengthAfterDroppingCarriageReturns) {
    EXPECT_EQ(readAll("abcdefg\n", 3), (Lines{"abc", "def", "g\n"}));
    // The CR is dropped before the length is counted, so "abc" fills the piece and the LF comes
    // alone.
    EXPECT_EQ(readAll("abc\r\n", 3), (Lines{"abc", "\n"}));
    EXPECT_EQ(readAll("ab\r\ncd", 3), (Lines{"ab\n", "cd"}));
}

TEST(TextInput, HandsOutLinesLongerThanItsBlockWhole) {
    std::string bytes;
    Lines expected;
    // Lines of 300007 and 3<<19 = 1,572,864 bytes exceed the reader's block, so a line must be
    // joined across block reads. The empty and one-byte lines sit around them.
    for (std::size_t length : {0u, 300007u, 3u << 19, 1u}) {
        const std::string body(length, static_cast<char>('a' + length % 26));
        bytes += body + "\r\n";
        expected.push_back(body + "\n");
    }
    EXPECT_EQ(readAll(bytes, platform::TextInput::noLimit), expected);
}

// What a Windows text-mode read gives: each CR LF becomes LF, then lines are cut after each
// LF and into pieces of maxLength.
Lines referenceLines(const std::string& bytes, std::size_t maxLength) {
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // A CR is dropped only when an LF follows it; a lone CR, or one at the very end, stays.
        if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n'))
            text += bytes[i];
    }
    Lines lines;
    std::string line;
    for (char c : text) {
        line += c;
        // With maxLength 0, the size after adding a character is never 0, so lines are cut only at
        // LF.
        if (c == '\n' || line.size() == maxLength) {
            lines.push_back(line);
            line.clear();
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

TEST(TextInput, MatchesTextModeReadingOnRandomCarriageReturnsAndLineFeeds) {
    std::mt19937 random(12345);
    // 5<<19 bytes is 2.5 MiB, and about one byte in sixteen becomes CR and one in sixteen LF.
    std::string bytes(5u << 19, 'a'); // two and a half blocks
    for (char& c : bytes) {
        const unsigned r = random() % 16;
        c = r == 0 ? '\r' : r == 1 ? '\n' : 'a';
    }
    // A lone CR and a CR LF pair, each split by a 1 MiB block boundary of the reader.
    bytes[(1u << 20) - 1] = '\r';
    bytes[1u << 20] = 'a';
    bytes[(2u << 20) - 1] = '\r';
    bytes[2u << 20] = '\n';
    // Length 0 checks whole lines, and 5 checks the cut pieces.
    for (std::size_t maxLength : {std::size_t{0}, std::size_t{5}})
        EXPECT_EQ(readAll(bytes, maxLength), referenceLines(bytes, maxLength)) << maxLength;
}

TEST(TextInput, RewindStartsAgainAndAMissingFileDoesNotOpen) {
    ScratchFile file("one\ntwo\n");
    platform::TextInput input;
    ASSERT_TRUE(input.open(file.path()));
    std::string line;
    while (input.readLine(line)) {
    }
    // A rewind after reading to the end starts again at the first line.
    ASSERT_TRUE(input.rewind());
    ASSERT_TRUE(input.readLine(line));
    EXPECT_EQ(line, "one\n");

    // A failed open leaves the reader closed, and reading or rewinding it then fails.
    EXPECT_FALSE(input.open(L"/nonexistent/velmora/none.txt"));
    EXPECT_FALSE(input.isOpen());
    EXPECT_FALSE(input.readLine(line));
    EXPECT_FALSE(input.rewind());
}

TEST(TextInput, SkipsAByteOrderMarkAtTheStartOfTheFileOnly) {
    const std::string mark = "\xEF\xBB\xBF";
    struct Case {
        std::string bytes;
        Lines expected;
    };
    const Case cases[] = {
        {mark + "GRID 1\n", {"GRID 1\n"}},
        {mark + "\r\nv 1\r\n", {"\n", "v 1\n"}},
        {mark, {}},
        {mark + mark + "a", {mark + "a"}}, // only the file's own mark goes
        {"a\n" + mark + "b\n", {"a\n", mark + "b\n"}},
        {"\xEF\xBB", {"\xEF\xBB"}},
    };
    // Two bytes of the mark are no mark and stay as data.
    for (const Case& c : cases)
        EXPECT_EQ(readAll(c.bytes, platform::TextInput::noLimit), c.expected);

    ScratchFile file(mark + "one\n");
    platform::TextInput input;
    ASSERT_TRUE(input.open(file.path()));
    std::string line;
    ASSERT_TRUE(input.readLine(line));
    ASSERT_TRUE(input.rewind());
    ASSERT_TRUE(input.readLine(line));
    EXPECT_EQ(line, "one\n") << "after a rewind too";
}

TEST(TextInput, OpensUtf8PathsGivenAsWideText) {
    // The suffix holds non-ASCII letters, so opening must handle a wide path with such characters.
    ScratchFile file("x\n", L"_\u30c6\u30b9\u30c8.txt");
    platform::TextInput input;
    ASSERT_TRUE(input.open(file.path()));
}

} // namespace

TEST(TextInput, CountsTheLinesItHandsOutFromEachOpenOrRewind) {
    ScratchFile file("first\r\nsecond line\nthird");
    platform::TextInput input;
    ASSERT_TRUE(input.open(file.path()));
    EXPECT_EQ(input.linesRead(), 0u);
    std::string line;
    std::vector<std::size_t> numbers;
    // With pieces of 8, the lines are "first\n", "second l", "ine\n" and "third", so a cut line
    // counts twice and four lines result.
    while (input.readLine(line, 8))
        numbers.push_back(input.linesRead());
    EXPECT_EQ(numbers, (std::vector<std::size_t>{1, 2, 3, 4})) << "a long line's pieces count";
    EXPECT_EQ(input.linesRead(), 4u) << "the end adds nothing";
    // Both rewind and a fresh open reset the count to 0.
    ASSERT_TRUE(input.rewind());
    EXPECT_EQ(input.linesRead(), 0u);
    ASSERT_TRUE(input.readLine(line));
    EXPECT_EQ(input.linesRead(), 1u);
    ASSERT_TRUE(input.open(file.path()));
    EXPECT_EQ(input.linesRead(), 0u);
}
