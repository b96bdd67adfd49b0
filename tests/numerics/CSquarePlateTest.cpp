/*
 * Tests a grid that carries a physical width and height beside its cells. The expected sizes show
 * a cell pitch of width over cols minus one, and height over rows minus one. Each check follows
 * the extent through column trimming, rotation, flips, block copies and marker cropping.
 */
#include "numerics/CSquarePlate.h"

#include <gtest/gtest.h>

namespace {

void makePlate(CSquarePlate<double>& plate, std::uint32_t rows, std::uint32_t cols, double width,
               double height) {
    ASSERT_TRUE(plate.create(rows, cols, 0.0));
    for (std::uint32_t i = 0; i < rows; ++i) {
        for (std::uint32_t j = 0; j < cols; ++j) {
            // Each cell holds 10*i+j, so its value names the row and column it came from, and a
            // moved cell shows its origin.
            plate.rowPointers[i][j] = 10.0 * i + j;
        }
    }
    plate.width = width;
    plate.height = height;
}

TEST(CSquarePlate, StartsEmptyWithoutSize) {
    const CSquarePlate<double> plate;
    EXPECT_EQ(plate.width, 0.0);
    EXPECT_EQ(plate.height, 0.0);
    EXPECT_EQ(plate.rows, 0u);
    EXPECT_EQ(plate.block, nullptr);
}

TEST(CSquarePlate, KeepColumnsNarrowsTheWidthByTheDroppedColumns) {
    CSquarePlate<double> plate;
    makePlate(plate, 2, 5, 8.0, 1.0);
    // The pitch is 8/(5-1) = 2, so keeping columns 0..2 leaves a width of (3-1)*2 = 4. Cell [1][2]
    // still holds 10*1+2.
    EXPECT_TRUE(plate.keepColumns(0, 3));
    EXPECT_EQ(plate.width, 4.0);
    EXPECT_EQ(plate.cols, 3u);
    EXPECT_EQ(plate.rowPointers[1][2], 12.0);

    // Past the last column: cells and width stay.
    makePlate(plate, 2, 5, 8.0, 1.0);
    EXPECT_TRUE(plate.keepColumns(5, 4));
    EXPECT_EQ(plate.cols, 5u);
    EXPECT_EQ(plate.width, 8.0);

    // A count past the edge keeps two columns, one pitch apart.
    makePlate(plate, 2, 5, 8.0, 1.0);
    // Starting at column 3 of five, only columns 3 and 4 exist, so the width becomes (2-1)*2 = 2.
    EXPECT_TRUE(plate.keepColumns(3, 6));
    EXPECT_EQ(plate.width, 2.0);
    EXPECT_EQ(plate.cols, 2u);
}

TEST(CSquarePlate, PlateTransformsCarryTheSizeAndArrayOnesLeaveIt) {
    CSquarePlate<double> source;
    makePlate(source, 2, 3, 6.0, 2.0);

    CSquarePlate<double> target;
    // Rotation swaps the extent with the axes: 2x3 with width 6 and height 2 becomes 3 rows with
    // width 2 and height 6. The back-rotation swaps it the same way.
    target.copyRotated(source);
    EXPECT_EQ(target.width, 2.0);
    EXPECT_EQ(target.height, 6.0);
    EXPECT_EQ(target.rows, 3u);
    target.copyRotatedBack(source);
    EXPECT_EQ(target.width, 2.0);
    EXPECT_EQ(target.height, 6.0);
    target.copyFlippedVertical(source);
    EXPECT_EQ(target.width, 6.0);
    EXPECT_EQ(target.height, 2.0);
    // A vertical flip keeps the extent. With two rows, source row 1 lands in row 0, so [0][1]
    // holds 11.
    EXPECT_EQ(target.rowPointers[0][1], 11.0);

    CSquareArray<double> plain;
    ASSERT_TRUE(plain.create(1, 2, 3.0));
    // A plain array brings no extent, so the target keeps the width from the call before while
    // taking the array's single row.
    target.copyFlippedHorizontal(plain);
    EXPECT_EQ(target.width, 6.0);
    EXPECT_EQ(target.rows, 1u);

    // Even when source and target are the same object, the result carries the swapped extent.
    source.copyRotated(source);
    EXPECT_EQ(source.width, 2.0);
    EXPECT_EQ(source.height, 6.0);
}

TEST(CSquarePlate, CopyBlockScaledSizesTheTargetFromTheBlock) {
    CSquarePlate<double> source, target;
    makePlate(source, 3, 5, 8.0, 4.0);
    ASSERT_TRUE(target.create(2, 3, 0.0));
    // The pitches are 8/4 = 2 across and 4/2 = 2 down, so a 2x3 block spans (3-1)*2 = 4 by (2-1)*2
    // = 2. The block starts at source cell [1][1], hence 11 and 23.
    source.copyBlockScaled(target, 1, 1, 0, 0, 2, 3);
    EXPECT_EQ(target.width, 4.0);
    EXPECT_EQ(target.height, 2.0);
    EXPECT_EQ(target.rowPointers[0][0], 11.0);
    EXPECT_EQ(target.rowPointers[1][2], 23.0);
}

TEST(CSquarePlate, CropToMarkerSizesTheTargetByItsCellCountTimesThePitch) {
    CSquarePlate<double> plate, target;
    ASSERT_TRUE(plate.create(20, 20, 0.0));
    for (std::uint32_t i = 6; i <= 13; ++i) {
        for (std::uint32_t j = 6; j <= 13; ++j) {
            plate.rowPointers[i][j] = 1.0;
        }
    }
    plate.width = 19.0;
    plate.height = 38.0;
    // The 1.0 cells form an 8x8 square at 6..13. The pitches are 19/19 = 1 and 38/19 = 2, which
    // gives 8*1 = 8 and 8*2 = 16: the cell count times the pitch, not one less.
    plate.cropToMarker(0.0, target);
    EXPECT_EQ(target.rows, 8u);
    EXPECT_EQ(target.width, 8.0);
    EXPECT_EQ(target.height, 16.0);
}

} // namespace
