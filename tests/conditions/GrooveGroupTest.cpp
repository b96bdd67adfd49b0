/*
 * Checks the groove group helpers: getMizoEndPoints, which places a groove's end points by the
 * group's mode, angle and length; the defaults of new pitch and data records; and
 * CMizoGroupWorker, which marks the cells of a CMizoMarkingGrid between a groove's side lines.
 * marked() draws the grid as rows of '#' and '.', covering indices 0 up to and including rows and
 * columns.
 */
#include "conditions/CMizoGroup.h"
#include "conditions/CMizoMarkingGrid.h"
#include "conditions/CMizoPitch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace {

CMizo grooveAt(double x, double y, double endX, double endY) {
    CMizo mizo;
    mizo.x = x;
    mizo.y = y;
    mizo.endX = endX;
    mizo.endY = endY;
    return mizo;
}

TEST(GrooveGroup, EndPointsFollowTheMode) {
    const struct {
        std::int32_t mode;
        double angle, length;
        double start[2], end[2];
    } cases[] = {
        {0, 0.0, 5.0, {5, 20}, {15, 20}},
        {1, 0.0, 5.0, {10, 20}, {15, 20}},
        {2, 0.0, 5.0, {10, 20}, {12, 30}},
        {1, std::numbers::pi / 2, 4.0, {10, 20}, {10 + std::cos(std::numbers::pi / 2) * 4, 24}},
        {3, 0.0, 5.0, {-1, -2}, {-3, -4}}, // left as passed in
    };
    // Worked for the groove at (10, 20) with length 5 at angle 0: mode 0 runs from x - 5 to x + 5,
    // mode 1 from the groove point to 5 along the angle, mode 2 takes the groove's own end points,
    // and mode 3 leaves the outputs as they were.
    const CMizo groove = grooveAt(10, 20, 12, 30);
    for (const auto& c : cases) {
        CMizoGroup group;
        group.mode = c.mode;
        group.angle = c.angle;
        group.length = c.length;
        double out[4] = {-1, -2, -3, -4};
        CMizoGroup::getMizoEndPoints(group, groove, out[0], out[1], out[2], out[3]);
        EXPECT_EQ(out[0], c.start[0]) << c.mode;
        EXPECT_EQ(out[1], c.start[1]) << c.mode;
        EXPECT_EQ(out[2], c.end[0]) << c.mode;
        EXPECT_EQ(out[3], c.end[1]) << c.mode;
    }
}

TEST(GrooveGroup, NewPitchRecordHasHeightTwoAndExpandZero) {
    const CMizoPitch pitch;
    EXPECT_EQ(pitch.height, 2.0);
    EXPECT_EQ(pitch.expand, 0);
    EXPECT_EQ(pitch.incrementDir, 0);
    EXPECT_EQ(pitch.pitch, 0.0);
    // A new CMizoData starts with expand 1, unlike the pitch record's 0.
    EXPECT_EQ(CMizoData().expand, 1);
}

std::string marked(CMizoMarkingGrid& grid) {
    std::string rows;
    // Inclusive bounds: a grid with 4 rows and 4 columns draws as 5 by 5.
    for (std::uint32_t r = 0; r <= grid.rows; ++r) {
        for (std::uint32_t c = 0; c <= grid.columns; ++c) {
            rows += grid.mark(r, c) != 0 ? '#' : '.';
        }
        rows += '\n';
    }
    return rows;
}

// A groove from x = 1 to 3 between the side lines y = 1 and y = 2.
std::vector<CMizo> oneGroove() {
    CMizo mizo = grooveAt(1, 0, 3, 0);
    mizo.side1Y = 1;
    mizo.side2Y = 2;
    return {mizo};
}

TEST(GrooveWorker, MarksTheGridBetweenTheSideLines) {
    const std::vector<CMizo> grooves = oneGroove();
    CMizoMarkingGrid grid(4, 4, 4, 4);
    CMizoGroupWorker worker(true);
    worker.setup(&grooves, &grid, 0, 0, 0, 0, 1, 2);
    // Only the cells in rows 1 and 2, between y = 1 and y = 2, and in columns 1 and 2, from x = 1
    // to 3, are expected to be marked.
    EXPECT_EQ(worker.run(), 0u);
    EXPECT_EQ(marked(grid), ".....\n"
                            ".##..\n"
                            ".##..\n"
                            ".....\n"
                            ".....\n");
    // At a right angle rows are swept, from 0 up to the row limit (mode 0).
    CMizo upright;
    upright.side1X = 0.5;
    upright.side2X = 2.5;
    const std::vector<CMizo> column{upright};
    CMizoMarkingGrid across(4, 4, 4, 4);
    CMizoGroupWorker rows(true);
    rows.setup(&column, &across, 0, 0, std::numbers::pi / 2, 0, 1, 0);
    rows.run();
    EXPECT_EQ(marked(across), ".##..\n"
                              ".##..\n"
                              ".##..\n"
                              ".##..\n"
                              ".....\n");
}

TEST(GrooveWorker, EmptyRangeMarksNothing) {
    const std::vector<CMizo> grooves = oneGroove();
    CMizoMarkingGrid grid(4, 4, 4, 4);
    CMizoGroupWorker worker(true);
    worker.setup(&grooves, &grid, 0, 0, 0, 0, 0, 2);
    worker.run();
    // There is only one groove, so this call finds none to mark.
    worker.setup(&grooves, &grid, 0, 0, 0, 1, 5, 2); // past the grooves
    worker.run();
    EXPECT_EQ(marked(grid).find('#'), std::string::npos);
}

// A plate without area or a grid without divisions gives nothing to divide by; limits past
// the grid, and grooves reaching beyond it, stop at its edge.
TEST(GrooveWorker, DegenerateGridsAndLimitsStayInsideTheGrid) {
    std::vector<CMizo> grooves = oneGroove();
    for (const CMizoMarkingGrid& shape :
         {CMizoMarkingGrid(0, 4, 4, 4), CMizoMarkingGrid(4, 0, 4, 4), CMizoMarkingGrid(4, 4, 0, 4),
          CMizoMarkingGrid(4, 4, 4, 0), CMizoMarkingGrid(0, 0, 0, 0)}) {
        CMizoMarkingGrid grid = shape;
        CMizoGroupWorker worker(true);
        worker.setup(&grooves, &grid, 0, 0, 0, 0, 1, 0);
        worker.run();
        EXPECT_EQ(marked(grid).find('#'), std::string::npos);
    }
    grooves[0].side1Y = -100;
    grooves[0].side2Y = 100;
    CMizoMarkingGrid grid(2, 2, 2, 2);
    grid.columnLimit = 1000;
    grid.rowLimit = 1000;
    CMizoGroupWorker worker(true);
    worker.setup(&grooves, &grid, 0, 0, 0, 0, 1, 0);
    worker.run();
    // Side lines far outside the grid and limits of 1000 mark all 3 by 3 cells and nothing beyond
    // them.
    EXPECT_EQ(marked(grid), "###\n###\n###\n");
}

} // namespace
