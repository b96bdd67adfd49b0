/*
 * Keeps the last branch group, in visiting order, whose name matches.
 */
#include "model/CFindEntityVisitor.h"

#include "model/CBranchGroup.h"

void CFindEntityVisitor::visitBranchGroup(CBranchGroup& group) {
    if (group.name == name) {
        found = &group;
    }
    visitChildren(group, *this);
}
