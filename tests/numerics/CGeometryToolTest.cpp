/*
 * Exercises CGeometryTool's static helpers: point-in-triangle by projection, triangle area, 2D
 * squared distance and point equality, 2D segment and segment-rectangle crossings, and the
 * crossing of two lengthened 3D segments. The cases pin down tolerance behaviour: inclusive or
 * strict bounds, segments that only touch, collinear pairs and corner hits. The intersect routines
 * are called with outputs preset to -7, which shows that they write a result only when they report
 * success.
 */
#include "numerics/CGeometryTool.h"
#include "foundation/Tolerance.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using P3 = Tuple3<double>;

TEST(CGeometryTool, IsInsideTriangleJudgesByProjectionWithTheFloatTolerance) {
    const P3 a(0, 0, 0), b(1, 0, 0), c(0, 1, 0);
    struct Case {
        P3 p;
        bool inside;
    };
    // The triangle lies in z = 0. The point at z = 5 counts as inside because only its projection
    // is judged. The point 0.5 + EPS/4 lies past the hypotenuse x + y = 1 by less than the EPS
    // tolerance.
    const Case cases[] = {
        {a, true},
        {{0.5, 0.0, 0.0}, true},           // on an edge
        {{0.5, -0.001, 0.0}, false},       // just outside the edge
        {{0.2, 0.2, 5.0}, true},           // off the plane, inside by projection
        {{0.5, 0.5 + EPS / 4, 0.0}, true}, // outside by less than the tolerance
        {{0.6, 0.6, 0.0}, false},
        {{-0.1, 0.5, 0.0}, false},
    };
    for (const Case& t : cases) {
        EXPECT_EQ(CGeometryTool::isInsideTriangle(a, b, c, t.p), t.inside)
            << t.p.x << "," << t.p.y << "," << t.p.z;
    }
    // A degenerate triangle holds every point.
    EXPECT_TRUE(CGeometryTool::isInsideTriangle(a, b, P3(2, 0, 0), P3(7, 7, 7)));
}

TEST(CGeometryTool, MeasuresAreaDistanceAndSamePoints) {
    // The cross product of (2,0,0) and (0,3,1) is (0,-2,6), whose length is √40; the area is half
    // of it.
    EXPECT_DOUBLE_EQ(CGeometryTool::triangleArea(P3(0, 0, 0), P3(2, 0, 0), P3(0, 3, 1)),
                     std::sqrt(4.0 + 36.0) / 2.0);
    // (4 - 1)² + (6 - 2)² = 9 + 16, with no square root taken.
    EXPECT_EQ(CGeometryTool::distanceSquared2D(1, 2, 4, 6), 25.0);
    EXPECT_TRUE(CGeometryTool::isSamePoint2D({1.0, 2.0}, {1.05, 1.95}, 0.1));
    EXPECT_FALSE(CGeometryTool::isSamePoint2D({1.0, 2.0}, {1.1, 2.0}, 0.1)); // strict
}

TEST(CGeometryTool, IntersectSegments2DCrossesOnlyWithinTheTolerance) {
    struct Case {
        Point2<double> p1, p2, q1, q2;
        double tol;
        bool crosses;
        Point2<double> at;
    };
    const Case cases[] = {
        {{0, 0}, {2, 0}, {1, -1}, {1, 1}, 0.0, true, {1, 0}},
        {{0, 0}, {1, 0}, {1, 0}, {1, 1}, 0.0, false, {}}, // touching only
        {{0, 0}, {1, 0}, {1, 0}, {1, 1}, 1e-9, true, {1, 0}},
        {{0, 0}, {2, 0}, {1, 0}, {3, 0}, 1.0, false, {}}, // collinear never cross
        {{0, 0}, {4, 4}, {0, 4}, {4, 0}, 0.0, true, {2, 2}},
    };
    // Segments meeting only at the endpoint (1, 0) cross with tolerance 1e-9 but not with 0.
    // Overlapping collinear segments are refused even with tolerance 1.
    for (const Case& c : cases) {
        Point2<double> out{-7, -7};
        EXPECT_EQ(CGeometryTool::intersectSegments2D(c.p1, c.p2, c.q1, c.q2, out, c.tol),
                  c.crosses);
        // On failure out must keep its -7 sentinel.
        const Point2<double> expected = c.crosses ? c.at : Point2<double>{-7, -7};
        EXPECT_EQ(out.x, expected.x);
        EXPECT_EQ(out.y, expected.y);
    }
    Point2<float> out;
    // The float overload gives the same crossing as the double one.
    ASSERT_TRUE(CGeometryTool::intersectSegments2D(Point2<float>{0, 0}, Point2<float>{2, 0},
                                                   Point2<float>{1, -1}, Point2<float>{1, 1}, out,
                                                   0.0f));
    EXPECT_EQ(out.x, 1.0f);
    EXPECT_EQ(out.y, 0.0f);
}

TEST(CGeometryTool, IntersectSegmentRect2DVisitsTopRightBottomLeftAndMergesACorner) {
    Point2<float> out[2];
    // The diagonal is reported as a single point, the corner (1, 1) where the top and right edges
    // meet, within the 0.001 tolerance.
    EXPECT_EQ(CGeometryTool::intersectSegmentRect2D({-1, -1}, {2, 2}, 0, 0, 1, 1, out, 0.001f), 1);
    EXPECT_FLOAT_EQ(out[0].x, 1.0f);
    EXPECT_FLOAT_EQ(out[0].y, 1.0f);

    // A horizontal segment through the middle crosses the right edge first, then the left.
    EXPECT_EQ(CGeometryTool::intersectSegmentRect2D({-1, 0.5f}, {2, 0.5f}, 0, 0, 1, 1, out, 0.0f),
              2);
    EXPECT_FLOAT_EQ(out[0].x, 1.0f);
    EXPECT_FLOAT_EQ(out[1].x, 0.0f);

    // A segment that ends inside the square crosses only the bottom edge, at y = 0.
    EXPECT_EQ(
        CGeometryTool::intersectSegmentRect2D({0.5f, -1}, {0.5f, 0.5f}, 0, 0, 1, 1, out, 0.0f), 1);
    EXPECT_FLOAT_EQ(out[0].y, 0.0f);
    EXPECT_EQ(CGeometryTool::intersectSegmentRect2D({2, 2}, {3, 3}, 0, 0, 1, 1, out, 0.0f), 0);
}

TEST(CGeometryTool, IntersectExtendedSegmentsLengthensBothAndTakesZAlongTheFirst) {
    double out[3] = {-7, -7, -7};
    const Point3<double> p1(0, 0, 0), p2(1, 0, 0), q1(1.5, -1, 0), q2(1.5, 1, 0);
    // The second segment lies at x = 1.5. Lengthening by 0.25 carries the first segment only to x
    // = 1.25, so nothing is written; 1.0 reaches the crossing.
    EXPECT_FALSE(CGeometryTool::intersectExtendedSegments(p1, p2, q1, q2, out, 0.25));
    EXPECT_EQ(out[0], -7.0);
    ASSERT_TRUE(CGeometryTool::intersectExtendedSegments(p1, p2, q1, q2, out, 1.0));
    EXPECT_DOUBLE_EQ(out[0], 1.5);
    EXPECT_DOUBLE_EQ(out[1], 0.0);
    EXPECT_DOUBLE_EQ(out[2], 0.0);

    const Point3<double> r1(0, 0, 0), r2(2, 0, 4), s1(1, -1, 9), s2(1, 1, 9);
    // The crossing is found at x = 1 in the xy plane. z comes from the first segment, halfway from
    // 0 to 4, so the second segment's z of 9 plays no part.
    ASSERT_TRUE(CGeometryTool::intersectExtendedSegments(r1, r2, s1, s2, out, 0.0));
    EXPECT_DOUBLE_EQ(out[2], 2.0);
}

} // namespace
