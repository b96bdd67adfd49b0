// The side bands of a process item as geometry: per side a box around its band, region
// triangles in the plane z = 0 whose part id is the division that owns them, and per division
// a plane whose height at a node is added to the node's value.
//
//   +--------------------------------+   Y1   the rectangle of the tool path
//   |\ top (3)                      /|
//   |  +------------------------+  |   I    the bands' inner rectangle: each enabled
//   |  |                        |  |        side's division 0 width in from its edge
//   |l |                        | r|
//   |  +------------------------+  |
//   |/ bottom (1)                   \|
//   +--------------------------------+   Y0
//   X0                               X1
//
// The edge planes and the rate term measure from |edge| along the outward normal, which is
// the edge itself only for a tool path that straddles the origin; programs of the machine are
// written about the workpiece's centre.
#include "cnc/CZeekoModelCreator.h"
#include "cnc/CZeekoProcessItem.h"
#include "foundation/Tolerance.h"
#include "model/mesh/CElement.h"
#include "model/mesh/CNode.h"

#include <cmath>

namespace {

using Point = Point2<double>;

constexpr double crossingTolerance = 1e-6;
constexpr double samePointTolerance = 1e-9;

// +1 where inward is the growing coordinate (left, bottom), -1 where it is the falling one.
double inwardSign(int side) {
    return side == leftSide || side == bottomSide ? 1.0 : -1.0;
}

// The point at the given coordinate across side a's edge and across side b's edge.
Point cornerPoint(int a, double acrossA, double acrossB) {
    return a == leftSide || a == rightSide ? Point{acrossA, acrossB} : Point{acrossB, acrossA};
}

Tuple3<double> inPlane(const Point& p) {
    return {p.x, p.y, 0.0};
}

double distanceSquared(const Tuple3<double>& a, const Tuple3<double>& b) {
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z);
}

// The horizontal plane through a point.
CPlane levelThrough(const Tuple3<double>& point) {
    return CPlane({0.0, 0.0, 1.0}, point);
}

} // namespace

ZeekoRectangle CZeekoModelCreator::setBandBoxes(CZeekoProcessItem& item,
                                                const ZeekoRectangle& rectangle) {
    ZeekoRectangle inner = rectangle;
    for (int s = 0; s < CZeekoProcessItem::sideCount; ++s) {
        const CZeekoProcessSide& side = item.sides[s];
        if (side.enabled) {
            inner.at(s) = side.edge + inwardSign(s) * side.divisions[0].width;
        }
    }
    for (int s = 0; s < CZeekoProcessItem::sideCount; ++s) {
        CZeekoProcessSide& side = item.sides[s];
        side.bandInner = inner.at(s);
        ZeekoRectangle box = rectangle;
        box.at((s + 2) % CZeekoProcessItem::sideCount) = inner.at(s);
        side.regionBox[0] = box.x0;
        side.regionBox[1] = box.y0;
        side.regionBox[2] = box.x1;
        side.regionBox[3] = box.y1;
    }
    setDivisionPlanes(item, 0, inner, {0.0, 0.0, 0.0, 0.0});
    return inner;
}

// Each plane is zero (or the height reached so far) on its inner line and rises toward the
// side's edge by the division's increase.
void CZeekoModelCreator::setDivisionPlanes(CZeekoProcessItem& item, int k,
                                           const ZeekoRectangle& inner,
                                           const double (&heights)[4]) {
    auto increase = [&](int side) { return item.sides[side].divisions[k].increase; };
    item.sides[leftSide].divisions[k].plane.set({increase(leftSide), 0.0, 1.0}, inner.x0, inner.y0,
                                                heights[leftSide]);
    item.sides[bottomSide].divisions[k].plane.set({0.0, increase(bottomSide), 1.0}, inner.x1,
                                                  inner.y0, heights[bottomSide]);
    item.sides[rightSide].divisions[k].plane.set({increase(rightSide), 0.0, -1.0}, inner.x1,
                                                 inner.y1, heights[rightSide]);
    item.sides[topSide].divisions[k].plane.set({0.0, increase(topSide), -1.0}, inner.x0, inner.y1,
                                               heights[topSide]);
}

void CZeekoModelCreator::addRegionTriangle(CZeekoProcessSide& side, int k, const Point& a,
                                           const Point& b, const Point& c) {
    if (CGeometryTool::triangleArea(inPlane(a), inPlane(b), inPlane(c)) < EPS) {
        return;
    }
    unsigned ids[3];
    const Point* corners[3] = {&a, &b, &c};
    for (int i = 0; i < 3; ++i) {
        ids[i] = ++regionNodeId;
        side.regionNodes.add(ids[i], CNode(ids[i], corners[i]->x, corners[i]->y, 0.0));
    }
    ++regionElementId;
    side.regionElements.addTria(regionElementId, CTria(regionElementId, k, ids[0], ids[1], ids[2]));
}

// Both halves or neither: a quad is never made half.
void CZeekoModelCreator::addRegionQuad(CZeekoProcessSide& side, int k, const Point& a,
                                       const Point& b, const Point& c, const Point& d) {
    if (CGeometryTool::triangleArea(inPlane(a), inPlane(b), inPlane(c)) < EPS ||
        CGeometryTool::triangleArea(inPlane(a), inPlane(c), inPlane(d)) < EPS) {
        return;
    }
    addRegionTriangle(side, k, a, b, c);
    addRegionTriangle(side, k, a, c, d);
}

void CZeekoModelCreator::buildRateRegions(CZeekoProcessItem& item,
                                          const ZeekoRectangle& rectangle) {
    regionNodeId = 0;
    regionElementId = 0;
    const ZeekoRectangle inner = setBandBoxes(item, rectangle);
    for (int s : {leftSide, rightSide, bottomSide, topSide}) {
        buildSideStrips(item.sides[s], s, inner);
    }
    buildDiagonalCorner(item, leftSide, bottomSide);
    buildDiagonalCorner(item, bottomSide, rightSide);
    buildDiagonalCorner(item, rightSide, topSide);
    buildDiagonalCorner(item, topSide, leftSide);
}

// A strip per division between the inner lines of the two neighbouring bands; division n - 1
// reaches the edge.
void CZeekoModelCreator::buildSideStrips(CZeekoProcessSide& side, int code,
                                         const ZeekoRectangle& inner) {
    const int n = side.divisionCount;
    if (!side.enabled || n < 1) {
        return;
    }
    const double alongFirst[] = {inner.y0, inner.x1, inner.y1, inner.x0};
    const double alongSecond[] = {inner.y1, inner.x0, inner.y0, inner.x1};
    const double a = alongFirst[code];
    const double b = alongSecond[code];
    auto point = [code](double across, double along) { return cornerPoint(code, across, along); };
    double previous = 0.0;
    for (int i = 0; i < n; ++i) {
        const double v = side.edge + inwardSign(code) * side.divisions[i].width;
        if (i >= 1) {
            side.divisions[i - 1].innerCoordinate = previous;
            addRegionQuad(side, i - 1, point(v, a), point(previous, a), point(previous, b),
                          point(v, b));
        }
        previous = v;
    }
    side.divisions[n - 1].innerCoordinate = previous;
    addRegionQuad(side, n - 1, point(side.edge, a), point(previous, a), point(previous, b),
                  point(side.edge, b));
}

void CZeekoModelCreator::buildDiagonalCorner(CZeekoProcessItem& item, int a, int b) {
    if (!item.sides[a].enabled || !item.sides[b].enabled) {
        return;
    }
    buildDiagonalHalf(item, a, b, true);
    buildDiagonalHalf(item, b, a, false);
}

// The half of the corner square on the owner's side of its diagonal, cut at the owner's
// division lines. The first side of a corner and the second lay their pieces in opposite turns.
void CZeekoModelCreator::buildDiagonalHalf(CZeekoProcessItem& item, int owner, int other,
                                           bool first) {
    CZeekoProcessSide& side = item.sides[owner];
    const CZeekoProcessSide& neighbour = item.sides[other];
    const int n = side.divisionCount;
    if (n < 1) {
        return;
    }
    const Point q1 = cornerPoint(owner, side.edge, neighbour.edge);
    const Point q3 = cornerPoint(owner, side.bandInner, neighbour.bandInner);
    const Point onEdge = cornerPoint(owner, side.edge, neighbour.bandInner);
    Point crossing{0.0, 0.0};
    Point m{0.0, 0.0};
    double v = 0.0;
    for (int i = 0; i < n; ++i) {
        const Point previousCrossing = crossing;
        const Point previousM = m;
        const double previousV = v;
        v = side.edge + inwardSign(owner) * side.divisions[i].width;
        m = cornerPoint(owner, v, neighbour.bandInner);
        // Without a crossing the one before stands in (the origin before the first).
        CGeometryTool::intersectSegments2D(q3, q1, m, cornerPoint(owner, v, neighbour.edge),
                                           crossing, crossingTolerance);
        if (i == 0) {
            continue;
        }
        side.divisions[i - 1].innerCoordinate = previousV;
        if (i == 1 && first) {
            addRegionTriangle(side, 0, crossing, q3, m);
        } else if (i == 1) {
            addRegionTriangle(side, 0, crossing, m, q3);
        } else if (first) {
            addRegionQuad(side, i - 1, crossing, previousCrossing, previousM, m);
        } else {
            addRegionQuad(side, i - 1, crossing, m, previousM, previousCrossing);
        }
    }
    side.divisions[n - 1].innerCoordinate = v;
    if (n == 1 && first) {
        addRegionTriangle(side, 0, q1, q3, onEdge);
    } else if (n == 1) {
        addRegionTriangle(side, 0, q1, onEdge, q3);
    } else if (first) {
        addRegionQuad(side, n - 1, q1, crossing, m, onEdge);
    } else {
        addRegionQuad(side, n - 1, q1, onEdge, m, crossing);
    }
}

void CZeekoModelCreator::buildPlaneRegions(CZeekoProcessItem& item,
                                           const ZeekoRectangle& rectangle) {
    regionNodeId = 0;
    regionElementId = 0;
    setBandBoxes(item, rectangle);
    ZeekoRectangle inner;
    ZeekoRectangle outer;
    for (int k = 0; nextDivision(item, k, rectangle, inner, outer); ++k) {
        buildPlaneDivision(item, k, inner, outer);
    }
}

void CZeekoModelCreator::buildPlaneDivision(CZeekoProcessItem& item, int k, const ZeekoRectangle& i,
                                            const ZeekoRectangle& o) {
    CZeekoProcessSide* sides = item.sides;
    addRegionQuad(sides[leftSide], k, {o.x0, i.y0}, {i.x0, i.y0}, {i.x0, i.y1}, {o.x0, i.y1});
    addRegionQuad(sides[bottomSide], k, {i.x0, o.y0}, {i.x1, o.y0}, {i.x1, i.y0}, {i.x0, i.y0});
    addRegionQuad(sides[rightSide], k, {i.x1, i.y0}, {o.x1, i.y0}, {o.x1, i.y1}, {i.x1, i.y1});
    addRegionQuad(sides[topSide], k, {i.x0, i.y1}, {i.x1, i.y1}, {i.x1, o.y1}, {i.x0, o.y1});
    // Per corner: the outer corner, the one on the second side's outer line, the inner corner
    // and the one on the first side's outer line.
    buildRidgeCorner(item, k, leftSide, bottomSide,
                     {{o.x0, o.y0}, {i.x0, o.y0}, {i.x0, i.y0}, {o.x0, i.y0}});
    buildRidgeCorner(item, k, bottomSide, rightSide,
                     {{o.x1, o.y0}, {o.x1, i.y0}, {i.x1, i.y0}, {i.x1, o.y0}});
    buildRidgeCorner(item, k, rightSide, topSide,
                     {{o.x1, o.y1}, {i.x1, o.y1}, {i.x1, i.y1}, {o.x1, i.y1}});
    buildRidgeCorner(item, k, topSide, leftSide,
                     {{o.x0, o.y1}, {o.x0, i.y1}, {i.x0, i.y1}, {i.x0, o.y1}});
}

namespace {

struct Ridge {
    CLine line;
    Tuple3<double> exit;
};

// The ridge of a corner from its inner point (at the roof's height there) to where it leaves
// the rectangle. A one-sided ridge that leaves at once is taken along the other side instead.
Ridge cornerRidge(CZeekoProcessItem& item, int k, int a, int b, const Tuple3<double>& along,
                  const Tuple3<double>& across, const Tuple3<double>& start, double bound) {
    const Tuple3<double> base{start.x, start.y, 0.0};
    Ridge ridge;
    ridge.line = CZeekoModelCreator::ridgeLine(item, k, a, b, along, base);
    ridge.exit = CZeekoModelCreator::ridgeExit(item.sides[a], item.sides[b], ridge.line, bound);
    if (distanceSquared(ridge.exit, start) < EPS2) {
        ridge.line = CZeekoModelCreator::ridgeLine(item, k, a, b, across, base);
        ridge.exit = CZeekoModelCreator::ridgeExit(item.sides[a], item.sides[b], ridge.line, bound);
    }
    return ridge;
}

// The priority side's next boundary lies at its own width w(k+1) from its edge; the other
// sides' boundaries lie where the corner ridges reach the same roof height.
void findOuterBoundary(CZeekoProcessItem& item, int k, const ZeekoRectangle& rectangle,
                       const ZeekoRectangle& inner, const double (&heights)[4],
                       ZeekoRectangle& outer) {
    CZeekoProcessSide* sides = item.sides;
    auto increase = [&](int side) { return sides[side].divisions[k].increase; };
    const Tuple3<double> innerLB{inner.x0, inner.y0, heights[leftSide]};
    const Tuple3<double> innerRT{inner.x1, inner.y1, heights[rightSide]};
    const Ridge lb = cornerRidge(item, k, leftSide, bottomSide, {-1.0, 0.0, increase(leftSide)},
                                 {0.0, -1.0, increase(bottomSide)}, innerLB, rectangle.y0);
    const Ridge rt = cornerRidge(item, k, rightSide, topSide, {1.0, 0.0, increase(rightSide)},
                                 {0.0, 1.0, increase(topSide)}, innerRT, rectangle.y1);
    const CZeekoProcessSide& priority = sides[item.prioritySide[k]];
    const double distance = std::fabs(priority.edge) - priority.divisions[k + 1].width;
    const CPlane next(priority.direction, distance * priority.direction.x,
                      distance * priority.direction.y, distance * priority.direction.z);
    Tuple3<double> p{outer.x0, outer.y0, 0.0};
    Tuple3<double> q{outer.x1, outer.y1, 0.0};
    Tuple3<double> crossing;
    if (next.intersectSegment(innerLB, lb.exit, crossing)) {
        p = crossing;
        levelThrough(p).intersectLine(rt.line, q);
    }
    if (next.intersectSegment(innerRT, rt.exit, crossing)) {
        q = crossing;
        levelThrough(q).intersectLine(lb.line, p);
    }
    outer = {p.x, p.y, q.x, q.y};
    sides[leftSide].divisions[k].outerCoordinate = p.x;
    sides[bottomSide].divisions[k].outerCoordinate = p.y;
    sides[rightSide].divisions[k].outerCoordinate = q.x;
    sides[topSide].divisions[k].outerCoordinate = q.y;
}

} // namespace

bool CZeekoModelCreator::nextDivision(CZeekoProcessItem& item, int k,
                                      const ZeekoRectangle& rectangle, ZeekoRectangle& inner,
                                      ZeekoRectangle& outer) {
    // The division records end at 100: there is no division 100 to build.
    if (k >= CZeekoProcessSide::maxDivisions) {
        return false;
    }
    outer = rectangle;
    inner = rectangle;
    double heights[4];
    for (int s = 0; s < CZeekoProcessItem::sideCount; ++s) {
        const CZeekoProcessSide& side = item.sides[s];
        if (side.enabled) {
            inner.at(s) = k == 0 ? side.edge + inwardSign(s) * side.divisions[0].width
                                 : side.divisions[k - 1].outerCoordinate;
        }
        heights[s] = k > 0 ? side.divisions[k - 1].accumulatedRise : 0.0;
    }
    setDivisionPlanes(item, k, inner, heights);
    const int t = item.prioritySide[k];
    if (t < 0 || t >= CZeekoProcessItem::sideCount) {
        return false;
    }
    const int count = item.sides[t].divisionCount;
    if (k > 0 && k >= count) {
        return false;
    }
    if (k < count - 1) {
        findOuterBoundary(item, k, rectangle, inner, heights, outer);
    }
    for (int s = 0; s < CZeekoProcessItem::sideCount; ++s) {
        item.sides[s].accumulateRise(k, std::fabs(outer.at(s) - inner.at(s)));
    }
    return true;
}

CLine CZeekoModelCreator::ridgeLine(const CZeekoProcessItem& item, int k, int a, int b,
                                    const Tuple3<double>& direction, Tuple3<double> point) {
    const CZeekoProcessSide& first = item.sides[a];
    const CZeekoProcessSide& second = item.sides[b];
    CLine line;
    if (first.enabled && second.enabled) {
        // Parallel planes still give their (zero) direction: the line is taken as it comes.
        first.divisions[k].plane.intersectPlanes(second.divisions[k].plane, line);
    } else if (first.enabled || second.enabled) {
        if (k > 0) {
            point.x = first.divisions[k - 1].outerCoordinate;
            point.y = second.divisions[k - 1].outerCoordinate;
        }
        line.direction = direction;
        line.point = point;
    }
    return line;
}

Tuple3<double> CZeekoModelCreator::ridgeExit(const CZeekoProcessSide& a, const CZeekoProcessSide& b,
                                             const CLine& line, double bound) {
    Tuple3<double> exit{0.0, 0.0, 0.0};
    if (!a.edgePlane().intersectLine(line, exit) || exit.y < bound) {
        b.edgePlane().intersectLine(line, exit);
    }
    return exit;
}

// The cell is split along the ridge's projection from the inner corner to where it meets the
// cell's outer boundary, so each side owns the part on its own edge's side of the ridge.
void CZeekoModelCreator::buildRidgeCorner(CZeekoProcessItem& item, int k, int a, int b,
                                          const Point (&corner)[4]) {
    CZeekoProcessSide& first = item.sides[a];
    CZeekoProcessSide& second = item.sides[b];
    if (!first.enabled && !second.enabled) {
        return;
    }
    const Point& p1 = corner[0];
    const Point& p2 = corner[1];
    const Point& p3 = corner[2];
    const Point& p4 = corner[3];
    const CPlane secondOuterLine({p2.x - p3.x, p2.y - p3.y, 0.0}, p1.x, p1.y, 0.0);
    CLine ridge;
    Tuple3<double> end;
    if (!first.divisions[k].plane.intersectPlanes(second.divisions[k].plane, ridge) ||
        !secondOuterLine.intersectLine(ridge, end)) {
        return;
    }
    const Point x{end.x, end.y};
    Point y;
    if (CGeometryTool::intersectSegments2D(p1, p4, p3, x, y, crossingTolerance)) {
        addRegionTriangle(first, k, y, p3, p4);
        if (!CGeometryTool::isSamePoint2D(y, p1, samePointTolerance)) {
            addRegionTriangle(second, k, y, p1, p3);
        }
        addRegionTriangle(second, k, p1, p2, p3);
    } else {
        addRegionTriangle(first, k, p1, p3, p4);
        if (!CGeometryTool::isSamePoint2D(x, p1, samePointTolerance)) {
            addRegionTriangle(first, k, x, p3, p1);
        }
        addRegionTriangle(second, k, x, p2, p3);
    }
}
