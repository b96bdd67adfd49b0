/*
 * Tests CNode's constructors and position comparison and CNodeSet's storage rules. Records are
 * copied into block storage and registered in an id table: add returns the stored copy, remove
 * only unregisters the record and clears its alive flag, and clear empties both storage and table.
 * Further tests cover the bounding box, the extreme-node search, flag and round-off passes,
 * merging coincident nodes into a CIdMap, renumbering and cloning. They also cover the octree the
 * set can hold, the id limit, and CLinkedNodeSet layered over a base set.
 */
#include "model/mesh/CNodeSet.h"
#include "model/mesh/CLinkedNodeSet.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <vector>

namespace {

// Compares all six bounds exactly, because the tests feed coordinates that need no arithmetic.
void expectBox(const CFloatBox& b, double x0, double y0, double z0, double x1, double y1,
               double z1) {
    EXPECT_EQ(b.xmin, x0);
    EXPECT_EQ(b.ymin, y0);
    EXPECT_EQ(b.zmin, z0);
    EXPECT_EQ(b.xmax, x1);
    EXPECT_EQ(b.ymax, y1);
    EXPECT_EQ(b.zmax, z1);
}

TEST(CNode, ConstructorsSetFlagsFiveAndCopyOnlyWhatTheySay) {
    // A default node has flags 5 and id 0. The copy-with-id constructor takes the position but
    // resets flags to 5.
    const CNode origin;
    EXPECT_EQ(origin.flags, 5);
    EXPECT_EQ(origin.id, 0u);
    CNode a(7, 1, 2, 3);
    a.flags = 1;
    const CNode b(9, a);
    EXPECT_EQ(b.id, 9u);
    EXPECT_EQ(b.x, 1.0);
    EXPECT_EQ(b.flags, 5);
    CNode c(4, 5, 6);
    EXPECT_EQ(c.id, 0u);
    // Assignment copies id and flags as well, while set() changes the id and position and leaves
    // the flags alone.
    c = a;
    EXPECT_EQ(c.id, 7u);
    EXPECT_EQ(c.flags, 1);
    EXPECT_TRUE(samePosition(a, c));
    c.set(8, 1, 2, 4);
    EXPECT_EQ(c.flags, 1);
    EXPECT_FALSE(samePosition(a, c));
    CNode nan(std::numeric_limits<double>::quiet_NaN(), 0, 0);
    // samePosition compares coordinates, and NaN is unequal even to itself, so a NaN node does not
    // match itself.
    EXPECT_FALSE(samePosition(nan, nan));
    float position[3];
    EXPECT_TRUE(a.getPosition(position));
    EXPECT_EQ(position[2], 3.0f);
}

TEST(CNodeSet, AddStoresACopyUnderTheGivenIdAndRemoveUnregisters) {
    CNodeSet set;
    // Adding twice under id 3 stores two copies; the table points at the later one, and the
    // earlier copy keeps its alive flag.
    CNode* first = set.add(3, CNode(3, 1, 1, 1));
    CNode* second = set.add(3, CNode(3, 2, 2, 2));
    EXPECT_NE(first, second);
    EXPECT_EQ(set.at(3), second);
    EXPECT_EQ(first->flags & CNode::alive, CNode::alive) << "earlier copy stays alive";
    // The registration id (7) and the record's own id (5) stay independent.
    CNode* other = set.add(7, CNode(5, 0, 0, 0));
    EXPECT_EQ(other->id, 5u) << "the record keeps its own id";
    EXPECT_EQ(set.remove(3), second);
    EXPECT_EQ(second->flags & CNode::alive, 0);
    EXPECT_EQ(set.remove(3), nullptr);
    // The removed record still occupies storage, so 3 records remain after one removal.
    EXPECT_EQ(set.getStorage().count(), 3u);
    set.add(0, CNode(0, 0, 0, 0));
    // Registering id 0 must not turn an unknown id into a hit on slot 0.
    EXPECT_EQ(set.remove(50), nullptr) << "an id past the end is not id 0";
    EXPECT_NE(set.at(0), nullptr);
}

TEST(CNodeSet, ClearEmptiesStorageAndTableOverSeveralBlocks) {
    CNodeSet set;
    // Adds enough records to spill into a second storage block, so that clear has more than one
    // block to release.
    for (unsigned id = 1; id <= 16384 + 10; ++id) {
        set.add(id, CNode(id, id, 0, 0));
    }
    set.getBoundingBox();
    ASSERT_EQ(set.getStorage().blockCount(), 2u);
    CCollection<CNode*>& table = set;
    // Clearing through the base CCollection interface must still reset the node storage.
    // Afterwards one block remains, the table keeps 10000 cells, and the next record is written at
    // the start of that retained block.
    table.clear(); // through the table's interface
    EXPECT_EQ(set.getStorage().blockCount(), 1u);
    EXPECT_EQ(set.getStorage().count(), 0u);
    EXPECT_EQ(set.end(), 0u);
    EXPECT_EQ(set.cellCount(), 10000u);
    EXPECT_EQ(set.add(4, CNode(4, 0, 0, 0)), set.getStorage().lastBlock());
    // The set is destroyed through a CCollection pointer.
    std::unique_ptr<CCollection<CNode*>> owned(new CNodeSet);
    static_cast<CNodeSet*>(owned.get())->add(1, CNode());
}

TEST(CNodeSet, BoundingBoxIsRecomputedAndKeptWhenEmpty) {
    CNodeSet set;
    // An empty set reports an all-zero box. Each add widens it, and clear leaves the last computed
    // box in place.
    expectBox(set.getBoundingBox(), 0, 0, 0, 0, 0, 0);
    set.add(1, CNode(1, 1, 2, 3));
    expectBox(set.getBoundingBox(), 1, 2, 3, 1, 2, 3);
    set.add(2, CNode(2, -1, 5, 3));
    expectBox(set.getBoundingBox(), -1, 2, 3, 1, 5, 3);
    set.clear();
    expectBox(set.getBoundingBox(), -1, 2, 3, 1, 5, 3);
}

TEST(CNodeSet, ExtremeNodeFlagsAndRoundOff) {
    CNodeSet set;
    const float up[3] = {0, 0, 1};
    // The search returns the node lowest along the direction: node 4 is highest in z, and of the
    // two nodes at z = -1 the test expects node 2.
    EXPECT_EQ(set.findExtremeNode(up), nullptr);
    set.add(4, CNode(4, 0.0009, -0.0009, 0.0011));
    set.add(2, CNode(2, 5, 5, -1));
    set.add(9, CNode(9, 7, 7, -1));
    EXPECT_EQ(set.findExtremeNode(up)->id, 2u);
    // setFlag2 sets or clears the bit that takes flags between 5 and 7.
    set.setFlag2(true);
    EXPECT_EQ(set.at(9)->flags, 7);
    set.setFlag2(false);
    EXPECT_EQ(set.at(9)->flags, 5);
    // Coordinates smaller in magnitude than 0.001 snap to +0, never to -0. The z of 0.0011 is left
    // exactly as it was, so larger values are not moved onto a grid.
    set.roundOff(0.001f);
    const CNode* n = set.at(4);
    EXPECT_EQ(n->x, 0.0);
    EXPECT_FALSE(std::signbit(n->y));
    EXPECT_EQ(n->y, 0.0);
    EXPECT_EQ(n->z, 0.0011);
}

// expectedMap is indexed by registration id, with slot 0 unused; removed lists the ids that must
// be gone after the merge.
struct MergeCase {
    const char* name;
    std::vector<CNode> nodes;
    std::vector<unsigned> expectedMap;
    std::vector<unsigned> removed;
};

// Nodes are taken in x order, and each one is compared only with the last kept node. In the chain,
// node 2 (0.005 from node 1) merges into node 1, but node 3 is 0.012 from node 1 and stays, though
// only 0.007 from node 2. In the second case node 2 becomes the kept node, so node 3 is never
// compared with the nearby node 1.
TEST(CNodeSet, MergeComparesWithTheCurrentKeptNodeOnly) {
    const MergeCase cases[] = {
        {"chain",
         {CNode(1, 0, 0, 0), CNode(2, 0.005, 0, 0), CNode(3, 0.012, 0, 0)},
         {0, 1, 1, 3},
         {2}},
        {"separated in y",
         {CNode(1, 0, 0, 0), CNode(2, 0, 5, 0), CNode(3, 0.001, 0, 0)},
         {0, 1, 2, 3},
         {}},
        {"NaN sorts without harm",
         {CNode(1, std::numeric_limits<double>::quiet_NaN(), 0, 0), CNode(2, 0, 0, 0),
          CNode(3, 0, 0, 0)},
         {0, 1, 2, 2},
         {3}},
    };
    for (const MergeCase& c : cases) {
        CNodeSet set;
        for (const CNode& n : c.nodes) {
            set.add(n.id, n);
        }
        CIdMap map;
        set.mergeCoincidentNodes(map, 0.01f);
        EXPECT_EQ(map.toVector(), c.expectedMap) << c.name;
        for (unsigned id : c.removed) {
            EXPECT_EQ(set.at(id), nullptr) << c.name << " " << id;
        }
    }
    // The map and the removal go by registration id, whatever the records say of
    // themselves: a record id past the table's end neither grows the map nor stops a removal.
    CNodeSet mislabelled;
    mislabelled.add(1, CNode(1, 0, 0, 0));
    mislabelled.add(2, CNode(50000, 0, 0, 0));
    mislabelled.add(3, CNode(3, 1, 0, 0));
    CIdMap map;
    mislabelled.mergeCoincidentNodes(map, 0.01f);
    ASSERT_EQ(map.size(), 4u);
    // Exactly one of the two coincident records is removed, and the record claiming id 50000 does
    // not stretch the map past 4 entries.
    EXPECT_EQ(map[2] + map[1], 2u) << "1 and 2 merge into whichever sorted first";
    EXPECT_EQ(map[3], 3u);
    EXPECT_EQ((mislabelled.at(1) == nullptr) + (mislabelled.at(2) == nullptr), 1);

    CNodeSet empty;
    CIdMap untouched;
    untouched.resize(2);
    untouched[0] = 4;
    untouched[1] = 4;
    // With no nodes the merge leaves a pre-filled map untouched, neither resizing nor resetting
    // it.
    empty.mergeCoincidentNodes(untouched, 0.01f);
    EXPECT_EQ(untouched.toVector(), (std::vector<unsigned>{4, 4}));
}

TEST(CNodeSet, RenumberCompactsFromTheLowestIdAndClonesKeepIds) {
    CNodeSet set;
    for (unsigned id : {2u, 5u, 9u}) {
        set.add(id, CNode(id, id, 0, 0));
    }
    std::unique_ptr<CNodeSet> copy(set.clone());
    std::vector<unsigned> map;
    // Ids 2, 5 and 9 are compacted from the lowest id: 2 stays 2, 5 becomes 3 and 9 becomes 4. The
    // map is indexed by old id, with 0 for unused slots, and each record's own id is rewritten.
    set.renumber(&map);
    EXPECT_EQ(map, (std::vector<unsigned>{0, 0, 2, 0, 0, 3, 0, 0, 0, 4}));
    EXPECT_EQ(set.end(), 5u);
    EXPECT_EQ(set.at(3)->x, 5.0);
    EXPECT_EQ(set.at(4)->id, 4u);
    // The clone, taken before renumbering, keeps the old ids and its own records, and it gets no
    // octree.
    EXPECT_EQ(copy->lowest(), 2u);
    EXPECT_EQ(copy->end(), 10u);
    EXPECT_EQ(copy->at(9)->x, 9.0);
    EXPECT_NE(copy->at(9), set.at(4));
    EXPECT_EQ(copy->octTree(), nullptr);

    // Cells past the new end were emptied: registering beyond it brings no ghost back.
    set.add(11, CNode(11, 11, 0, 0));
    for (unsigned id = 5; id < 11; ++id) {
        EXPECT_EQ(set.at(id), nullptr) << id;
    }
    unsigned present = 0;
    set.forEachNode([&](unsigned, CNode*) { ++present; });
    EXPECT_EQ(present, 4u);
}

TEST(CNodeSet, ClearDropsTheOctreeThatPointsIntoItsRecords) {
    CNodeSet set;
    set.add(1, CNode(1, 0, 0, 0));
    // The octree's leaves hold pointers to the set's records, so clear has to drop the octree with
    // them.
    set.createOctTree(1, set.getBoundingBox());
    set.clear();
    EXPECT_EQ(set.octTree(), nullptr);
}

TEST(CNodeSet, AnIdPastTheTableLimitIsRefusedWithoutStoringTheRecord) {
    CNodeSet set;
    set.add(1, CNode(1, 0, 0, 0));
    // Both ids are at or past idTableLimit, and the set refuses them with MessageException.
    EXPECT_THROW(set.add(4'000'000'000u, CNode(4'000'000'000u, 0, 0, 0)), MessageException);
    EXPECT_THROW(set.add(idTableLimit, CNode()), MessageException);
    EXPECT_EQ(set.getStorage().count(), 1u) << "a writer walking the storage finds no orphan";
    // end stays 2 from the single node with id 1.
    EXPECT_EQ(set.end(), 2u);
}

} // namespace

TEST(CLinkedNodeSet, FindsBaseNodesBelowItsFirstIdAndWalksOnlyItsOwn) {
    CNodeSet base;
    base.add(3, CNode(3, 1, 0, 0));
    base.add(9, CNode(9, 2, 0, 0));
    // The linked layer's own ids start at the base's end (10); lower ids are looked up in the
    // base.
    CLinkedNodeSet linked(&base, base.end());
    EXPECT_EQ(linked.find(3), base.find(3)) << "reachable while the layer is still empty";
    EXPECT_EQ(linked.find(10), nullptr);
    unsigned walked = 0;
    linked.forEachNode([&](unsigned, CNode*) { ++walked; });
    // forEachNode walks only the layer's own nodes, so the base's two nodes are not visited.
    EXPECT_EQ(walked, 0u);
    // Id 10 goes into the layer, not the base. An id between the base's nodes (5) or past the
    // layer's last node (11) finds nothing.
    CNode* own = linked.add(10, CNode(10, 5, 0, 0));
    EXPECT_EQ(linked.find(10), own);
    EXPECT_EQ(base.find(10), nullptr);
    EXPECT_EQ(linked.find(9), base.find(9));
    EXPECT_EQ(linked.find(5), nullptr) << "an id between the base's nodes";
    EXPECT_EQ(linked.find(11), nullptr);
    linked.forEachNode([&](unsigned id, CNode*) { EXPECT_EQ(id, 10u); });
    // An id below the layer's first id is stored in the base set.
    CNode* low = linked.add(4, CNode(4, 0, 0, 0));
    EXPECT_EQ(base.find(4), low) << "a low id belongs to the base";
}
