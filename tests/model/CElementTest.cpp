/*
 * Tests the element classes and their helpers. One table of cases checks each class's code, node,
 * edge and face counts, edge pairs, face node lists and kind. Further tests cover copies that own
 * their node storage, CEdgeKey ordering, CEdgeItem storing five values inline before chaining
 * overflow records, and the geometry functions. For those functions, missing nodes, wrong kinds
 * and polygons without a zone give false or zeros rather than stale output.
 */
#include "model/mesh/CElement.h"
#include "model/mesh/CEdgeItem.h"
#include "model/mesh/CNodeSet.h"
#include "model/mesh/ElementGeometry.h"

#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

namespace {

using Pairs = std::vector<std::pair<unsigned, unsigned>>;

Pairs edgesOf(const CElement& e, unsigned extra = 0) {
    Pairs out;
    // extra asks for indices past edgeCount; a getEdge that answers false adds no pair, so the
    // result shows which indices answer.
    for (unsigned i = 0; i < e.edgeCount() + extra; ++i) {
        unsigned a = 0;
        unsigned b = 0;
        if (e.getEdge(i, a, b)) {
            out.emplace_back(a, b);
        }
    }
    return out;
}

// Ids 10, 11, ... so that positions show through.
struct ElementCase {
    std::shared_ptr<CElement> element;
    unsigned code;
    unsigned nodes;
    unsigned edgeCount;
    Pairs edges;
    unsigned faceCount;
    std::vector<std::vector<unsigned>> faces;
    // Each kind code must match exactly one of isLine, isFace and isSolid being true, or all false
    // for 0.
    int kind; // 0 other, 1 line, 2 face, 3 solid
};

std::vector<ElementCase> cases() {
    auto points = std::make_shared<CPoints>(1);
    points->setCount(3);
    auto polygon = std::make_shared<CPolygon>();
    static unsigned zone[4] = {10, 11, 12, 13};
    polygon->set(4, zone);
    return {
        {std::make_shared<CPoint>(1, 10), 0, 1, 1, {}, 0, {}, 0},
        {points, 1, 3, 1, {}, 0, {}, 0},
        {std::make_shared<CRod>(1, 10, 11), 2, 2, 1, {{10, 11}}, 0, {}, 1},
        {std::make_shared<CTria>(1, 10, 11, 12),
         3,
         3,
         3,
         {{10, 11}, {11, 12}, {12, 10}},
         1,
         {{10, 11, 12}},
         2},
        {std::make_shared<CQuad>(1, 10, 11, 12, 13),
         4,
         4,
         4,
         {{10, 11}, {11, 12}, {12, 13}, {13, 10}},
         1,
         {{10, 11, 12, 13}},
         2},
        {std::make_shared<CTetra>(1, 10, 11, 12, 13),
         5,
         4,
         6,
         {{10, 11}, {11, 12}, {12, 10}, {10, 13}, {11, 13}, {12, 13}},
         4,
         {{10, 12, 11}, {10, 11, 13}, {11, 12, 13}, {12, 10, 13}},
         3},
        {std::make_shared<CHexa>(1, 10, 11, 12, 13, 14, 15, 16, 17),
         6,
         8,
         12,
         {{10, 11},
          {11, 12},
          {12, 13},
          {13, 10},
          {14, 15},
          {15, 16},
          {16, 17},
          {17, 14},
          {10, 14},
          {11, 15},
          {12, 16},
          {13, 17}},
         6,
         {{10, 13, 12, 11},
          {14, 15, 16, 17},
          {10, 11, 15, 14},
          {11, 12, 16, 15},
          {12, 13, 17, 16},
          {13, 10, 14, 17}},
         3},
        {std::make_shared<CPenta>(1, 10, 11, 12, 13, 14, 15), 7, 6, 9, {}, 0, {}, 3},
        {std::make_shared<CPyram>(), 8, 5, 8, {}, 0, {}, 3},
        {polygon, 9, 4, 3, {{10, 11}, {11, 12}, {12, 13}}, 1, {}, 2},
    };
}

TEST(CElement, EachClassAnswersItsTables) {
    for (const ElementCase& c : cases()) {
        const CElement& e = *c.element;
        SCOPED_TRACE(c.code);
        EXPECT_EQ(e.code(), c.code);
        EXPECT_EQ(e.flags, 5);
        EXPECT_EQ(e.partId, 0);
        EXPECT_EQ(e.nodeCount(), c.nodes);
        EXPECT_EQ(e.edgeCount(), c.edgeCount);
        EXPECT_EQ(edgesOf(e), c.edges);
        EXPECT_EQ(e.faceCount(), c.faceCount);
        EXPECT_EQ(e.isLine(), c.kind == 1);
        EXPECT_EQ(e.isFace(), c.kind == 2);
        EXPECT_EQ(e.isSolid(), c.kind == 3);
        for (unsigned f = 0; f < c.faces.size(); ++f) {
            std::vector<unsigned> out(e.nodesPerFace());
            ASSERT_TRUE(e.getFace(f, out.data()));
            EXPECT_EQ(out, c.faces[f]);
        }
        std::vector<unsigned> spare(8);
        const bool anyIndexFace = c.code == 3 || c.code == 4;
        // Only a tria and a quad answer getFace for an index as far out as 7.
        EXPECT_EQ(e.getFace(7, spare.data()), anyIndexFace);
        unsigned a = 0;
        unsigned b = 0;
        EXPECT_EQ(e.getEdge(12, a, b), c.code == 2) << "only a rod answers any index";
    }
}

TEST(CElement, CopiesKeepTheirOwnNodeStorage) {
    CTria a(7, 3, 1, 2, 3);
    CTria b;
    b = a;
    // Assignment gives b its own storage, so the later a.set leaves b's ids and partId unchanged.
    EXPECT_NE(b.nodes, a.nodes);
    EXPECT_EQ(b.nodes[2], 3u);
    EXPECT_EQ(b.partId, 3);
    a.set(8, 4, 5, 6);
    EXPECT_EQ(b.nodes[0], 1u);
    CQuad q;
    q.copyFrom(CQuad(9, 1, 2, 3, 4));
    EXPECT_EQ(q.id, 9u);
    EXPECT_EQ(q.nodes[3], 4u);

    CPoints p(5);
    p.setCount(4);
    p.setNode(2, 77);
    p.setNode(4, 88);
    EXPECT_EQ(p.id, 5u);
    const CPoints copy(p);
    EXPECT_NE(copy.nodes, p.nodes);
    EXPECT_EQ(copy.nodes[2], 77u);
    p.setCount(0);
    // setCount(0) releases the node storage, and a later setNode neither writes nor grows the
    // count.
    EXPECT_EQ(p.nodes, nullptr);
    p.setNode(0, 1);
    EXPECT_EQ(p.count, 0u);

    CPolygon empty;
    EXPECT_EQ(empty.edgeCount(), 0u);
    // A default polygon has no zone, so it has no edges and refuses setNode.
    EXPECT_FALSE(empty.setNode(0, 1));
}

TEST(CEdgeKey, OrdersItsIdsAndComparesAsPairs) {
    const CEdgeKey k(7, 3);
    // The smaller id is always stored first, so 7 3 and 3 7 make the same key.
    EXPECT_EQ(k.first, 3u);
    EXPECT_EQ(k.second, 7u);
    // Keys compare by first id, then by second.
    EXPECT_TRUE(CEdgeKey(3, 7) < CEdgeKey(3, 8));
    EXPECT_TRUE(CEdgeKey(3, 8) < CEdgeKey(4, 5));
    EXPECT_FALSE(CEdgeKey(4, 5) < CEdgeKey(4, 5));
}

TEST(CEdgeItem, HoldsFiveInlineThenChains) {
    CEdgeItem item;
    CEdgeOverflow records[2];
    for (unsigned v = 1; v <= 7; ++v) {
        if (item.count < 5) {
            item.addInline(v);
        } else {
            // Values 6 and 7 go into records 0 and 1, chained after the five inline values.
            records[v - 6].setValue(v);
            item.addOverflow(&records[v - 6]);
        }
    }
    for (unsigned i = 0; i < 7; ++i) {
        unsigned out = 0;
        ASSERT_TRUE(item.get(i, out));
        EXPECT_EQ(out, i + 1);
    }
    unsigned out = 0;
    // Index 7 is past the seven values held.
    EXPECT_FALSE(item.get(7, out));
}

TEST(ElementGeometry, NormalCentroidAndBox) {
    CNodeSet nodes;
    nodes.add(1, CNode(1, 0, 0, 0));
    nodes.add(2, CNode(2, 1, 0, 0));
    nodes.add(3, CNode(3, 0, 1, 0));
    float n[3];
    CTria tria(1, 1, 2, 3);
    EXPECT_EQ(elementUnitNormal(&nodes, &tria, n), 1);
    // Nodes 1, 2, 3 run counterclockwise in the xy plane, giving +z; the reversed order gives -z.
    EXPECT_EQ(n[2], 1.0f);
    CTria reversed(1, 1, 3, 2);
    EXPECT_EQ(elementUnitNormal(&nodes, &reversed, n), 1);
    EXPECT_EQ(n[2], -1.0f);
    CTetra tetra(1, 1, 2, 3, 1);
    // A tetra is not a face, so it returns 0.
    EXPECT_EQ(elementUnitNormal(&nodes, &tetra, n), 0);

    CTria missing(1, 1, 2, 9);
    double c[3];
    ASSERT_TRUE(elementCentroid(&nodes, &missing, c));
    // The two nodes found have x 0 and 1, and the sum is divided by all three ids, giving 1/3.
    EXPECT_DOUBLE_EQ(c[0], 1.0 / 3);
    CFloatBox box;
    ASSERT_TRUE(elementBoundingBox(&nodes, &missing, box));
    // The box spans only the found nodes 1 and 2.
    EXPECT_EQ(box.xmax, 1.0);
    EXPECT_EQ(box.ymax, 0.0);
    CTria absentFirst(1, 9, 1, 2);
    EXPECT_FALSE(elementBoundingBox(&nodes, &absentFirst, box));
    // When the first node is missing, the call fails and the box is zeroed.
    EXPECT_EQ(box.xmax, 0.0) << "a box that cannot be computed is the all-zero box";
    EXPECT_FALSE(elementCentroid(nullptr, &missing, c));

    // Nothing defined comes back as zeros, never as what the output held before.
    n[0] = n[1] = n[2] = 5.0f;
    EXPECT_EQ(elementUnitNormal(&nodes, &missing, n), 0);
    EXPECT_EQ(n[0] + n[1] + n[2], 0.0f);
    CPolygon noZone;
    noZone.setCount(3); // a reader's scratch polygon before the set gives it a zone
    unsigned a = 0;
    unsigned b = 0;
    EXPECT_FALSE(noZone.getEdge(0, a, b));
    EXPECT_FALSE(elementBoundingBox(&nodes, &noZone, box));
    EXPECT_EQ(elementUnitNormal(&nodes, &noZone, n), 0);
    ASSERT_TRUE(elementCentroid(&nodes, &noZone, c));
    // A polygon without a zone still reports a centroid, which is zero.
    EXPECT_EQ(c[0], 0.0);
}

} // namespace
