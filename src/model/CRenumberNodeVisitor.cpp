/*
 * Renumbers a group's node set through the map kept for that set, and makes its element set follow
 * the same map.
 */
#include "model/CRenumberNodeVisitor.h"

#include "model/CBasicElementSet.h"

void CRenumberNodeVisitor::renumberGroup(CEntityNode* group) {
    CNodeSet* set = group->nodeSet.get();
    if (set == nullptr) {
        return;
    }
    std::vector<unsigned>* map = mapFor(set);
    set->renumber(map);
    if (auto* elements = dynamic_cast<CBasicElementSet*>(group->elementSet.get())) {
        elements->renumberNodes(*map);
    }
}

void CRenumberNodeVisitor::remapComponent(CComponentEntity* component, std::vector<unsigned>* map) {
    // Components of any other kind keep their ids untouched.
    if (component->kind == 2) {
        component->renumberIds(*map);
    }
}
