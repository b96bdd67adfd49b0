/*
 * Turns the view control's camera fields into GL's projection: clipDistances gives the depth
 * range, projectionBox the glOrtho or glFrustum bounds from it, and projectionMatrix the matrix
 * itself. isValid screens a box before it is used. The other functions turn mouse movement in
 * pixels into pan, zoom, rotation and frame-zoom amounts. Every function depends only on its
 * arguments.
 */
#include "view/GLProjection.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <numbers>

namespace {
constexpr double degree = std::numbers::pi / 180.0;
}

ClipDistances clipDistances(double viewDistance, double zbufDistance) {
    ClipDistances clip;
    // The range is zbufDistance wide and centred on the camera distance. A distance of 100 with a
    // zbuf of 50 gives far 125 and near 75.
    clip.farPlane = std::abs(viewDistance) + zbufDistance / 2.0;
    clip.nearPlane = std::abs(viewDistance) - zbufDistance / 2.0;
    if (clip.farPlane == 0.0)
        clip.farPlane = 1.0;
    // The exponent is truncated toward zero. Far 125 gives log10 - 3 = -0.9, so e = 0 and m = 1.
    // Far 0.5 gives -3.3, so e = -3 and m = 0.001. A near of -10 with far 30 is raised to 0.1.
    const int e = static_cast<int>(std::log10(std::abs(clip.farPlane)) - 3.0);
    const double m = std::pow(10.0, e);
    if (clip.nearPlane < m)
        clip.nearPlane = m;
    return clip;
}

bool ProjectionBox::isValid() const {
    const double values[] = {left, right, bottom, top, nearPlane, farPlane};
    // A zero screenScale or zero size turns the box into infinities or NaNs, which are caught
    // here.
    if (!std::all_of(std::begin(values), std::end(values),
                     [](double v) { return std::isfinite(v); }))
        return false;
    // Zero extents would divide by zero in projectionMatrix.
    if (left == right || bottom == top || nearPlane == farPlane)
        return false;
    // A frustum needs both planes in front of the eye. An orthographic box may also have a
    // negative near plane.
    return !perspective || (nearPlane > 0.0 && farPlane > 0.0);
}

ProjectionBox projectionBox(const CameraSettings& camera, const ClipDistances& clip) {
    ProjectionBox box;
    box.nearPlane = clip.nearPlane;
    box.farPlane = clip.farPlane;
    double xr = 0.0;
    double yr = 0.0;
    if (camera.mode == pmPerspective) {
        box.perspective = true;
        const double t = std::tan(camera.fovy * 0.5 * degree);
        // Half the width at the near plane. With near 1, fovy 90, width equal to baseWidth and
        // scale 1, xr = 1.
        xr = clip.nearPlane * t * camera.width / camera.baseWidth / camera.screenScale;
        yr = clip.nearPlane * t * camera.height / camera.baseHeight / camera.screenScale;
    } else {
        // Width 800 at scale 2 gives xr = 400: 800 units over 800 pixels.
        xr = camera.width / camera.screenScale;
        yr = camera.height / camera.screenScale;
    }
    box.left = -xr;
    box.right = xr;
    box.bottom = -yr;
    box.top = yr;
    return box;
}

double perspectiveCoefficient(double fovy) {
    // A fovy of 90 gives 0.5 / tan 45 = 0.5.
    return 0.5 / std::tan(fovy / 2.0 * degree);
}

double panFactor(GL_PROJECTION_MODE mode, double viewDistance, double perspectiveCoef, int width,
                 int height) {
    if (mode != pmPerspective)
        return 1.0;
    // The smaller side sets the factor. Distance 100, coefficient 0.5 and an 800 x 600 view give
    // 100 / 0.5 / 600 / 2 ≈ 0.167.
    const double m = std::min(width, height);
    return std::abs(viewDistance / perspectiveCoef / m / 2.0);
}

double zoomScaleFactor(double d, int height) {
    if (height <= 0)
        return 1.0;
    // A drag of half the height doubles the scale, and minus half the height halves it.
    return std::pow(2.0, 2.0 * d / height);
}

double rotationAngle(int dx, int dy, int width) {
    // A drag across the full width turns almost -360 degrees. The + 1 keeps a zero width from
    // dividing by zero.
    return -360.0 * std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy) /
           (width + 1);
}

std::optional<FrameZoom> frameZoom(const TRect& r, int width, int height, double screenScale) {
    if (r.right == r.left || r.bottom == r.top)
        return std::nullopt;
    const double cx = (r.left + r.right) / 2.0;
    const double cy = (r.top + r.bottom) / 2.0;
    FrameZoom zoom;
    // Window y grows downward, so the y pan is reversed to point up.
    zoom.panX = (width / 2.0 - cx) / screenScale;
    zoom.panY = (cy - height / 2.0) / screenScale;
    // The smaller ratio makes the whole frame fit. A 200 x 100 frame in an 800 x 600 view gives
    // min(4, 6) = 4.
    zoom.scale =
        std::min(static_cast<float>(width) / static_cast<float>(std::abs(r.right - r.left)),
                 static_cast<float>(height) / static_cast<float>(std::abs(r.bottom - r.top)));
    return zoom;
}

void projectionMatrix(const ProjectionBox& box, double out[16]) {
    const double w = box.right - box.left;
    const double h = box.top - box.bottom;
    const double d = box.farPlane - box.nearPlane;
    std::fill(out, out + 16, 0.0);
    if (box.perspective) {
        // glFrustum's layout: out[11] = -1 puts -z_eye into clip w.
        out[0] = 2.0 * box.nearPlane / w;
        out[5] = 2.0 * box.nearPlane / h;
        out[8] = (box.right + box.left) / w;
        out[9] = (box.top + box.bottom) / h;
        out[10] = -(box.farPlane + box.nearPlane) / d;
        out[11] = -1.0;
        out[14] = -2.0 * box.farPlane * box.nearPlane / d;
        return;
    }
    // glOrtho's layout: out[15] = 1 keeps w at 1.
    out[0] = 2.0 / w;
    out[5] = 2.0 / h;
    out[10] = -2.0 / d;
    out[12] = -(box.right + box.left) / w;
    out[13] = -(box.top + box.bottom) / h;
    out[14] = -(box.farPlane + box.nearPlane) / d;
    out[15] = 1.0;
}
