/*
 * Tests check how a CPolishPad starts, empties and copies itself, and how CPolishBase turns
 * key-value sections into groove groups on a pad. Each section test turns text into a CStringList
 * with sectionLines and captures printed output with ConsoleCapture. It then compares the reader's
 * return value, the groups added to the pad and the exact console text. Pitch tests cover layout
 * by mirror and increment direction, the direction taken from an end point, missing and non-finite
 * values and an oversized count. Segment tests cover rows turned into grooves, a missing height
 * and sections with no rows or too few columns.
 */
#include "conditions/CPolishBase.h"
#include "conditions/CPolishPad.h"
#include "foundation/CStringList.h"
#include "support/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>

namespace {

// Every line gets a "\n", including a last line that had none in the text, so the readers see
// lines shaped like those read from a file.
CStringList sectionLines(const std::string& text) {
    CStringList lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line + "\n");
    }
    return lines;
}

// A minimal attachment whose clone carries its value, so the copy test can tell from the value
// that the copy's attachment came from clone.
class Note : public CPadAttachment {
public:
    explicit Note(int v) : value(v) {}
    std::unique_ptr<CPadAttachment> clone() const override { return std::make_unique<Note>(value); }
    int value;
};

TEST(PolishPad, NewPadIsEmpty) {
    CPolishPad pad;
    EXPECT_TRUE(pad.groups.empty());
    // A fresh pad's flag starts at 1, while every container, size and width starts empty or zero.
    EXPECT_EQ(pad.padFlag, 1);
    EXPECT_EQ(pad.attachment, nullptr);
    EXPECT_EQ(pad.rows, 0u);
    EXPECT_EQ(pad.secondGrid.rows, 0u);
    EXPECT_EQ(pad.fragments.count(), 0u);
    EXPECT_EQ(pad.crossEdges.count(), 0u);
    EXPECT_EQ(pad.width, 0.0);
}

TEST(PolishPad, EmptiedPadTakesNewGroupsInOrder) {
    CPolishPad pad;
    // deleteGroups is first called on a pad with no groups; the second call shows it also drops
    // the attachment.
    pad.deleteGroups();
    pad.addGroup();
    pad.setAttachment(std::make_unique<Note>(1));
    pad.deleteGroups();
    EXPECT_TRUE(pad.groups.empty());
    EXPECT_EQ(pad.attachment, nullptr);
    // Each addGroup returns the group it appends, so the returned pointers must match the stored
    // groups index by index.
    CMizoGroup* added[3] = {pad.addGroup(), pad.addGroup(), pad.addGroup()};
    ASSERT_EQ(pad.groups.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pad.groups[static_cast<std::size_t>(i)].get(), added[i]);
    }
}

TEST(PolishPad, CopyTakesGroupsButNotGrids) {
    CPolishPad pad;
    // The grid and fragment are set only so the copy can show they are not carried: the copy has 0
    // rows and no fragment 0.
    pad.create(3, 3, 1.0);
    pad.fragments.add(0, CMizoFragment{});
    pad.padFlag = 4;
    pad.setAttachment(std::make_unique<Note>(9));
    // Group i gets i+3 grooves, and its last groove's x equals that count; for example, group 1
    // has 4 grooves and its last x is 4.0.
    for (std::size_t count : {3u, 4u}) {
        CMizoGroup* group = pad.addGroup();
        group->grooves.resize(count);
        group->grooves.back().x = static_cast<double>(count);
        group->angle = 0.5 * static_cast<double>(count);
        group->mode = 2;
        group->length = 7.0;
    }
    // newInstance returns through the CMatrix<double> base, so the test casts back to reach the
    // pad's members.
    const std::unique_ptr<CMatrix<double>> made = pad.newInstance();
    const auto* copy = dynamic_cast<const CPolishPad*>(made.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->rows, 0u);
    EXPECT_EQ(copy->fragments.find(0), nullptr);
    EXPECT_EQ(copy->padFlag, 4);
    ASSERT_EQ(copy->groups.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(copy->groups[i]->grooves.size(), i + 3);
        EXPECT_EQ(copy->groups[i]->grooves.back().x, static_cast<double>(i + 3));
        EXPECT_EQ(copy->groups[i]->angle, pad.groups[i]->angle);
        EXPECT_EQ(copy->groups[i]->mode, 2);
        EXPECT_EQ(copy->groups[i]->length, 7.0);
        // Different pointers show each group is copied, not shared with the source pad.
        EXPECT_NE(copy->groups[i].get(), pad.groups[i].get());
    }
    // The attachment on the copy is a Note with value 9, so it came through Note::clone.
    EXPECT_EQ(dynamic_cast<const Note&>(*copy->attachment).value, 9);
}

const std::string pitchKeys = "<mizo_pitch>\nposition_x = 0\nposition_y = 0\npitch = 10\n"
                              "degree = 0\nwidth = 1.5\nheight = 0.8\nnumber_of_mizo = 3\n"
                              "end_x = 0\nend_y = 0\nexpand = 1\n";

// Holds the extra keys that complete pitchKeys, the expected y of each groove in order, and how
// many grooves are expected.
struct Layout {
    const char* extra;
    double ys[5];
    std::size_t count;
};

TEST(GrooveSections, PitchLaysOutARowOfGrooves) {
    // With pitch 10 at degree 0, grooves step along y from the position. increment_dir 1 turns the
    // step negative. mirror 1 adds a mirrored groove for each step after the first, so 3 grooves
    // become 5, in the order 0, +10, −10, +20, −20.
    const Layout layouts[] = {
        {"mirror = 0\nincrement_dir = 0\n", {0, 10, 20}, 3},
        {"mirror = 0\nincrement_dir = 1\n", {0, -10, -20}, 3},
        {"mirror = 1\nincrement_dir = 0\n", {0, 10, -10, 20, -20}, 5},
    };
    for (const Layout& layout : layouts) {
        CPolishPad pad;
        CStringList lines = sectionLines(pitchKeys + layout.extra + "</mizo_pitch>\n");
        CPolishBase reader;
        ConsoleCapture console;
        ASSERT_TRUE(reader.readMizoPitch(lines, pad)) << layout.extra;
        EXPECT_EQ(console.text(), "");
        ASSERT_EQ(pad.groups.size(), 1u);
        const CMizoGroup& group = *pad.groups[0];
        EXPECT_EQ(group.mode, 1);
        ASSERT_EQ(group.grooves.size(), layout.count);
        for (std::size_t i = 0; i < layout.count; ++i) {
            EXPECT_NEAR(group.grooves[i].x, 0.0, 1e-12);
            EXPECT_DOUBLE_EQ(group.grooves[i].y, layout.ys[i]) << layout.extra << i;
            EXPECT_EQ(group.grooves[i].width, 1.5);
            EXPECT_EQ(group.grooves[i].height, 0.8);
        }
    }
}

// With expand 2, the angle comes from the position to the end point, (0,0) to (10,10), which is
// π/4, and degree 80 is not used. The second groove lies one pitch across that direction, giving x
// −√0.5 and endY 10+√0.5. Height is missing, so a default is printed, yet the read still succeeds.
TEST(GrooveSections, ExpandTwoTakesTheDirectionFromTheEndPoint) {
    CPolishPad pad;
    CStringList lines = sectionLines(
        "position_x = 0\nposition_y = 0\nend_x = 10\nend_y = 10\npitch = 1\ndegree = 80\n"
        "width = 1\nnumber_of_mizo = 2\nmirror = 0\nexpand = 2\nincrement_dir = 0\n");
    ConsoleCapture console;
    ASSERT_TRUE(CPolishBase().readMizoPitch(lines, pad));
    const CMizoGroup& group = *pad.groups[0];
    EXPECT_DOUBLE_EQ(group.angle, std::numbers::pi / 4);
    EXPECT_EQ(group.mode, 2);
    EXPECT_DOUBLE_EQ(group.grooves[1].x, -std::sqrt(0.5));
    EXPECT_DOUBLE_EQ(group.grooves[1].endY, 10 + std::sqrt(0.5));
    EXPECT_EQ(console.text(), "Confilm : cannot read the value  \"mizo_pitch.height\". The height "
                              "was set to 2mm\n");
}

// The reader goes on past missing keys, so every problem is printed in one pass. Missing end_x and
// end_y only ask for confirmation, missing pitch and width are errors, and expand and
// increment_dir fall back to 0. The result is false and no group is added.
TEST(GrooveSections, MissingPitchKeysAreAllReported) {
    CPolishPad pad;
    CStringList lines = sectionLines("position_x = 0\nposition_y = 0\ndegree = 0\nheight = 1\n"
                                     "number_of_mizo = 2\nmirror = 0\n");
    ConsoleCapture console;
    EXPECT_FALSE(CPolishBase().readMizoPitch(lines, pad));
    EXPECT_TRUE(pad.groups.empty());
    EXPECT_EQ(console.text(),
              "Confirm : cannot read the value  \"mizo_pitch.end_x\".\n"
              "Confirm : cannot read the value  \"mizo_pitch.end_y\".\n"
              "Error : cannot read the value  \"mizo_pitch.pitch\".\n"
              "Error : cannot read the value  \"mizo_pitch.width\".\n"
              "Confirm : could not find \"mizo_pitch.expand\". define expand = 0\n"
              "Confirm : could not find \"mizo_pitch.increment_dir\". define increment_dir = 0\n");
}

// A count that would lay out more grooves than any pad carries is refused before anything
// is made.
TEST(GrooveSections, GrooveCountBeyondTheLimitLaysOutNothing) {
    CPolishPad pad;
    CStringList lines = sectionLines(pitchKeys + "mirror = 1\nincrement_dir = 0\n");
    // Index 7 is the number_of_mizo line, because index 0 holds the opening tag.
    lines[7] = "number_of_mizo = 2000000000\n";
    ConsoleCapture console;
    EXPECT_FALSE(CPolishBase().readMizoPitch(lines, pad));
    EXPECT_TRUE(pad.groups.empty());
    EXPECT_EQ(console.text(),
              "Error : the value  \"mizo_pitch.number_of_mizo\" is beyond 1000000.\n");
}

// A place or a size that is no finite number is refused as a missing value is: a required
// one stops the section, an optional one keeps its default and says why.
TEST(GrooveSections, PlacesAndSizesThatAreNoFiniteNumbersAreRefused) {
    // Each extra line comes before the full key set, so it is the one read. 1e999 and -inf are
    // refused like missing required values. A nan length prints its own message and the read still
    // succeeds. A non-number such as "wide" lets the read succeed with no output.
    const struct {
        const char* line;
        bool read;
        const char* console;
    } cases[] = {
        {"width = 1e999\n", false, "Error : cannot read the value  \"mizo_pitch.width\".\n"},
        {"position_y = -inf\n", false,
         "Error : cannot read the value  \"mizo_pitch.position_y\".\n"},
        {"length = nan\n", true,
         "Error : the value  \"mizo_pitch.length\" is not a finite number.\n"},
        {"width = wide\n", true, ""},
    };
    for (const auto& c : cases) {
        CPolishPad pad;
        CStringList lines = sectionLines(c.line + pitchKeys + "mirror = 0\nincrement_dir = 0\n");
        ConsoleCapture console;
        EXPECT_EQ(CPolishBase().readMizoPitch(lines, pad), c.read) << c.line;
        EXPECT_EQ(console.text(), c.console) << c.line;
        EXPECT_EQ(pad.groups.size(), c.read ? 1u : 0u) << c.line;
    }

    CPolishPad pad;
    // width = inf is reported, but the read goes on. The row holding 1e39, a finite double, is
    // still reported as not finite and dropped. That leaves one groove, whose width is 0.
    CStringList segment = sectionLines("height = 1\nwidth = inf\nname = s\nrow = 2\ncol = 4\n"
                                       "<data>\n0, 0, 1, 1\n0, 1e39, 1, 1\n</data>\n");
    ConsoleCapture console;
    EXPECT_FALSE(CPolishBase().readMizoSegment(segment, pad));
    EXPECT_EQ(console.text(), "Error : the value  \"mizo_segment.width\" is not a finite number.\n"
                              "Error : the value  \"mizo_segment\" of row 2 is not a finite "
                              "number.\n");
    ASSERT_EQ(pad.groups.size(), 1u);
    ASSERT_EQ(pad.groups[0]->grooves.size(), 1u);
    EXPECT_EQ(pad.groups[0]->grooves[0].width, 0.0);
}

TEST(GrooveSections, SegmentRowsBecomeGroovesFromStartToEnd) {
    CPolishPad pad;
    // Each data row holds start x, start y, end x, end y and two flags. "true, false" sets flag1
    // and clears flag2, while "no, stop" gives the reverse.
    CStringList lines = sectionLines("<mizo_segment>\nwidth = 1.5\nname = s\nrow = 2\ncol = 6\n"
                                     "<data>\n0, 0, 10, 0, true, false\n10, 0, 10, 5, no, stop\n"
                                     "</data>\n</mizo_segment>\n");
    ConsoleCapture console;
    ASSERT_TRUE(CPolishBase().readMizoSegment(lines, pad));
    // Height is missing, so the read prints this notice and the grooves get height 2.0, as groove
    // 1 shows.
    EXPECT_EQ(console.text(), "Warnning : cannot read the value  \"mizo_pitch.height\". The "
                              "height was set to 2.000000.2mm\n");
    const CMizoGroup& group = *pad.groups[0];
    EXPECT_EQ(group.mode, 2);
    ASSERT_EQ(group.grooves.size(), 2u);
    EXPECT_EQ(group.grooves[0].angle, 0.0);
    // The second row runs from (10,0) to (10,5), so its angle is π/2. It matches only after a
    // round trip through float, which shows angles keep float precision.
    EXPECT_EQ(group.grooves[1].angle,
              static_cast<double>(static_cast<float>(std::numbers::pi / 2)));
    EXPECT_TRUE(group.grooves[0].flag1);
    EXPECT_FALSE(group.grooves[0].flag2);
    EXPECT_FALSE(group.grooves[1].flag1);
    EXPECT_TRUE(group.grooves[1].flag2);
    EXPECT_EQ(group.grooves[1].endY, 5.0);
    EXPECT_EQ(group.grooves[1].width, 1.5);
    EXPECT_EQ(group.grooves[1].height, 2.0);
}

// A section with no rows still succeeds and adds an empty group. A section with only three columns
// fails, but still adds a mode 2 group with no grooves, so the pad ends with two groups.
TEST(GrooveSections, SegmentWithoutRowsOrColumns) {
    CPolishPad pad;
    CStringList empty = sectionLines("height = 1\n");
    ConsoleCapture console;
    EXPECT_TRUE(CPolishBase().readMizoSegment(empty, pad));
    CStringList narrow = sectionLines("height = 1\nname = s\nrow = 1\ncol = 3\n<data>\n0, 0, 1\n"
                                      "</data>\n");
    EXPECT_FALSE(CPolishBase().readMizoSegment(narrow, pad));
    ASSERT_EQ(pad.groups.size(), 2u);
    EXPECT_TRUE(pad.groups[0]->grooves.empty());
    EXPECT_EQ(pad.groups[1]->mode, 2);
    EXPECT_TRUE(pad.groups[1]->grooves.empty());
}

} // namespace
