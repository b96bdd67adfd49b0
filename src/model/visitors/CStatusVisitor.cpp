/*
 * Walks branch groups and adds the entry counts of each group's own node and element sets. It
 * checks those elements against the group's node set and lists each component with its element
 * count and id.
 */
#include "model/visitors/CStatusVisitor.h"

#include "model/mesh/CElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"

void CStatusVisitor::visitComponent(CComponentEntity& component) {
    items.push_back(
        {component.name, static_cast<unsigned>(component.elementIds->size()), component.id});
}

void CStatusVisitor::addSetCounts(CBranchGroup& group) {
    if (group.nodeSet != nullptr)
        nodeCount += group.nodeSet->entryCount();
    if (group.elementSet != nullptr) {
        elementCount += group.elementSet->entryCount();
        countMissingNodes(*group.elementSet, group.getNodeSet());
    }
    visitChildren(group, *this);
}

void CStatusVisitor::countMissingNodes(CElementSet& elements, CNodeSet* nodes) {
    elements.forEachElement([&](unsigned, CElement* element) {
        const unsigned n = element->nodes != nullptr ? element->nodeCount() : 0;
        for (unsigned j = 0; j < n; ++j) {
            // A null node set makes every element that has corners count. The return only leaves
            // this element's loop, so an element is counted once however many of its corners are
            // missing.
            if (nodes == nullptr || nodes->find(element->nodes[j]) == nullptr) {
                ++missingNodeElements;
                return;
            }
        }
    });
}
