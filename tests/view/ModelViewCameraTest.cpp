#include "model/tree/CModel.h"
#include "support/LopsidedRods.h"
#include "view/CClipPlane.h"
#include "view/CModelView.h"
#include "view/CViewControl.h"
#include "view/GLMatrix4.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// A view control that only keeps what it is told: the model view's camera steps run against
// it without a display or a rendering context.
class RecordingControl : public CViewControl {
public:
    bool isContextReady() const override { return ready; }
    void GLEnableCurrent() override {}
    void init() override {}
    void Paint() override { ++paints; }
    int viewWidth() const override { return 400; }
    int viewHeight() const override { return 300; }
    const double* getViewMatrix() const override { return matrix; }
    void loadViewMatrix(const double m[16]) override {
        std::copy(m, m + 16, matrix);
        ++loads;
    }
    const double* getProjectionMatrix() const override { return projection; }
    const int* getViewport() const override { return viewport; }
    Point3<float> getRotateCenter() const override { return centre; }
    void setRotateCenter(const Point3<float>& p) override { centre = p; }
    void setViewPoint(const Point3<float>& p) override { viewPoint = p; }
    double getViewDistance() const override { return distance; }
    void setViewDistance(double d) override {
        distance = d;
        matrix[14] = d;
    }
    void setMovingDist(double d) override { moving = d; }
    void setZbufDist(double d) override { zbuf = d; }
    double getZbufDistance() const override { return zbuf; }
    double getFovy() const override { return 30.0; }
    GL_PROJECTION_MODE getProjectionMode() const override { return pmOrtho; }
    void setProjectionMode(GL_PROJECTION_MODE) override {}
    void setViewMode() override {}
    double getScreenScale() const override { return scale; }
    void setScreenScale(double s) override { scale = s; }
    void translateInitView() override { matrix[12] = matrix[13] = 0.0; }
    CClipPlane& getClipPlanes() override { return planes; }

    bool ready = false;
    double matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 3, 4, 5, 1};
    double projection[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    int viewport[4] = {0, 0, 400, 300};
    int loads = 0;
    int paints = 0;
    Point3<float> centre;
    Point3<float> viewPoint;
    double distance = 0.0;
    double moving = 0.0;
    double zbuf = 0.0;
    double scale = 2.0;
    CClipPlane planes;
};

struct ModelViewCamera : ::testing::Test {
    ModelViewCamera() { control.ready = true; }
    RecordingControl control;
    CModelView view{&control}; // made before the control has a context: no GL is touched
};

TEST_F(ModelViewCamera, TheLoadsFitReadsTheBoundsTheModelKeepsWithoutAWalk) {
    CModel model(L"cube");
    EXPECT_EQ(view.fitViewToBounds(model), 0.0) << "no centroid, no fit";
    EXPECT_EQ(control.loads, 0);
    model.bounds.set(0, 0, 0, 1, 1, 1);
    model.centroid = Point3<float>(0.5F, 0.5F, 0.5F);
    model.hasCentroid = true;
    EXPECT_DOUBLE_EQ(view.fitViewToBounds(model), std::sqrt(3.0));
    EXPECT_EQ(control.centre.x, 0.5F);
    EXPECT_EQ(control.viewPoint.z, 0.5F);
    EXPECT_NEAR(control.distance, -2.7320508, 1e-6);
    EXPECT_DOUBLE_EQ(control.zbuf, 2.0 * std::sqrt(3.0));
    EXPECT_EQ(control.matrix[12], 3.0) << "the pan stays";
    EXPECT_NEAR(control.matrix[14], -2.7320508, 1e-6) << "the depth is the fit's";
}

// What an import or a reload holds: a model reaching behind the eye (the matrix puts the
// rotate centre 5 units behind it) moves the eye back along its line of sight, as far as the
// control keeps it too; the turn, the pan and the scale stay.
TEST_F(ModelViewCamera, HoldingAModelInViewMovesTheEyeBackAndKeepsThePicturesPlace) {
    CModel model(L"cube");
    model.bounds.set(0, 0, 0, 1, 1, 1);
    model.centroid = Point3<float>(0.5F, 0.5F, 0.5F);
    model.hasCentroid = true;
    view.holdInView(model);
    EXPECT_LT(control.distance, -std::sqrt(3.0)) << "every corner in front of the eye";
    EXPECT_EQ(control.matrix[14], control.distance);
    EXPECT_EQ(control.matrix[12], 3.0);
    EXPECT_EQ(control.matrix[13], 4.0);
    EXPECT_EQ(control.matrix[0], 1.0);
    EXPECT_EQ(control.scale, 2.0);
    EXPECT_GE(control.zbuf, 4.0 * std::sqrt(3.0)) << "the depth reaches them";
}

TEST_F(ModelViewCamera, StandardViewsAndQuarterTurnsLoadTheTurnedMatrix) {
    view.setStandardView(StandardView::top);
    EXPECT_EQ(control.matrix[9], -1.0) << "the model's z axis points down the screen";
    EXPECT_EQ(control.matrix[13], 4.0);
    view.setStandardView(StandardView::front);
    view.turnAboutZ(2, QuarterTurn::counterClockwise);
    EXPECT_EQ(control.matrix[1], 1.0) << "model x shows as screen y";
    EXPECT_EQ(control.paints, 1);
    control.ready = false;
    view.turnAboutZ(2, QuarterTurn::counterClockwise);
    EXPECT_EQ(control.matrix[1], 1.0) << "no context, no turn";
}

TEST_F(ModelViewCamera, ThePixelScaleComesFromTheMatricesTheControlKeeps) {
    // An orthographic box of 2 x 2 units on 400 x 300 pixels: the reference cube, of edge
    // 1 / sqrt(3) (in single precision), spans 200 / sqrt(3) pixels across, its larger extent.
    control.projection[0] = 1.0;
    control.projection[5] = 1.0;
    EXPECT_NEAR(1.0 / view.computePixelScale(), 200.0 / std::sqrt(3.0), 1e-4);
    control.centre = Point3<float>(3.0F, 4.0F, 5.0F);
    EXPECT_NEAR(1.0 / view.computePixelScale(), 200.0 / std::sqrt(3.0), 1e-4)
        << "the cube sits at the rotate centre";
}

// Rods along x from 0.1 to 1 and on to 10, seen from the front: flat in y, and lopsided about
// the rotate centre at x = 1. The fit scales by the whole extent in x alone and pans its middle
// to the middle of the view.
TEST_F(ModelViewCamera, FitScreenScalesByTheWholeExtentAndPansItsMiddleToTheMiddle) {
    const std::unique_ptr<CModel> model = lopsidedRods();
    control.centre = Point3<float>(1.0F, 0.0F, 0.0F);
    // The unit box on 400 x 300 pixels: 200 pixels a unit across, the extent 9.9 units.
    view.fitScreen(model.get());
    EXPECT_NEAR(control.scale, 2.0 * 0.8 * 400 / (9.9 * 200), 1e-9);
    EXPECT_NEAR(control.matrix[12], -(5.05 - 1.0), 1e-6) << "the middle is at x = 5.05";
    EXPECT_EQ(control.matrix[13], 0.0);
    EXPECT_EQ(control.matrix[14], 5.0) << "the depth stays";
}

// The cursor line unprojects the window point at the near plane (window depth 0) around the
// rotate centre, from the numbers the control keeps: no context is made current for it.
TEST_F(ModelViewCamera, ScreenToWorldUnprojectsWithTheKeptCameraAroundTheRotateCentre) {
    control.ready = false;
    double wx = 0.0;
    double wy = 0.0;
    // (300, 75) from the top of 400 x 300 is (0.5, 0.5) in the unit box, less the shift.
    view.screenToWorld(300, 75, &wx, &wy);
    EXPECT_NEAR(wx, -2.5, 1e-6);
    EXPECT_NEAR(wy, -3.5, 1e-6);
    control.centre = Point3<float>(1.0F, 2.0F, 0.0F);
    view.screenToWorld(300, 75, &wx, &wy);
    EXPECT_NEAR(wx, -1.5, 1e-6);
    EXPECT_NEAR(wy, -1.5, 1e-6);
    control.viewport[2] = 0;
    view.screenToWorld(0, 0, &wx, &wy);
    EXPECT_NEAR(wx, -1.5, 1e-6) << "a view never laid out leaves the point as it was";
}

} // namespace
