#pragma once

#include "numerics/Tuple3.h"

// A snapshot of the OpenGL matrices and viewport with a centre point moved to the origin
// (the view's rotate centre): points are projected to window coordinates and back with it.
// push and pop change the current model-view stack; the view's context must be current.
struct GLViewState {
    GLViewState() = default;
    explicit GLViewState(const Point3<float>& centre) : centre(centre) {}

    // Pushes the model-view matrix, translates by -centre and takes the snapshot.
    void push();
    void pop();
    void project(const Point3<double>& p, double* wx, double* wy, double* wz) const;
    // The window point back in model coordinates, rounded to single precision.
    void unProject(Point3<float>* out, double wx, double wy, double wz) const;

    Point3<float> centre;
    double modelview[16] = {};
    double projection[16] = {};
    int viewport[4] = {};
};
