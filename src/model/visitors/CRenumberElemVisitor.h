#pragma once

#include "model/mesh/CElementSet.h"
#include "model/visitors/CAbstractRenumberElemVisitor.h"

// Compacts the element ids of every group's own element set and carries the components'
// element-id lists through the maps.
class CRenumberElemVisitor : public CAbstractRenumberElemVisitor<CElementSet> {
public:
    CElementSet* getSet(CEntityNode* entity) override { return entity->getElementSet(); }
    void renumberGroup(CEntityNode* group) override {
        if (CElementSet* set = group->elementSet.get()) {
            set->renumber(*mapFor(set));
        }
    }
    void remapComponent(CComponentEntity* component, CIdMap* map) override {
        component->renumberIds(*map);
    }
};
