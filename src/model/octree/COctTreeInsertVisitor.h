#pragma once

#include "model/octree/COctTree.h"

#include <cstdint>

// Inserts one item by its point into exactly one leaf, growing the boxes on the way to
// cover the item's box. A point on a split plane goes to the upper side.
class COctTreeInsertVisitor final : public COctTreeVisitor {
public:
    void setItem(double px, double py, double pz, const CFloatBox& box, std::uintptr_t value);
    void visitBranch(COctTreeBranch* branch) override;
    void visitLeaf(COctTreeLeaf* leaf) override;

    std::uintptr_t item = 0;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    CFloatBox itemBox;
};
