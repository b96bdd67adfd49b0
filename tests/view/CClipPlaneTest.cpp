/*
 * Tests CClipPlane's six clip planes: their starting state, the plane equation each builds from
 * its normal and point, and that an index past five is refused.
 */
#include "view/CClipPlane.h"

#include <gtest/gtest.h>

namespace {

TEST(CClipPlane, StartsWithSixDisabledAxisPlanesThroughTheOrigin) {
    const CClipPlane planes;
    // Expected start: one plane per axis direction, disabled, passing through the origin.
    const float expected[6][3] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                  {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
    for (unsigned i = 0; i < 6; ++i) {
        EXPECT_FALSE(planes.enabled[i]);
        EXPECT_EQ(planes.normals[i].x, expected[i][0]);
        EXPECT_EQ(planes.normals[i].y, expected[i][1]);
        EXPECT_EQ(planes.normals[i].z, expected[i][2]);
        double eq[4];
        ASSERT_TRUE(planes.getPlane(i, eq));
        EXPECT_EQ(eq[3], 0.0);
    }
}

TEST(CClipPlane, EquationKeepsTheSideTheNormalPointsTo) {
    CClipPlane planes;
    const Point3<float> p(2.5F, -1.25F, 4.0F);
    struct Case {
        unsigned i;
        double eq[4];
    };
    // Each equation is the normal with d = -(normal · point); for plane 3, d = -((-1) * (-1.25)) =
    // -1.25.
    const Case cases[] = {{0, {1, 0, 0, -2.5}},   {1, {-1, 0, 0, 2.5}}, {2, {0, 1, 0, 1.25}},
                          {3, {0, -1, 0, -1.25}}, {4, {0, 0, 1, -4.0}}, {5, {0, 0, -1, 4.0}}};
    for (const Case& c : cases) {
        ASSERT_TRUE(planes.setPoint(c.i, p));
        double eq[4];
        ASSERT_TRUE(planes.getPlane(c.i, eq));
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(eq[k], c.eq[k]) << "plane " << c.i << " term " << k;
    }
    // Plane 0 cuts x < 2.5 away: a point at x = 2 gives a negative distance.
    double eq[4];
    planes.getPlane(0, eq);
    // eq[0] * x + eq[3] is the signed distance along the normal; negative means the point is cut
    // away.
    EXPECT_LT(eq[0] * 2.0 + eq[3], 0.0);
    EXPECT_GT(eq[0] * 3.0 + eq[3], 0.0);
}

TEST(CClipPlane, IndexAboveFiveChangesNothing) {
    CClipPlane planes;
    EXPECT_FALSE(planes.setEnabled(6, true));
    EXPECT_FALSE(planes.setPoint(6, Point3<float>(1, 2, 3)));
    // The sevens show getPlane writes nothing for an index it refuses.
    double eq[4] = {7, 7, 7, 7};
    EXPECT_FALSE(planes.getPlane(6, eq));
    EXPECT_EQ(eq[0], 7.0);
    // The refused calls left every plane disabled and every point at the origin.
    for (unsigned i = 0; i < 6; ++i) {
        EXPECT_FALSE(planes.enabled[i]);
        EXPECT_EQ(planes.points[i].x, 0.0F);
    }
    EXPECT_TRUE(planes.setEnabled(5, true));
    EXPECT_TRUE(planes.enabled[5]);
}

} // namespace
