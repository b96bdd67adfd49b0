#pragma once

#include "numerics/Tuple3.h"

// The camera as GL receives it: the model-view and projection matrices (GL's column-major
// layout) and the viewport (x, y, width, height). The view control keeps all three as data.
struct CameraMatrices {
    const double* modelview = nullptr;
    const double* projection = nullptr;
    const int* viewport = nullptr;
};

// A camera with a centre point moved to the origin (the view's rotate centre, as the paint
// moves it): points are projected to window coordinates and back with it. Built from the
// camera the view keeps, it needs no rendering context, so a pick or a bound made between two
// paints sees the camera the picture was drawn with, not whatever GL holds then.
struct GLViewState {
    GLViewState() = default;
    GLViewState(const CameraMatrices& camera, const Point3<float>& centre);

    // The matrices and viewport GL holds now, with no centre. Only inside the view's paint,
    // where GL holds the view's own camera.
    static GLViewState current();

    void project(const Point3<double>& p, double* wx, double* wy, double* wz) const;
    // The window point back in model coordinates, rounded to single precision.
    void unProject(Point3<float>* out, double wx, double wy, double wz) const;
    // The point's clip-space w: its depth in front of the eye in a perspective view, 1 in an
    // orthographic one.
    double clipW(const Point3<double>& p) const;

    Point3<float> centre;
    double modelview[16] = {};
    double projection[16] = {};
    int viewport[4] = {};
};
