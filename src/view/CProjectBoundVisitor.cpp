/*
 * Walks the model tree and projects each found node of each element handed to projectElement
 * through the view state. The nodes grow a window rectangle, and for each side the clip-space w of
 * the node that set it is kept. projectModel runs one fresh visitor per call and copies the result
 * out.
 */
#include "view/CProjectBoundVisitor.h"

#include "model/mesh/CElement.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CModel.h"
#include "view/ViewCamera.h"

#include <algorithm>

void CProjectBoundVisitor::visitBranchGroup(CBranchGroup& group) {
    visitGroup(group);
}

void CProjectBoundVisitor::projectElement(const CElement& element, CNodeSet& nodeSet) {
    for (unsigned j = 0; j < element.nodeCount(); ++j) {
        const CNode* node = nodeSet.find(element.nodes[j]);
        // Node ids that the set cannot find are skipped.
        if (node == nullptr) {
            continue;
        }
        const Point3<double> p(node->x, node->y, node->z);
        double wx = 0.0;
        double wy = 0.0;
        double wz = 0.0;
        viewState.project(p, &wx, &wy, &wz);
        extend(p, wx, wy);
    }
}

// The depth of a side's node is worked out only where the side moves, which is seldom.
void CProjectBoundVisitor::extend(const Point3<double>& p, double wx, double wy) {
    // The first node sets all four sides. After that, for example after (10, 20), a node at (5,
    // 30) moves minX and maxY and stores its w in depth[0] and depth[3].
    const bool sides[4] = {first || wx < minX, first || wy < minY, first || wx > maxX,
                           first || wy > maxY};
    if (std::none_of(sides, sides + 4, [](bool moved) { return moved; }))
        return;
    const double w = viewState.clipW(p);
    double* const values[4] = {&minX, &minY, &maxX, &maxY};
    for (int side = 0; side < 4; ++side)
        if (sides[side]) {
            *values[side] = side % 2 == 0 ? wx : wy;
            depth[side] = w;
        }
    first = false;
}

bool CProjectBoundVisitor::projectModel(CModel* model, const GLViewState& view,
                                        ProjectedExtent& extent) {
    if (model == nullptr || model->root == nullptr) {
        return false;
    }
    CProjectBoundVisitor visitor(view);
    model->root->accept(visitor);
    // If first is still set, no node was projected, so the extent is left as it was.
    if (visitor.first) {
        return false;
    }
    extent.rect[0] = visitor.minX;
    extent.rect[1] = visitor.minY;
    extent.rect[2] = visitor.maxX;
    extent.rect[3] = visitor.maxY;
    std::copy(visitor.depth, visitor.depth + 4, extent.depth);
    return true;
}

bool CProjectBoundVisitor::projectModel(CModel* model, const GLViewState& view, double rect[4]) {
    ProjectedExtent extent;
    if (!projectModel(model, view, extent))
        return false;
    std::copy(extent.rect, extent.rect + 4, rect);
    return true;
}
