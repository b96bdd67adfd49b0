#include "view/CProjectBoundVisitor.h"

#include "model/mesh/CElement.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CModel.h"

void CProjectBoundVisitor::visitBranchGroup(CBranchGroup& group) {
    visitGroup(group);
}

void CProjectBoundVisitor::projectElement(const CElement& element, CNodeSet& nodeSet) {
    for (unsigned j = 0; j < element.nodeCount(); ++j) {
        const CNode* node = nodeSet.find(element.nodes[j]);
        if (node == nullptr) {
            continue;
        }
        double wx = 0.0;
        double wy = 0.0;
        double wz = 0.0;
        viewState.project(Point3<double>(node->x, node->y, node->z), &wx, &wy, &wz);
        if (first) {
            minX = maxX = wx;
            minY = maxY = wy;
            first = false;
            const Point3<float>& c = viewState.centre;
            viewState.project(Point3<double>(c.x, c.y, c.z), &centreX, &centreY, &wz);
            continue;
        }
        if (wx < minX)
            minX = wx;
        if (wx > maxX)
            maxX = wx;
        if (wy < minY)
            minY = wy;
        if (wy > maxY)
            maxY = wy;
    }
}

bool CProjectBoundVisitor::projectModel(CModel* model, const GLViewState& view, double rect[4],
                                        double* centreWindow) {
    if (model == nullptr || model->root == nullptr) {
        return false;
    }
    CProjectBoundVisitor visitor(view);
    model->root->accept(visitor);
    if (visitor.first) {
        return false;
    }
    rect[0] = visitor.minX;
    rect[1] = visitor.minY;
    rect[2] = visitor.maxX;
    rect[3] = visitor.maxY;
    if (centreWindow != nullptr) {
        centreWindow[0] = visitor.centreX;
        centreWindow[1] = visitor.centreY;
    }
    return true;
}
