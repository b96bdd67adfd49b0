#pragma once

#include "model/mesh/CNodeSet.h"
#include "model/visitors/CAbstractRenumberElemVisitor.h"

// Compacts the node ids of every group's own node set and rewrites the node ids of that
// group's own element set through the same map.
class CRenumberNodeVisitor : public CAbstractRenumberElemVisitor<CNodeSet> {
public:
    CNodeSet* getSet(CEntityNode* entity) override { return entity->getNodeSet(); }
    void renumberGroup(CEntityNode* group) override;
    // A node part's node ids follow the node map; element ids wait for the element pass.
    void remapComponent(CComponentEntity* component, CIdMap* map) override;
};
