/*
 * Projects a box's eight corners or an element's nodes through the view state into window
 * coordinates and gathers them in a CSilhouette with their rectangle and depth range. A capture
 * point is then tested against that rectangle or against the convex hull of the points. Each
 * builder resets the count first, so one silhouette is refilled shape after shape.
 */
#include "view/CSilhouette.h"

#include "foundation/MessageException.h"
#include "model/mesh/CElement.h"
#include "model/mesh/CNodeSet.h"
#include "numerics/CFloatBox.h"
#include "view/GLViewState.h"

void CSilhouette::add(double wx, double wy, double wz) {
    // The first point seeds the rectangle and the depth range, so bounds left from an earlier
    // shape never count.
    if (count == 0) {
        minX = maxX = wx;
        minY = maxY = wy;
        zMin = zMax = wz;
    } else {
        minX = wx < minX ? wx : minX;
        maxX = wx > maxX ? wx : maxX;
        minY = wy < minY ? wy : minY;
        maxY = wy > maxY ? wy : maxY;
        zMin = wz < zMin ? wz : zMin;
        zMax = wz > zMax ? wz : zMax;
    }
    // Only x and y go into the points for the hull; depth lives in the range alone.
    points[count++] = {wx, wy, 0.0, 0.0};
}

bool silhouetteOfBox(const GLViewState& state, const CFloatBox* box, CSilhouette& s) {
    if (box == nullptr) {
        return false;
    }
    s.count = 0;
    for (int i = 0; i < 8; ++i) {
        Point3<double> corner;
        box->corner(i, corner);
        double wx = 0.0;
        double wy = 0.0;
        double wz = 0.0;
        state.project(corner, &wx, &wy, &wz);
        s.add(wx, wy, wz);
    }
    return true;
}

// A missing node adds no point, rather than a stale or unset one.
bool silhouetteOfElement(const GLViewState& state, const CElement* element, CNodeSet* nodeSet,
                         CSilhouette& s) {
    if (element == nullptr || nodeSet == nullptr) {
        return false;
    }
    // Checked before the count is reset, so an oversized element throws and leaves the silhouette
    // as it was.
    if (element->nodeCount() > CSilhouette::capacity) {
        throw OutOfIndexException(L"OutOfIndexException at CProjection.");
    }
    s.count = 0;
    for (unsigned j = 0; j < element->nodeCount(); ++j) {
        const CNode* node = nodeSet->find(element->nodes[j]);
        if (node == nullptr) {
            continue;
        }
        double wx = 0.0;
        double wy = 0.0;
        double wz = 0.0;
        state.project(Point3<double>(node->x, node->y, node->z), &wx, &wy, &wz);
        s.add(wx, wy, wz);
    }
    return true;
}

void CCapturePoint::init() {
    px = x;
    // Flips y from rows counted downward to OpenGL's upward origin: with a viewport height of 600,
    // y 100 gives py 500.
    py = viewState->viewport[3] - y;
}

bool CCapturePoint::inBox(const CSilhouette& s) const {
    return s.minX <= px && px <= s.maxX && s.minY <= py && py <= s.maxY;
}

bool CCapturePoint::inHull(CSilhouette& s) const {
    unsigned n = 0;
    // The hull is built afresh from the current points on each test, with n receiving its point
    // count, which is why the silhouette is taken non-const.
    CHullPoint** hull = s.factory.makeConvexHull(s.points, s.count, &n);
    return CPoligonFactory::isInside(hull, n, px, py);
}
