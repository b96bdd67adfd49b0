/*
 * Tests CSquareArray<T>, a rows x cols matrix held in one contiguous block with a table of row
 * pointers, together with the CVec vectors it trades data with and the CSquarePlate subclass. The
 * cases cover creation and its failures, one-based checked access next to zero-based raw access,
 * NaN cells, products that accumulate into a prepared target, flips and turns that may run in
 * place, and cropping to the region that differs from a marker value. makeArray and makeVec fill
 * cells from initializer lists, and cellsOf reads a grid back as nested vectors so a whole grid
 * compares in one check.
 */
#include "numerics/CSquareArray.h"
#include "numerics/CSquarePlate.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <type_traits>

namespace {

// NaN is used as a cell value to show that it counts as non-zero and is copied like any other
// value.
const double nan = std::numeric_limits<double>::quiet_NaN();

// Fills rows x cols with the given values, row by row.
template <class T>
void makeArray(CSquareArray<T>& array, std::uint32_t rows, std::uint32_t cols,
               std::initializer_list<T> values) {
    // An ASSERT inside this void helper only returns from the helper, so the calling test carries
    // on after a failed create.
    ASSERT_TRUE(array.create(rows, cols, 0));
    // The iterator is not bounds-checked, so each call passes exactly rows·cols values.
    auto it = values.begin();
    for (std::uint32_t i = 0; i < rows; ++i) {
        for (std::uint32_t j = 0; j < cols; ++j) {
            array.rowPointers[i][j] = *it++;
        }
    }
}

template <class T> void makeVec(CVec<T>& vec, std::initializer_list<T> entries) {
    // A CVec of size n holds n + 1 entries, indices 0 to n. Resizing to the list length minus one
    // therefore gives one entry per value, and the first value lands at entry 0.
    ASSERT_TRUE(vec.resize(static_cast<std::uint32_t>(entries.size()) - 1, 0));
    std::uint32_t i = 0;
    for (T value : entries) {
        vec.at(i++) = value;
    }
}

template <class T> class CSquareArrayTyped : public ::testing::Test {};
using ElementTypes = ::testing::Types<float, double>;
// Each typed test runs once for float and once for double.
TYPED_TEST_SUITE(CSquareArrayTyped, ElementTypes);

TYPED_TEST(CSquareArrayTyped, CreateLaysOutRowsInOneBlockAndFills) {
    CSquareArray<TypeParam> array;
    ASSERT_TRUE(array.create(3, 4, 7));
    EXPECT_EQ(array.rows, 3u);
    EXPECT_EQ(array.cols, 4u);
    for (std::uint32_t i = 0; i < 3; ++i) {
        // Row i starts i·cols cells into the block: row 2 of a 3 x 4 array begins at offset 8.
        EXPECT_EQ(array.rowPointers[i], array.block.get() + i * 4);
    }
    // All 12 cells hold the fill value 7.
    EXPECT_EQ(array.countNonZero(), 12u);

    // A zero row count fails and releases the block and the row table. rows reads 0, while cols
    // keeps the 5 that was asked for.
    EXPECT_FALSE(array.create(0, 5, 1));
    EXPECT_EQ(array.rows, 0u);
    EXPECT_EQ(array.cols, 5u);
    EXPECT_EQ(array.block, nullptr);
    EXPECT_EQ(array.rowPointers, nullptr);
    EXPECT_EQ(array.countNonZero(), 0u);
    TypeParam v = 9;
    EXPECT_FALSE(array.get(1, 1, v));
    EXPECT_EQ(v, 9);
}

TYPED_TEST(CSquareArrayTyped, CheckedAccessIsOneBasedAndTouchesNothingOutOfRange) {
    CSquareArray<TypeParam> array;
    ASSERT_TRUE(array.create(3, 4));
    // set, add and get take one-based indices, so (3, 4) is rowPointers[2][3].
    EXPECT_TRUE(array.set(3, 4, 5));
    EXPECT_TRUE(array.add(3, 4, 2));
    TypeParam v = -1;
    EXPECT_TRUE(array.get(3, 4, v));
    EXPECT_EQ(v, 7);
    EXPECT_EQ(array.rowPointers[2][3], 7);
    // With one-based indices, 0 is as far out of range as one past the last row or column. None of
    // the refused calls writes anything.
    const std::uint32_t outside[][2] = {{0, 1}, {4, 1}, {1, 5}, {1, 0}};
    for (const auto& rc : outside) {
        v = -1;
        EXPECT_FALSE(array.get(rc[0], rc[1], v));
        EXPECT_EQ(v, -1);
        EXPECT_FALSE(array.set(rc[0], rc[1], 1));
        EXPECT_FALSE(array.add(rc[0], rc[1], 1));
    }
    // Only the cell (3, 4) holds a value, so the refused calls wrote nothing.
    EXPECT_EQ(array.countNonZero(), 1u);
    EXPECT_TRUE(array.setDiagonal(2, 3));
    EXPECT_TRUE(array.getDiagonal(2, v));
    EXPECT_EQ(v, 3);
    // There are only 3 rows, so diagonal index 4 is refused.
    EXPECT_FALSE(array.setDiagonal(4, 3));
    // setUnchecked is zero-based: (0, 0) is the cell get reads as (1, 1).
    EXPECT_TRUE(array.setUnchecked(0, 0, 8));
    EXPECT_TRUE(array.get(1, 1, v));
    EXPECT_EQ(v, 8);
}

TEST(CSquareArray, CountsTrianglesWithTheDiagonalInBoth) {
    CSquareArray<double> array;
    ASSERT_TRUE(array.create(2, 3));
    std::uint32_t upper = 99, lower = 99;
    // The diagonal is counted in both triangles. On 2 x 3, the upper triangle is 3 + 2 = 5 cells
    // and the lower is 1 + 2 = 3 cells, which is 6 cells plus the 2 diagonal ones.
    array.countTriangles(upper, lower);
    EXPECT_EQ(upper, 5u);
    EXPECT_EQ(lower, 3u);
}

TEST(CSquareArray, NaNCellsCountAsNonZeroAndAreCopiedAndListed) {
    CSquareArray<double> source;
    makeArray(source, 2, 3, {0.0, nan, 2.0, 0.0, 0.0, 0.0});
    // The NaN and the 2.0 are the two non-zero cells.
    EXPECT_EQ(source.countNonZero(), 2u);

    CSquareArray<double> copy;
    ASSERT_TRUE(copy.create(5, 5, 4.0));
    // copyFrom reshapes the 5 x 5 target to the source's 2 x 3 and discards its 4.0 fill.
    EXPECT_TRUE(copy.copyFrom(&source));
    EXPECT_EQ(copy.rows, 2u);
    EXPECT_EQ(copy.cols, 3u);
    EXPECT_TRUE(std::isnan(copy.rowPointers[0][1]));
    EXPECT_EQ(copy.rowPointers[0][2], 2.0);
    EXPECT_EQ(copy.rowPointers[1][0], 0.0);
    // A null source is refused, and the target keeps its shape.
    EXPECT_FALSE(copy.copyFrom(nullptr));
    EXPECT_EQ(copy.rows, 2u);

    // getRowElements takes a zero-based row and lists each non-zero cell as a zero-based column
    // index and its value, NaN included. A row of zeros gives an empty list.
    const std::vector<CMatrixElement<double>>& first = source.getRowElements(0);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].index, 1u);
    EXPECT_TRUE(std::isnan(first[0].value));
    EXPECT_EQ(first[1].index, 2u);
    EXPECT_EQ(first[1].value, 2.0);
    EXPECT_TRUE(source.getRowElements(1).empty());
}

TEST(CSquareArray, NewInstanceIsAnEmptyPlainArrayEvenForAPlate) {
    CSquarePlate<double> plate;
    plate.width = 3.0;
    ASSERT_TRUE(plate.create(2, 2, 1.0));
    // newInstance gives a fresh 0 x 0 plain CSquareArray even when it is called on a plate.
    const std::unique_ptr<CMatrix<double>> instance = plate.newInstance();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->rows, 0u);
    EXPECT_EQ(instance->cols, 0u);
    EXPECT_NE(dynamic_cast<CSquareArray<double>*>(instance.get()), nullptr);
    EXPECT_EQ(dynamic_cast<CSquarePlate<double>*>(instance.get()), nullptr);
}

// Fault mended: rows x cols was computed in 32 bits, so 2^20 x (2^20 + 1) wrapped to a
// block of 2^20 cells that the fill then overran.
TEST(CSquareArray, RefusesSizesBeyondMemoryAndIsLeftEmpty) {
    // 2^20 · (2^20 + 1) is more than 2^40 cells, and UINT32_MAX² is near 1.8·10^19. Each refusal
    // also drops the 2 x 2 array created just before.
    const std::uint32_t sizes[][2] = {{1u << 20, (1u << 20) + 1}, {UINT32_MAX, UINT32_MAX}};
    for (const auto& size : sizes) {
        CSquareArray<double> array;
        ASSERT_TRUE(array.create(2, 2, 1.0));
        EXPECT_FALSE(array.create(size[0], size[1], 0.0));
        EXPECT_EQ(array.rows, 0u);
        EXPECT_EQ(array.cols, 0u);
        EXPECT_EQ(array.block, nullptr);
        EXPECT_EQ(array.rowPointers, nullptr);
        double v = -1;
        EXPECT_FALSE(array.get(1, 1, v));
        EXPECT_TRUE(array.create(1, 1, 3.0)); // still usable
    }
}

// Fault mended: a copy shared the row pointers and freed them twice.
TEST(CSquareArray, CannotBeCopiedByValue) {
    // These are compile-time type traits, so the checks pass or fail without any copy being
    // attempted.
    EXPECT_FALSE(std::is_copy_constructible_v<CSquareArray<double>>);
    EXPECT_FALSE(std::is_copy_assignable_v<CSquareArray<double>>);
    EXPECT_FALSE(std::is_copy_constructible_v<CSquarePlate<double>>);
    EXPECT_FALSE(std::is_copy_assignable_v<CVec<double>>);
}

TEST(CSquareArray, ScaleMultipliesEveryCell) {
    CSquareArray<double> array;
    makeArray(array, 2, 2, {1.0, -2.0, 0.5, 4.0});
    // Every cell is halved: -2 becomes -1 and 4 becomes 2.
    array.scale(0.5);
    EXPECT_EQ(array.rowPointers[0][1], -1.0);
    EXPECT_EQ(array.rowPointers[1][1], 2.0);
}

TEST(CSquareArray, ExchangesRowsAndColumnsWithVectorsFromEntryZero) {
    CSquareArray<double> array;
    makeArray(array, 2, 3, {1.0, 2.0, 3.0, 4.0, 5.0, 6.0});
    CVec<double> vec;
    // getRow takes a zero-based row and gives the vector exactly cols entries: count 3, so size 2.
    // Column j goes to entry j, starting at entry 0.
    ASSERT_TRUE(array.getRow(0, vec));
    EXPECT_EQ(vec.count(), 3u);
    EXPECT_EQ(vec.size(), 2u);
    EXPECT_EQ(vec.at(0), 1.0);
    EXPECT_EQ(vec.at(2), 3.0);

    // getColumn takes a zero-based column, here the third, and gives one entry per row.
    ASSERT_TRUE(array.getColumn(2, vec));
    EXPECT_EQ(vec.count(), 2u);
    EXPECT_EQ(vec.at(0), 3.0);
    EXPECT_EQ(vec.at(1), 6.0);

    CVec<double> two;
    makeVec(two, {-1.0, -2.0});
    // A vector of 2 entries overwrites only the first 2 columns of row 1, so the third column
    // keeps 6 and row 0 is untouched.
    ASSERT_TRUE(array.setRow(1, two));
    EXPECT_EQ(array.rowPointers[1][0], -1.0);
    EXPECT_EQ(array.rowPointers[1][1], -2.0);
    EXPECT_EQ(array.rowPointers[1][2], 6.0);
    EXPECT_EQ(array.rowPointers[0][0], 1.0);

    CVec<double> four;
    makeVec(four, {7.0, 8.0, 9.0, 10.0});
    // Four entries on a 2-row array fill the 2 rows, and the extra entries are ignored.
    ASSERT_TRUE(array.setColumn(0, four));
    EXPECT_EQ(array.rowPointers[0][0], 7.0);
    EXPECT_EQ(array.rowPointers[1][0], 8.0);
}

TEST(CSquareArray, MultiplyChecksSizesAndClearsEntryZero) {
    CSquareArray<double> array;
    makeArray(array, 2, 3, {1.0, 2.0, 3.0, 4.0, 5.0, 6.0});
    CVec<double> in, out;
    makeVec(in, {100.0, 1.0, 1.0, 2.0});
    makeVec(out, {9.0, 9.0, 9.0});
    // Entry 0 of in (100) is skipped and entry 0 of out is set to 0. Rows go one-based into
    // entries 1 and 2: (1,2,3)·(1,1,2) = 9 and (4,5,6)·(1,1,2) = 21.
    EXPECT_TRUE(array.multiply(in, out));
    EXPECT_EQ(out.at(0), 0.0);
    EXPECT_EQ(out.at(1), 9.0);
    EXPECT_EQ(out.at(2), 21.0);
    // rowDot uses the same one-based row and skips entry 0: 4 + 5 + 2·6 = 21.
    EXPECT_EQ(array.rowDot(2, in), 21.0);

    CVec<double> shortIn, shortOut;
    makeVec(shortIn, {0.0, 1.0, 1.0});
    // shortIn has 3 entries, too few for 3 columns plus entry 0, so out keeps its earlier 21.
    EXPECT_FALSE(array.multiply(shortIn, out));
    EXPECT_EQ(out.at(2), 21.0);
    // An output too small for the rows is refused rather than overrun.
    makeVec(shortOut, {5.0, 5.0});
    EXPECT_FALSE(array.multiply(in, shortOut));
    // Even entry 0 is left as it was.
    EXPECT_EQ(shortOut.at(0), 5.0);
}

TEST(CSquareArray, ProductsAccumulateIntoTheTarget) {
    CSquareArray<double> a, b, target;
    makeArray(a, 2, 3, {1.0, 2.0, 3.0, 4.0, 5.0, 6.0});
    makeArray(b, 3, 2, {1.0, 0.0, 0.0, 1.0, 1.0, 1.0});
    // a times a is refused because a's 3 columns do not match a's 2 rows. a times b gives a zeroed
    // 2 x 2 target.
    EXPECT_FALSE(target.prepareProduct(a, a));
    ASSERT_TRUE(target.prepareProduct(a, b));
    target.addProduct(a, b);
    // Each addProduct adds a·b once more, so two calls leave 2·a·b. For example, row 0 of a with
    // column 0 of b is 1 + 0 + 3 = 4, doubled to 8.
    target.addProduct(a, b);
    EXPECT_EQ(target.rows, 2u);
    EXPECT_EQ(target.cols, 2u);
    const double ab[2][2] = {{4.0, 5.0}, {10.0, 11.0}};
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j) {
            EXPECT_EQ(target.rowPointers[i][j], 2 * ab[i][j]);
        }
    }
    // x (target + a b)
    target.scaledProduct(0.5, a, b);
    // 0.5 · (20 + 10) = 15.
    EXPECT_EQ(target.rowPointers[1][0], 15.0);

    // a·aᵀ needs both factors to have the same column count: a with a works (3 and 3), while a
    // with b fails (3 against 2).
    ASSERT_TRUE(target.prepareProductT(a, a));
    EXPECT_FALSE(target.prepareProductT(a, b));
    target.addProductT(a, a); // a aT
    // Row 0 of a with itself is 1 + 4 + 9 = 14, with row 1 it is 4 + 10 + 18 = 32, and row 1 with
    // itself is 16 + 25 + 36 = 77.
    EXPECT_EQ(target.rowPointers[0][0], 14.0);
    EXPECT_EQ(target.rowPointers[0][1], 32.0);
    EXPECT_EQ(target.rowPointers[1][1], 77.0);
    target.scaledProductT(2.0, a, a);
    // Cell (1, 0) was 32 and a·aᵀ adds 32, so 2 · 64 = 128.
    EXPECT_EQ(target.rowPointers[1][0], 128.0);

    CSquareArray<double> scaled;
    ASSERT_TRUE(scaled.create(2, 2));
    // The cells are overwritten with 3·a, so cell (1, 1) is 3 · 5.
    scaled.assignScaled(3.0, a);
    EXPECT_EQ(scaled.rowPointers[1][1], 15.0);
    // -bᵀ is ((-1, 0, -1), (0, -1, -1)); the two 0 entries come out as -0.0, which compares equal
    // to 0.0.
    scaled.assignScaledT(-1.0, b);
    EXPECT_EQ(scaled.rowPointers[0][1], 0.0);
    EXPECT_EQ(scaled.rowPointers[1][0], 0.0);
    EXPECT_EQ(scaled.rowPointers[1][1], -1.0);
}

TEST(CSquareArray, AddOuterProductCoversEntryZeroAndReplacesTheCells) {
    CVec<double> u, v, longer;
    makeVec(u, {1.0, 2.0, 3.0});
    makeVec(v, {4.0, 5.0, 6.0});
    makeVec(longer, {1.0, 1.0, 1.0, 1.0});
    CSquareArray<double> target;
    ASSERT_TRUE(target.create(1, 1, 9.0));
    // Vectors of 3 and 4 entries do not match, so the 1 x 1 target keeps its 9.
    EXPECT_FALSE(target.addOuterProduct(1.0, u, longer));
    EXPECT_EQ(target.rows, 1u);
    EXPECT_EQ(target.rowPointers[0][0], 9.0);

    // Both vectors have 3 entries, counting entry 0, so the target becomes 3 x 3. Each cell is
    // replaced with 2·u[i]·v[j]: 2·1·4 = 8, 2·1·6 = 12 and 2·3·5 = 30.
    ASSERT_TRUE(target.addOuterProduct(2.0, u, v));
    EXPECT_EQ(target.rows, 3u);
    EXPECT_EQ(target.cols, 3u);
    EXPECT_EQ(target.rowPointers[0][0], 8.0);
    EXPECT_EQ(target.rowPointers[0][2], 12.0);
    EXPECT_EQ(target.rowPointers[2][1], 30.0);
}

TEST(CSquareArray, AddGramCountsRowKTwice) {
    CSquareArray<double> a;
    makeArray(a, 2, 2, {1.0, 2.0, 3.0, 4.0});
    struct Case {
        std::uint32_t k;
        double expected[2][2];
    };
    // aT a = ((10, 14), (14, 20)); row 0 adds ((1, 2), (2, 4)) once more.
    const Case cases[] = {{2, {{10.0, 14.0}, {14.0, 20.0}}}, {0, {{11.0, 16.0}, {16.0, 24.0}}}};
    for (const Case& c : cases) {
        CSquareArray<double> target;
        // The target starts at 1, which shows that addGram adds to the cells rather than replacing
        // them.
        ASSERT_TRUE(target.create(2, 2, 1.0));
        // With k = 0, cell (0, 0) becomes 1 + 0.5 · (10 + 1) = 6.5. k = 2 matches no row of the
        // 2-row matrix, so it adds plain aᵀ·a.
        target.addGram(0.5, c.k, a);
        for (int i = 0; i < 2; ++i) {
            for (int j = 0; j < 2; ++j) {
                EXPECT_EQ(target.rowPointers[i][j], 1.0 + 0.5 * c.expected[i][j]) << c.k;
            }
        }
    }
}

TEST(CVec, StoresOneEntryMoreThanItsSize) {
    CVec<double> vec;
    EXPECT_EQ(vec.size(), 0u);
    EXPECT_EQ(vec.values(), nullptr);
    // An empty vector has no entry 0, so even at(0) throws.
    EXPECT_THROW(vec.at(0), OutOfIndexException);

    // Size 3 means four entries, 0 to 3, each set to the fill value.
    ASSERT_TRUE(vec.resize(3, 7.0));
    EXPECT_EQ(vec.count(), 4u);
    EXPECT_EQ(vec.size(), 3u);
    for (std::uint32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(vec.at(i), 7.0);
    }
    // values() points at entry 1, so the data can be read one-based from there.
    EXPECT_EQ(vec.values(), &vec.at(1));
    try {
        // Entry 4 is one past the last entry, so at(4) throws with the wide-string message checked
        // below.
        vec.at(4);
        FAIL() << "no exception";
    } catch (const OutOfIndexException& e) {
        EXPECT_EQ(e.message, L"Out of index");
    }
    // fill covers entry 0 as well.
    vec.fill(2.0);
    EXPECT_EQ(vec.at(0), 2.0);

    // The largest size would need 2^32 entries: refused, leaving the vector empty.
    EXPECT_FALSE(vec.resize(UINT32_MAX, 0.0));
    // The refused resize also frees the earlier entries.
    EXPECT_EQ(vec.count(), 0u);
    EXPECT_EQ(vec.values(), nullptr);
}

// Copies each row's cols cells so that EXPECT_EQ compares whole grids and prints them when a check
// fails.
template <class T> std::vector<std::vector<T>> cellsOf(const CSquareArray<T>& array) {
    std::vector<std::vector<T>> cells(array.rows);
    for (std::uint32_t i = 0; i < array.rows; ++i) {
        cells[i].assign(array.rowPointers[i], array.rowPointers[i] + array.cols);
    }
    return cells;
}

using Grid = std::vector<std::vector<double>>;

TEST(CSquareArray, CopyTransformsFlipAndTurnTheSource) {
    CSquareArray<double> source;
    makeArray(source, 2, 3, {1.0, 2.0, 3.0, 4.0, 5.0, 6.0});
    struct Case {
        const char* name;
        // A member-function pointer lets one loop run each transform on the same source.
        void (CSquareArray<double>::*transform)(const CSquareArray<double>&);
        Grid expected;
    };
    // For the 2 x 3 source, rotated puts source[1 - j][i] at cell (i, j), giving the first row 4,
    // 1. Rotated back puts source[j][2 - i] there, giving 3, 6.
    const Case cases[] = {
        {"rotated", &CSquareArray<double>::copyRotated, {{4, 1}, {5, 2}, {6, 3}}},
        {"rotated back", &CSquareArray<double>::copyRotatedBack, {{3, 6}, {2, 5}, {1, 4}}},
        {"flipped vertical", &CSquareArray<double>::copyFlippedVertical, {{4, 5, 6}, {1, 2, 3}}},
        {"flipped horizontal",
         &CSquareArray<double>::copyFlippedHorizontal,
         {{3, 2, 1}, {6, 5, 4}}},
    };
    for (const Case& c : cases) {
        CSquareArray<double> target;
        // The 7 x 7 target filled with 9 shows that the result takes its shape from the source
        // alone.
        ASSERT_TRUE(target.create(7, 7, 9.0));
        (target.*c.transform)(source);
        EXPECT_EQ(cellsOf(target), c.expected) << c.name;

        // The source may be the target itself.
        CSquareArray<double> self;
        makeArray(self, 2, 3, {1.0, 2.0, 3.0, 4.0, 5.0, 6.0});
        (self.*c.transform)(self);
        EXPECT_EQ(cellsOf(self), c.expected) << c.name << " in place";
    }
}

TEST(CSquareArray, FlipVerticalExchangesRowsInPlaceAndKeepsTheMiddle) {
    CSquareArray<double> array;
    makeArray(array, 3, 2, {1.0, 2.0, 3.0, 4.0, 5.0, 6.0});
    // Rows 0 and 2 are exchanged, and the middle row stays where it is.
    array.flipVertical();
    EXPECT_EQ(cellsOf(array), (Grid{{5, 6}, {3, 4}, {1, 2}}));
    // The row table still starts at the block, so the flip moves cell values, not row pointers.
    EXPECT_EQ(array.rowPointers[0], array.block.get());
}

TEST(CSquareArray, KeepColumnsKeepsARunOfColumns) {
    struct Case {
        std::uint32_t start, count;
        bool kept;
        Grid expected;
    };
    // start is a zero-based column, and a count running past the end is cut short: start 3 with
    // count 5 keeps column 3 alone. start 4 equals cols, so it is refused and the array is
    // unchanged.
    const Case cases[] = {
        {1, 2, true, {{2, 3}, {6, 7}}},
        {3, 5, true, {{4}, {8}}},
        {0, 4, true, {{1, 2, 3, 4}, {5, 6, 7, 8}}},
        {4, 1, false, {{1, 2, 3, 4}, {5, 6, 7, 8}}},
    };
    for (const Case& c : cases) {
        CSquareArray<double> array;
        makeArray(array, 2, 4, {1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0});
        EXPECT_EQ(array.keepColumns(c.start, c.count), c.kept) << c.start;
        EXPECT_EQ(cellsOf(array), c.expected) << c.start;
        EXPECT_EQ(array.rows, 2u);
    }
}

TEST(CSquareArray, CopyBlockCopiesOnlyInsideBothAndSkipsZeroCells) {
    CSquareArray<double> source, target;
    makeArray(source, 3, 3, {1.0, 2.0, 3.0, 4.0, 0.0, nan, 7.0, 8.0, 9.0});
    ASSERT_TRUE(target.create(3, 3, -1.0));
    // The arguments are source row and column, target row and column, then the row and column
    // counts of the block.
    source.copyBlock(target, 1, 1, 1, 2, 2, 2);
    // Source cells (1,1) 0, (1,2) NaN, (2,1) 8, (2,2) 9 go to target column 2 only; the
    // zero leaves the target cell alone and the right column falls off the target.
    EXPECT_EQ(target.rowPointers[1][2], -1.0);
    // Source (2, 1), holding 8, lands at target (2, 2).
    EXPECT_EQ(target.rowPointers[2][2], 8.0);
    EXPECT_EQ(target.rowPointers[0][0], -1.0);
    EXPECT_EQ(target.rowPointers[2][1], -1.0);

    // Counts of UINT32_MAX are clipped to what fits in both arrays: source from (0, 1) onto target
    // from (0, 0), 3 rows by 2 columns.
    source.copyBlock(target, 0, 1, 0, 0, UINT32_MAX, UINT32_MAX);
    EXPECT_EQ(target.rowPointers[0][0], 2.0);
    EXPECT_TRUE(std::isnan(target.rowPointers[1][1]));
    EXPECT_EQ(target.rowPointers[1][0], -1.0); // zero source cell
}

// A size x size grid of marker cells (-1) with data (1) where mark says so.
void makeMarked(CSquareArray<double>& grid, std::uint32_t size,
                bool (*mark)(std::uint32_t, std::uint32_t)) {
    // Every cell starts as the marker -1, and the marked cells are set to 1.
    grid.create(size, size, -1.0);
    for (std::uint32_t i = 0; i < size; ++i) {
        for (std::uint32_t j = 0; j < size; ++j) {
            if (mark(i, j)) {
                grid.rowPointers[i][j] = 1.0;
            }
        }
    }
}

TEST(CSquareArray, CropToMarkerFindsTheDataRectangle) {
    struct Case {
        const char* name;
        std::uint32_t size;
        bool (*mark)(std::uint32_t, std::uint32_t);
        std::uint32_t top, left, rows, cols;
    };
    const Case cases[] = {
        {"square", 20,
         [](std::uint32_t i, std::uint32_t j) { return i >= 6 && i <= 13 && j >= 6 && j <= 13; }, 6,
         6, 8, 8},
        // Column 2 holds data only in the first rows: the edge scan moves left past it.
        {"ragged left edge", 30,
         [](std::uint32_t i, std::uint32_t j) {
             // Column 2 holds data only in rows 2 to 6, so the crop leaves it out. The result
             // keeps columns 3 to 27 (25 columns) and rows 2 to 27 (26 rows).
             return i >= 2 && i <= 27 && j >= 2 && j <= 27 && (j > 2 || i <= 6);
         },
         2, 3, 26, 25},
    };
    for (const Case& c : cases) {
        CSquareArray<double> grid, target;
        makeMarked(grid, c.size, c.mark);
        std::uint32_t top = 99, left = 99;
        // top and left receive the zero-based position of the cropped region in the grid.
        grid.cropToMarker(-1.0, target, top, left);
        EXPECT_EQ(top, c.top) << c.name;
        EXPECT_EQ(left, c.left) << c.name;
        EXPECT_EQ(target.rows, c.rows) << c.name;
        EXPECT_EQ(target.cols, c.cols) << c.name;
        if (target.rows == c.rows && target.cols == c.cols) {
            // The first target cell must be the grid cell at (top, left), which shows the cells
            // are copied from the right offset.
            EXPECT_EQ(target.rowPointers[0][0], grid.rowPointers[c.top][c.left]) << c.name;
        }
    }
}

// An empty grid, and a grid in which every cell is the marker, hold no data to crop to.
TEST(CSquareArray, CropToMarkerLeavesTheTargetAloneWithoutData) {
    CSquareArray<double> empty, allMarker;
    ASSERT_TRUE(allMarker.create(7, 9, 0.0));
    // Without data, the target keeps its 2 x 2 of 5.0 and top and left keep 99.
    for (CSquareArray<double>* source : {&empty, &allMarker}) {
        CSquareArray<double> target;
        ASSERT_TRUE(target.create(2, 2, 5.0));
        std::uint32_t top = 99, left = 99;
        source->cropToMarker(0.0, target, top, left);
        EXPECT_EQ(target.rows, 2u);
        EXPECT_EQ(target.rowPointers[1][1], 5.0);
        EXPECT_EQ(top, 99u);
        EXPECT_EQ(left, 99u);
    }
    // Cropped into itself, the grid keeps its cells.
    allMarker.cropToMarker(0.0, allMarker);
    EXPECT_EQ(allMarker.rows, 7u);
    EXPECT_EQ(allMarker.cols, 9u);

    CSquarePlate<double> plate, plateTarget;
    ASSERT_TRUE(plate.create(5, 5, 0.0));
    plateTarget.width = 3.0;
    plate.width = 8.0;
    // The plate target stays empty and keeps its width of 3 rather than the source's 8.
    plate.cropToMarker(0.0, plateTarget);
    EXPECT_EQ(plateTarget.rows, 0u);
    EXPECT_EQ(plateTarget.width, 3.0);
}

// Data-free rows and columns inside the region must not walk the edges out of the grid.
TEST(CSquareArray, CropToMarkerStaysInsideIrregularGrids) {
    // A linear congruential generator with a fixed seed draws the same 400 grids on every run.
    // next keeps 15 bits of each step.
    std::uint32_t seed = 12345;
    auto next = [&seed]() {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7FFFu;
    };
    for (int round = 0; round < 400; ++round) {
        // Rows and columns range from 1 to 24. density is the percent chance, 0 to 99, that a cell
        // holds data.
        const std::uint32_t rows = 1 + next() % 24, cols = 1 + next() % 24;
        const std::uint32_t density = next() % 100;
        CSquareArray<float> grid, target;
        ASSERT_TRUE(grid.create(rows, cols, 0.0f));
        for (std::uint32_t i = 0; i < rows; ++i) {
            for (std::uint32_t j = 0; j < cols; ++j) {
                grid.rowPointers[i][j] = next() % 100 < density ? 1.0f : 0.0f;
            }
        }
        std::uint32_t top = 0, left = 0;
        grid.cropToMarker(0.0f, target, top, left);
        // The crop must lie inside the grid, including when no cell holds data.
        EXPECT_LE(top + target.rows, rows);
        EXPECT_LE(left + target.cols, cols);
    }
}

} // namespace
