/*
 * Gathers each component's name, element count and id, and adds up the entry counts of groups'
 * node and element sets.
 */
#include "model/CStatusVisitor.h"

#include "model/CBranchGroup.h"
#include "model/CComponentEntity.h"
#include "model/CElementSet.h"
#include "model/CNodeSet.h"

void CStatusVisitor::visitComponent(CComponentEntity& component) {
    items.push_back(
        {component.name, static_cast<unsigned>(component.elementIds->size()), component.id});
}

void CStatusVisitor::addSetCounts(CBranchGroup& group) {
    if (group.nodeSet != nullptr)
        nodeCount += group.nodeSet->entryCount();
    if (group.elementSet != nullptr)
        elementCount += group.elementSet->entryCount();
    // Children are visited after the group's own counts, so sets in nested groups add to the same
    // totals.
    visitChildren(group, *this);
}
