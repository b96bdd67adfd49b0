/*
 * Builds the convex hull of window-plane points as pointers into the caller's points. The pointers
 * are sorted, near-duplicates are merged, and then the lower and upper chains are built, using the
 * member arrays sorted, distinct and hull in that order. isInside expects such a counter-clockwise
 * hull. quaternionProduct stands apart and treats the four fields as a quaternion.
 */
#include "view/CPoligonFactory.h"

#include "foundation/Tolerance.h"

#include <algorithm>
#include <cmath>

// A monotone-chain hull: the points sorted by x then y, near-duplicates merged, a lower chain
// left to right and an upper chain back.
CHullPoint** CPoligonFactory::makeConvexHull(CHullPoint* points, unsigned count,
                                             unsigned* hullCount) {
    if (count <= 2) {
        return nullptr;
    }
    // Points past the 64th are left out of the hull.
    count = std::min(count, capacity);
    for (unsigned i = 0; i < count; ++i) {
        sorted[i] = &points[i];
    }
    sortPoints(count);
    const unsigned m = mergeNearDuplicates(count);
    // One distinct point gives the chains nothing to start from.
    if (m < 2) {
        return nullptr;
    }
    const unsigned k = lowerChain(m);
    *hullCount = m == k ? k : upperChain(m, k);
    return hull;
}

void CPoligonFactory::sortPoints(unsigned count) {
    std::sort(sorted, sorted + count, [](const CHullPoint* a, const CHullPoint* b) {
        return a->x < b->x || (a->x == b->x && a->y < b->y);
    });
}

// Each point is compared with the last point kept, not with its neighbour.
unsigned CPoligonFactory::mergeNearDuplicates(unsigned count) {
    distinct[0] = sorted[0];
    unsigned m = 1;
    for (unsigned i = 1; i < count; ++i) {
        if (!isSamePoint(distinct[m - 1], sorted[i])) {
            distinct[m++] = sorted[i];
        }
    }
    return m;
}

unsigned CPoligonFactory::lowerChain(unsigned m) {
    hull[0] = distinct[0];
    hull[1] = distinct[1];
    unsigned top = 1;
    for (unsigned j = 2; j < m; ++j) {
        // Pops the top while the turn to the next point is not a left turn, so collinear and inner
        // points drop out.
        while (top > 0 && !isLeftTurn(hull[top - 1], hull[top], distinct[j])) {
            --top;
        }
        hull[++top] = distinct[j];
    }
    return top + 1;
}

// The first point closes the upper chain without being repeated.
unsigned CPoligonFactory::upperChain(unsigned m, unsigned k) {
    unsigned top = k;
    // Starts right after distinct[m - 1], where the lower chain ended; the top >= k test keeps
    // lower-chain corners from being popped.
    hull[k] = distinct[m - 2];
    for (int j = static_cast<int>(m) - 3; j >= 0; --j) {
        while (top >= k && !isLeftTurn(hull[top - 1], hull[top], distinct[j])) {
            --top;
        }
        if (j != 0) {
            hull[++top] = distinct[j];
        }
    }
    return top + 1;
}

bool CPoligonFactory::isInside(CHullPoint* const* hull, unsigned hullCount, double px, double py) {
    if (hull == nullptr) {
        return false;
    }
    for (unsigned i = 0; i < hullCount; ++i) {
        const CHullPoint& cur = *hull[i];
        const CHullPoint& next = *hull[i + 1 < hullCount ? i + 1 : 0];
        // The cross product of the edge and the point. With hull (0,0), (1,0), (0,1) and point
        // (2,2), the edge from (1,0) gives -3, so the point is outside. Zero, a point on the edge,
        // counts as inside.
        const double t = (next.x - cur.x) * (py - cur.y) - (next.y - cur.y) * (px - cur.x);
        if (t < 0.0) {
            return false;
        }
    }
    return true;
}

bool CPoligonFactory::isLeftTurn(const CHullPoint* a, const CHullPoint* b, const CHullPoint* c) {
    const double t = (b->x - a->x) * (c->y - b->y) - (b->y - a->y) * (c->x - b->x);
    // A positive value that rounds to zero as a float counts as no turn.
    return static_cast<float>(t) > 0.0F;
}

bool CPoligonFactory::isSamePoint(const CHullPoint* a, const CHullPoint* b) {
    return std::fabs(a->x - b->x) < EPS && std::fabs(a->y - b->y) < EPS;
}

CHullPoint CPoligonFactory::quaternionProduct(const CHullPoint& a, const CHullPoint& b) {
    // The Hamilton product with w as the scalar part; the order matters, since a*b differs from
    // b*a.
    return {a.x * b.w + a.w * b.x + a.y * b.z - a.z * b.y,
            a.y * b.w + a.w * b.y + a.z * b.x - a.x * b.z,
            a.z * b.w + a.w * b.z + a.x * b.y - a.y * b.x,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

CHullPoint& CPoligonFactory::quaternionMultiply(CHullPoint& a, const CHullPoint& b) {
    a = quaternionProduct(a, b);
    return a;
}
