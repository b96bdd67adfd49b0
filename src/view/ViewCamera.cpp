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
