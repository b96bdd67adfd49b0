#include "view/ViewCamera.h"
#include "view/GLMatrix4.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

std::vector<double> asVector(const double m[16]) {
    return std::vector<double>(m, m + 16);
}

// A turned and shifted camera, as navigation leaves it.
void navigated(double m[16]) {
    setIdentity4(m);
    rotate4(m, 30.0F, 1.0F, 2.0F, 3.0F);
    m[12] = 4.0;
    m[13] = -5.0;
    m[14] = -6.0;
}

TEST(ViewCamera, AFitCentresTheCentroidAndFitsTheDiagonalInTheAngleOfView) {
    CFloatBox cube;
    cube.set(0, 0, 0, 1, 1, 1);
    const CameraFit fit = fitCamera(cube, Point3<float>(0.5F, 0.5F, 0.5F), 30.0);
    EXPECT_DOUBLE_EQ(fit.size, std::sqrt(3.0));
    EXPECT_EQ(fit.centre.x, 0.5F);
    EXPECT_NEAR(fit.viewDistance, -2.7320508, 1e-6);
    EXPECT_DOUBLE_EQ(fit.movingDistance, std::sqrt(3.0));
    EXPECT_DOUBLE_EQ(fit.zbufDistance, 2.0 * std::sqrt(3.0));

    double m[16];
    navigated(m);
    const std::vector<double> before = asVector(m);
    dropViewDepth(m);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(m[i], i == 14 ? 0.0 : before[i]) << i;
}

TEST(ViewCamera, StandardViewsSetTheTurnAndKeepTheShift) {
    struct Case {
        StandardView view;
        double eyeOfModelZ[3]; // where the model's z axis points in eye space
    };
    const Case cases[] = {
        {StandardView::front, {0, 0, 1}}, {StandardView::back, {0, 0, -1}},
        {StandardView::top, {0, -1, 0}},  {StandardView::bottom, {0, 1, 0}},
        {StandardView::left, {1, 0, 0}},  {StandardView::right, {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        double m[16];
        navigated(m);
        setStandardView(m, c.view);
        for (int row = 0; row < 3; ++row)
            EXPECT_EQ(m[8 + row], c.eyeOfModelZ[row]) << static_cast<int>(c.view);
        EXPECT_EQ(m[12], 4.0);
        EXPECT_EQ(m[14], -6.0);
    }
    double oblique[16];
    navigated(oblique);
    setStandardView(oblique, StandardView::oblique);
    EXPECT_NEAR(oblique[0] * oblique[0] + oblique[1] * oblique[1] + oblique[2] * oblique[2], 1.0,
                1e-7);
}

TEST(ViewCamera, QuarterTurnsTurnThePictureAndKeepTheShift) {
    double m[16];
    navigated(m);
    const std::vector<double> start = asVector(m);
    turnQuarter(m, QuarterTurn::counterClockwise);
    // The model's x axis, seen on the screen, turned from (x, y) to (-y, x).
    EXPECT_DOUBLE_EQ(m[0], -start[1]);
    EXPECT_DOUBLE_EQ(m[1], start[0]);
    EXPECT_EQ(m[2], start[2]);
    for (int i : {3, 7, 11, 12, 13, 14, 15})
        EXPECT_EQ(m[i], start[i]) << i;
    turnQuarter(m, QuarterTurn::clockwise);
    EXPECT_EQ(asVector(m), start) << "a turn back undoes it exactly";
    for (int i = 0; i < 4; ++i)
        turnQuarter(m, QuarterTurn::clockwise);
    EXPECT_EQ(asVector(m), start) << "four turns are a whole one";
}

} // namespace
