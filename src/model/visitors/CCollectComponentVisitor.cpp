/*
 * Descends through a branch group's children so that each component reached through branch groups
 * lands in the caller's list.
 */
#include "model/visitors/CCollectComponentVisitor.h"

#include "model/tree/CBranchGroup.h"

void CCollectComponentVisitor::visitBranchGroup(CBranchGroup& group) {
    visitChildren(group, *this);
}
