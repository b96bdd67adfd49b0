/*
 * Sends one item, stored by setItem, down to a single leaf; each branch and then the leaf grows
 * its box to cover the item's normalized box before passing it on.
 */
#include "model/octree/COctTreeInsertVisitor.h"

void COctTreeInsertVisitor::setItem(double px, double py, double pz, const CFloatBox& box,
                                    std::uintptr_t value) {
    x = px;
    y = py;
    z = pz;
    itemBox = box;
    itemBox.normalize();
    item = value;
}

void COctTreeInsertVisitor::visitBranch(COctTreeBranch* branch) {
    branch->merge(itemBox);
    int n = 0;
    // A point with z below the centre goes to children 0 to 3, otherwise 4 to 7; low y orders x as
    // 0,1 (or 4,5) and high y as 3,2 (or 7,6), so x≥cx, y≥cy, z<cz gives child 2.
    if (z < branch->cz) {
        if (y < branch->cy) {
            n = x < branch->cx ? 0 : 1;
        } else {
            n = x < branch->cx ? 3 : 2;
        }
    } else if (y < branch->cy) {
        n = x < branch->cx ? 4 : 5;
    } else {
        n = x < branch->cx ? 7 : 6;
    }
    branch->child(n)->accept(*this);
}

void COctTreeInsertVisitor::visitLeaf(COctTreeLeaf* leaf) {
    leaf->merge(itemBox);
    leaf->items.push_back(item);
}
