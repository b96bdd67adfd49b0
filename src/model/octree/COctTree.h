#pragma once

#include "model/containers/C3DArray.h"
#include "numerics/CFloatBox.h"

#include <cstdint>
#include <memory>
#include <vector>

class COctTreeBranch;
class COctTreeLeaf;

class COctTreeVisitor {
public:
    virtual void visitBranch(COctTreeBranch* branch) = 0;
    virtual void visitLeaf(COctTreeLeaf* leaf) = 0;

protected:
    ~COctTreeVisitor() = default;
};

class COctTreeAcceptor {
public:
    virtual void accept(COctTreeVisitor& visitor) = 0;

protected:
    ~COctTreeAcceptor() = default;
};

// A node's box is its cell at first and grows to cover every item inserted through it.
// (i, j, k) is the node's cell address at its level.
class COctTreeNode : public CFloatBox, public COctTreeAcceptor {
public:
    COctTreeNode(const CFloatBox& box, int i, int j, int k) : CFloatBox(box), i(i), j(j), k(k) {}
    virtual ~COctTreeNode() = default;
    COctTreeNode(const COctTreeNode&) = delete;
    COctTreeNode& operator=(const COctTreeNode&) = delete;

    int i;
    int j;
    int k;
};

// Children 0-3 run counter-clockwise round the z axis from the low x, low y corner below
// the centre; 4-7 repeat them above it. All eight are branches or all eight are leaves.
class COctTreeBranch : public COctTreeNode {
public:
    // Builds the complete subtree of the given depth under the box.
    COctTreeBranch(const CFloatBox& box, int i, int j, int k, int depth);
    void accept(COctTreeVisitor& visitor) override { visitor.visitBranch(this); }
    COctTreeNode* child(int n) const { return children[n].get(); }

    // The split planes, kept in single precision.
    float cx = 0.0f;
    float cy = 0.0f;
    float cz = 0.0f;

private:
    std::unique_ptr<COctTreeNode> children[8];
};

// Items are pointer-sized values the leaf does not own: node pointers in a node tree,
// element ids in an element tree.
class COctTreeLeaf : public COctTreeNode {
public:
    using COctTreeNode::COctTreeNode;
    void accept(COctTreeVisitor& visitor) override { visitor.visitLeaf(this); }

    std::vector<std::uintptr_t> items;
};

// A tree of fixed depth over a box, with every leaf also reachable by its cell address.
class COctTree {
public:
    COctTree(int depth, const CFloatBox& box);
    virtual ~COctTree() = default;
    COctTree(const COctTree&) = delete;
    COctTree& operator=(const COctTree&) = delete;

    void accept(COctTreeVisitor& visitor) { root->accept(visitor); }

    std::unique_ptr<COctTreeBranch> root;
    C3DArray<COctTreeLeaf*> leafGrid;
};
