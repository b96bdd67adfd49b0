#pragma once

#include "numerics/Tuple3.h"

// A point of the plane of the screen or of a grid.
template <class T> struct Point2 {
    T x = 0;
    T y = 0;
};

// Stateless predicates and intersections. Tolerances are strict: a value exactly at the
// tolerance fails the test.
class CGeometryTool {
public:
    // Judges P by its projection along the triangle's normal; points on an edge, and points
    // outside by a doubled area below EPS, are inside. A degenerate triangle holds every point.
    static bool isInsideTriangle(const Tuple3<double>& a, const Tuple3<double>& b,
                                 const Tuple3<double>& c, const Tuple3<double>& p);
    static double triangleArea(const Tuple3<double>& a, const Tuple3<double>& b,
                               const Tuple3<double>& c);
    static bool isSamePoint2D(const Point2<double>& p, const Point2<double>& q, double tol);

    // With tol 0 segments that only touch do not cross; collinear segments never cross.
    static bool intersectSegments2D(const Point2<double>& p1, const Point2<double>& p2,
                                    const Point2<double>& q1, const Point2<double>& q2,
                                    Point2<double>& out, double tol);
    static bool intersectSegments2D(const Point2<float>& p1, const Point2<float>& p2,
                                    const Point2<float>& q1, const Point2<float>& q2,
                                    Point2<float>& out, float tol);

    // Crossings of a segment with the edges of the rectangle (x0, y0, x1, y1): 0, 1 or 2.
    static int intersectSegmentRect2D(const Point2<float>& p1, const Point2<float>& p2, float x0,
                                      float y0, float x1, float y1, Point2<float> out[2],
                                      float tol);
    static double distanceSquared2D(double x1, double y1, double x2, double y2);

    // Lengthens both segments by length at each end and crosses them in the x-y plane; the
    // crossing's z is taken along the first segment. out is x, y, z.
    static bool intersectExtendedSegments(const Point3<double>& p1, const Point3<double>& p2,
                                          const Point3<double>& q1, const Point3<double>& q2,
                                          double out[3], double length);
};
