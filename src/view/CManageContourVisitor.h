#pragma once

#include "model/tree/CApplicationVisitor.h"

class CContour;
class CRuler;

// Switches every contour of the tree to one ruler: a contour whose kind still fits it is
// updated in place; any other is replaced, at the same place in its group, by a contour of the
// fitting kind with the same name, sources and display attributes. Used once per walk from the
// model's root. Without a ruler the contours are left as they are.
class CManageContourVisitor : public CApplicationVisitor {
public:
    explicit CManageContourVisitor(CRuler* ruler) : ruler(ruler) {}
    // A replacement that no group took (the walk began at the contour itself).
    ~CManageContourVisitor();
    CManageContourVisitor(const CManageContourVisitor&) = delete;
    CManageContourVisitor& operator=(const CManageContourVisitor&) = delete;

    void visitComponent(CComponentEntity&) override {}
    void visitVisualVector(CEntityGroup&) override {}
    void visitBranchGroup(CBranchGroup& group) override;
    void visitContour(CEntityGroup& contour) override;

private:
    CRuler* ruler;
    // The contour the last contour visit decided to replace, and its replacement: set together
    // by a contour visit, put into the tree by the group that holds the old one.
    CContour* oldContour = nullptr;
    CContour* newContour = nullptr;
};
