/*
 * Walks the entity tree, skipping hidden groups and components while visibleOnly is set, and hands
 * each element of a component that has both an element set and a node set to projectElement. Ids
 * the set does not find are skipped, as are elements not flagged shown unless visibleOnly is off.
 */
#include "view/CProjectionVisitor.h"

#include "model/mesh/CElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CComponentEntity.h"
#include "model/tree/CEntityGroup.h"

void CProjectionVisitor::visitGroup(CEntityGroup& group) {
    if (visibleOnly && !group.isVisible()) {
        return;
    }
    visitChildren(group, *this);
}

void CProjectionVisitor::visitComponent(CComponentEntity& component) {
    if (visibleOnly && !component.isVisible()) {
        return;
    }
    CElementSet* elementSet = component.getElementSet();
    CNodeSet* nodeSet = component.getNodeSet();
    if (elementSet == nullptr || nodeSet == nullptr) {
        return;
    }
    for (unsigned id : *component.elementIds) {
        const CElement* element = elementSet->find(id);
        if (element != nullptr && (!visibleOnly || (element->flags & CElement::shown) != 0)) {
            // Set before every call so the subclass can tell which component the element came
            // from.
            currentComponent = &component;
            projectElement(*element, *nodeSet);
        }
    }
}
