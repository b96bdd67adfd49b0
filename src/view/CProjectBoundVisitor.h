#pragma once

#include "view/CProjectionVisitor.h"

class CModel;

// The window rectangle that the drawn nodes cover: only nodes of shown elements of visible
// components in visible groups count; window depth is not used.
class CProjectBoundVisitor : public CProjectionVisitor {
public:
    explicit CProjectBoundVisitor(const GLViewState& view) : CProjectionVisitor(view) {}

    void visitBranchGroup(CBranchGroup& group) override;
    void projectElement(const CElement& element, CNodeSet& nodeSet) override;

    // rect := (minimum x, minimum y, maximum x, maximum y) of the model's drawn nodes
    // projected with the view; centreWindow, when given, := the window x and y of the view's
    // centre. False, with both untouched, when nothing was projected (no model, no root
    // group, nothing visible).
    static bool projectModel(CModel* model, const GLViewState& view, double rect[4],
                             double* centreWindow = nullptr);

    double minX = 0.0;
    double minY = 0.0;
    double maxX = 0.0;
    double maxY = 0.0;
    double centreX = 0.0;
    double centreY = 0.0;
    bool first = true;
};
