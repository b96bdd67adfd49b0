#pragma once

// A point of the window plane (x, y) or a quaternion (x, y, z, w), w being the scalar part.
struct CHullPoint {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double w = 0.0;
};

// The convex hull of up to 64 points of the window plane and the test whether a point lies in
// it; beside it the product of two quaternions. The hull points into the caller's points, which
// must stay alive and unchanged while it is used; every makeConvexHull overwrites it.
class CPoligonFactory {
public:
    static constexpr unsigned capacity = 64;

    // The corners counter-clockwise from the lowest x (then y); points on an edge are not
    // corners. Null, with hullCount untouched, for fewer than three points or for points that
    // all coincide within the tolerance.
    CHullPoint** makeConvexHull(CHullPoint* points, unsigned count, unsigned* hullCount);
    // Inside or on the hull; false for a null hull.
    static bool isInside(CHullPoint* const* hull, unsigned hullCount, double px, double py);
    // The turn a, b, c is to the left, by a margin that survives single precision.
    static bool isLeftTurn(const CHullPoint* a, const CHullPoint* b, const CHullPoint* c);
    // Both coordinates closer than the geometric tolerance.
    static bool isSamePoint(const CHullPoint* a, const CHullPoint* b);
    static CHullPoint quaternionProduct(const CHullPoint& a, const CHullPoint& b);
    static CHullPoint& quaternionMultiply(CHullPoint& a, const CHullPoint& b);

private:
    void sortPoints(unsigned count);
    unsigned mergeNearDuplicates(unsigned count);
    unsigned lowerChain(unsigned m);
    unsigned upperChain(unsigned m, unsigned k);

    CHullPoint* sorted[capacity] = {};
    CHullPoint* distinct[capacity] = {};
    CHullPoint* hull[capacity] = {};
};
