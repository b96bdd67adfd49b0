/*
 * Checks how CZeekoProcessItem reads one tagged section of a project text: the four sides with
 * their numbered divisions, the limit keys and the priority_side table, plus the parseSideWord
 * helper. ReadItem turns a project string into lines, runs read with the reader left at the end of
 * the text and keeps every message posted meanwhile. Each test states the result, the active flag,
 * the fields read and the exact messages, so a changed message text or a relaxed rule shows up as
 * a failure.
 */
#include "cnc/CZeekoProcessItem.h"
#include "cnc/CncTestSupport.h"
#include "foundation/CSectionReader.h"

#include <gtest/gtest.h>

using cnc_test::linesOf;
using cnc_test::PostedLines;

namespace {

// Holds the capture, the lines and the item together so the messages, the parsed fields and the
// read's return value can all be checked after the constructor has run read.
struct ReadItem {
    explicit ReadItem(const std::string& project, const char* begin = "<lift>",
                      const char* end = "</lift>")
        : lines(linesOf(project)), item(begin, end) {
        CSectionReader reader(&lines);
        reader.position = lines.size(); // the item must search from the top itself
        result = item.read(reader);
    }
    PostedLines posted;
    CStringList lines;
    CZeekoProcessItem item;
    bool result = false;
};

// Upper 2 above lower -1 with the error flag on: a set of limit keys that passes every limit
// check.
const std::string limits = "limit_upper = 2\nlimit_lower = -1\nenabled_limit_error = true\n";

} // namespace

// Matching is case-sensitive, so "Left" and "Bottom" give noSide. A text holding "left" gives
// leftSide even when it also holds "top", single letters name their side, and "lt" matches
// nothing.
TEST(ParseSideWord, TestsLeftRightTopBottomBySubstringWithCase) {
    const std::pair<const char*, ZeekoSide> cases[] = {
        {"left", leftSide},     {"l", leftSide},   {"topleft", leftSide}, {"lefty", leftSide},
        {"right", rightSide},   {"r", rightSide},  {"top", topSide},      {"t", topSide},
        {"bottom", bottomSide}, {"b", bottomSide}, {"Left", noSide},      {"Bottom", noSide},
        {"middle", noSide},     {"", noSide},      {"lt", noSide},
    };
    for (const auto& [text, side] : cases) {
        EXPECT_EQ(parseSideWord(text), side) << text;
    }
}

// Index 0 is left and 3 is top. Side 1 points along negative y and side 2 along positive x, and
// each priority entry starts at left until a priority_side table is read.
TEST(CZeekoProcessItem, ConstructionSetsTagsDirectionsAndLeftPriorities) {
    CZeekoProcessItem item("<feed>", "</feed>");
    EXPECT_EQ(item.sides[0].beginTag, "<left>");
    EXPECT_EQ(item.sides[3].endTag, "</top>");
    EXPECT_EQ(item.sides[1].direction.y, -1.0);
    EXPECT_EQ(item.sides[2].direction.x, 1.0);
    EXPECT_FALSE(item.active);
    for (int entry : item.prioritySide) {
        EXPECT_EQ(entry, leftSide);
    }
}

// The item's own tags are missing from the text: read still returns true, posts nothing and leaves
// the item inactive.
TEST(CZeekoProcessItem, AnAbsentSectionIsNoErrorAndLeavesTheItemInactive) {
    ReadItem read("<common>\nprocess_file = a.cnc\n</common>\n<feed>\n</feed>\n");
    EXPECT_TRUE(read.result);
    EXPECT_FALSE(read.item.active);
    EXPECT_TRUE(read.posted.lines.empty());
}

// Left reads its unnumbered keys as division 1 and width(2) as division 2, then stops at the
// missing division 3, so width(4) is never read. A division that gives no rate_by_source keeps 0,
// and a side without wait_on_edge keeps 0.5. A value is taken as true when it holds lowercase
// "true", so "untrue" enables the right side and "TRUE" does not enable top.
TEST(CZeekoProcessItem, ReadsSidesDivisionsLimitsAndExchangeFromAnywhereInTheText) {
    ReadItem read("<feed>\n</feed>\n<lift>\n" + limits +
                  "<left>\nenabled = true\nwidth = 30\nincrease = 0.2\nrate_by_source = 0.5\n"
                  "width(2) = 20\nincrease(2) = 0.1\nwidth(4) = 5\nincrease(4) = 1\n"
                  "exchange_on_edge = 1\n</left>\n"
                  "<top>\nenabled = TRUE\nwidth = 3\nincrease = 1\n</top>\n"
                  "<right>\nenabled = untrue\nwidth(1) = 7\nrate_by_source(1) = 3\n"
                  "exchange_on_edge = 2\nwait_on_edge = 4\n</right>\n</lift>\n");
    ASSERT_TRUE(read.result);
    const CZeekoProcessItem& item = read.item;
    EXPECT_TRUE(item.active);
    EXPECT_EQ(item.limitUpper, 2.0);
    EXPECT_EQ(item.limitLower, -1.0);
    EXPECT_TRUE(item.enabledLimitError);

    const CZeekoProcessSide& left = item.sides[leftSide];
    EXPECT_TRUE(left.enabled);
    EXPECT_EQ(left.divisionCount, 2) << "division 4 is not read past the gap at 3";
    EXPECT_EQ(left.divisions[0].width, 30.0);
    EXPECT_EQ(left.divisions[0].increase, 0.2);
    EXPECT_EQ(left.divisions[0].rateBySource, 0.5);
    EXPECT_EQ(left.divisions[1].width, 20.0);
    EXPECT_EQ(left.divisions[1].rateBySource, 0.0);
    EXPECT_TRUE(left.hasExchangeOnEdge);
    EXPECT_EQ(left.exchangeOnEdge, 1.0);
    EXPECT_EQ(left.waitOnEdge, 0.5);

    EXPECT_FALSE(item.sides[topSide].enabled) << "TRUE is not true";
    EXPECT_FALSE(item.sides[bottomSide].enabled);
    const CZeekoProcessSide& right = item.sides[rightSide];
    EXPECT_TRUE(right.enabled) << "untrue holds true";
    EXPECT_EQ(right.divisionCount, 1);
    // The right side's division 1 has width and rate_by_source but no increase, and it still
    // counts.
    EXPECT_EQ(right.divisions[0].width, 7.0) << "the (1) keys are division 1 too";
    EXPECT_EQ(right.divisions[0].rateBySource, 3.0);
    EXPECT_EQ(right.waitOnEdge, 4.0);
    EXPECT_TRUE(read.posted.lines.empty());
}

// Each missing limit key fails the read with its own message. Upper 0 below lower 1 fails the
// comparison, while equal limits of 1 pass it, so only the last case, whose flag value is present,
// succeeds.
TEST(CZeekoProcessItem, LimitChecksFailTheItemWithTheirMessages) {
    const std::string side = "<left>\nenabled = true\nwidth = 1\nincrease = 1\n</left>\n";
    const struct {
        std::string keys;
        bool result;
        const wchar_t* message;
    } cases[] = {
        {"limit_lower = 0\nenabled_limit_error = true\n", false,
         L"Error : could not read <lift>limit_upper."},
        {"limit_upper = 0\nenabled_limit_error = true\n", false,
         L"Error : could not read <lift>limit_lower."},
        {"limit_upper = 0\nlimit_lower = 1\nenabled_limit_error = true\n", false,
         L"Error : limit_upper must be bigger then limit_lower in <lift>"},
        {"limit_upper = 1\nlimit_lower = 1\n", false,
         L"Error : could not read <lift>enabled_limit_error."},
        {"limit_upper = 1\nlimit_lower = 1\nenabled_limit_error = yes\n", true, nullptr},
    };
    for (const auto& c : cases) {
        ReadItem read("<lift>\n" + c.keys + side + "</lift>\n");
        EXPECT_EQ(read.result, c.result) << c.keys;
        EXPECT_EQ(read.item.active, c.result) << c.keys;
        // The flag is false in every case: the failed reads leave it unset, and "yes" is not read
        // as true.
        EXPECT_FALSE(read.item.enabledLimitError);
        if (c.message != nullptr) {
            ASSERT_EQ(read.posted.lines.size(), 1u);
            EXPECT_EQ(read.posted.lines[0], c.message);
        } else {
            EXPECT_TRUE(read.posted.lines.empty());
        }
    }
}

// The only side is disabled, so no limit key is asked for, the item is active and limitUpper stays
// 0.
TEST(CZeekoProcessItem, WithoutAReadSideTheLimitsAreNotRequired) {
    ReadItem read("<spindle>\n<left>\nenabled = false\n</left>\n</spindle>\n", "<spindle>",
                  "</spindle>");
    EXPECT_TRUE(read.result);
    EXPECT_TRUE(read.item.active);
    EXPECT_EQ(read.item.limitUpper, 0.0);
}

// Division 3 has a width but neither increase nor rate_by_source. The side keeps its two good
// divisions and its enabled flag, the error names id 3, and because that side did not read fully
// the limits are not demanded and read still returns true.
TEST(CZeekoProcessItem, DivisionErrorsFailTheSideButKeepWhatWasRead) {
    ReadItem gap("<lift>\n<bottom>\nenabled = true\nwidth = 1\nincrease = 1\nwidth(2) = 1\n"
                 "increase(2) = 0\nwidth(3) = 10\n</bottom>\n</lift>\n");
    EXPECT_TRUE(gap.result) << "the only side failed: active without limits";
    EXPECT_TRUE(gap.item.active);
    EXPECT_TRUE(gap.item.sides[bottomSide].enabled);
    EXPECT_EQ(gap.item.sides[bottomSide].divisionCount, 2);
    ASSERT_EQ(gap.posted.lines.size(), 1u);
    EXPECT_EQ(gap.posted.lines[0],
              L"Error : could not read increase or rate_by_source in <bottom> id = 3");

    // Division 1 also needs a width, so its message lists width too, and no division is kept.
    ReadItem first("<lift>\n<left>\nenabled = true\nwidth = 4\n</left>\n</lift>\n");
    ASSERT_EQ(first.posted.lines.size(), 1u);
    EXPECT_EQ(first.posted.lines[0],
              L"Error : could not read width, increase or rate_by_source in <left> id = 1");
    EXPECT_EQ(first.item.sides[leftSide].divisionCount, 0);

    // From division 2 on, an increase alone is enough. Divisions 1 to 100 are kept, and division
    // 101 posts the too-big message with its id.
    std::string hundredAndOne = "<lift>\n<top>\nenabled = true\nwidth = 1\nincrease = 1\n";
    for (int n = 2; n <= 101; ++n) {
        hundredAndOne += "increase(" + std::to_string(n) + ") = 1\n";
    }
    ReadItem tooMany(hundredAndOne + "</top>\n</lift>\n");
    EXPECT_EQ(tooMany.item.sides[topSide].divisionCount, 100);
    ASSERT_EQ(tooMany.posted.lines.size(), 1u);
    EXPECT_EQ(tooMany.posted.lines[0], L"Error : The division id is too big.<top> id = 101");
}

// The number in brackets picks the entry and the word before it is not checked, except that a
// default line with a number is skipped. "default = top" first fills every entry, then the
// numbered lines overwrite theirs. Numbers outside 0..99, including one past the int range, are
// dropped without a message.
TEST(CZeekoProcessItem, PriorityLinesSetTheirEntryAsNumbered) {
    ReadItem read("<lift>\n<priority_side>\ndefault = top\nlead(5) = right\nx(2) = middle\n"
                  "default(7) = bottom\nlead(0) = b\nlead(99) = left\nlead(100) = right\n"
                  "lead(-1) = right\nlead(99999999999) = right\n</priority_side>\n</lift>\n");
    ASSERT_TRUE(read.result);
    EXPECT_TRUE(read.posted.lines.empty());
    const std::int32_t* entries = read.item.prioritySide;
    EXPECT_EQ(entries[5], rightSide);
    EXPECT_EQ(entries[2], topSide) << "a word that names no side changes nothing";
    EXPECT_EQ(entries[7], topSide) << "a default line is skipped";
    EXPECT_EQ(entries[0], bottomSide);
    EXPECT_EQ(entries[99], leftSide);
    EXPECT_EQ(entries[98], topSide) << "numbers outside 0..99 are ignored";
    EXPECT_EQ(entries[1], topSide);
}

// With no default line, a warning is posted, the entries keep left, and numbered lines still
// apply.
TEST(CZeekoProcessItem, PriorityDefaultWarningsAndLinesWithoutNumber) {
    ReadItem noDefault("<lift>\n<priority_side>\nlead(3) = top\n</priority_side>\n</lift>\n");
    EXPECT_TRUE(noDefault.result);
    ASSERT_EQ(noDefault.posted.lines.size(), 1u);
    EXPECT_EQ(noDefault.posted.lines[0],
              L"Warnning : could not read a default value in <lift>-<priority_side>. The default "
              L"priority side are set left.");
    EXPECT_EQ(noDefault.item.prioritySide[3], topSide);
    EXPECT_EQ(noDefault.item.prioritySide[4], leftSide);

    ReadItem upper("<lift>\n<priority_side>\nlead(1) = top\nDefault = right\n"
                   "</priority_side>\n<left>\nenabled = true\n</left>\n</lift>\n");
    EXPECT_FALSE(upper.result);
    EXPECT_FALSE(upper.item.active);
    EXPECT_FALSE(upper.item.sides[leftSide].enabled) << "sides are not read after the error";
    ASSERT_EQ(upper.posted.lines.size(), 1u);
    EXPECT_EQ(upper.posted.lines[0],
              L"Error : could not read a priority side in <lift>-<priority_side>. line:2");
    EXPECT_EQ(upper.item.prioritySide[0], rightSide) << "the default was taken before";
}
