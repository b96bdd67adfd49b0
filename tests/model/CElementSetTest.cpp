/*
 * Tests the element containers: CBasicElementSet, which keeps each element class in its own store
 * and polygon node ids in a pool of fixed blocks, and CLinkedElementSet, which layers new ids over
 * a base set. They cover adding, replacing and removing by id, renumbering with an old-to-new map,
 * and polygon and polyhedron zones at block limits. They also cover cloning, removal of degenerate
 * elements, flags and the buffered copy, clearing, and refused ids. The last test prunes nodes
 * that no element references.
 */
#include "model/mesh/CBasicElementSet.h"
#include "model/mesh/CLinkedElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/mesh/CPolyhedronZone.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

std::vector<unsigned> idsOf(const CElement* e) {
    // Copies the element's node ids, so comparisons do not depend on where they are stored.
    return std::vector<unsigned>(e->nodes, e->nodes + e->nodeCount());
}

std::vector<unsigned> facesOf(const CElement* e) {
    const auto* polygon = static_cast<const CPolygon*>(e);
    // Only valid for polygons: faceWords counts the entries after the node ids, one size word per
    // face followed by that face's node positions.
    return std::vector<unsigned>(polygon->faceData(), polygon->faceData() + polygon->faceWords);
}

TEST(CBasicElementSet, AddStoresACopyInItsClassStore) {
    CBasicElementSet set;
    const CTria source(7, 1, 2, 3);
    CTria* first = set.addTria(7, source);
    EXPECT_EQ(set.lowest(), 7u);
    EXPECT_EQ(set.end(), 8u);
    EXPECT_EQ(set.triaStore()->count(), 1u);
    // The set stores its own copy, never the caller's object.
    EXPECT_NE(first, &source);
    EXPECT_EQ(first->id, 7u);
    EXPECT_EQ(idsOf(first), (std::vector<unsigned>{1, 2, 3}));
    CTria* second = set.add(source);
    EXPECT_EQ(set.at(7), second);
    // Adding id 7 again marks the earlier copy dead but leaves it in the store, which is why the
    // count rises to 2.
    EXPECT_EQ(first->flags & CElement::live, 0) << "the copy the id held before is dead";
    EXPECT_EQ(second->flags & CElement::live, CElement::live);
    EXPECT_EQ(set.triaStore()->count(), 2u);
    EXPECT_EQ(set.remove(7), second);
    EXPECT_EQ(second->flags & CElement::live, 0);
    // A second removal of the same id and an id past the end both give null.
    EXPECT_EQ(set.remove(7), nullptr);
    EXPECT_EQ(set.remove(700), nullptr);
    // Removal frees no store slot: both dead copies still count.
    EXPECT_EQ(set.triaStore()->count(), 2u);
}

TEST(CBasicElementSet, RenumberCompactsAndFillsTheMap) {
    CBasicElementSet set;
    for (unsigned id = 1; id <= 6; ++id) {
        set.addRod(id, CRod(id, id, id + 1));
    }
    set.remove(3);
    set.remove(5);
    std::vector<unsigned> map;
    // The return value is the new end, one past the highest id. Ids 1, 2, 4, 6 become 1, 2, 3, 4,
    // so the end is 5.
    EXPECT_EQ(set.renumber(&map), 5u);
    EXPECT_EQ(set.end(), 5u);
    // Indexed by old id up to the old end of 7; old 4 maps to 3, old 6 maps to 4, and removed or
    // unused ids map to 0.
    EXPECT_EQ(map, (std::vector<unsigned>{0, 1, 2, 0, 3, 0, 4}));
    EXPECT_EQ(set.at(3)->id, 3u);
    // The rod that was id 4 had nodes 4 and 5, so new id 3 starts at node 4; likewise old 6 keeps
    // node 6.
    EXPECT_EQ(set.at(3)->nodes[0], 4u);
    EXPECT_EQ(set.at(4)->nodes[0], 6u);
    // The old cells 5 and 6 are emptied: id 6 must not come back as a second copy of the
    // element now numbered 4 once the end moves past it again.
    set.addRod(8, CRod(8, 1, 2));
    for (unsigned id = 5; id < 8; ++id) {
        EXPECT_EQ(set.at(id), nullptr) << id;
    }
    unsigned present = 0;
    set.forEachElement([&](unsigned, CElement*) { ++present; });
    // Four renumbered elements plus id 8.
    EXPECT_EQ(present, 5u);
}

TEST(CBasicElementSet, PolygonZonesStayInsideOneBlock) {
    CBasicElementSet set;
    CPolygon scratch;
    scratch.setCount(10000);
    CPolygon* a = set.addPolygon(1, scratch, 10000);
    CPolygon* b = set.addPolygon(2, scratch, 10000);
    EXPECT_EQ(a->nodes, &set.getNodePool().get(0));
    // Two zones of 10000 would overrun a block of 16384 entries, so the second zone starts at the
    // next block rather than straddling two.
    EXPECT_EQ(b->nodes, &set.getNodePool().get(16384));
    EXPECT_TRUE(b->setNode(9999, 5));
    EXPECT_EQ(set.getNodePool().get(16384 + 9999), 5u);
    // 16383 entries still fit in one block. A zone of 16384 is refused with OutOfBlockSize, and
    // the refused polygon takes no store slot and no id.
    EXPECT_NE(set.addPolygon(3, scratch, 16383), nullptr);
    try {
        set.addPolygon(4, scratch, 16384);
        ADD_FAILURE();
    } catch (const OutOfBlockSize& e) {
        EXPECT_EQ(e.message, L"Out of Block Size");
    }
    EXPECT_EQ(set.polygonStore()->count(), 3u) << "a refused polygon takes no slot";
    EXPECT_EQ(set.at(4), nullptr);
}

// A pyramid given as its base and four triangles: the polygon of its five nodes, its faces in
// the zone after them, in the set and in a copy of the set; the zone serves the next cell.
TEST(CBasicElementSet, APolyhedronKeepsItsFacesAfterItsNodes) {
    const std::uint32_t sizes[] = {4, 3, 3, 3, 3};
    // Five faces in a row, sized by sizes: 1 4 3 2, then 1 2 5, 2 3 5, 3 4 5 and 4 1 5.
    const std::uint32_t faces[] = {1, 4, 3, 2, 1, 2, 5, 2, 3, 5, 3, 4, 5, 4, 1, 5};
    // Each face is its size followed by its nodes' positions in the node list 1 4 3 2 5. For
    // example, face 2 3 5 becomes 3, 3 2 4.
    const std::vector<unsigned> positions = {4, 0, 1, 2, 3, 3, 0, 3, 4, 3, 3,
                                             2, 4, 3, 2, 1, 4, 3, 1, 0, 4};
    CBasicElementSet set;
    CPolyhedronZone zone;
    // Returns the 16 face entries read. The extra 10 is added to every id, so the nodes in order
    // of first appearance are 11 14 13 12 15.
    EXPECT_EQ(zone.build(5, sizes, faces, 10), 16u);
    const CPolygon* cell = zone.addTo(set, 7);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->isPolyhedron());
    EXPECT_EQ(idsOf(cell), (std::vector<unsigned>{11, 14, 13, 12, 15}));
    EXPECT_EQ(facesOf(cell), positions);
    // Reusing the zone for the single face 1 2 5, with no offset, gives nodes 1 2 5 and faces 3, 0
    // 1 2.
    EXPECT_EQ(zone.build(1, sizes + 1, faces + 4), 3u);
    zone.addTo(set, 8);
    EXPECT_EQ(idsOf(set.at(8)), (std::vector<unsigned>{1, 2, 5}));
    EXPECT_EQ(facesOf(set.at(8)), (std::vector<unsigned>{3, 0, 1, 2}));
    // Building the zone again leaves the cell already stored in the set untouched.
    EXPECT_EQ(facesOf(cell), positions);

    std::unique_ptr<CElementSet> copy(set.clone());
    auto* copied = static_cast<CPolygon*>(copy->at(7));
    // The clone gives the polygon its own zone, holding the same ids and faces.
    EXPECT_NE(copied->nodes, cell->nodes);
    EXPECT_EQ(idsOf(copied), idsOf(cell));
    EXPECT_EQ(facesOf(copied), positions);
    unsigned other[3] = {1, 2, 3};
    copied->set(3, other);
    // Setting plain nodes on a stored polyhedron drops its faces.
    EXPECT_FALSE(copied->isPolyhedron()) << "other nodes, no faces";
}

// A cell whose faces one block cannot hold with its nodes keeps its nodes alone, to be drawn
// as their polygon: a tetrahedron given as 4094 triangles fills 16380 cells of a block, as 4095
// it would fill the whole block.
TEST(CBasicElementSet, APolyhedronWhoseFacesDoNotFitKeepsItsNodes) {
    const std::uint32_t triangles[4][3] = {{1, 3, 2}, {1, 2, 4}, {2, 3, 4}, {3, 1, 4}};
    // Each face has three nodes, so each takes four words: 4094 faces need 16376 words, which with
    // 4 nodes makes 16380; 4095 faces reach exactly 16384.
    const std::vector<std::uint32_t> sizes(4095, 3);
    std::vector<std::uint32_t> faces;
    for (unsigned f = 0; f < 4095; ++f)
        faces.insert(faces.end(), triangles[f % 4], triangles[f % 4] + 3);
    CBasicElementSet set;
    CPolyhedronZone zone;
    for (const std::uint32_t count : {4094U, 4095U}) {
        zone.build(count, sizes.data(), faces.data());
        const CPolygon* cell = zone.addTo(set, count);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->isPolyhedron(), count == 4094U) << count;
        // In both cases the nodes are kept in order of first appearance.
        EXPECT_EQ(idsOf(cell), (std::vector<unsigned>{1, 3, 2, 4})) << count;
    }
    EXPECT_EQ(static_cast<const CPolygon*>(set.at(4094))->faceWords, 4U * 4094U);
}

TEST(CBasicElementSet, CloneCopiesIdsNodesAndParts) {
    CBasicElementSet set;
    CTetra tetra(2, 5, 6, 7, 8);
    tetra.partId = 4;
    set.add(tetra);
    unsigned ids[3] = {1, 2, 3};
    CPolygon polygon;
    polygon.set(3, ids);
    polygon.id = 9;
    set.add(polygon);
    CPoints cloud(11);
    cloud.setCount(2);
    cloud.setNode(1, 42);
    set.add(cloud);
    std::unique_ptr<CElementSet> copy(set.clone());
    ASSERT_NE(copy->at(2), nullptr);
    EXPECT_NE(copy->at(2), set.at(2));
    EXPECT_EQ(copy->at(2)->partId, 4);
    EXPECT_EQ(idsOf(copy->at(2)), (std::vector<unsigned>{5, 6, 7, 8}));
    EXPECT_EQ(idsOf(copy->at(9)), (std::vector<unsigned>{1, 2, 3}));
    EXPECT_NE(copy->at(9)->nodes, set.at(9)->nodes);
    EXPECT_EQ(copy->at(11)->nodes[1], 42u);
    // The clone carries no octree, even though the copy is otherwise complete.
    EXPECT_EQ(copy->octTree(), nullptr);
}

TEST(CBasicElementSet, DegenerateElementsGoAndTheOthersKeepTheirNodeOrder) {
    CBasicElementSet set;
    set.addRod(1, CRod(1, 4, 4));
    set.addTria(2, CTria(2, 4, 9, 4));
    set.addTria(3, CTria(3, 9, 2, 5));
    set.addHexa(5, CHexa(5, 8, 7, 6, 5, 4, 3, 2, 1));
    unsigned ring[4] = {3, 1, 2, 1};
    CPolygon polygon;
    polygon.set(4, ring);
    set.addPolygon(6, polygon, 4);
    // Any element that repeats a node id is removed: rod 4 4, tria 4 9 4 and ring 3 1 2 1. The
    // others keep their node order and are not sorted.
    set.removeDegenerateElements();
    EXPECT_EQ(set.at(1), nullptr);
    EXPECT_EQ(set.at(2), nullptr);
    EXPECT_EQ(set.at(6), nullptr);
    ASSERT_NE(set.at(3), nullptr);
    EXPECT_EQ(idsOf(set.at(3)), (std::vector<unsigned>{9, 2, 5}));
    EXPECT_EQ(idsOf(set.at(5)), (std::vector<unsigned>{8, 7, 6, 5, 4, 3, 2, 1}));

    set.addTria(4, CTria(4, 0, 2, 7));
    // The vector maps old node id to new by index: 0 becomes 10 and 2 becomes 12, while 7 lies
    // past the vector's end and stays 7.
    set.renumberNodes({10, 11, 12});
    EXPECT_EQ(idsOf(set.at(4)), (std::vector<unsigned>{10, 12, 7}));
    unsigned many[150];
    for (unsigned i = 0; i < 150; ++i) {
        many[i] = 150 - i;
    }
    // Both bounds are inclusive, so 0 to 149 covers all 150 entries.
    sortNodeIds(many, 0, 149);
    EXPECT_TRUE(std::is_sorted(many, many + 150));
}

TEST(CBasicElementSet, FlagsClearAndBufferedCopies) {
    CBasicElementSet set;
    CQuad* q = set.addQuad(1, CQuad(1, 1, 2, 3, 4));
    set.setHighlighted(true);
    set.setShown(false);
    // After setHighlighted(true) and setShown(false), only live and highlighted remain set.
    EXPECT_EQ(q->flags, CElement::live | CElement::highlighted);
    set.setTag(3);
    // There is no buffered element until bufferElement is called; setTag does not create one.
    EXPECT_EQ(set.getBufferedElement(), nullptr);
    CPoints cloud(5);
    cloud.setCount(2);
    cloud.setNode(0, 8);
    set.bufferElement(cloud);
    CElement* buffered = set.getBufferedElement();
    ASSERT_NE(buffered, nullptr);
    // The buffered copy owns its node storage but keeps the source's id and ids.
    EXPECT_NE(buffered->nodes, cloud.nodes);
    EXPECT_EQ(buffered->nodes[0], 8u);
    EXPECT_EQ(buffered->id, 5u);
    set.clear();
    EXPECT_EQ(set.end(), 0u);
    EXPECT_EQ(set.quadStore()->count(), 0u);
    // After clear, the quad store starts again from its first slot.
    EXPECT_EQ(set.addQuad(2, CQuad(2, 1, 2, 3, 4)), set.quadStore()->address(0));
}

TEST(CBasicElementSet, StoredCopiesPointIntoThemselves) {
    CBasicElementSet set;
    CQuad scratch(1, 1, 2, 3, 4);
    CQuad* stored = set.addQuad(1, scratch);
    scratch.set(2, 9, 9, 9, 9);
    const auto* begin = reinterpret_cast<const char*>(stored);
    const auto* ids = reinterpret_cast<const char*>(stored->nodes);
    // A fixed-size element's node ids live inside the stored object itself, so later changes to
    // the scratch quad do not reach it.
    EXPECT_TRUE(ids >= begin && ids < begin + sizeof(CQuad));
    EXPECT_EQ(idsOf(stored), (std::vector<unsigned>{1, 2, 3, 4}));
    set.bufferElement(*stored);
    const CElement* buffered = set.getBufferedElement();
    EXPECT_NE(buffered->nodes, stored->nodes);
    stored->nodes[0] = 7;
    // The buffered copy is independent of the stored element as well.
    EXPECT_EQ(buffered->nodes[0], 1u);
}

TEST(CBasicElementSet, ClearDropsTheOctreeAndRefusedIdsLeaveNoRecord) {
    CBasicElementSet set;
    set.addTria(1, CTria(1, 1, 2, 3));
    set.createOctTree(1, CFloatBox(0, 0, 0, 1, 1, 1));
    set.clear();
    EXPECT_EQ(set.octTree(), nullptr);

    set.addTria(1, CTria(1, 1, 2, 3));
    // Ids at or above idTableLimit throw MessageException and leave no store slot and no change to
    // the end, which stays 2 from the one tria.
    EXPECT_THROW(set.addTria(4'000'000'000u, CTria(4'000'000'000u, 1, 2, 3)), MessageException);
    CPolygon polygon;
    EXPECT_THROW(set.addPolygon(idTableLimit, polygon, 3), MessageException);
    EXPECT_EQ(set.triaStore()->count(), 1u) << "a writer walking the store finds no orphan";
    EXPECT_EQ(set.polygonStore()->count(), 0u);
    EXPECT_EQ(set.end(), 2u);
}

TEST(CLinkedElementSet, ServesLowIdsFromItsBaseAndNewOnesItself) {
    CBasicElementSet base;
    base.addTria(20, CTria(20, 1, 2, 3));
    base.addTria(99, CTria(99, 1, 2, 3));
    // Ids below the base's end, here 100, resolve in the base; ids at or above it belong to the
    // layer's own stores.
    CLinkedElementSet linked(&base, base.end());
    EXPECT_EQ(linked.find(20), base.at(20)) << "reachable while the layer is still empty";
    EXPECT_EQ(linked.find(50), nullptr);
    CTria* own = linked.addTria(150, CTria(150, 4, 5, 6));
    EXPECT_EQ(linked.triaStore()->count(), 1u);
    EXPECT_EQ(linked.at(150), own);
    EXPECT_EQ(linked.at(20), base.at(20));
    EXPECT_EQ(linked.at(500), nullptr);
    // Removal through the layer does not reach an element held by the base.
    EXPECT_EQ(linked.remove(20), nullptr);
    EXPECT_NE(base.at(20), nullptr);
    CTria* low = linked.addTria(30, CTria(30, 1, 1, 1));
    // A low id added through the layer lands in the base set.
    EXPECT_EQ(base.at(30), low);
    CLinkedElementSet alone(nullptr, 10);
    // Without a base, the layer returns null both for an add above its start and for a lookup
    // below it.
    EXPECT_EQ(alone.addTria(12, CTria(12, 1, 2, 3)), nullptr);
    EXPECT_EQ(alone.at(3), nullptr);
}

TEST(RemoveUnreferencedNodes, KeepsOnlyNodesThatElementsUse) {
    CNodeSet nodes;
    for (unsigned id = 1; id <= 4; ++id) {
        nodes.add(id, CNode(id, 0, 0, 0));
    }
    CBasicElementSet elements;
    elements.addRod(1, CRod(1, 1, 3));
    // A null element set prunes nothing and reports false.
    EXPECT_FALSE(removeUnreferencedNodes(nullptr, &nodes));
    EXPECT_TRUE(removeUnreferencedNodes(&elements, &nodes));
    EXPECT_NE(nodes.at(1), nullptr);
    // Only nodes 1 and 3 appear in an element, so 2 and 4 are removed.
    EXPECT_EQ(nodes.at(2), nullptr);
    EXPECT_NE(nodes.at(3), nullptr);
    EXPECT_EQ(nodes.at(4), nullptr);
}

} // namespace
