#pragma once

#include "model/tree/CApplicationVisitor.h"
#include "numerics/CFloatBox.h"
#include "numerics/Tuple3.h"

class CModel;

// The box of the visible components (each as it computes its own bound) and the sums of the
// node positions of their shown elements, a node counted once per element that uses it.
// Hidden groups are skipped with everything under them. No OpenGL.
class CScanBoundVisitor : public CApplicationVisitor {
public:
    explicit CScanBoundVisitor(CModel* model) : model(model) {}

    void visitComponent(CComponentEntity& component) override { scanComponent(component); }
    void visitVisualVector(CEntityGroup&) override {}
    void visitBranchGroup(CBranchGroup& group) override;
    void visitContour(CEntityGroup& contour) override { scanGroup(contour); }

    void scanGroup(CEntityGroup& group);
    void scanComponent(CComponentEntity& component);

    // Scans the model, stores the box as its bounds (and the centroid when there is one) and
    // gives box and centroid. The box is
    // the zero box when no component contributed. The centroid is left as the caller set it
    // when no node was counted (an empty or wholly hidden model has none), and the result is
    // then false; no model or no root group also gives false and touches nothing.
    static bool scanModel(CModel* model, CFloatBox& box, Point3<float>& centroid);

    CFloatBox box;
    bool first = true;
    bool visibleOnly = true;
    double sumX = 0.0;
    double sumY = 0.0;
    double sumZ = 0.0;
    CModel* model;
    unsigned count = 0;
};
