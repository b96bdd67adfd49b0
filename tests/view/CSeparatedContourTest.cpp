#include "view/CSeparatedContour.h"
#include "model/mesh/CLinkedElementSet.h"
#include "model/mesh/CLinkedNodeSet.h"
#include "model/values/CRuler.h"
#include "view/ContourFixture.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

// A piece as the contour holds it: its level, its id and its nodes in order.
struct Piece {
    unsigned level;
    unsigned id;
    std::vector<unsigned> nodes;
    bool operator==(const Piece&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Piece& p) {
    out << "level " << p.level << " id " << p.id << " (";
    for (unsigned n : p.nodes) {
        out << n << ' ';
    }
    return out << ')';
}

std::vector<Piece> pieces(CSeparatedContour& contour) {
    std::vector<Piece> out;
    for (unsigned level = 0; level < contour.childCount(); ++level) {
        const auto* component = dynamic_cast<const CComponentEntity*>(contour.childAt(level));
        for (unsigned id : *component->elementIds) {
            const CElement* element = contour.getElementSet()->find(id);
            Piece piece{level, id, {}};
            if (element != nullptr) {
                piece.nodes.assign(element->nodes, element->nodes + element->nodeCount());
            }
            out.push_back(piece);
        }
    }
    return out;
}

// Levels of width 1 from 0 to 4 (or a finer scale), fixed so the data cannot move them.
CRuler fixedRuler(double max, unsigned levels) {
    CRuler ruler(L"Stress", L"", CValueSet::perNode);
    ruler.autoRange = false;
    ruler.min = 0.0;
    ruler.max = max;
    ruler.levelCount = levels;
    ruler.separate = true;
    return ruler;
}

// One triangle 1 (nodes 1, 2, 3 with the given values): the first crossing node is 4 and the
// first piece 2.
struct Triangle : ContourFixture {
    Triangle(double v1, double v2, double v3) {
        node(1, 0, 0, v1);
        node(2, 1, 0, v2);
        node(3, 0, 1, v3);
        elements->addTria(1, CTria(1, 1, 2, 3));
        part(L"Plate", {1});
    }
    CComponentEntity* source() const {
        return static_cast<CComponentEntity*>(components->childAt(0));
    }
};

TEST(CSeparatedContour, CutsATriangleIntoOnePiecePerBand) {
    struct Case {
        const char* rule;
        double v1, v2, v3;
        double max;
        unsigned levels;
        std::vector<Piece> expected;
    };
    // Crossing nodes are numbered along L-H, then L-M, then M-H.
    const Case cases[] = {
        {"middle in the bottom band",
         0.5,
         0.7,
         1.5,
         4,
         4,
         {{0, 2, {1, 2, 5, 4}}, {1, 3, {4, 5, 3}}}},
        {"middle in the top band", 0.5, 1.3, 1.5, 4, 4, {{0, 2, {1, 5, 4}}, {1, 3, {4, 5, 2, 3}}}},
        {"middle strictly inside a band",
         0.5,
         1.5,
         2.5,
         4,
         4,
         {{0, 2, {1, 6, 4}}, {1, 3, {4, 6, 7, 5}}, {1, 4, {6, 2, 7}}, {2, 5, {5, 7, 3}}}},
        // Level 3's lower bound is 3 * 0.1, just above 0.3, while 0.3 lies on boundary 3: the
        // boundary crosses on M itself (node 6 on node 2), leaving M's band a sliver of no area.
        {"middle on a boundary whose bound rounds above it",
         0.25,
         0.3,
         0.45,
         1,
         10,
         {{2, 2, {1, 6, 4}}, {3, 3, {4, 6, 7, 5}}, {3, 4, {6, 2, 7}}, {4, 5, {5, 7, 3}}}},
        {"one band", 1.2, 1.5, 1.9, 4, 4, {{1, 1, {1, 2, 3}}}},
        // L, M, H run against the node order: every piece is turned to the triangle's.
        {"high to low in node order",
         2.5,
         1.5,
         0.5,
         4,
         4,
         {{0, 2, {3, 4, 6}}, {1, 3, {4, 5, 7, 6}}, {1, 4, {6, 7, 2}}, {2, 5, {5, 1, 7}}}},
        // A middle value that is no number (nor the missing mark) lies between no boundaries:
        // the triangle is split by the segment from M to the crossing on the long edge.
        {"middle not a number",
         0.5,
         std::bit_cast<double>(0x7FFC000000000000ULL),
         1.5,
         4,
         4,
         {{0, 2, {1, 2, 4}}, {1, 3, {4, 2, 3}}}},
    };
    for (const Case& c : cases) {
        Triangle plate(c.v1, c.v2, c.v3);
        CRuler ruler = fixedRuler(c.max, c.levels);
        CSeparatedContour contour(L"c", {plate.source()}, &ruler);
        contour.update(&ruler);
        EXPECT_EQ(pieces(contour), c.expected) << c.rule;
    }
}

TEST(CSeparatedContour, PlacesCrossingNodesOnTheEdgeByValue) {
    Triangle plate(0.5, 0.7, 1.5);
    CRuler ruler = fixedRuler(4, 4);
    CSeparatedContour contour(L"c", {plate.source()}, &ruler);
    contour.update(&ruler);
    const CNode* onLongEdge = contour.getNodeSet()->find(4);
    ASSERT_NE(onLongEdge, nullptr);
    EXPECT_DOUBLE_EQ(onLongEdge->x, 0.0);
    EXPECT_DOUBLE_EQ(onLongEdge->y, 0.5);
    const CNode* onShortEdge = contour.getNodeSet()->find(5);
    EXPECT_DOUBLE_EQ(onShortEdge->x, 1.0 - 0.375);
    EXPECT_DOUBLE_EQ(onShortEdge->y, 0.375);
    EXPECT_EQ(contour.getNodeSet()->find(1), plate.nodes->find(1)) << "corners are the model's";
}

// Two triangles on one edge, a quadrilateral inside one band and one across two bands.
struct Strip : ContourFixture {
    Strip() {
        node(1, 0, 0, 0.5);
        node(2, 1, 0, 1.5);
        node(3, 1, 1, 2.5);
        node(4, 0, 1, 1.5);
        node(5, 2, 0, 1.2);
        node(6, 2, 1, 1.8);
        elements->addTria(1, CTria(1, 1, 2, 3));
        elements->addTria(2, CTria(2, 1, 3, 4));
        elements->addQuad(3, CQuad(3, 2, 5, 6, 3));
        elements->addQuad(4, CQuad(4, 2, 5, 6, 2));
        elements->addRod(5, CRod(5, 1, 2));
    }
};

TEST(CSeparatedContour, SharesCrossingNodesBetweenNeighboursAndRebuildsTheSameIds) {
    Strip plate;
    CComponentEntity* faces = plate.part(L"Faces", {1, 2, 5, 77});
    CRuler ruler = fixedRuler(4, 4);
    CSeparatedContour contour(L"c", {faces}, &ruler);
    contour.update(&ruler);
    // Edge 1-3 crosses 1 and 2, edges 1-2, 2-3, 1-4 and 4-3 one boundary each: six nodes,
    // the shared edge's two made once.
    const CNodeSet* own = contour.getNodeSet();
    unsigned made = 0;
    const_cast<CNodeSet*>(own)->forEachNode([&](unsigned id, CNode*) {
        EXPECT_GE(id, 7u);
        ++made;
    });
    EXPECT_EQ(made, 6u);
    const std::vector<Piece> first = pieces(contour);
    EXPECT_EQ(first.size(), 8u) << "four pieces per triangle; the rod gives none";
    EXPECT_EQ(contour.getEdgeSet().size(), 0u);
    EXPECT_EQ(contour.getEdgeSet().itemBlocks(), 1u);
    EXPECT_EQ(contour.getEdgeSet().recordBlocks(), 1u);
    contour.update(&ruler);
    EXPECT_EQ(pieces(contour), first);
}

TEST(CSeparatedContour, KeepsAQuadInOneBandAndSplitsOneAcrossBands) {
    Strip plate;
    CComponentEntity* quads = plate.part(L"Quads", {3});
    CRuler ruler = fixedRuler(4, 4);
    CSeparatedContour contour(L"c", {quads}, &ruler);
    contour.update(&ruler);
    // Quad 3 (1.5, 1.2, 1.8, 2.5) spans bands 1 and 2: the half (2, 5, 6) lies inside band 1 and
    // takes the first new id, 6 (the rod 5 ends the base ids); (6, 3, 2) is cut on boundary 2
    // along 2-3 and 6-3.
    const std::vector<Piece> expected = {
        {1, 6, {2, 5, 6}}, {1, 7, {2, 6, 8, 7}}, {2, 8, {7, 8, 3}}};
    EXPECT_EQ(pieces(contour), expected);

    plate.nodeValues->setValue(3, 1.9);
    contour.update(&ruler);
    EXPECT_EQ(pieces(contour), (std::vector<Piece>{{1, 3, {2, 5, 6, 3}}}))
        << "inside one band the quad keeps its own id";
}

TEST(CSeparatedContour, AnEdgeOverFiveBoundariesKeepsItsCrossingsInOrder) {
    Triangle plate(0.5, 0.6, 7.5);
    CRuler ruler = fixedRuler(8, 8);
    CSeparatedContour contour(L"c", {plate.source()}, &ruler);
    contour.update(&ruler);
    const std::vector<Piece> got = pieces(contour);
    ASSERT_EQ(got.size(), 8u);
    for (unsigned i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].level, i);
    }
    EXPECT_EQ(got.back().nodes, (std::vector<unsigned>{10, 17, 3}));
    const CNode* sixth = contour.getNodeSet()->find(9);
    EXPECT_DOUBLE_EQ(sixth->y, (6.0 - 0.5) / 7.0);
}

double triangleArea(const CNode& a, const CNode& b, const CNode& c) {
    return std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
}

// Random triangles in the plane with the value v = x, cut into bands of width 1: the pieces
// cover the triangle exactly, and each piece lies in the band it is listed in.
TEST(CSeparatedContour, PiecesTileTheTriangleAndLieInTheirBands) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coordinate(0.0, 8.0);
    for (int round = 0; round < 300; ++round) {
        ContourFixture plate;
        for (unsigned id = 1; id <= 3; ++id) {
            const double x = coordinate(random);
            plate.node(id, x, coordinate(random), x);
        }
        plate.elements->addTria(1, CTria(1, 1, 2, 3));
        CComponentEntity* part = plate.part(L"T", {1});
        CRuler ruler = fixedRuler(8, 8);
        CSeparatedContour contour(L"c", {part}, &ruler);
        contour.update(&ruler);
        CNodeSet& nodes = *contour.getNodeSet();
        const double whole = triangleArea(*nodes.find(1), *nodes.find(2), *nodes.find(3));
        double covered = 0.0;
        for (const Piece& piece : pieces(contour)) {
            double centreX = 0.0;
            for (unsigned n : piece.nodes) {
                centreX += nodes.find(n)->x / piece.nodes.size();
            }
            EXPECT_GE(centreX, piece.level - 1e-9) << round;
            EXPECT_LE(centreX, piece.level + 1 + 1e-9) << round;
            const CNode& a = *nodes.find(piece.nodes[0]);
            covered += triangleArea(a, *nodes.find(piece.nodes[1]), *nodes.find(piece.nodes[2]));
            if (piece.nodes.size() == 4) {
                covered +=
                    triangleArea(a, *nodes.find(piece.nodes[2]), *nodes.find(piece.nodes[3]));
            }
        }
        EXPECT_NEAR(covered, whole, 1e-9 * (1 + whole)) << round;
    }
}

// Twice the signed area of the polygon of the corners in their order: positive
// counter-clockwise.
double signedArea(const std::vector<std::array<double, 2>>& corners) {
    double twice = 0.0;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const auto& a = corners[i];
        const auto& b = corners[(i + 1) % corners.size()];
        twice += a[0] * b[1] - b[0] * a[1];
    }
    return twice;
}

double signedArea(CNodeSet& nodes, const std::vector<unsigned>& ids) {
    std::vector<std::array<double, 2>> corners;
    for (unsigned id : ids) {
        corners.push_back({nodes.find(id)->x, nodes.find(id)->y});
    }
    return signedArea(corners);
}

// A corner whose value lies on a boundary, where the level's bound (i times the width) rounds
// above or below that value, or where the level arithmetic places the value a hair below the
// bound: the pieces still cover the triangle, each within its band, and the boundary crosses on
// the corner itself, leaving no sliver a hair wide beside it.
TEST(CSeparatedContour, AValueOnABoundaryLosesNoPieceWhateverTheRounding) {
    struct Case {
        const char* what;
        double v1, v2, v3;
        double max;
        unsigned levels;
    };
    const Case cases[] = {
        {"top corner, bound 3 x 0.1 above its 0.3", 0.25, 0.26, 0.3, 1, 10},
        {"middle corner, bound 5 x 0.4 below its 2.0", 1.5, 2.0, 2.25, 2.8, 7},
        {"top corner, bound 5 x 0.4 below its 2.0", 1.5, 1.75, 2.0, 2.8, 7},
        // 5 x (1 / 7) exactly, which the level arithmetic puts a hair below boundary 5.
        {"middle corner on bound 5 x (1 / 7)", 0.5, 0.7142857142857142, 0.9, 1, 7},
    };
    for (const Case& c : cases) {
        Triangle plate(c.v1, c.v2, c.v3);
        CRuler ruler = fixedRuler(c.max, c.levels);
        CSeparatedContour contour(L"c", {plate.source()}, &ruler);
        contour.update(&ruler);
        CNodeSet& nodes = *contour.getNodeSet();
        const auto valueAt = [&](double x, double y) {
            return c.v1 + (c.v2 - c.v1) * x + (c.v3 - c.v1) * y;
        };
        const double width = c.max / c.levels;
        double covered = 0.0;
        for (const Piece& piece : pieces(contour)) {
            const double area = signedArea(nodes, piece.nodes) / 2;
            covered += area;
            double x = 0.0;
            double y = 0.0;
            for (unsigned n : piece.nodes) {
                x += nodes.find(n)->x / piece.nodes.size();
                y += nodes.find(n)->y / piece.nodes.size();
            }
            if (area > 1e-12) {
                EXPECT_GE(valueAt(x, y), piece.level * width - 1e-12) << c.what << ' ' << piece;
                EXPECT_LE(valueAt(x, y), (piece.level + 1) * width + 1e-12)
                    << c.what << ' ' << piece;
            }
        }
        EXPECT_NEAR(covered, 0.5, 1e-12) << c.what;
        nodes.forEachNode([&](unsigned id, CNode* crossing) {
            for (unsigned corner = 1; corner <= 3; ++corner) {
                const CNode& at = *plate.nodes->find(corner);
                const double apart = std::hypot(crossing->x - at.x, crossing->y - at.y);
                EXPECT_TRUE(apart == 0.0 || apart > 1e-9)
                    << c.what << ": crossing " << id << " lies " << apart << " from " << corner;
            }
        });
    }
}

// Random triangles and quadrilaterals, all wound one way, each under a random linear field cut
// into bands: every piece goes round as its element does (or has no area), so that showing one
// side only shows all of an element's pieces or none.
TEST(CSeparatedContour, EveryPieceFacesAsItsElement) {
    std::mt19937 random(11);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (const bool counterClockwise : {true, false}) {
        ContourFixture plate;
        unsigned nextNode = 1;
        // The element's own nodes, from a random corner on, turned to the winding asked for.
        const auto element = [&](unsigned id, std::vector<std::array<double, 2>> corners) {
            const double gx = 8 * unit(random) - 4;
            const double gy = 8 * unit(random) - 4;
            std::rotate(corners.begin(), corners.begin() + random() % corners.size(),
                        corners.end());
            if ((signedArea(corners) > 0) != counterClockwise) {
                std::reverse(corners.begin(), corners.end());
            }
            std::vector<unsigned> ids;
            for (const auto& [x, y] : corners) {
                plate.node(nextNode, x, y, 4 + gx * (x - 10 * id) + gy * y);
                ids.push_back(nextNode++);
            }
            if (ids.size() == 3) {
                plate.elements->addTria(id, CTria(id, ids[0], ids[1], ids[2]));
            } else {
                plate.elements->addQuad(id, CQuad(id, ids[0], ids[1], ids[2], ids[3]));
            }
        };
        std::vector<unsigned> ids;
        for (unsigned id = 1; id <= 200; ++id) {
            const double x = 10.0 * id;
            if (id % 2 == 1) {
                element(id, {{x + unit(random), unit(random)},
                             {x + unit(random), unit(random)},
                             {x + unit(random), unit(random)}});
            } else {
                // Jittered corners of a unit square keep it convex.
                const auto jitter = [&] { return 0.2 * unit(random) - 0.1; };
                element(id, {{x + jitter(), jitter()},
                             {x + 1 + jitter(), jitter()},
                             {x + 1 + jitter(), 1 + jitter()},
                             {x + jitter(), 1 + jitter()}});
            }
            ids.push_back(id);
        }
        CComponentEntity* part = plate.part(L"E", {});
        part->elementIds->assign(ids.begin(), ids.end());
        CRuler ruler = fixedRuler(8, 16);
        CSeparatedContour contour(L"c", {part}, &ruler);
        contour.update(&ruler);
        CNodeSet& nodes = *contour.getNodeSet();
        unsigned cut = 0;
        for (const Piece& piece : pieces(contour)) {
            const double area = signedArea(nodes, piece.nodes);
            EXPECT_TRUE(std::abs(area) < 1e-12 || (area > 0) == counterClockwise)
                << (counterClockwise ? "counter-clockwise " : "clockwise ") << piece;
            cut += piece.id > 200 ? 1 : 0;
        }
        EXPECT_GT(cut, 500u) << "most elements are cut";
    }
}

TEST(CSeparatedContour, SortsCornersByValueKeepingEqualOnesInOrder) {
    const CVertexValue v[4] = {{2.0, 1}, {1.0, 2}, {2.0, 3}, {0.0, 4}};
    const CVertexValue* sorted[4] = {&v[0], &v[1], &v[2], &v[3]};
    CSeparatedContour::sortByValue(sorted, 0, 3);
    EXPECT_EQ(sorted[0]->id, 4u);
    EXPECT_EQ(sorted[1]->id, 2u);
    EXPECT_EQ(sorted[2]->id, 1u);
    EXPECT_EQ(sorted[3]->id, 3u);
}

} // namespace
