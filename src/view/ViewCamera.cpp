#include "view/ViewCamera.h"

#include "view/GLMatrix4.h"
#include "view/GLProjection.h"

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

// The eye-space z of the corners of a box about a centre, under the turn of a model-view
// matrix (the largest is the nearest to the eye), and the largest distance of a corner from
// the centre.
struct BoxAboutCentre {
    double lowZ = std::numeric_limits<double>::infinity();
    double highZ = -std::numeric_limits<double>::infinity();
    double reach = 0.0;
};

BoxAboutCentre aboutCentre(const double m[16], const CFloatBox& box, const Point3<float>& c) {
    BoxAboutCentre b;
    for (double x : {box.xmin, box.xmax})
        for (double y : {box.ymin, box.ymax})
            for (double z : {box.zmin, box.zmax}) {
                const double dx = x - c.x;
                const double dy = y - c.y;
                const double dz = z - c.z;
                const double eyeZ = m[2] * dx + m[6] * dy + m[10] * dz;
                b.lowZ = std::min(b.lowZ, eyeZ);
                b.highZ = std::max(b.highZ, eyeZ);
                b.reach = std::max(b.reach, std::hypot(dx, dy, dz));
            }
    return b;
}

// How far in front of the eye the nearest and the farthest corner lie, the rotate centre at
// eye-space z eyeZ.
struct Depths {
    double nearest = 0.0;
    double farthest = 0.0;
};

Depths depthsAt(double eyeZ, const BoxAboutCentre& b) {
    return {-(eyeZ + b.highZ), -(eyeZ + b.lowZ)};
}

// Whether the depths lie inside the depth range that the view control makes of the eye's
// distance and depth.
bool inRange(const EyeDepth& eye, const Depths& d) {
    const ClipDistances clip = clipDistances(eye.viewDistance, eye.zbufDistance);
    return d.nearest > 0.0 && d.nearest >= clip.nearPlane && d.farthest <= clip.farPlane;
}

// A depth, at least `depth`, that holds the depths: twice what the range must reach either way
// from the eye's distance, and never less than twice the clearance each way, the margin a fit
// leaves.
double deepened(const EyeDepth& eye, double depth, const Depths& d, double clearance) {
    const double distance = std::abs(eye.viewDistance);
    return std::max(depth,
                    4.0 * std::max({distance - d.nearest, d.farthest - distance, clearance}));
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
    const double span = fit.size > 0.0 ? fit.size : 1.0;
    const double d =
        span / 2.0 / std::tan(fovyDegrees * std::numbers::pi / 360.0) + (box.zmin - centroid.z);
    fit.viewDistance = -d;
    fit.movingDistance = fit.size;
    fit.zbufDistance = 2.0 * span;
    return fit;
}

EyeDepth holdInView(const double modelview[16], EyeDepth eye, const CFloatBox& box,
                    const Point3<float>& centre) {
    const BoxAboutCentre b = aboutCentre(modelview, box, centre);
    if (!std::isfinite(b.lowZ) || !std::isfinite(b.highZ) || !std::isfinite(b.reach))
        return eye;
    const double clearance = b.reach > 0.0 ? b.reach : 1.0;
    const double depth = eye.zbufDistance;
    Depths d = depthsAt(modelview[14], b);
    if (inRange(eye, d))
        return eye;
    eye.zbufDistance = deepened(eye, depth, d, clearance);
    if (inRange(eye, d))
        return eye;
    eye.viewDistance = -(b.highZ + clearance);
    d = depthsAt(eye.viewDistance, b);
    eye.zbufDistance = deepened(eye, depth, d, clearance);
    return eye;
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
