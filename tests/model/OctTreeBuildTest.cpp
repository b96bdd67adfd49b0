/*
 * Builds octrees over node and element sets and checks box queries on them against scans of every
 * entry. A leaf stores items as integers: a node tree holds node addresses and an element tree
 * holds element ids, as the checks near the end show. Tree depth comes from octTreeDepth of an end
 * id, and the tests pin that it follows the number of entries rather than the largest id.
 * currentElementOctTree keeps a tree until the element set or its node set reports a change.
 * Visiting a branch group builds trees for the groups' own sets but not for a component's.
 */
#include "model/mesh/CBasicElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/mesh/ElementGeometry.h"
#include "model/octree/COctTreeBuildVisitor.h"
#include "model/octree/COctTreeFindByBoxVisitor.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "support/Own.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <vector>

namespace {

// A box reaching 1e300 on every side meets every leaf, so this returns everything the tree holds;
// the multiset keeps an item stored twice visible as two entries.
std::multiset<std::uintptr_t> itemsOf(COctTree* tree) {
    COctTreeFindByBoxVisitor all;
    all.queryBox = CFloatBox(-1e300, -1e300, -1e300, 1e300, 1e300, 1e300);
    tree->accept(all);
    std::multiset<std::uintptr_t> items;
    for (const COctTreeLeaf* leaf : *all.leaves) {
        items.insert(leaf->items.begin(), leaf->items.end());
    }
    return items;
}

// The leaf count is the product of the leaf grid's counts per axis, not a walk over the leaves.
int leafCount(COctTree* tree) {
    return static_cast<int>(tree->leafGrid.nx * tree->leafGrid.ny * tree->leafGrid.nz);
}

// Ids up to 999 give depth 1, and each further decade adds a level, checked just past each power:
// 1001 gives 2, 10001 gives 3, 1000001 gives 5, and the largest unsigned end, 4294967295, gives 8.
TEST(OctTreeDepth, OneLevelPerFactorOfTenOfTheEndId) {
    const struct {
        unsigned end;
        int depth;
    } cases[] = {{0, 1},     {1, 1},      {10, 1},      {999, 1},       {1001, 2},       {9999, 2},
                 {10001, 3}, {100001, 4}, {1000001, 5}, {268435456, 7}, {4294967295u, 8}};
    for (const auto& c : cases) {
        EXPECT_EQ(octTreeDepth(c.end), c.depth) << c.end;
    }
}

// Random nodes, some outside the cube the boxes are drawn in: the found nodes are exactly
// those a scan of every node finds, boundary points included.
TEST(COctTreeBuildVisitor, NodeQueriesFindWhatABruteForceScanFinds) {
    CNodeSet nodes;
    std::mt19937 random(3);
    std::uniform_real_distribution<double> coordinate(-5.0, 5.0);
    for (unsigned id = 1; id <= 5000; ++id) {
        nodes.add(id, CNode(id, coordinate(random), coordinate(random), coordinate(random)));
    }
    COctTreeBuildVisitor build;
    ASSERT_TRUE(build.buildNodeOctTree(&nodes));
    // 5000 nodes end at id 5001, depth 2 by the table above, and the tree has 64 leaves.
    EXPECT_EQ(leafCount(nodes.octTree()), 64);
    std::uniform_real_distribution<double> extent(0.0, 3.0);
    for (int query = 0; query < 200; ++query) {
        // Each box has a node as its low corner, so every query has at least one point on its
        // boundary that must be found.
        const CNode* corner = nodes.at(1 + query);
        COctTreeFindByBoxVisitor find;
        find.queryBox = CFloatBox(corner->x, corner->y, corner->z, corner->x + extent(random),
                                  corner->y + extent(random), corner->z + extent(random));
        nodes.octTree()->accept(find);
        std::vector<CNode*> found;
        find.collectItems(found);
        std::vector<CNode*> expected;
        // The expected list is filled in visiting order and never sorted, so the equality relies
        // on forEachNode visiting nodes in ascending address order.
        nodes.forEachNode([&](unsigned, CNode* n) {
            if (find.queryBox.contains(*n)) {
                expected.push_back(n);
            }
        });
        std::sort(found.begin(), found.end());
        ASSERT_EQ(found, expected) << "query " << query;
    }
}

TEST(COctTreeBuildVisitor, CollectItemsKeepsBoundaryNodesAndAppends) {
    CNodeSet nodes;
    CNode* edge = nodes.add(1, CNode(1, 1, 1, 1));
    nodes.add(2, CNode(2, 2, 2, 2));
    COctTreeBuildVisitor build;
    // A null set and an empty one are both refused, and the empty one is left without a tree.
    EXPECT_FALSE(build.buildNodeOctTree(nullptr));
    CNodeSet empty;
    EXPECT_FALSE(build.buildNodeOctTree(&empty));
    EXPECT_EQ(empty.octTree(), nullptr);
    ASSERT_TRUE(build.buildNodeOctTree(&nodes));
    COctTreeFindByBoxVisitor find;
    // Node 1 at (1, 1, 1) lies on the far corner of this box and must be found; node 2 at (2, 2,
    // 2) lies outside it.
    find.queryBox = CFloatBox(0, 0, 0, 1, 1, 1);
    nodes.octTree()->accept(find);
    CNode before;
    std::vector<CNode*> out{&before};
    // collectItems appends to what the vector holds instead of clearing it, so the earlier entry
    // stays first.
    find.collectItems(out);
    EXPECT_EQ(out, (std::vector<CNode*>{&before, edge}));
}

// Every element whose box meets the query box sits in a found leaf.
TEST(COctTreeBuildVisitor, ElementQueriesMissNoElementThatABruteForceScanFinds) {
    CNodeSet nodes;
    std::mt19937 random(11);
    std::uniform_real_distribution<double> coordinate(0.0, 10.0);
    for (unsigned id = 1; id <= 3000; ++id) {
        nodes.add(id, CNode(id, coordinate(random), coordinate(random), coordinate(random)));
    }
    CBasicElementSet elements;
    std::uniform_int_distribution<unsigned> node(1, 3000);
    for (unsigned id = 1; id <= 2000; ++id) {
        // Node ids are drawn independently, so a triangle may repeat a node.
        elements.addTria(id, CTria(id, node(random), node(random), node(random)));
    }
    elements.addTria(2001, CTria(2001, 9999, 1, 2)); // first node missing
    COctTreeBuildVisitor build;
    COctTree* tree = build.buildElementOctTree(&elements, &nodes);
    ASSERT_NE(tree, nullptr);
    // 2001 elements end at id 2002, which gives the same 64 leaves as the node tree above.
    EXPECT_EQ(leafCount(tree), 64);
    for (int query = 0; query < 100; ++query) {
        const double x = coordinate(random);
        const double y = coordinate(random);
        const double z = coordinate(random);
        COctTreeFindByBoxVisitor find;
        find.queryBox = CFloatBox(x, y, z, x + 1, y + 1, z + 1);
        tree->accept(find);
        // A set counts an element once even when its box spans several found leaves.
        std::set<std::uintptr_t> found;
        for (const COctTreeLeaf* leaf : *find.leaves) {
            found.insert(leaf->items.begin(), leaf->items.end());
        }
        elements.forEachElement([&](unsigned id, CElement* e) {
            CFloatBox box;
            // Elements whose box cannot be computed, such as 2001 with its missing node, are not
            // checked; the build above had to succeed with them present.
            if (elementBoundingBox(&nodes, e, box) && box.intersects(find.queryBox)) {
                // Only a miss fails; elements in found leaves that lie outside the box are
                // allowed.
                EXPECT_EQ(found.count(id), 1u) << "query " << query << " element " << id;
            }
        });
    }
}

// Ids numbered in two blocks give the tree of the same items numbered 1, 2, ...: the depth
// follows the number of entries, not the largest id.
TEST(COctTreeBuildVisitor, IdsInBlocksDoNotDeepenTheTree) {
    CNodeSet nodes;
    CBasicElementSet elements;
    for (unsigned k = 0; k < 2000; ++k) {
        // The first thousand nodes get ids 1 to 1000 and the rest 90,000,001 to 90,001,000, so the
        // end id is about 45,000 times the 2001 of a dense numbering.
        const unsigned id = k < 1000 ? k + 1 : 90'000'001 + k - 1000;
        nodes.add(id, CNode(id, k % 10, k / 10 % 10, k / 100));
        // Each rod has the id of its node and uses that node at both ends, so its box is a single
        // point.
        elements.addRod(id, CRod(id, id, id));
    }
    COctTreeBuildVisitor build;
    ASSERT_TRUE(build.buildNodeOctTree(&nodes));
    EXPECT_EQ(leafCount(nodes.octTree()), 64);
    COctTree* tree = build.buildElementOctTree(&elements, &nodes);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(leafCount(tree), 64);
    // Each point-sized rod sits in one leaf, so the tree holds exactly 2000 items.
    EXPECT_EQ(itemsOf(tree).size(), 2000u);
}

// Nodes 1 to 3 at the origin and one along x and y.
void addCornerNodes(CNodeSet& nodes) {
    nodes.add(1, CNode(1, 0, 0, 0));
    nodes.add(2, CNode(2, 1, 0, 0));
    nodes.add(3, CNode(3, 0, 1, 0));
}

// A second build must not insert every element into the old tree again, listing each twice.
TEST(COctTreeBuildVisitor, ASecondElementBuildStartsFromAnEmptyTree) {
    CNodeSet nodes;
    addCornerNodes(nodes);
    CBasicElementSet elements;
    elements.addTria(4, CTria(4, 1, 2, 3));
    elements.addTria(6, CTria(6, 3, 2, 1));
    COctTreeBuildVisitor build;
    // A null element set, a null node set and an empty element set each give no tree.
    EXPECT_EQ(build.buildElementOctTree(nullptr, &nodes), nullptr);
    EXPECT_EQ(build.buildElementOctTree(&elements, nullptr), nullptr);
    CBasicElementSet empty;
    EXPECT_EQ(build.buildElementOctTree(&empty, &nodes), nullptr);
    ASSERT_NE(build.buildElementOctTree(&elements, &nodes), nullptr);
    COctTree* second = build.buildElementOctTree(&elements, &nodes);
    EXPECT_EQ(second, elements.octTree());
    // Ids 4 and 6, each once, show that the old tree's entries were dropped before the elements
    // went in again.
    EXPECT_EQ(itemsOf(second), (std::multiset<std::uintptr_t>{4, 6}));
}

// A pick asks for the current tree every time: the kept one serves while neither set changed,
// and a new one, over the nodes where they are now, once either did.
TEST(COctTreeBuildVisitor, TheCurrentElementTreeIsKeptUntilEitherSetChanges) {
    CNodeSet nodes;
    addCornerNodes(nodes);
    CBasicElementSet elements;
    elements.addTria(1, CTria(1, 1, 2, 3));
    COctTreeBuildVisitor build;
    EXPECT_EQ(build.currentElementOctTree(nullptr, &nodes), nullptr);
    EXPECT_EQ(build.currentElementOctTree(&elements, nullptr), nullptr);
    COctTree* first = build.currentElementOctTree(&elements, &nodes);
    ASSERT_NE(first, nullptr);
    // With neither set changed, the same tree comes back.
    EXPECT_EQ(build.currentElementOctTree(&elements, &nodes), first);

    nodes.forEachNode([](unsigned, CNode* node) { node->x += 10.0; });
    nodes.edits.touch(); // as whatever moves nodes in place does
    COctTree* moved = build.currentElementOctTree(&elements, &nodes);
    ASSERT_NE(moved, nullptr);
    // Every node moved from x in [0, 1] to [10, 11], so a rebuilt tree's root box starts at 10 or
    // more, where the old one started at 0.
    EXPECT_GE(moved->root->xmin, 10.0);
    EXPECT_EQ(build.currentElementOctTree(&elements, &nodes), moved);

    // Adding a node and a triangle changes both sets, and the rebuilt tree holds triangles 1 and
    // 2.
    nodes.add(4, CNode(4, 11, 1, 0));
    elements.addTria(2, CTria(2, 2, 4, 3));
    EXPECT_EQ(itemsOf(build.currentElementOctTree(&elements, &nodes)),
              (std::multiset<std::uintptr_t>{1, 2}));
}

TEST(COctTreeBuildVisitor, BuildsTheTreesOfEveryGroupsOwnSets) {
    CBranchGroup root(L"Root");
    auto* nodes = new CNodeSet;
    nodes->add(1, CNode(1, 0, 0, 0));
    nodes->add(2, CNode(2, 1, 1, 1));
    root.setNodeSet(own(nodes));
    auto* rods = new CBasicElementSet;
    rods->addRod(1, CRod(1, 1, 2));
    root.setElementSet(own(rods));
    auto* nested = new CBranchGroup(L"Component");
    auto* nestedRods = new CBasicElementSet;
    nestedRods->addRod(5, CRod(5, 2, 1));
    nested->setElementSet(own(nestedRods));
    root.addChild(own(nested));
    auto* component = new CComponentEntity(1, L"part");
    auto* ownNodes = new CNodeSet;
    ownNodes->add(1, CNode());
    component->setNodeSet(own(ownNodes));
    nested->addChild(own(component));

    COctTreeBuildVisitor build;
    root.accept(build);
    ASSERT_NE(nodes->octTree(), nullptr);
    ASSERT_NE(rods->octTree(), nullptr);
    ASSERT_NE(nestedRods->octTree(), nullptr) << "positions from the root's node set";
    EXPECT_EQ(ownNodes->octTree(), nullptr) << "components are not indexed";
    EXPECT_EQ(itemsOf(nestedRods->octTree()), (std::multiset<std::uintptr_t>{5}));
    // The node tree stores node addresses as integers, unlike the element trees' ids.
    EXPECT_EQ(itemsOf(nodes->octTree()),
              (std::multiset<std::uintptr_t>{reinterpret_cast<std::uintptr_t>(nodes->at(1)),
                                             reinterpret_cast<std::uintptr_t>(nodes->at(2))}));
    // A second visit rebuilds the trees instead of adding to them, so rod 1 still appears once.
    root.accept(build);
    EXPECT_EQ(itemsOf(rods->octTree()), (std::multiset<std::uintptr_t>{1}));
}

} // namespace
