/*
 * Scales node coordinates group by group, recursing into the children before changing the group's
 * own node set.
 */
#include "model/visitors/CResizeModelVisitor.h"

#include "model/mesh/CNodeSet.h"
#include "model/tree/CBranchGroup.h"

void CResizeModelVisitor::visitBranchGroup(CBranchGroup& group) {
    scaleGroup(&group);
}

void CResizeModelVisitor::scaleGroup(CEntityGroup* group) {
    // The identity test comes before the recursion, so factors of 1, 1 and 1 leave the whole
    // subtree unvisited.
    if (group == nullptr || (scaleX == 1.0 && scaleY == 1.0 && scaleZ == 1.0)) {
        return;
    }
    visitChildren(*group, *this);
    if (group->nodeSet == nullptr) {
        return;
    }
    group->nodeSet->edits.touch();
    group->nodeSet->forEachNode([this](unsigned, CNode* node) {
        node->x *= scaleX;
        node->y *= scaleY;
        node->z *= scaleZ;
    });
}
