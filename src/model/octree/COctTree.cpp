/*
 * Builds a complete octree of fixed depth over a box and indexes its leaves by cell address. The
 * tree constructor creates the root branch, whose constructor splits its box into eight children,
 * recursing down to leaves. It then walks the tree with an address visitor that stores each leaf
 * in leafGrid, sized to two to the power of the depth per axis.
 */
#include "model/octree/COctTree.h"

namespace {

// Fills the leaf grid by each leaf's cell address.
class COctTreeBuildAddressVisitor final : public COctTreeVisitor {
public:
    explicit COctTreeBuildAddressVisitor(C3DArray<COctTreeLeaf*>& grid) : grid(grid) {}

    void visitBranch(COctTreeBranch* branch) override {
        for (int n = 0; n < 8; ++n) {
            branch->child(n)->accept(*this);
        }
    }
    void visitLeaf(COctTreeLeaf* leaf) override {
        // Leaves with a negative address or one outside the grid are not stored.
        if (leaf->i >= 0 && leaf->j >= 0 && leaf->k >= 0 &&
            grid.contains(static_cast<unsigned>(leaf->i), static_cast<unsigned>(leaf->j),
                          static_cast<unsigned>(leaf->k))) {
            grid.at(leaf->i, leaf->j, leaf->k) = leaf;
        }
    }

private:
    C3DArray<COctTreeLeaf*>& grid;
};

bool upperX(int n) {
    return n == 1 || n == 2 || n == 5 || n == 6;
}
bool upperY(int n) {
    return n == 2 || n == 3 || n == 6 || n == 7;
}
bool upperZ(int n) {
    return n >= 4;
}

CFloatBox normalized(const CFloatBox& box) {
    CFloatBox copy(box);
    copy.normalize();
    return copy;
}

unsigned cellsPerAxis(int depth) {
    // Depth 3 gives 8 cells per axis, the count of distinct addresses that doubling at each level
    // reaches.
    return 1u << depth;
}

} // namespace

COctTreeBranch::COctTreeBranch(const CFloatBox& box, int i, int j, int k, int depth)
    : COctTreeNode(normalized(box), i, j, k) {
    // The centre is rounded to float and read back as double, so all eight children split on
    // exactly the stored planes.
    cx = static_cast<float>((xmin + xmax) / 2);
    cy = static_cast<float>((ymin + ymax) / 2);
    cz = static_cast<float>((zmin + zmax) / 2);
    const double x = cx;
    const double y = cy;
    const double z = cz;
    for (int n = 0; n < 8; ++n) {
        const CFloatBox cell(upperX(n) ? x : xmin, upperY(n) ? y : ymin, upperZ(n) ? z : zmin,
                             upperX(n) ? xmax : x, upperY(n) ? ymax : y, upperZ(n) ? zmax : z);
        // A child's address doubles its parent's, plus one on each upper axis: parent (1,0,0) and
        // child 6 give (3,1,1).
        const int ci = 2 * i + (upperX(n) ? 1 : 0);
        const int cj = 2 * j + (upperY(n) ? 1 : 0);
        const int ck = 2 * k + (upperZ(n) ? 1 : 0);
        // Depth 1 makes leaves, so a root of depth d has 8^d leaves, all at the same level.
        if (depth != 1) {
            children[n] = std::make_unique<COctTreeBranch>(cell, ci, cj, ck, depth - 1);
        } else {
            children[n] = std::make_unique<COctTreeLeaf>(cell, ci, cj, ck);
        }
    }
}

COctTree::COctTree(int depth, const CFloatBox& box)
    : root(std::make_unique<COctTreeBranch>(box, 0, 0, 0, depth)),
      leafGrid(cellsPerAxis(depth), cellsPerAxis(depth), cellsPerAxis(depth), nullptr) {
    COctTreeBuildAddressVisitor addresses(leafGrid);
    root->accept(addresses);
}
