#include "view/ViewCamera.h"

#include "view/GLMatrix4.h"

#include <algorithm>

#include <cmath>
#include <initializer_list>
#include <numbers>

namespace {

// Columns of the rotation block (images of the model axes in eye space) of the standard views,
// in the order of StandardView.
constexpr float standardViews[7][9] = {
    {1, 0, 0, 0, 1, 0, 0, 0, 1},
    {1, 0, 0, 0, -1, 0, 0, 0, -1},
    {1, 0, 0, 0, 0, 1, 0, -1, 0},
    {1, 0, 0, 0, 0, -1, 0, 1, 0},
    {0, 0, -1, 0, 1, 0, 1, 0, 0},
    {0, 0, 1, 0, 1, 0, -1, 0, 0},
    {0.707106781F, -0.353553391F, 0.612372436F, 0.707106781F, 0.353553391F, -0.612372436F, 0.0F,
     0.866025404F, 0.5F},
};

// The share of the view that a fit of the screen fills.
constexpr double screenFill = 0.8;

// A projected extent of nothing: a flat model seen edge-on, or a point.
bool isFlat(double extent) {
    return std::abs(extent) < 1e-300;
}

// An extent past any real picture counts as one pixel.
double bounded(double extent) {
    return std::abs(extent) > 1e300 ? 1.0 : extent;
}

// A flat model seen edge-on is fitted by its other extent alone: counted as one pixel, its zero
// extent would decide the scale whenever the other projects to less than a pixel before the
// fit, and a small model would stay a dot. A point has nothing to fit: one pixel each way.
double fitScaleFactor(double width, double height, double dx, double dy) {
    if (isFlat(dx) && isFlat(dy))
        return screenFill * std::min(width, height);
    const double sx = width / bounded(dx);
    const double sy = height / bounded(dy);
    return screenFill * (isFlat(dx) ? sy : isFlat(dy) ? sx : std::min(sx, sy));
}

// Window pixels per eye unit across the view, at the depth of the view's centre: the same at
// every depth in an orthographic view, fewer farther away in a perspective one.
void pixelsPerEyeUnit(const GLViewState& view, double* perX, double* perY) {
    const Point3<float>& c = view.centre;
    const double* m = view.modelview;
    const double* p = view.projection;
    double eye[4];
    for (int row = 0; row < 4; ++row)
        eye[row] = m[row] * c.x + m[4 + row] * c.y + m[8 + row] * c.z + m[12 + row];
    const double w = p[3] * eye[0] + p[7] * eye[1] + p[11] * eye[2] + p[15] * eye[3];
    *perX = view.viewport[2] / 2.0 * p[0] / w;
    *perY = view.viewport[3] / 2.0 * p[5] / w;
}

// The eye shift that moves the picture by `pixels`; none where the camera gives no measure.
double eyeShift(double pixels, double perEyeUnit) {
    const double shift = pixels / perEyeUnit;
    return std::isfinite(shift) ? shift : 0.0;
}

} // namespace

CameraFit fitCamera(const CFloatBox& box, const Point3<float>& centroid, double fovyDegrees) {
    CameraFit fit;
    fit.centre = centroid;
    fit.size = box.diagonal();
    const double d =
        fit.size / 2.0 / std::tan(fovyDegrees * std::numbers::pi / 360.0) + (box.zmin - centroid.z);
    fit.viewDistance = -d;
    fit.movingDistance = fit.size;
    fit.zbufDistance = 2.0 * fit.size;
    return fit;
}

// The view stays on the rotate centre (the node centroid) only where the drawn nodes lie evenly
// about it: the middle of their window rectangle is brought to the middle of the view, so the
// whole extent can fill 80 % and a lopsided model still does not run off the view.
ScreenFit fitScreen(const GLViewState& view, const double rect[4], const double centre[2],
                    double width, double height) {
    ScreenFit fit;
    fit.scaleFactor = fitScaleFactor(width, height, rect[2] - rect[0], rect[3] - rect[1]);
    double perX = 0.0;
    double perY = 0.0;
    pixelsPerEyeUnit(view, &perX, &perY);
    // A pan in the eye keeps its size through a zoom: measured before the fit, it holds after.
    fit.shiftX = eyeShift(centre[0] - (rect[0] + rect[2]) / 2.0, perX);
    fit.shiftY = eyeShift(centre[1] - (rect[1] + rect[3]) / 2.0, perY);
    return fit;
}

void dropViewDepth(double modelview[16]) {
    modelview[14] = 0.0;
}

void setStandardView(double modelview[16], StandardView view) {
    const auto index = static_cast<int>(view);
    if (index < 0 || index > 6)
        return;
    const float* c = standardViews[index];
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row)
            modelview[col * 4 + row] = c[col * 3 + row];
}

void turnQuarter(double modelview[16], QuarterTurn direction) {
    const double s = direction == QuarterTurn::clockwise ? -1.0 : 1.0;
    double turn[16];
    setIdentity4(turn);
    turn[0] = 0.0;
    turn[1] = s;
    turn[4] = -s;
    turn[5] = 0.0;
    double turned[16];
    multiply4(turn, modelview, turned);
    // Only the rotation block turns: the shift and the last row stay as they were.
    for (int i : {0, 1, 2, 4, 5, 6, 8, 9, 10})
        modelview[i] = turned[i];
}

double pixelScale(const GLViewState& view, const Point3<float>* points, int count) {
    double minX = 0.0;
    double maxX = 0.0;
    double minY = 0.0;
    double maxY = 0.0;
    for (int i = 0; i < count; ++i) {
        double wx = 0.0;
        double wy = 0.0;
        double wz = 0.0;
        view.project(Point3<double>(points[i].x, points[i].y, points[i].z), &wx, &wy, &wz);
        minX = i == 0 ? wx : std::min(minX, wx);
        maxX = i == 0 ? wx : std::max(maxX, wx);
        minY = i == 0 ? wy : std::min(minY, wy);
        maxY = i == 0 ? wy : std::max(maxY, wy);
    }
    return 1.0 / std::max(maxX - minX, maxY - minY);
}
