/*
 * Tests the octree: a tree of given depth over a box, made of branches with eight children down to
 * leaves that leafGrid also addresses by (i, j, k). Visitors walk the tree through accept. An
 * insert visitor puts an item id into one leaf and grows boxes for points outside, and a
 * find-by-box visitor collects the leaves whose boxes touch a query box. A randomized test checks
 * the box query against a brute-force scan, and COctTreeSupport is checked to replace its tree.
 */
#include "model/mesh/CNode.h"
#include "model/octree/COctTreeFindByBoxVisitor.h"
#include "model/octree/COctTreeInsertVisitor.h"
#include "model/octree/COctTreeSupport.h"

#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <vector>

namespace {

// Counts the leaves of a tree and records the deepest level reached.
struct CountVisitor final : COctTreeVisitor {
    int leaves = 0;
    int branches = 0;
    // Recursing into child 0..7 of every branch lets a single accept on the tree reach every leaf.
    void visitBranch(COctTreeBranch* b) override {
        ++branches;
        for (int n = 0; n < 8; ++n) {
            b->child(n)->accept(*this);
        }
    }
    void visitLeaf(COctTreeLeaf*) override { ++leaves; }
};

// Inserts a point with a zero-size box at the point, then scans every leaf in the grid for the
// item. It returns the leaf that holds the item, or null if none does.
COctTreeLeaf* insert(COctTree& tree, double x, double y, double z, std::uintptr_t item) {
    COctTreeInsertVisitor insert;
    insert.setItem(x, y, z, CFloatBox(x, y, z, x, y, z), item);
    tree.accept(insert);
    for (unsigned k = 0; k < tree.leafGrid.nz; ++k) {
        for (unsigned j = 0; j < tree.leafGrid.ny; ++j) {
            for (unsigned i = 0; i < tree.leafGrid.nx; ++i) {
                COctTreeLeaf* leaf = tree.leafGrid.at(i, j, k);
                for (std::uintptr_t held : leaf->items) {
                    if (held == item) {
                        return leaf;
                    }
                }
            }
        }
    }
    return nullptr;
}

TEST(COctTree, HasEightToTheDepthLeavesAddressedInItsGrid) {
    for (int depth : {1, 2, 3}) {
        COctTree tree(depth, CFloatBox(0, 0, 0, 8, 8, 8));
        CountVisitor count;
        tree.accept(count);
        // Depth d gives 8^d leaves and a grid 2^d leaves on a side. For example, depth 2 gives 64
        // leaves and n = 4, so leaf i = 3 starts at x = 8 / 4 * 3 = 6.
        EXPECT_EQ(count.leaves, 1 << (3 * depth)) << depth;
        const unsigned n = 1u << depth;
        EXPECT_EQ(tree.leafGrid.nx, n);
        for (unsigned k = 0; k < n; ++k) {
            for (unsigned j = 0; j < n; ++j) {
                for (unsigned i = 0; i < n; ++i) {
                    const COctTreeLeaf* leaf = tree.leafGrid.at(i, j, k);
                    ASSERT_NE(leaf, nullptr);
                    EXPECT_EQ(leaf->i, static_cast<int>(i));
                    EXPECT_EQ(leaf->xmin, 8.0 / n * i);
                    EXPECT_EQ(leaf->zmax, 8.0 / n * (k + 1));
                }
            }
        }
    }
    COctTree tree(2, CFloatBox(0, 0, 0, 1, 1, 1));
    // i runs fastest, then j, then k: 1 + 4 * 2 + 16 * 3 = 57 for a depth-2 grid of side 4.
    EXPECT_EQ(tree.leafGrid.indexOf(1, 2, 3), 57u);
}

TEST(COctTree, ChildrenRunCounterClockwiseFromTheLowCorner) {
    COctTree tree(1, CFloatBox(2, 2, 2, 0, 0, 0)); // reversed bounds are normalized
    EXPECT_EQ(tree.root->xmin, 0.0);
    EXPECT_EQ(tree.root->cx, 1.0f);
    // The lower z layer goes (0,0), (1,0), (1,1), (0,1), and the upper layer repeats that order.
    const int address[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                               {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
    for (int n = 0; n < 8; ++n) {
        const COctTreeNode* c = tree.root->child(n);
        EXPECT_EQ(c->i, address[n][0]) << n;
        EXPECT_EQ(c->j, address[n][1]) << n;
        EXPECT_EQ(c->k, address[n][2]) << n;
        EXPECT_EQ(c->xmin, address[n][0] ? 1.0 : 0.0) << n;
        EXPECT_EQ(c->ymax, address[n][1] ? 2.0 : 1.0) << n;
    }
}

TEST(COctTree, InsertionGoesUpwardOnSplitPlanesAndGrowsBoxesForOutsidePoints) {
    COctTree tree(1, CFloatBox(0, 0, 0, 2, 2, 2));
    // A point on all three split planes at (1,1,1) goes to the upper child 6, and a point on the x
    // plane only goes to child 1, so ties go to the higher side.
    EXPECT_EQ(insert(tree, 1, 1, 1, 10), tree.root->child(6));
    EXPECT_EQ(insert(tree, 1, 0.5, 0.5, 11), tree.root->child(1));
    EXPECT_EQ(insert(tree, 0.5, 0.5, 0.5, 12), tree.root->child(0));
    // A point outside the box goes to the nearest leaf, and that leaf's xmin and the root's xmin
    // both grow to -3.
    COctTreeLeaf* outside = insert(tree, -3, 0.5, 0.5, 13);
    EXPECT_EQ(outside, tree.root->child(0));
    EXPECT_EQ(outside->xmin, -3.0);
    EXPECT_EQ(tree.root->xmin, -3.0);
    EXPECT_EQ(outside->items.size(), 2u);
}

TEST(COctTree, BoxQueryFindsTouchingLeavesAndGrownBoxes) {
    COctTree tree(1, CFloatBox(0, 0, 0, 2, 2, 2));
    COctTreeFindByBoxVisitor touching;
    // The query box only touches child 1's face at x = 2, and touching counts as overlap.
    touching.queryBox = CFloatBox(2, 0.2, 0.2, 3, 0.8, 0.8); // touches the face x = 2
    tree.accept(touching);
    ASSERT_EQ(touching.leaves->size(), 1u);
    EXPECT_EQ((*touching.leaves)[0], tree.root->child(1));

    COctTreeFindByBoxVisitor away;
    away.queryBox = CFloatBox(5, 5, 5, 6, 6, 6);
    tree.accept(away);
    EXPECT_TRUE(away.leaves->empty());

    COctTreeInsertVisitor wide;
    // The item's box reaches x = 5.5 while its point lies in child 0. Child 0's box grows to cover
    // it, so a query beyond the tree's original box still finds that leaf.
    wide.setItem(0.5, 0.5, 0.5, CFloatBox(0, 0, 0, 5.5, 0.5, 0.5), 1);
    tree.accept(wide);
    COctTreeFindByBoxVisitor again;
    again.queryBox = CFloatBox(5, 0, 0, 6, 1, 1);
    tree.accept(again);
    ASSERT_EQ(again.leaves->size(), 1u);
    EXPECT_EQ((*again.leaves)[0], tree.root->child(0));
}

// Points partly outside the tree's box and boxes of every size: the query must find every
// leaf that holds a point inside the box, whatever the split planes did.
TEST(COctTree, BoxQueriesFindWhatABruteForceScanFinds) {
    // The fixed seed makes every run draw the same points and boxes. Coordinates from -1 to 11 put
    // some points outside the 0..10 tree box, which exercises box growth.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coordinate(-1.0, 11.0);
    std::uniform_real_distribution<double> extent(0.0, 4.0);
    std::vector<std::array<double, 3>> points(3000);
    COctTree tree(3, CFloatBox(0, 0, 0, 10, 10, 10));
    COctTreeInsertVisitor insert;
    for (std::size_t n = 0; n < points.size(); ++n) {
        auto& p = points[n];
        p = {coordinate(random), coordinate(random), coordinate(random)};
        // Each item is its index into points, so found items map straight back to coordinates.
        insert.setItem(p[0], p[1], p[2], CFloatBox(p[0], p[1], p[2], p[0], p[1], p[2]), n);
        tree.accept(insert);
    }
    for (int query = 0; query < 200; ++query) {
        const double x = coordinate(random);
        const double y = coordinate(random);
        const double z = coordinate(random);
        const CFloatBox box(x, y, z, x + extent(random), y + extent(random), z + extent(random));
        std::set<std::size_t> expected;
        for (std::size_t n = 0; n < points.size(); ++n) {
            const auto& p = points[n];
            if (box.contains(CNode(p[0], p[1], p[2]))) {
                expected.insert(n);
            }
        }
        COctTreeFindByBoxVisitor find;
        find.queryBox = box;
        tree.accept(find);
        std::set<std::size_t> found;
        for (const COctTreeLeaf* leaf : *find.leaves) {
            for (std::uintptr_t item : leaf->items) {
                const auto& p = points[item];
                // Leaves can hold points outside the query box, so only items inside it are
                // counted. An item seen twice would mean a leaf was returned twice or an item was
                // held by two leaves.
                if (box.contains(CNode(p[0], p[1], p[2]))) {
                    EXPECT_TRUE(found.insert(item).second) << "an item sits in one leaf only";
                }
            }
        }
        ASSERT_EQ(found, expected) << "query " << query;
    }
}

TEST(COctTreeSupport, ReplacesItsTreeAsAWhole) {
    COctTreeSupport support;
    EXPECT_EQ(support.octTree(), nullptr);
    support.createOctTree(1, CFloatBox(0, 0, 0, 1, 1, 1));
    // The second call replaces the first tree, and the new tree's depth 2 gives a grid 4 leaves
    // wide.
    COctTree* second = support.createOctTree(2, CFloatBox(0, 0, 0, 1, 1, 1));
    EXPECT_EQ(support.octTree(), second);
    EXPECT_EQ(second->leafGrid.nx, 4u);
}

} // namespace
