/*
 * Compares and descends into each branch group, keeping the last match in found.
 */
#include "model/visitors/CFindEntityVisitor.h"

#include "model/tree/CBranchGroup.h"

void CFindEntityVisitor::visitBranchGroup(CBranchGroup& group) {
    if (group.name == name) {
        found = &group;
    }
    visitChildren(group, *this);
}
