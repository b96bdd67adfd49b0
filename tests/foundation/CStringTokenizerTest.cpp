/*
 * Checks a tokenizer that splits text at the first character of its delimiter string, with
 * optional collapsing of repeated delimiters. A quoted run stays in one token, quotes included.
 * hasMoreTokens and nextToken walk the text in order, and setText restarts it. scanToken and
 * skipTokens also report whether a token was found. A wide form follows the same rules.
 */
#include "foundation/CStringTokenizer.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using Tokens = std::vector<std::string>;

// The collapse flag is set before setText. The test further down shows that the flag lasts across
// texts.
Tokens tokensOf(const std::string& line, const std::string& delimiters, bool collapse) {
    CStringTokenizer tokenizer(delimiters);
    tokenizer.collapseDelimiters = collapse;
    tokenizer.setText(line);
    Tokens tokens;
    while (tokenizer.hasMoreTokens())
        tokens.push_back(tokenizer.nextToken());
    return tokens;
}

TEST(CStringTokenizer, SplitsAtTheFirstDelimiterCharacterWithQuotesGrouping) {
    struct Case {
        std::string line, delimiters;
        bool collapse;
        Tokens expected;
    };
    // A trailing delimiter adds no empty token, yet with collapsing, a trailing run of blanks
    // leaves one empty token. An unclosed quote runs to the end. With "a\tb c", only the blank
    // splits, and an empty delimiter string gives the whole line.
    const Case cases[] = {
        {"a,b,,c", ",", false, {"a", "b", "", "c"}},
        {",a", ",", false, {"", "a"}},
        {"a,", ",", false, {"a"}},
        {"  a   b  ", " ", true, {"a", "b", ""}},
        {"a b", " ", true, {"a", "b"}},
        {"\"x,y\",z", ",", false, {"\"x,y\"", "z"}},
        {"\"x,y", ",", false, {"\"x,y"}},
        {"a\tb c", " \t", false, {"a\tb", "c"}},
        {"a,b c", "", false, {"a,b c"}},
        {"", ",", false, {}},
        {"\" a, \"b,c", ",", true, {"\" a, \"b", "c"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tokensOf(c.line, c.delimiters, c.collapse), c.expected) << c.line;
}

TEST(CStringTokenizer, ScanTokenTellsAnEmptyTokenFromTheEndOfTheLine) {
    // "a,," gives "a", then an empty token. After that, scanToken returns false while nextToken
    // returns an empty string, so only scanToken tells an empty token from the end of the line.
    CStringTokenizer tokenizer("a,,", ",");
    std::string token = "stale";
    EXPECT_TRUE(tokenizer.scanToken(token));
    EXPECT_EQ(token, "a");
    EXPECT_TRUE(tokenizer.scanToken(token));
    EXPECT_EQ(token, "");
    EXPECT_FALSE(tokenizer.scanToken(token));
    EXPECT_EQ(tokenizer.nextToken(), "");
}

TEST(CStringTokenizer, SkipTokensCountsFromTheCurrentPosition) {
    // skipTokens(n) passes over n tokens and gives the next one. Skipping all three leaves
    // nothing, so it fails with an empty output.
    for (const auto& [n, expected, ok] :
         {std::tuple{0u, "p", true}, std::tuple{2u, "r", true}, std::tuple{3u, "", false}}) {
        CStringTokenizer tokenizer("p q r", " ");
        std::string out;
        EXPECT_EQ(tokenizer.skipTokens(n, out), ok);
        EXPECT_EQ(out, expected);
    }
}

TEST(CStringTokenizer, SetTextRestartsAndKeepsTheCollapseFlag) {
    CStringTokenizer tokenizer(" ");
    tokenizer.collapseDelimiters = true;
    tokenizer.setText("first second");
    tokenizer.nextToken();
    // The new text is read from its start. Collapsing still holds, so the leading blanks give no
    // empty token.
    tokenizer.setText("  x  y");
    EXPECT_EQ(tokenizer.nextToken(), "x");
    EXPECT_EQ(tokenizer.nextToken(), "y");
    EXPECT_FALSE(tokenizer.hasMoreTokens());
}

TEST(CStringTokenizerW, FollowsTheSameRules) {
    CStringTokenizerW tokenizer(L".");
    tokenizer.setText(L"spot.\"a.b\".");
    EXPECT_EQ(tokenizer.nextToken(), L"spot");
    EXPECT_EQ(tokenizer.nextToken(), L"\"a.b\"");
    EXPECT_FALSE(tokenizer.hasMoreTokens());
}

} // namespace
