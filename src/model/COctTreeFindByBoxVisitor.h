#pragma once

#include "model/COctTree.h"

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

    CFloatBox queryBox;
    std::vector<COctTreeLeaf*>* leaves = &found;

private:
    std::vector<COctTreeLeaf*> found;
};
