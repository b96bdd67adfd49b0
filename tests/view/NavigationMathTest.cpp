/*
 * Runs the view's navigation math on fixed numbers, with no view, control or rendering context:
 * clip distances, projection boxes, zoom, turn and pan factors, frame zoom, the select line's
 * snapped end, the trackball and the 4 x 4 matrix helpers. Each expected value is worked out by
 * hand from the inputs, so a test fails when a formula changes, not only when it crashes. Matrices
 * are 16 doubles in column order, so elements 12 to 14 hold the move.
 */
#include "view/GLMatrix4.h"
#include "view/GLProjection.h"
#include "view/GLSelectSnap.h"
#include "view/GLTrackball.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

TEST(ClipDistances, FollowTheViewDistanceAndKeepTheFrustumValid) {
    struct Case {
        double viewDistance, zbuf, nearPlane, farPlane;
    };
    const Case cases[] = {
        {0.0, 0.0, 0.001, 1.0},       // far 0 becomes 1; near raised to 10^-3
        {-2.732, 3.464, 1.0, 4.464},  // a unit cube fitted with Fovy 30
        {500.0, 1000.0, 1.0, 1000.0}, // far 1000: near at least 1
        {25.0, 50.0, 0.1, 50.0},      // far 50: the decade below gives 0.1
        {-100.0, 20.0, 90.0, 110.0},  // the near plane is kept when large enough
    };
    // The message names the inputs, so a failing row of the table can be found from the output
    // alone.
    for (const Case& c : cases) {
        const ClipDistances clip = clipDistances(c.viewDistance, c.zbuf);
        EXPECT_NEAR(clip.nearPlane, c.nearPlane, 1e-12) << c.viewDistance << " " << c.zbuf;
        EXPECT_NEAR(clip.farPlane, c.farPlane, 1e-12) << c.viewDistance << " " << c.zbuf;
    }
}

// Each half extent is the client size over the screen scale: 650 / 2 = 325 across and 318 / 2 =
// 159 up. The near and far planes are copied from the clip distances unchanged.
TEST(ProjectionBox, OrthographicHalfExtentsAreTheClientSizeOverTheScale) {
    CameraSettings camera;
    camera.width = 650;
    camera.height = 318;
    camera.screenScale = 2.0;
    const ProjectionBox box = projectionBox(camera, {0.5, 20.0});
    EXPECT_FALSE(box.perspective);
    EXPECT_EQ(box.left, -325.0);
    EXPECT_EQ(box.right, 325.0);
    EXPECT_EQ(box.bottom, -159.0);
    EXPECT_EQ(box.top, 159.0);
    EXPECT_EQ(box.nearPlane, 0.5);
    EXPECT_EQ(box.farPlane, 20.0);
    EXPECT_TRUE(box.isValid());
}

// 2.679 is 10 times tan 15 degrees, half a 30-degree field at the near plane 10, and 5.477 is that
// times 650 / 318. A screen scale of 2 halves the frustum.
TEST(ProjectionBox, PerspectiveFrustumScalesWithTheClientOverTheBaseSize) {
    CameraSettings camera;
    camera.mode = pmPerspective;
    camera.width = 650;
    camera.height = 318;
    camera.baseWidth = camera.baseHeight = 318;
    const ProjectionBox box = projectionBox(camera, {10.0, 100.0});
    EXPECT_TRUE(box.perspective);
    EXPECT_NEAR(box.top, 2.679, 5e-4);
    EXPECT_NEAR(box.right, 5.477, 5e-4);
    EXPECT_EQ(box.left, -box.right);
    EXPECT_EQ(box.bottom, -box.top);
    camera.screenScale = 2.0;
    EXPECT_NEAR(projectionBox(camera, {10.0, 100.0}).top, 2.679 / 2, 5e-4);
}

// A zero width, a zero screen scale or a perspective camera without a base size each make the box
// invalid.
TEST(ProjectionBox, DegenerateCameraIsNotValid) {
    CameraSettings camera;
    camera.width = 0;
    camera.height = 100;
    EXPECT_FALSE(projectionBox(camera, {1, 10}).isValid());
    camera.width = 100;
    camera.screenScale = 0.0;
    EXPECT_FALSE(projectionBox(camera, {1, 10}).isValid());
    camera.screenScale = 1.0;
    camera.mode = pmPerspective; // no base size yet
    EXPECT_FALSE(projectionBox(camera, {1, 10}).isValid());
}

// The notch value 1.110 is 1.546 raised to 24 / 100, so the zoom grows exponentially with the
// drag, and a negative drag gives the reciprocal.
TEST(CameraFactors, ZoomRotationAndPanFollowTheWorkedNumbers) {
    EXPECT_NEAR(zoomScaleFactor(100, 318), 1.546, 5e-4); // middle drag of 100 pixels
    EXPECT_NEAR(zoomScaleFactor(24, 318), 1.110, 5e-4);  // one wheel notch
    EXPECT_NEAR(zoomScaleFactor(-100, 318), 1 / 1.546, 5e-4);
    EXPECT_EQ(zoomScaleFactor(24, 0), 1.0); // a view without height keeps its scale
    EXPECT_NEAR(rotationAngle(100, 0, 649), -55.38, 5e-3);
    EXPECT_NEAR(rotationAngle(-30, 40, 99), -180.0, 1e-12);
    EXPECT_NEAR(perspectiveCoefficient(30), 0.5 / std::tan(std::acos(-1.0) / 12), 1e-15);
    EXPECT_EQ(panFactor(pmOrtho, -10, 1.866, 650, 318), 1.0);
    EXPECT_NEAR(panFactor(pmPerspective, -10, perspectiveCoefficient(30), 650, 318),
                10 / perspectiveCoefficient(30) / 318 / 2, 1e-15);
}

// The frame's centre (200, 100) moves to the view's centre (325, 159), y flipped. The scale is the
// tighter fit, 318 / 100 = 3.18 against 650 / 200 = 3.25. With a current scale of 2 the pan halves
// to 62.5 while the scale stays 3.18.
TEST(FrameZoom, CentresTheFrameAndScalesItToFill) {
    const auto zoom = frameZoom({100, 50, 300, 150}, 650, 318, 1.0);
    ASSERT_TRUE(zoom);
    EXPECT_EQ(zoom->panX, 125.0); // centre (200, 100) moves to (325, 159)
    EXPECT_EQ(zoom->panY, -59.0);
    EXPECT_FLOAT_EQ(zoom->scale, 3.18F);
    const auto reversed = frameZoom({300, 150, 100, 50}, 650, 318, 2.0);
    ASSERT_TRUE(reversed);
    EXPECT_EQ(reversed->panX, 62.5);
    EXPECT_FLOAT_EQ(reversed->scale, 3.18F);
    // A frame of zero width or zero height gives no zoom.
    EXPECT_FALSE(frameZoom({100, 50, 100, 150}, 650, 318, 1.0));
    EXPECT_FALSE(frameZoom({100, 50, 300, 50}, 650, 318, 1.0));
}

// The steps are 0, 30, 45, 60, 90, 120, 135, 150 and 180 degrees, and an angle halfway between two
// steps goes to the larger one: 15 gives 30, 37.5 gives 45.
TEST(SelectSnap, SnapsTheDirectionToTheNearestStep) {
    const double table[][2] = {{0, 0},       {14.9, 0},    {15, 30},     {37.4, 30},   {37.5, 45},
                               {52.4, 45},   {52.5, 60},   {74.9, 60},   {75, 90},     {104.9, 90},
                               {105, 120},   {127.4, 120}, {127.5, 135}, {142.4, 135}, {142.5, 150},
                               {164.9, 150}, {165, 180},   {180, 180}};
    for (const auto& row : table)
        EXPECT_EQ(snapAngle(row[0]), row[1]) << row[0];
}

TEST(SelectSnap, EndFollowsThePointerOrTheSnappedDirection) {
    struct Case {
        int x, y;
        bool snap;
        int endX, endY;
    };
    const Case cases[] = {
        {200, 130, true, 200, 157},  // 16.7 degrees snaps to 30
        {130, 300, true, 100, 300},  // 81.5 degrees snaps to 90
        {200, 70, true, 200, 42},    // above: -16.7 degrees; 42.3 truncates to 42
        {30, 105, true, 30, 100},    // almost leftwards snaps to 180
        {170, 160, true, 170, 170},  // 40.6 degrees snaps to 45
        {200, 130, false, 200, 130}, // without Shift the end is the pointer
    };
    for (const Case& c : cases) {
        SelectPoint end;
        ASSERT_TRUE(selectEnd(100, 100, c.x, c.y, c.snap, end));
        EXPECT_EQ(end.x, c.endX) << c.x << "," << c.y;
        EXPECT_EQ(end.y, c.endY) << c.x << "," << c.y;
    }
    // A drag of zero length gives no end and leaves the point it was given as it was.
    SelectPoint untouched{7, 7};
    EXPECT_FALSE(selectEnd(100, 100, 100, 100, true, untouched));
    EXPECT_EQ(untouched.x, 7);
}

// Inside r / sqrt 2 the point lies on the sphere, at sqrt(r^2 - d^2). Outside it lies on the
// sheet, at r^2 / 2d: 0.36 / 2 / 1 = 0.18.
TEST(Trackball, LiftsPointsOntoTheSphereOrTheSheet) {
    EXPECT_DOUBLE_EQ(tbProjectToSphere(0.6, 0, 0), 0.6);
    EXPECT_DOUBLE_EQ(tbProjectToSphere(0.6, 0.3, 0.0), std::sqrt(0.36 - 0.09));
    EXPECT_NEAR(tbProjectToSphere(0.6, 1.0, 0.0), 0.18, 1e-15);
}

// A drag along x from the centre turns only about y, and the quaternion stays of unit length.
TEST(Trackball, HorizontalDragTurnsAboutTheVerticalAxis) {
    double q[4];
    trackball(q, 0.0, 0.0, 0.2, 0.0, 0.6);
    EXPECT_EQ(q[0], 0.0);
    EXPECT_LT(q[1], 0.0);
    EXPECT_EQ(q[2], 0.0);
    EXPECT_NEAR(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3], 1.0, 1e-12);
    // A drag that starts and ends at the same point gives the identity quaternion (0, 0, 0, 1).
    trackball(q, 0.1, 0.2, 0.1, 0.2, 0.6);
    EXPECT_EQ(q[0], 0.0);
    EXPECT_EQ(q[1], 0.0);
    EXPECT_EQ(q[2], 0.0);
    EXPECT_EQ(q[3], 1.0);
}

// Compares element by element to 1e-12, naming the index that differs.
void expectMatrixNear(const double* a, const double* b) {
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(a[i], b[i], 1e-12) << "element " << i;
}

TEST(Matrix4, InverseUndoesATurnAndAMove) {
    double m[16];
    setIdentity4(m);
    rotate4(m, 30.0F, 1.0F, 2.0F, 3.0F);
    pretranslate4(m, 1.0, -2.0, -10.0);
    double inverse[16];
    ASSERT_TRUE(invertMatrix(m, inverse));
    double product[16];
    multiply4(m, inverse, product);
    double identity[16];
    setIdentity4(identity);
    expectMatrixNear(product, identity);
}

// The first two columns are proportional, so the determinant is 0. The preset entries show the
// output is not written at all, not even to identity.
TEST(Matrix4, SingularMatrixLeavesTheInverseAsItWas) {
    const double singular[16] = {1, 2, 3, 4, 2, 4, 6, 8, 0, 0, 1, 0, 0, 0, 0, 1};
    double inverse[16];
    setIdentity4(inverse);
    inverse[3] = 5.0;
    EXPECT_FALSE(invertMatrix(singular, inverse));
    EXPECT_EQ(inverse[3], 5.0);
    EXPECT_EQ(inverse[0], 1.0);
}

TEST(Matrix4, RotationAndTranslationComposeAsOpenGLDoes) {
    double m[16];
    setIdentity4(m);
    rotate4(m, 90.0F, 0.0F, 0.0F, 1.0F); // x goes to y
    double x[3] = {1, 0, 0};
    double image[3];
    applyRotation3(m, x, image);
    EXPECT_NEAR(image[0], 0.0, 1e-7);
    EXPECT_NEAR(image[1], 1.0, 1e-7);
    // The move lands in the last column as given, not turned, so it acts after the turn.
    // Multiplying on the left by a move of 1 in x then adds to it: 5 + 1 = 6.
    pretranslate4(m, 5.0, 6.0, 7.0); // the move is applied after the turn
    EXPECT_EQ(m[12], 5.0);
    EXPECT_EQ(m[13], 6.0);
    EXPECT_EQ(m[14], 7.0);
    double t[16];
    setIdentity4(t);
    t[12] = 1.0;
    double product[16];
    multiply4(t, m, product);
    EXPECT_EQ(product[12], 6.0);
}

// A zero axis and an axis with a NaN component each leave the matrix unchanged, its move included.
TEST(Matrix4, RotationWithoutAnAxisChangesNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    double m[16];
    setIdentity4(m);
    m[12] = 3.0;
    rotate4(m, 45.0F, 0.0F, 0.0F, 0.0F);
    rotate4(m, 45.0F, nan, 0.0F, 1.0F);
    double expected[16];
    setIdentity4(expected);
    expected[12] = 3.0;
    expectMatrixNear(m, expected);
}

} // namespace
