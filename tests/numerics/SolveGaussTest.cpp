/*
 * Tests solveGauss, which solves a square system in place. The matrix is reduced, and the
 * right-hand vector, indexed from 1, is replaced by the solution. It returns false for mismatched
 * sizes or a system without a usable pivot.
 */
#include "numerics/SolveGauss.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

// Cells are given row by row; the right-hand values go into b from index 1.
void load(CSquareArray<double>& a, CVec<double>& b, std::uint32_t n,
          std::initializer_list<double> cells, std::initializer_list<double> values) {
    ASSERT_TRUE(a.create(n, n, 0.0));
    auto cell = cells.begin();
    for (std::uint32_t i = 0; i < n; ++i) {
        for (std::uint32_t j = 0; j < n; ++j) {
            a.rowPointers[i][j] = *cell++;
        }
    }
    ASSERT_TRUE(b.resize(static_cast<std::uint32_t>(values.size()), 0.0));
    std::uint32_t i = 1;
    for (double value : values) {
        b.at(i++) = value;
    }
}

TEST(SolveGauss, SolvesWithPartialPivoting) {
    CSquareArray<double> a;
    CVec<double> b;
    // a[0][0] is 0, so rows must be exchanged before elimination. The matrix swaps the two
    // unknowns, giving x = (3, 2).
    load(a, b, 2, {0, 1, 1, 0}, {2, 3});
    ASSERT_TRUE(solveGauss(a, b));
    EXPECT_EQ(b.at(1), 3.0);
    EXPECT_EQ(b.at(2), 2.0);
    // Rows were exchanged in the block, not by pointer.
    EXPECT_EQ(a.rowPointers[0], a.block.get());

    // A three-equation system with solution (2, 3, -1), checked within 1e-12 to allow for
    // rounding.
    load(a, b, 3, {2, 1, -1, -3, -1, 2, -2, 1, 2}, {8, -11, -3});
    ASSERT_TRUE(solveGauss(a, b));
    EXPECT_NEAR(b.at(1), 2.0, 1e-12);
    EXPECT_NEAR(b.at(2), 3.0, 1e-12);
    EXPECT_NEAR(b.at(3), -1.0, 1e-12);
}

TEST(SolveGauss, RefusesMismatchedSizesWithoutChangingAnything) {
    CSquareArray<double> a;
    CVec<double> b;
    ASSERT_TRUE(a.create(2, 3, 1.0));
    ASSERT_TRUE(b.resize(2, 5.0));
    // A 2x3 matrix is not square, and the call must leave every cell and value as it was.
    EXPECT_FALSE(solveGauss(a, b));
    EXPECT_EQ(a.rowPointers[1][2], 1.0);
    EXPECT_EQ(b.at(2), 5.0);

    // A 3x3 identity with only two right-hand values is refused too, with b and the matrix
    // untouched.
    load(a, b, 3, {1, 0, 0, 0, 1, 0, 0, 0, 1}, {1, 2});
    EXPECT_FALSE(solveGauss(a, b));
    EXPECT_EQ(b.at(1), 1.0);
    EXPECT_EQ(a.rowPointers[0][0], 1.0);
}

// Fault mended: a zero pivot was divided by and the inf/NaN result reported as a solution.
TEST(SolveGauss, ReportsASingularSystem) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        std::initializer_list<double> cells;
    };
    const Case cases[] = {
        {{1, 2, 2, 4}},     // dependent rows
        {{0, 1, 0, 1}},     // a zero column
        {{nan, 1, nan, 1}}, // a column of NaN has no pivot either
    };
    for (const Case& c : cases) {
        CSquareArray<double> a;
        CVec<double> b;
        load(a, b, 2, c.cells, {1, 2});
        // b is (1, 2) in every case, so only the matrix decides that no pivot exists.
        EXPECT_FALSE(solveGauss(a, b));
    }
}

} // namespace
