#pragma once

#include "numerics/Tuple3.h"

// The view's six axis-aligned clip planes. Plane i keeps the side its normal points to:
// 0 keeps x >= point.x, 1 keeps x <= point.x, 2 and 3 do the same for y, 4 and 5 for z.
// Applied inside the camera transform, so the points are in model coordinates.
class CClipPlane {
public:
    static constexpr unsigned count = 6;

    CClipPlane();

    // An index above 5 answers false and changes nothing.
    bool setPoint(unsigned i, const Point3<float>& p);
    bool setEnabled(unsigned i, bool on);
    // eq := (n, -(n . p)), the products taken in single precision.
    bool getPlane(unsigned i, double eq[4]) const;

    // Sets GL_CLIP_PLANE0 + i to plane i in the current model-view transform and switches it
    // on or off. Needs a current rendering context.
    void apply() const;

    bool enabled[count];
    Point3<float> normals[count];
    Point3<float> points[count];
};
