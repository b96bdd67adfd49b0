#pragma once

#include "model/mesh/CNode.h"
#include "model/octree/COctTree.h"

#include <cstdint>

#include <vector>

// Collects the leaves whose grown boxes meet the query box (touching counts), depth first,
// children 0 to 7 at every level.
class COctTreeFindByBoxVisitor : public COctTreeVisitor {
public:
    COctTreeFindByBoxVisitor() = default;
    virtual ~COctTreeFindByBoxVisitor() = default;
    COctTreeFindByBoxVisitor(const COctTreeFindByBoxVisitor&) = delete;
    COctTreeFindByBoxVisitor& operator=(const COctTreeFindByBoxVisitor&) = delete;

    void visitBranch(COctTreeBranch* branch) override {
        if (!branch->intersects(queryBox)) {
            return;
        }
        for (int n = 0; n < 8; ++n) {
            branch->child(n)->accept(*this);
        }
    }
    void visitLeaf(COctTreeLeaf* leaf) override {
        if (leaves != nullptr && leaf->intersects(queryBox)) {
            leaves->push_back(leaf);
        }
    }

    // For a node tree, after the query: appends the nodes of the found leaves that lie in
    // the query box, bounds included, leaf by leaf in insertion order; `out` is not cleared.
    void collectItems(std::vector<CNode*>& out) const {
        if (leaves == nullptr) {
            return;
        }
        for (const COctTreeLeaf* leaf : *leaves) {
            for (std::uintptr_t item : leaf->items) {
                auto* node = reinterpret_cast<CNode*>(item);
                if (node != nullptr && queryBox.contains(*node)) {
                    out.push_back(node);
                }
            }
        }
    }

    CFloatBox queryBox;
    std::vector<COctTreeLeaf*>* leaves = &found;

private:
    std::vector<COctTreeLeaf*> found;
};
