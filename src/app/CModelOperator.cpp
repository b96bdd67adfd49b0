#include "app/CModelOperator.h"

#include "model/CBranchGroup.h"
#include "model/CCollectComponentVisitor.h"
#include "model/CExtractEdgeVisitor.h"
#include "model/CModel.h"
#include "model/COctTreeBuildVisitor.h"
#include "model/CScanBoundVisitor.h"
#include "model/CStatusVisitor.h"
#include "model/ModelLoad.h"
#include "view/CProjectBoundVisitor.h"

bool CModelOperator::hasTree() const {
    return model != nullptr && model->root != nullptr;
}

void CModelOperator::extractEdges() {
    if (!hasTree())
        return;
    CExtractEdgeVisitor visitor;
    model->root->accept(visitor);
    model->root->addChild(visitor.makeEdgeGroup());
}

bool CModelOperator::scanBounds(CFloatBox& box, Point3<float>& centroid) {
    return hasTree() && CScanBoundVisitor::scanModel(model, box, centroid);
}

bool CModelOperator::scanBoundsOnly(CFloatBox& box) {
    Point3<float> centroid;
    return scanBounds(box, centroid);
}

bool CModelOperator::projectBounds(const Point3<float>& centre, double rect[4]) {
    return hasTree() && CProjectBoundVisitor::projectModel(model, centre, rect);
}

void CModelOperator::makeRreRulers() {
    if (!hasTree())
        return;
    makeValueSetRulers(*model);
}

void CModelOperator::reportStatus() {
    if (!hasTree())
        return;
    CStatusVisitor visitor;
    model->root->accept(visitor);
}

void CModelOperator::buildOctTree() {
    if (!hasTree())
        return;
    COctTreeBuildVisitor visitor;
    model->root->accept(visitor);
}

void CModelOperator::collectComponents(std::vector<CComponentEntity*>* out) {
    if (!hasTree() || out == nullptr)
        return;
    CCollectComponentVisitor visitor(out);
    model->root->accept(visitor);
}
