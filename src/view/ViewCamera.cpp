#include "view/ViewCamera.h"

#include "view/GLMatrix4.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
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

// How near the middle of the drawn nodes comes to the middle of the view before a fit of the
// screen stops, in pixels, and after how many projections it stops in any case.
constexpr double centringTolerance = 0.01;
constexpr int centringPasses = 32;

// A projected extent of nothing: a flat model seen edge-on, or a point.
bool isFlat(double extent) {
    return std::abs(extent) < 1e-300;
}

// An extent past any real picture counts as one pixel.
double bounded(double extent) {
    return std::abs(extent) > 1e300 ? 1.0 : extent;
}

// The eye shift along one screen axis that brings the middle of the drawn nodes to the middle
// of the view. The middle moves the same way as the shift, and in a perspective view faster
// the nearer the nodes that make the rectangle's sides: each pass takes Newton's step from
// their speeds, and halves the shifts known to fall short and to overshoot where the step
// would leave them (the node that makes a side can change on the way).
class CentringSearch {
public:
    explicit CentringSearch(double start) : shift(start) {}

    // offset: the middle of the nodes less the middle of the view, in pixels, at the current
    // shift; speed: the pixels the middle moves there per unit of shift. False when the middle
    // is there already, or no step can be taken.
    bool step(double offset, double speed) {
        const double move = offset / speed;
        if (std::abs(offset) <= centringTolerance || !(speed > 0.0) || !std::isfinite(move))
            return false;
        if (offset > 0.0)
            high = std::min(high, shift);
        else
            low = std::max(low, shift);
        const double next = shift - move;
        shift = next > low && next < high ? next : (low + high) / 2.0;
        return true;
    }

    double shift;

private:
    double low = -std::numeric_limits<double>::infinity();
    double high = std::numeric_limits<double>::infinity();
};

// The middle of the drawn nodes less the middle of the view, across (axis 0) or up (axis 1).
double middleOffset(const ProjectedExtent& extent, const GLViewState& view, int axis) {
    const double middle = (extent.rect[axis] + extent.rect[axis + 2]) / 2.0;
    return middle - (view.viewport[axis] + view.viewport[axis + 2] / 2.0);
}

// The pixels the middle of the drawn nodes moves per unit of eye shift: half the view times
// the projection's scale of that axis, over the depth of each node that makes a side.
double middleSpeed(const ProjectedExtent& extent, const GLViewState& view, int axis) {
    const double perUnit = view.viewport[axis + 2] / 2.0 * view.projection[axis * 5];
    return perUnit * (1.0 / extent.depth[axis] + 1.0 / extent.depth[axis + 2]) / 2.0;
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

// A flat model seen edge-on is fitted by its other extent alone: counted as one pixel, its zero
// extent would decide the scale whenever the other projects to less than a pixel before the
// fit, and a small model would stay a dot. A point has nothing to fit: it takes the scale that
// counting it as one pixel each way gives at a screen scale of 1, as after an open; taken from
// the scale it has, every further press would zoom in on it again, until the picture is lost
// below the precision of its numbers.
double fittedScale(const double rect[4], double width, double height, double scale) {
    const double dx = rect[2] - rect[0];
    const double dy = rect[3] - rect[1];
    if (isFlat(dx) && isFlat(dy))
        return screenFill * std::min(width, height);
    const double sx = width / bounded(dx);
    const double sy = height / bounded(dy);
    return scale * screenFill * (isFlat(dx) ? sy : isFlat(dy) ? sx : std::min(sx, sy));
}

// The view stays on the rotate centre (the node centroid) only where the drawn nodes lie evenly
// about it: the middle of their window rectangle is brought to the middle of the view, so the
// whole extent can fill 80 % and a lopsided model still does not run off the view.
std::optional<ScreenFit> fitScreen(const ExtentAtShift& project, const GLViewState& view,
                                   double scale, double shiftX, double shiftY) {
    ProjectedExtent extent;
    if (view.viewport[2] <= 0 || view.viewport[3] <= 0 || !project(shiftX, shiftY, extent))
        return std::nullopt;
    const bool perspective = view.projection[11] != 0.0;
    CentringSearch across(shiftX);
    CentringSearch up(shiftY);
    for (int pass = 0; pass < centringPasses; ++pass) {
        const bool movedAcross =
            across.step(middleOffset(extent, view, 0), middleSpeed(extent, view, 0));
        const bool movedUp = up.step(middleOffset(extent, view, 1), middleSpeed(extent, view, 1));
        // Orthographic: every node moved as far as the middle, and the rectangle kept its size.
        if ((!movedAcross && !movedUp) || !perspective)
            break;
        if (!project(across.shift, up.shift, extent))
            return std::nullopt;
    }
    ScreenFit fit;
    fit.screenScale = fittedScale(extent.rect, view.viewport[2], view.viewport[3], scale);
    fit.shiftX = across.shift;
    fit.shiftY = up.shift;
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
