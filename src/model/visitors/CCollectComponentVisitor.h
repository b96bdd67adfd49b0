#pragma once

#include "model/tree/CApplicationVisitor.h"

#include <vector>

// Appends every component of a subtree to the caller's list; contours and vector-arrow
// groups are not entered.
class CCollectComponentVisitor : public CApplicationVisitor {
public:
    explicit CCollectComponentVisitor(std::vector<CComponentEntity*>* components)
        : components(components) {}

    void visitComponent(CComponentEntity& component) override {
        if (components != nullptr) {
            components->push_back(&component);
        }
    }
    void visitVisualVector(CEntityGroup&) override {}
    void visitBranchGroup(CBranchGroup& group) override;
    void visitContour(CEntityGroup&) override {}

    std::vector<CComponentEntity*>* components;
};
