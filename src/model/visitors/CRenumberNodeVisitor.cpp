#include "model/visitors/CRenumberNodeVisitor.h"

#include "model/mesh/CBasicElementSet.h"

void CRenumberNodeVisitor::renumberGroup(CEntityNode* group) {
    CNodeSet* set = group->nodeSet.get();
    if (set == nullptr) {
        return;
    }
    CIdMap* map = mapFor(set);
    set->renumber(*map);
    if (auto* elements = dynamic_cast<CBasicElementSet*>(group->elementSet.get())) {
        elements->renumberNodes(*map);
    }
}

void CRenumberNodeVisitor::remapComponent(CComponentEntity* component, CIdMap* map) {
    // Only a node part lists node ids; element ids stay for the element pass.
    if (component->kind == ComponentKind::nodePart) {
        component->renumberNodeIds(*map);
    }
}
