#pragma once

#include "model/containers/CCollection.h"
#include "model/tree/CApplicationVisitor.h"

// Fills a model's component table by component id, walking branch groups and contours in
// children order; a later component with the same id replaces an earlier one.
class CMakeComponentTableVisitor : public CApplicationVisitor {
public:
    explicit CMakeComponentTableVisitor(CCollection<CComponentEntity*>* table) : table(table) {}
    virtual ~CMakeComponentTableVisitor() = default;

    void visitComponent(CComponentEntity& component) override { enter(&component); }
    void visitVisualVector(CEntityGroup&) override {}
    void visitBranchGroup(CBranchGroup& group) override;
    void visitContour(CEntityGroup& contour) override;

    // A negative id (or one a table could not hold) names no entry and is passed over.
    virtual void enter(CComponentEntity* component);

    CCollection<CComponentEntity*>* table;
};
