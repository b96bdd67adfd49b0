#pragma once

#include "model/tree/CApplicationVisitor.h"

// Scales the nodes of every group's own node set (contours included), children first.
// Components are not scaled by themselves: their nodes belong to an enclosing group's set.
// Factors of exactly 1 on all three axes touch nothing; the user rejects factors of 0.
class CResizeModelVisitor : public CApplicationVisitor {
public:
    CResizeModelVisitor(double sx, double sy, double sz) : scaleX(sx), scaleY(sy), scaleZ(sz) {}

    void visitComponent(CComponentEntity&) override {}
    void visitVisualVector(CEntityGroup&) override {}
    void visitBranchGroup(CBranchGroup& group) override;
    void visitContour(CEntityGroup& contour) override { scaleGroup(&contour); }

    void scaleGroup(CEntityGroup* group);

    double scaleX;
    double scaleY;
    double scaleZ;
};
