#pragma once

#include "numerics/CLine.h"
#include "numerics/Tuple3.h"

// The plane of points p with normal . p + d = 0. The normal need not be of unit length:
// the tolerance tests compare unscaled values.
class CPlane {
public:
    CPlane() = default;
    CPlane(const Tuple3<double>& normal, double px, double py, double pz);
    CPlane(const Tuple3<double>& normal, const Tuple3<double>& point);

    void set(const Tuple3<double>& normal, double px, double py, double pz);
    void set(const Tuple3<double>& normal, const Tuple3<double>& point);
    void updateD();

    // The height of the plane over (x, y); 0 for a plane nearly parallel to the z axis.
    double zAt(double x, double y) const;
    bool contains(const Tuple3<double>& p) const;
    bool intersectLine(const CLine& line, Tuple3<double>& out) const;
    bool intersectSegment(const Tuple3<double>& start, const Tuple3<double>& end,
                          Tuple3<double>& out) const;
    // Writes the direction of the crossing line even when the planes are parallel.
    bool intersectPlanes(const CPlane& other, CLine& out) const;

    Tuple3<double> normal;
    Tuple3<double> point;
    double d = 0.0;
};
