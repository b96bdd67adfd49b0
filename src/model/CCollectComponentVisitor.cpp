/*
 * Branch groups pass this same visitor on to their children.
 */
#include "model/CCollectComponentVisitor.h"

#include "model/CBranchGroup.h"

void CCollectComponentVisitor::visitBranchGroup(CBranchGroup& group) {
    visitChildren(group, *this);
}
