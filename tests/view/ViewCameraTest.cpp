#include "view/ViewCamera.h"
#include "view/GLMatrix4.h"
#include "view/GLProjection.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <vector>

namespace {

constexpr double degree = std::numbers::pi / 180.0;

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

// A single node has no extent: the eye still stands in front of it, with the node inside the
// depth range, as it would for a box of a unit across.
TEST(ViewCamera, AFitOfASingleNodeStandsTheEyeBeforeIt) {
    CFloatBox point;
    point.set(1, 2, 3, 1, 2, 3);
    const CameraFit fit = fitCamera(point, Point3<float>(1.0F, 2.0F, 3.0F), 30.0);
    EXPECT_EQ(fit.size, 0.0);
    const ClipDistances clip = clipDistances(fit.viewDistance, fit.zbufDistance);
    EXPECT_LT(clip.nearPlane, -fit.viewDistance);
    EXPECT_GT(clip.farPlane, -fit.viewDistance);
}

// The eye after a fit to a plate of 1 x 1 in z = 0, seen from the front or the oblique view,
// and a box that is read in afterwards. Every corner must then lie in front of the eye and
// inside the depth range; the turn stays, and the eye moves back along its line of sight only
// where a corner would be behind it or too near for the near plane.
TEST(ViewCamera, HeldInViewEveryCornerLiesInFrontOfTheEyeInsideTheDepthRange) {
    struct Case {
        const char* what;
        StandardView view;
        double box[6];
        bool moves;
    };
    const Case cases[] = {
        {"the plate itself", StandardView::front, {0, 0, 0, 1, 1, 0}, false},
        {"a grid of heights 5 to 13 above the plate",
         StandardView::front,
         {0, 0, 0, 1, 1, 13},
         true},
        {"the same seen from the upper right", StandardView::oblique, {0, 0, 0, 1, 1, 13}, true},
        {"a plate 40 below, in front of the eye",
         StandardView::front,
         {-60, -60, -40, 60, 60, 0},
         false},
        {"a node just behind the eye", StandardView::front, {0.5, 0.5, 2.7, 0.5, 0.5, 2.7}, true},
    };
    CFloatBox plate;
    plate.set(0, 0, 0, 1, 1, 0);
    const Point3<float> centre(0.5F, 0.5F, 0.0F);
    const CameraFit fit = fitCamera(plate, centre, 30.0);
    for (const Case& c : cases) {
        double m[16];
        setIdentity4(m);
        setStandardView(m, c.view);
        m[12] = 0.25; // a pan, which the depth does not see
        m[14] = fit.viewDistance;
        CFloatBox box;
        box.set(c.box[0], c.box[1], c.box[2], c.box[3], c.box[4], c.box[5]);
        const EyeDepth eye = holdInView(m, {fit.viewDistance, fit.zbufDistance}, box, centre);
        EXPECT_EQ(eye.viewDistance != fit.viewDistance, c.moves) << c.what;
        EXPECT_GE(eye.zbufDistance, fit.zbufDistance) << c.what;
        const ClipDistances clip = clipDistances(eye.viewDistance, eye.zbufDistance);
        for (int corner = 0; corner < 8; ++corner) {
            Point3<double> p;
            ASSERT_TRUE(box.corner(corner, p));
            const double depth = -(m[2] * (p.x - centre.x) + m[6] * (p.y - centre.y) +
                                   m[10] * (p.z - centre.z) + eye.viewDistance);
            EXPECT_GE(depth, clip.nearPlane) << c.what << ", corner " << corner;
            EXPECT_LE(depth, clip.farPlane) << c.what << ", corner " << corner;
        }
    }
}

// Nodes turned to a view and seen by a camera fitted to them on a 650 x 318 view, as the view
// control keeps it, after a pan.
struct FittedCamera {
    FittedCamera(GL_PROJECTION_MODE mode, StandardView view, std::vector<Point3<double>> nodes)
        : mode(mode), points(std::move(nodes)) {
        CFloatBox box(1e300, 1e300, 1e300, -1e300, -1e300, -1e300);
        Point3<double> sum;
        for (const Point3<double>& p : points) {
            box.extend(p);
            sum = Point3<double>(sum.x + p.x, sum.y + p.y, sum.z + p.z);
        }
        const double n = static_cast<double>(points.size());
        centre = Point3<float>(static_cast<float>(sum.x / n), static_cast<float>(sum.y / n),
                               static_cast<float>(sum.z / n));
        const CameraFit fit = fitCamera(box, centre, 30.0);
        setIdentity4(modelview);
        setStandardView(modelview, view);
        modelview[12] = -3.0;
        modelview[13] = 2.0;
        modelview[14] = fit.viewDistance;
        clip = clipDistances(fit.viewDistance, fit.zbufDistance);
        scaled(1.0);
    }
    void scaled(double scale) {
        screenScale = scale;
        projectionMatrix(projectionBox({mode, 650, 318, 318, 318, scale, 30.0}, clip), projection);
    }
    GLViewState state() const { return {{modelview, projection, viewport}, centre}; }
    // The window rectangle of the points, and the clip-space w at its sides.
    bool project(double shiftX, double shiftY, ProjectedExtent& extent) {
        ++projections;
        modelview[12] = shiftX;
        modelview[13] = shiftY;
        const GLViewState view = state();
        for (std::size_t i = 0; i < points.size(); ++i) {
            double at[3] = {};
            view.project(points[i], &at[0], &at[1], &at[2]);
            for (int axis = 0; axis < 2; ++axis) {
                if (i == 0 || at[axis] < extent.rect[axis]) {
                    extent.rect[axis] = at[axis];
                    extent.depth[axis] = view.clipW(points[i]);
                }
                if (i == 0 || at[axis] > extent.rect[axis + 2]) {
                    extent.rect[axis + 2] = at[axis];
                    extent.depth[axis + 2] = view.clipW(points[i]);
                }
            }
        }
        return true;
    }
    // Fits the screen as the model view does and gives the rectangle the points then cover.
    ProjectedExtent fitted() {
        const auto fit = fitScreen(
            [this](double x, double y, ProjectedExtent& out) { return project(x, y, out); },
            state(), screenScale, modelview[12], modelview[13]);
        EXPECT_TRUE(fit);
        scaled(fit->screenScale);
        ProjectedExtent extent;
        project(fit->shiftX, fit->shiftY, extent);
        return extent;
    }

    GL_PROJECTION_MODE mode;
    std::vector<Point3<double>> points;
    Point3<float> centre; // the node centroid
    double modelview[16];
    double projection[16];
    int viewport[4] = {0, 0, 650, 318};
    ClipDistances clip;
    double screenScale = 1.0;
    int projections = 0;
};

// Nine nodes by the origin along x and one out at x = 10: the centroid lies near one end.
std::vector<Point3<double>> lopsidedRods() {
    std::vector<Point3<double>> nodes;
    for (int i = 1; i <= 9; ++i)
        nodes.emplace_back(0.1 * i, 0.0, 0.0);
    nodes.emplace_back(10.0, 0.0, 0.0);
    return nodes;
}

// A ring of 90 nodes: the node that makes a side of the rectangle changes as the eye shifts.
std::vector<Point3<double>> ring() {
    std::vector<Point3<double>> nodes;
    for (int i = 0; i < 90; ++i)
        nodes.emplace_back(5.0 * std::cos(i * 4.0 * degree), 5.0 * std::sin(i * 4.0 * degree), 0.0);
    return nodes;
}

// The fit fills 80 % of the view in the direction that limits it, with the middle of the
// drawn nodes on the middle of the view, at once: a second fit changes nothing. In
// perspective the nodes near the eye move farther with a shift than those away from it;
// orthographic needs one projection.
TEST(ViewCamera, AScreenFitIsFinalAtTheFirstStepInEitherProjection) {
    for (const GL_PROJECTION_MODE mode : {pmOrtho, pmPerspective})
        for (const StandardView view : {StandardView::oblique, StandardView::top})
            for (const auto& nodes : {lopsidedRods(), ring()}) {
                FittedCamera camera(mode, view, nodes);
                const ProjectedExtent first = camera.fitted();
                const double dx = first.rect[2] - first.rect[0];
                const double dy = first.rect[3] - first.rect[1];
                EXPECT_NEAR(std::max(dx / 650, dy / 318), 0.8, 1e-6) << mode;
                EXPECT_NEAR((first.rect[0] + first.rect[2]) / 2, 325.0, 0.02) << mode;
                EXPECT_NEAR((first.rect[1] + first.rect[3]) / 2, 159.0, 0.02) << mode;
                if (mode == pmOrtho) {
                    EXPECT_EQ(camera.projections, 2) << "the fit's own and the check's";
                }
                const ProjectedExtent second = camera.fitted();
                for (int side = 0; side < 4; ++side)
                    EXPECT_NEAR(second.rect[side], first.rect[side], 0.05) << mode << side;
            }
}

// The scale of a fit: the whole extent fills 80 % of the view in the direction that limits it.
// A flat model seen edge-on (one extent 0) is fitted by its other extent alone, however small;
// a point takes the same scale whatever scale it was seen with, so Fit does not zoom in on it
// at every press.
TEST(ViewCamera, AScreenFitFillsEightyPercentByTheLimitingExtent) {
    struct Case {
        const char* what;
        double rect[4];
        double factor;  // on the scale the rectangle was seen with
        bool sameScale; // whatever scale that was
    };
    const Case cases[] = {
        {"200 x 100 pixels: the height limits", {225, 109, 425, 209}, 0.8 * 318 / 100.0, false},
        {"a vertical line", {325, 109, 325, 209}, 0.8 * 318 / 100.0, false},
        {"a horizontal line of a fiftieth of a pixel",
         {324.99, 159, 325.01, 159},
         0.8 * 650 / 0.02,
         false},
        {"a point: one pixel each way at a scale of 1", {325, 159, 325, 159}, 0.8 * 318, true},
        {"an extent past any picture counts as a pixel", {0, 159, 1e301, 159}, 0.8 * 650, false},
    };
    for (const Case& c : cases)
        for (const double seenWith : {1.0, 3.0}) {
            const double expected = c.sameScale ? c.factor : seenWith * c.factor;
            EXPECT_NEAR(fittedScale(c.rect, 650, 318, seenWith), expected, 1e-9 * expected)
                << c.what << ", seen with " << seenWith;
        }
}

} // namespace
