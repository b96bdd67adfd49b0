#pragma once

#include "model/mesh/CNodeSet.h"
#include "model/visitors/CAbstractRenumberElemVisitor.h"

// Compacts the node ids of every group's own node set and rewrites the node ids of that
// group's own element set through the same map.
class CRenumberNodeVisitor : public CAbstractRenumberElemVisitor<CNodeSet> {
public:
    CNodeSet* getSet(CEntityNode* entity) override { return entity->getNodeSet(); }
    void renumberGroup(CEntityNode* group) override;
    // Only a component of kind 2 lists ids that follow the node map; no part of the program
    // makes one, so the node pass leaves components as they are.
    void remapComponent(CComponentEntity* component, std::vector<unsigned>* map) override;
};
