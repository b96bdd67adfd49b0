#pragma once

#include "view/CProjectionVisitor.h"

class CModel;
struct ProjectedExtent;

// The window rectangle that the drawn nodes cover: only nodes of shown elements of visible
// components in visible groups count; window depth is not used.
class CProjectBoundVisitor : public CProjectionVisitor {
public:
    explicit CProjectBoundVisitor(const GLViewState& view) : CProjectionVisitor(view) {}

    void visitBranchGroup(CBranchGroup& group) override;
    void projectElement(const CElement& element, CNodeSet& nodeSet) override;

    // rect := (minimum x, minimum y, maximum x, maximum y) of the model's drawn nodes projected
    // with the view. False, with rect untouched, when nothing was projected (no model, no root
    // group, nothing visible).
    static bool projectModel(CModel* model, const GLViewState& view, double rect[4]);
    // The same rectangle, with the clip-space w of the node that makes each of its sides.
    static bool projectModel(CModel* model, const GLViewState& view, ProjectedExtent& extent);

    double minX = 0.0;
    double minY = 0.0;
    double maxX = 0.0;
    double maxY = 0.0;
    // The clip-space w of the nodes at minX, minY, maxX and maxY.
    double depth[4] = {};
    bool first = true;

private:
    // Keeps the point where it moves a side of the rectangle.
    void extend(const Point3<double>& p, double wx, double wy);
};
