#pragma once

#include "model/tree/CApplicationVisitor.h"
#include "view/GLViewState.h"

class CElement;
class CEntityGroup;
class CNodeSet;

// Projects the shown elements of the visible components into window coordinates with the
// view's camera around its rotate centre. Subclasses say what a projected element
// contributes.
class CProjectionVisitor : public CApplicationVisitor {
public:
    explicit CProjectionVisitor(const GLViewState& view) : viewState(view) {}

    void visitComponent(CComponentEntity& component) override;
    void visitVisualVector(CEntityGroup&) override {}
    void visitContour(CEntityGroup& contour) override { visitGroup(contour); }

    void visitGroup(CEntityGroup& group);
    virtual void projectElement(const CElement& element, CNodeSet& nodeSet) = 0;

    bool visibleOnly = true;
    CComponentEntity* currentComponent = nullptr;
    GLViewState viewState;

protected:
    ~CProjectionVisitor() = default;
};
