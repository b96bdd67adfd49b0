/*
 * A plane held as a normal, a point on it and d, with normal . x + d = 0. set is the only path
 * that changes the normal or the point here, and it recomputes d, so d stays consistent with them.
 * zAt, contains and intersectPlanes use d, while intersectLine and intersectSegment measure from
 * the stored point. The normal need not be of unit length, which scales the residuals that
 * contains compares against EPS.
 */
#include "numerics/CPlane.h"

#include "foundation/Tolerance.h"
#include "numerics/Vector3.h"

#include <cmath>

using vector3::dot;
using vector3::sub;

CPlane::CPlane(const Tuple3<double>& normal, double px, double py, double pz) {
    set(normal, px, py, pz);
}

CPlane::CPlane(const Tuple3<double>& normal, const Tuple3<double>& point) {
    set(normal, point);
}

void CPlane::set(const Tuple3<double>& normal, double px, double py, double pz) {
    set(normal, Tuple3<double>(px, py, pz));
}

void CPlane::set(const Tuple3<double>& normal, const Tuple3<double>& point) {
    this->normal = normal;
    this->point = point;
    updateD();
}

// d = -normal . point: normal (0,0,1) with point (0,0,5) gives d = -5.
void CPlane::updateD() {
    d = -(normal.x * point.x + normal.y * point.y + normal.z * point.z);
}

double CPlane::zAt(double x, double y) const {
    // A plane that is close to vertical has no single z at (x, y), and 0 is returned instead.
    if (std::fabs(normal.z) < EPS2) {
        return 0.0;
    }
    return -(normal.x * x + d + normal.y * y) / normal.z;
}

bool CPlane::contains(const Tuple3<double>& p) const {
    // The residual is not divided by the normal's length, so EPS acts as a distance only for a
    // unit normal.
    return std::fabs(normal.x * p.x + normal.y * p.y + normal.z * p.z + d) < EPS;
}

bool CPlane::intersectLine(const CLine& line, Tuple3<double>& out) const {
    const double h = dot(normal, line.direction);
    // Only a direction exactly parallel to the plane is refused; a nearly parallel one gives a
    // very large t.
    if (h == 0.0) {
        return false;
    }
    // t solves normal . (line.point + t direction - point) = 0, measured in units of the
    // direction.
    const double t = -dot(normal, sub(line.point, point)) / h;
    out = {line.point.x + t * line.direction.x, line.point.y + t * line.direction.y,
           line.point.z + t * line.direction.z};
    return true;
}

bool CPlane::intersectSegment(const Tuple3<double>& start, const Tuple3<double>& end,
                              Tuple3<double>& out) const {
    Tuple3<double> v = sub(end, start);
    const double length2 = dot(v, v);
    // A segment shorter than the square root of EPS2 is treated as a single point, which counts
    // only when it lies on the plane.
    if (length2 < EPS2) {
        if (!contains(start)) {
            return false;
        }
        out = start;
        return true;
    }
    const double length = std::sqrt(length2);
    v = {v.x / length, v.y / length, v.z / length};
    // A segment parallel to the plane never crosses it, even when it lies in it.
    const double h = dot(normal, v);
    if (h == 0.0) {
        return false;
    }
    const double t = -dot(normal, sub(start, point)) / h;
    // t is measured along the unit direction, so 0 <= t and t^2 <= length2 keep the hit within the
    // segment. For start (0,0,-1), end (0,0,3) and the plane z = 0: length 4, h = 1, t = 1, out =
    // (0,0,0).
    if (!(t >= 0.0 && t * t <= length2)) {
        return false;
    }
    out = {start.x + t * v.x, start.y + t * v.y, start.z + t * v.z};
    return true;
}

bool CPlane::intersectPlanes(const CPlane& other, CLine& out) const {
    const Tuple3<double>& nA = normal;
    const Tuple3<double>& nB = other.normal;
    const double dA = d;
    const double dB = other.d;
    // Parallel planes give a zero direction and fall through to false below.
    out.direction = vector3::cross(nA, nB);
    const Tuple3<double>& dir = out.direction;
    // The point solves both plane equations with one coordinate fixed at 0: the first of z, y
    // and x whose direction component is large enough to divide by.
    if (std::fabs(dir.z) > EPS2) {
        // For x = 1 (normal (1,0,0), d = -1) and y = 2 (normal (0,1,0), d = -2): direction
        // (0,0,1), point (1,2,0).
        out.point = {(dB * nA.y - dA * nB.y) / dir.z, (dA * nB.x - dB * nA.x) / dir.z, 0.0};
    } else if (std::fabs(dir.y) > EPS2) {
        out.point = {(dA * nB.z - dB * nA.z) / dir.y, 0.0, (dB * nA.x - dA * nB.x) / dir.y};
    } else if (std::fabs(dir.x) > EPS2) {
        out.point = {0.0, (dB * nA.z - dA * nB.z) / dir.x, (dA * nB.y - dB * nA.y) / dir.x};
    } else {
        return false;
    }
    return true;
}
