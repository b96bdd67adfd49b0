/*
 * Checks CFloatBox, an axis-aligned box kept as six public bounds, through its constructor, sizes,
 * normalize, assign, contains, intersects, merge, extend and corner. Bounds are often given
 * unordered: the constructor stores them as passed, and only normalize sorts each axis. expectBox
 * compares all six bounds exactly, and the local struct P supplies x, y and z wherever the box
 * takes a point.
 */
#include "numerics/CFloatBox.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

struct P {
    double x;
    double y;
    double z;
};

// Exact comparison works here because every expected bound is one of the input values, not a
// computed one.
void expectBox(const CFloatBox& b, double x0, double y0, double z0, double x1, double y1,
               double z1) {
    EXPECT_EQ(b.xmin, x0);
    EXPECT_EQ(b.ymin, y0);
    EXPECT_EQ(b.zmin, z0);
    EXPECT_EQ(b.xmax, x1);
    EXPECT_EQ(b.ymax, y1);
    EXPECT_EQ(b.zmax, z1);
}

TEST(CFloatBox, StartsAtZeroAndStoresBoundsUnordered) {
    expectBox(CFloatBox(), 0, 0, 0, 0, 0, 0);
    CFloatBox b(3, 2, 1, -3, -2, -1);
    expectBox(b, 3, 2, 1, -3, -2, -1);
    // On this inverted box xmax - xmin is -6, yet sizeX gives 6. The diagonal squares each extent:
    // 6² + 4² + 2² = 56.
    EXPECT_EQ(b.sizeX(), 6);
    EXPECT_EQ(b.diagonal(), std::sqrt(36.0 + 16.0 + 4.0));
    b.normalize();
    expectBox(b, -3, -2, -1, 3, 2, 1);
    CFloatBox c;
    c.assign(b);
    expectBox(c, -3, -2, -1, 3, 2, 1);
}

TEST(CFloatBox, ContainsIsClosedAndRejectsNaN) {
    const CFloatBox b(0, 0, 0, 1, 1, 1);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        P p;
        bool inside;
    } cases[] = {
        {{0.5, 0.5, 0.5}, true},    {{1, 0.5, 0.5}, true},       {{0, 0, 0}, true},
        {{1.0000001, 0, 0}, false}, {{0.5, -1e-12, 0.5}, false}, {{nan, 0.5, 0.5}, false},
        {{0.5, 0.5, nan}, false},
    };
    // A NaN coordinate fails both bound comparisons. 1.0000001 and -1e-12 show that the faces
    // carry no tolerance.
    for (const auto& c : cases) {
        EXPECT_EQ(b.contains(c.p), c.inside) << c.p.x << ' ' << c.p.y << ' ' << c.p.z;
    }
}

TEST(CFloatBox, IntersectsTouchingBoxes) {
    const CFloatBox b(0, 0, 0, 1, 1, 1);
    // Faces are closed, so sharing the plane x = 1 counts as intersecting. A gap on one axis
    // alone, such as x from 1.5 or z up to -1, is enough to separate two boxes.
    EXPECT_TRUE(b.intersects(CFloatBox(1, 0, 0, 2, 1, 1)));
    EXPECT_TRUE(b.intersects(CFloatBox(0.2, 0.2, 0.2, 0.3, 0.3, 0.3)));
    EXPECT_FALSE(b.intersects(CFloatBox(1.5, 0, 0, 2, 1, 1)));
    EXPECT_FALSE(b.intersects(CFloatBox(0, 0, -2, 1, 1, -1)));
}

TEST(CFloatBox, MergeGrowsAndReturnsTheResult) {
    CFloatBox b(0, 0, 0, 1, 1, 1);
    expectBox(b.merge(CFloatBox(0.2, 0.2, 0.2, 0.3, 0.3, 0.3)), 0, 0, 0, 1, 1, 1);
    const CFloatBox grown = b.merge(CFloatBox(-1, 0.5, 0.5, 0.5, 2, 3));
    expectBox(grown, -1, 0, 0, 1, 2, 3);
    // merge grows b itself as well as returning the grown box.
    expectBox(b, -1, 0, 0, 1, 2, 3);
}

TEST(CFloatBox, ExtendMovesOneBoundPerAxisInItsOrder) {
    CFloatBox b(0, 0, 0, 1, 1, 1);
    b.extend(P{2, -1, 5});
    expectBox(b, 0, -1, 0, 2, 1, 5);
    // On an inverted box the test order decides: x tests the minimum first, y and z the maximum.
    CFloatBox inverted(1, 1, 1, 0, 0, 0);
    // Trace: on x, xmin 1 > 0.5, so xmin becomes 0.5 and xmax 0 is never tested. On y, the maximum
    // is tested first: 0.5 > ymax 0 sets ymax, and ymin stays 1.
    inverted.extend(P{0.5, 0.5, 0.5});
    expectBox(inverted, 0.5, 1, 1, 0, 0.5, 0.5);
}

TEST(CFloatBox, CornersFollowTheTableAndRejectOtherIndices) {
    const CFloatBox b(1, 2, 3, 4, 5, 6);
    // Indices 0 to 3 walk the minimum-z face as (min,min), (max,min), (max,max), (min,max) in x
    // and y. Indices 4 to 7 repeat that walk on the maximum-z face.
    const P expected[8] = {{1, 2, 3}, {4, 2, 3}, {4, 5, 3}, {1, 5, 3},
                           {1, 2, 6}, {4, 2, 6}, {4, 5, 6}, {1, 5, 6}};
    for (int i = 0; i < 8; ++i) {
        P out{};
        ASSERT_TRUE(b.corner(i, out));
        EXPECT_EQ(out.x, expected[i].x) << i;
        EXPECT_EQ(out.y, expected[i].y) << i;
        EXPECT_EQ(out.z, expected[i].z) << i;
    }
    // Indices outside 0 to 7 return false, and out keeps its 9s.
    for (int bad : {-1, 8}) {
        P out{9, 9, 9};
        EXPECT_FALSE(b.corner(bad, out));
        EXPECT_EQ(out.x, 9);
        EXPECT_EQ(out.z, 9);
    }
}

} // namespace
