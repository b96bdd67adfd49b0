/*
 * Deep-copies a branch group: its fields, own sets and attributes, then a clone of each non-null
 * child, which addChild re-parents to the copy.
 */
#include "model/tree/CBranchGroup.h"

CEntityNode* CBranchGroup::clone(CEntityNode*) {
    auto* copy = new CBranchGroup;
    copy->copyNodeFrom(this);
    copy->copyAttributes(*this);
    for (CEntityNode* child : children) {
        if (child != nullptr) {
            copy->addChild(std::unique_ptr<CEntityNode>(child->clone(nullptr)));
        }
    }
    return copy;
}
