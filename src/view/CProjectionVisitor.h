#pragma once

#include "model/tree/CApplicationVisitor.h"
#include "view/GLViewState.h"

class CElement;
class CEntityGroup;
class CNodeSet;

// Projects the shown elements of the visible components into window coordinates with the
// OpenGL matrices of the walk: the first group visited takes the snapshot (pushing the
// model-view matrix) and gives it back when it is left, also when an exception passes.
// Subclasses say what a projected element contributes.
class CProjectionVisitor : public CApplicationVisitor {
public:
    explicit CProjectionVisitor(const Point3<float>& centre) : viewState(centre) {}

    void visitComponent(CComponentEntity& component) override;
    void visitVisualVector(CEntityGroup&) override {}
    void visitContour(CEntityGroup& contour) override { visitGroup(contour); }

    void visitGroup(CEntityGroup& group);
    virtual void projectElement(const CElement& element, CNodeSet& nodeSet) = 0;

    bool visibleOnly = true;
    CEntityGroup* rootGroup = nullptr;
    CComponentEntity* currentComponent = nullptr;
    GLViewState viewState;

protected:
    ~CProjectionVisitor() = default;
};
