#include "numerics/CPlane.h"

#include <gtest/gtest.h>

namespace {

using P3 = Tuple3<double>;

TEST(CPlane, KeepsDInStepWithNormalAndPoint) {
    CPlane plane(P3(1, 2, 3), 1, 1, 1);
    EXPECT_EQ(plane.d, -6.0);
    plane.set(P3(0, 0, 2), P3(5, 5, 3));
    EXPECT_EQ(plane.d, -6.0);
    EXPECT_EQ(plane.zAt(10, -4), 3.0);
    EXPECT_TRUE(plane.contains(P3(7, 8, 3)));
    EXPECT_FALSE(plane.contains(P3(7, 8, 3.001)));
    // Nearly parallel to the z axis: no height.
    EXPECT_EQ(CPlane(P3(1, 0, 0), 4, 0, 0).zAt(2, 3), 0.0);
    EXPECT_EQ(CPlane(P3(1, 2, 4), 0, 0, 1).zAt(1, 1), (-(1.0 + -4.0 + 2.0)) / 4.0);
}

TEST(CPlane, IntersectLineFailsOnlyForAnExactlyParallelLine) {
    const CPlane plane(P3(0, 0, 1), 0, 0, 2);
    CLine line;
    line.direction = P3(1, 0, 2);
    line.point = P3(0, 0, 0);
    P3 out(-7, -7, -7);
    ASSERT_TRUE(plane.intersectLine(line, out));
    EXPECT_EQ(out.x, 1.0);
    EXPECT_EQ(out.z, 2.0);
    line.direction = P3(1, 1, 0);
    out = P3(-7, -7, -7);
    EXPECT_FALSE(plane.intersectLine(line, out));
    EXPECT_EQ(out.x, -7.0);
}

TEST(CPlane, IntersectSegmentCases) {
    const CPlane plane(P3(0, 0, 1), 0, 0, 0);
    struct Case {
        P3 start, end;
        bool crosses;
        P3 at;
    };
    const Case cases[] = {
        {{0, 0, -1}, {0, 0, 1}, true, {0, 0, 0}},
        {{1, 2, 3}, {1, 2, 0}, true, {1, 2, 0}}, // ends exactly on the plane
        {{0, 0, 0}, {1, 0, 0}, false, {}},       // lies in the plane
        {{4, 5, 0}, {4, 5, 0}, true, {4, 5, 0}}, // a point on the plane
        {{4, 5, 1}, {4, 5, 1}, false, {}},       // a point off the plane
        {{0, 0, 1}, {0, 0, 2}, false, {}},       // the crossing lies behind the start
        {{0, 0, -2}, {0, 0, -1}, false, {}},     // and past the end
    };
    for (const Case& c : cases) {
        P3 out(-7, -7, -7);
        EXPECT_EQ(plane.intersectSegment(c.start, c.end, out), c.crosses) << c.start.z;
        const P3 expected = c.crosses ? c.at : P3(-7, -7, -7);
        EXPECT_EQ(out.x, expected.x);
        EXPECT_EQ(out.y, expected.y);
        EXPECT_EQ(out.z, expected.z);
    }
}

TEST(CPlane, IntersectPlanesFixesTheFirstUsableCoordinateAtZero) {
    CLine out;
    const CPlane ground(P3(0, 0, 1), 0, 0, 0);
    ASSERT_TRUE(ground.intersectPlanes(CPlane(P3(1, 0, 0), 0, 0, 0), out));
    EXPECT_EQ(out.direction.x, 0.0);
    EXPECT_EQ(out.direction.y, 1.0);
    EXPECT_EQ(out.direction.z, 0.0);
    EXPECT_EQ(out.point.x, 0.0);
    EXPECT_EQ(out.point.y, 0.0);
    EXPECT_EQ(out.point.z, 0.0);

    // x = 1 and y = 2 meet along z, through (1, 2, 0).
    ASSERT_TRUE(CPlane(P3(1, 0, 0), 1, 0, 0).intersectPlanes(CPlane(P3(0, 1, 0), 0, 2, 0), out));
    EXPECT_EQ(out.direction.z, 1.0);
    EXPECT_EQ(out.point.x, 1.0);
    EXPECT_EQ(out.point.y, 2.0);

    // z = 1 and x = 3 meet along y, through (3, 0, 1).
    ASSERT_TRUE(CPlane(P3(0, 0, 1), 0, 0, 1).intersectPlanes(CPlane(P3(1, 0, 0), 3, 0, 0), out));
    EXPECT_EQ(out.point.x, 3.0);
    EXPECT_EQ(out.point.z, 1.0);

    out.point = P3(-7, -7, -7);
    EXPECT_FALSE(ground.intersectPlanes(CPlane(P3(0, 0, 2), 0, 0, 5), out));
    EXPECT_EQ(out.point.x, -7.0);
    EXPECT_EQ(out.direction.z, 0.0); // the direction is written all the same
}

} // namespace
