/*
 * Small vector arithmetic and a virtual trackball. trackball lifts both drag points onto a surface
 * with tbProjectToSphere, takes the axis from their cross product and the angle from their chord,
 * and passes them to axisToQuat. No state is shared between calls.
 */
#include "view/GLTrackball.h"

#include <algorithm>
#include <cmath>

void vzero(double v[3]) {
    vset(v, 0.0, 0.0, 0.0);
}

void vset(double v[3], double x, double y, double z) {
    v[0] = x;
    v[1] = y;
    v[2] = z;
}

void vsub(const double a[3], const double b[3], double out[3]) {
    vset(out, a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

void vcopy(const double src[3], double dst[3]) {
    vset(dst, src[0], src[1], src[2]);
}

void vcross(const double a[3], const double b[3], double out[3]) {
    double r[3];
    // The result is built in a local array, so out may be a or b.
    vset(r, a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]);
    vcopy(r, out);
}

double vlength(const double v[3]) {
    return std::sqrt(vdot(v, v));
}

void vscale(double v[3], double s) {
    vset(v, v[0] * s, v[1] * s, v[2] * s);
}

void vnormal(double v[3]) {
    vscale(v, 1.0 / vlength(v));
}

double vdot(const double a[3], const double b[3]) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

void vadd(const double a[3], const double b[3], double out[3]) {
    vset(out, a[0] + b[0], a[1] + b[1], a[2] + b[2]);
}

double tbProjectToSphere(double r, double x, double y) {
    const double d = std::sqrt(x * x + y * y);
    // Inside r / sqrt 2 the point lies on the sphere, outside it on the hyperbola t² / d. Both
    // give r / sqrt 2 at the boundary, so the height is continuous.
    if (d < r * 0.70710678118654752440)
        return std::sqrt(r * r - d * d);
    const double t = r / 1.41421356237309504880;
    return t * t / d;
}

void axisToQuat(double a[3], double phi, double q[4]) {
    // The caller's axis is normalised in place.
    vnormal(a);
    vcopy(a, q);
    vscale(q, std::sin(phi / 2.0));
    q[3] = std::cos(phi / 2.0);
}

void trackball(double q[4], double p1x, double p1y, double p2x, double p2y, double size) {
    // Equal points return early. Their cross product would be zero and could not be normalised.
    if (p1x == p2x && p1y == p2y) {
        vzero(q);
        q[3] = 1.0;
        return;
    }
    double p1[3];
    double p2[3];
    vset(p1, p1x, p1y, tbProjectToSphere(size, p1x, p1y));
    vset(p2, p2x, p2y, tbProjectToSphere(size, p2x, p2y));
    double axis[3];
    // The order p2 x p1 sets the sense of the turn.
    vcross(p2, p1, axis);
    double d[3];
    vsub(p1, p2, d);
    // Chord over diameter is the sine of half the angle. A chord equal to size gives 30 degrees,
    // so the turn is 60. The clamp keeps asin defined when the chord exceeds the diameter.
    const double t = std::clamp(vlength(d) / (2.0 * size), -1.0, 1.0);
    axisToQuat(axis, 2.0 * std::asin(t), q);
}
