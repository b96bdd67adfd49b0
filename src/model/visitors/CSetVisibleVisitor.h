#pragma once

#include "model/tree/CApplicationVisitor.h"

class CDrawable;

// Gives a group and every descendant one visibility; vector-arrow groups keep theirs.
class CSetVisibleVisitor : public CApplicationVisitor {
public:
    explicit CSetVisibleVisitor(bool value) : value(value) {}
    virtual ~CSetVisibleVisitor() = default;

    void visitComponent(CComponentEntity& component) override;
    void visitSlot1(CEntityNode& entity) override;
    void visitVisualVector(CEntityGroup&) override {}
    void visitBranchGroup(CBranchGroup& group) override;
    void visitContour(CEntityGroup& contour) override { visitGroupAndChildren(&contour); }

    // Null is ignored.
    virtual void apply(CDrawable* drawable);
    // Sets the group's own flag directly (setVisible would start a new walk), then visits
    // the children.
    void visitGroupAndChildren(CEntityGroup* group);

    bool value;
};
