#include "view/ViewCamera.h"
#include "view/GLMatrix4.h"
#include "view/GLProjection.h"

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

// A camera on a 650 x 318 view, as the view control keeps it: a model-view matrix that turns
// and looks from 10 units away, a projection and the viewport; its centre at (1, 2, 3).
struct Camera {
    explicit Camera(GL_PROJECTION_MODE mode) {
        navigated(modelview);
        modelview[12] = modelview[13] = 0.0;
        modelview[14] = -10.0;
        const ClipDistances clip = clipDistances(-10.0, 8.0);
        projectionMatrix(projectionBox({mode, 650, 318, 318, 318, 1.0, 30.0}, clip), projection);
    }
    GLViewState state() const { return {{modelview, projection, viewport}, centre}; }
    // The window point of a model point.
    void window(const Point3<double>& p, double& wx, double& wy) const {
        double wz = 0.0;
        state().project(p, &wx, &wy, &wz);
    }

    double modelview[16];
    double projection[16];
    int viewport[4] = {0, 0, 650, 318};
    Point3<float> centre{1.0F, 2.0F, 3.0F};
};

// The scale of a fit: the whole extent fills 80 % of the view in the direction that limits it.
// A flat model seen edge-on (one extent 0) is fitted by the other extent alone, however small.
TEST(ViewCamera, AScreenFitFillsEightyPercentByTheLimitingExtent) {
    struct Case {
        const char* what;
        double rect[4];
        double factor;
    };
    const Case cases[] = {
        {"200 x 100 pixels: the height limits", {225, 109, 425, 209}, 0.8 * 318 / 100.0},
        {"a vertical line", {325, 109, 325, 209}, 0.8 * 318 / 100.0},
        {"a horizontal line of a fiftieth of a pixel",
         {324.99, 159, 325.01, 159},
         0.8 * 650 / 0.02},
        {"a point: one pixel each way", {325, 159, 325, 159}, 0.8 * 318},
        {"an extent past any picture counts as a pixel", {0, 159, 1e301, 159}, 0.8 * 650},
    };
    const Camera camera(pmOrtho);
    const double centre[2] = {325, 159};
    for (const Case& c : cases) {
        const ScreenFit fit = fitScreen(camera.state(), c.rect, centre, 650, 318);
        EXPECT_NEAR(fit.scaleFactor, c.factor, 1e-9 * c.factor) << c.what;
    }
}

// A model whose nodes lie mostly on one side of its centroid (the rotate centre): the fit shifts
// the view so that the middle of their window rectangle, not the centroid, comes to the middle
// of the view, at the centre's depth in perspective too.
TEST(ViewCamera, AScreenFitBringsTheMiddleOfTheDrawnNodesToTheMiddleOfTheView) {
    for (const GL_PROJECTION_MODE mode : {pmOrtho, pmPerspective}) {
        Camera camera(mode);
        // A model point 2 units right of the centre and 1 down, as the eye sees it.
        double inverse[16];
        ASSERT_TRUE(invertMatrix(camera.modelview, inverse));
        const double eye[3] = {2.0, -1.0, 0.0};
        double offset[3];
        applyRotation3(inverse, eye, offset);
        const Point3<double> middle(camera.centre.x + offset[0], camera.centre.y + offset[1],
                                    camera.centre.z + offset[2]);
        double mx = 0.0;
        double my = 0.0;
        camera.window(middle, mx, my);
        double centre[2] = {};
        camera.window({camera.centre.x, camera.centre.y, camera.centre.z}, centre[0], centre[1]);
        const double rect[4] = {mx - 40, my - 20, mx + 40, my + 20};
        const ScreenFit fit = fitScreen(camera.state(), rect, centre, 650, 318);
        EXPECT_NEAR(fit.scaleFactor, 0.8 * 318 / 40, 1e-9) << "by the whole extent";
        camera.modelview[12] = fit.shiftX;
        camera.modelview[13] = fit.shiftY;
        camera.window(middle, mx, my);
        EXPECT_NEAR(mx, 325.0, 1e-6) << mode;
        EXPECT_NEAR(my, 159.0, 1e-6) << mode;
    }
}

} // namespace
