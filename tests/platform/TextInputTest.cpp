#include "platform/TextInput.h"
#include "platform/ScratchFile.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

std::vector<std::string> readAll(const std::string& bytes, std::size_t maxLength) {
    ScratchFile file(bytes);
    platform::TextInput input;
    EXPECT_TRUE(input.open(file.path()));
    std::vector<std::string> lines;
    std::string line;
    while (input.readLine(line, maxLength))
        lines.push_back(line);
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
    EXPECT_EQ(readAll("abc\r\n", 3), (Lines{"abc", "\n"}));
    EXPECT_EQ(readAll("ab\r\ncd", 3), (Lines{"ab\n", "cd"}));
}

TEST(TextInput, JoinsLinesAndCrLfPairsAcrossBlockBoundaries) {
    // Lines of every length around the 1 MiB block, so that CR, LF and the pair between
    // them fall on each side of a boundary somewhere.
    std::string bytes;
    Lines expected;
    for (std::size_t length = 0; bytes.size() < (3u << 20); length = (length * 7 + 13) % 300007) {
        const std::string body(length, static_cast<char>('a' + length % 26));
        bytes += body + "\r\n";
        expected.push_back(body + "\n");
    }
    for (std::size_t shift = 0; shift < 3; ++shift) {
        const std::string padded = std::string(shift, 'x') + "\r\n" + bytes;
        Lines lines = readAll(padded, platform::TextInput::noLimit);
        ASSERT_EQ(lines.size(), expected.size() + 1);
        EXPECT_EQ(lines[0], std::string(shift, 'x') + "\n");
        lines.erase(lines.begin());
        EXPECT_EQ(lines, expected);
    }
}

TEST(TextInput, RewindStartsAgainAndAMissingFileDoesNotOpen) {
    ScratchFile file("one\ntwo\n");
    platform::TextInput input;
    ASSERT_TRUE(input.open(file.path()));
    std::string line;
    while (input.readLine(line)) {
    }
    ASSERT_TRUE(input.rewind());
    ASSERT_TRUE(input.readLine(line));
    EXPECT_EQ(line, "one\n");

    EXPECT_FALSE(input.open(L"/nonexistent/velmora/none.txt"));
    EXPECT_FALSE(input.isOpen());
    EXPECT_FALSE(input.readLine(line));
    EXPECT_FALSE(input.rewind());
}

TEST(TextInput, OpensUtf8PathsGivenAsWideText) {
    ScratchFile file("x\n", "_\u30c6\u30b9\u30c8.txt");
    platform::TextInput input;
    ASSERT_TRUE(input.open(file.path()));
}

} // namespace
