/*
 * Point-in-triangle, triangle-area, segment-crossing and distance helpers, all without state.
 * Every 2D segment crossing comes from the four doubled signed areas that sides computes.
 * crossSegments turns those areas into a position along the first segment and serves both
 * precisions of intersectSegments2D. intersectSegmentRect2D walks the rectangle's four edges
 * through intersectSegments2D. intersectExtendedSegments lengthens both segments, then applies the
 * same side test with no tolerance and carries z along the first segment.
 */
#include "numerics/CGeometryTool.h"

#include "foundation/Tolerance.h"
#include "numerics/Vector3.h"

#include <cmath>

using vector3::cross;
using vector3::dot;
using vector3::sub;

namespace {

// The z component of u x v: positive when v turns counter-clockwise from u, so u = (1, 0) and v =
// (0, 1) give 1.
template <class T> T cross2(T ux, T uy, T vx, T vy) {
    return ux * vy - uy * vx;
}

// Where the ends of each segment lie against the other segment's line: s1, s2 the ends of Q
// against P, o, m the ends of P against Q (doubled signed areas).
template <class T> struct Sides { T s1, s2, o, m; };

// A product s1 * s2 below zero means Q's ends lie on opposite sides of P's line; o * m does the
// same for P's ends against Q's line.
template <class T>
Sides<T> sides(const Point2<T>& p1, const Point2<T>& p2, const Point2<T>& q1, const Point2<T>& q2) {
    const T dx = p2.x - p1.x;
    const T dy = p2.y - p1.y;
    const T ex = q2.x - q1.x;
    const T ey = q2.y - q1.y;
    return {cross2(dx, dy, q1.x - p1.x, q1.y - p1.y), cross2(dx, dy, q2.x - p1.x, q2.y - p1.y),
            cross2(ex, ey, p1.x - q1.x, p1.y - q1.y), cross2(ex, ey, p2.x - q1.x, p2.y - q1.y)};
}

// One body for both precisions: the float variant keeps every intermediate value in float.
template <class T>
bool crossSegments(const Point2<T>& p1, const Point2<T>& p2, const Point2<T>& q1,
                   const Point2<T>& q2, Point2<T>& out, T tol) {
    const Sides<T> s = sides(p1, p2, q1, q2);
    const T sum = std::fabs(s.o) + std::fabs(s.m);
    // tol bounds a product of two doubled areas, not a distance. With tol 0, an end lying on the
    // other line gives a product of 0, which fails. sum is zero when both ends of P lie on Q's
    // line, and that case is refused before the division.
    if (!(s.s1 * s.s2 < tol && s.o * s.m < tol && sum != 0)) {
        return false;
    }
    // The distances of p1 and p2 from Q's line are proportional to |o| and |m|, so t is the
    // fraction of P where Q's line passes. For p1 (0,0), p2 (2,0), q1 (1,-1), q2 (1,1): o = 2, m =
    // -2, t = 0.5, out = (1,0). out is written only on success.
    const T t = std::fabs(s.o) / sum;
    out.x = p1.x + t * (p2.x - p1.x);
    out.y = p1.y + t * (p2.y - p1.y);
    return true;
}

// Moves both ends of a segment outwards by length along it; a point stays as it is.
void lengthen(const Point3<double>& from, const Point3<double>& to, double length,
              Tuple3<double>& start, Tuple3<double>& end) {
    Tuple3<double> u = sub<double>(to, from);
    const double norm = vector3::length(u);
    // With a zero-length segment u stays zero, so start and end both equal the point.
    if (norm != 0.0) {
        u = {u.x / norm, u.y / norm, u.z / norm};
    }
    start = {from.x - length * u.x, from.y - length * u.y, from.z - length * u.z};
    end = {to.x + length * u.x, to.y + length * u.y, to.z + length * u.z};
}

} // namespace

bool CGeometryTool::isInsideTriangle(const Tuple3<double>& a, const Tuple3<double>& b,
                                     const Tuple3<double>& c, const Tuple3<double>& p) {
    // The unit normal makes each dot product below the doubled area of the triangle projected onto
    // the plane. A degenerate triangle leaves n zero, every dot is 0, and the point counts as
    // inside.
    Tuple3<double> n = cross(sub(b, a), sub(c, a));
    const double norm = vector3::length(n);
    if (norm != 0.0) {
        n = {n.x / norm, n.y / norm, n.z / norm};
    }
    const Tuple3<double> ap = sub(a, p);
    const Tuple3<double> bp = sub(b, p);
    const Tuple3<double> cp = sub(c, p);
    // cross(ap, bp) . n is positive when p lies on the inner side of edge ab. For a (0,0,0), b
    // (1,0,0), c (0,1,0) and p (0.25,0.25,0) it is 0.25. A failure here skips the other two edges.
    if (dot(cross(ap, bp), n) < -EPS) {
        return false;
    }
    const double s2 = dot(cross(bp, cp), n);
    const double s3 = dot(cross(cp, ap), n);
    return !(s2 < -EPS) && !(s3 < -EPS);
}

double CGeometryTool::triangleArea(const Tuple3<double>& a, const Tuple3<double>& b,
                                   const Tuple3<double>& c) {
    // Half the length of the edge cross product, zero for collinear points: (0,0,0), (2,0,0),
    // (0,2,0) give a cross of length 4 and an area of 2.
    return vector3::length(cross(sub(b, a), sub(c, a))) / 2.0;
}

bool CGeometryTool::isSamePoint2D(const Point2<double>& p, const Point2<double>& q, double tol) {
    // A square box test on each axis, not a Euclidean distance.
    return std::fabs(p.x - q.x) < tol && std::fabs(p.y - q.y) < tol;
}

bool CGeometryTool::intersectSegments2D(const Point2<double>& p1, const Point2<double>& p2,
                                        const Point2<double>& q1, const Point2<double>& q2,
                                        Point2<double>& out, double tol) {
    return crossSegments(p1, p2, q1, q2, out, tol);
}

bool CGeometryTool::intersectSegments2D(const Point2<float>& p1, const Point2<float>& p2,
                                        const Point2<float>& q1, const Point2<float>& q2,
                                        Point2<float>& out, float tol) {
    return crossSegments(p1, p2, q1, q2, out, tol);
}

int CGeometryTool::intersectSegmentRect2D(const Point2<float>& p1, const Point2<float>& p2,
                                          float x0, float y0, float x1, float y1,
                                          Point2<float> out[2], float tol) {
    // Top, right, bottom, left: callers rely on which crossing comes first.
    const Point2<float> corners[5] = {{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}, {x0, y1}};
    // count doubles as the next slot in out, so the first crossing found lands in out[0]. A failed
    // edge writes nothing, leaving out[count] for the next edge.
    int count = 0;
    for (int edge = 0; edge < 4; ++edge) {
        if (intersectSegments2D(p1, p2, corners[edge], corners[edge + 1], out[count], tol)) {
            ++count;
        }
        // When the two crossings coincide, 1 is returned with the point in out[0], and no further
        // edge is checked.
        if (count == 2) {
            // Two crossings at one corner are one point.
            const bool same =
                std::fabs(out[0].x - out[1].x) < tol && std::fabs(out[0].y - out[1].y) < tol;
            return same ? 1 : 2;
        }
    }
    // 0 when no edge is crossed, 1 when only one edge is crossed.
    return count;
}

double CGeometryTool::distanceSquared2D(double x1, double y1, double x2, double y2) {
    // No square root is taken, so results compare distances without it.
    return (x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2);
}

bool CGeometryTool::intersectExtendedSegments(const Point3<double>& p1, const Point3<double>& p2,
                                              const Point3<double>& q1, const Point3<double>& q2,
                                              double out[3], double length) {
    // Lengthening lets lines that meet a little beyond either segment's ends still count as
    // crossing.
    Tuple3<double> qs, qe, ps, pe;
    lengthen(q1, q2, length, qs, qe);
    lengthen(p1, p2, length, ps, pe);
    // Only x and y enter the side test, so segments at different heights can still cross.
    const Sides<double> s = sides<double>({ps.x, ps.y}, {pe.x, pe.y}, {qs.x, qs.y}, {qe.x, qe.y});
    // The comparisons are strict and have no tolerance, so touching or collinear segments give
    // false. Both o and m are non-zero here, so the sum below is never zero.
    if (!(s.s1 * s.s2 < 0.0 && s.o * s.m < 0.0)) {
        return false;
    }
    // t runs along the lengthened P and is applied to z as well, so z is interpolated on the first
    // segment.
    const double t = std::fabs(s.o) / (std::fabs(s.o) + std::fabs(s.m));
    out[0] = ps.x + t * (pe.x - ps.x);
    out[1] = ps.y + t * (pe.y - ps.y);
    out[2] = ps.z + t * (pe.z - ps.z);
    return true;
}
