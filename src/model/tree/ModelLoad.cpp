#include "model/tree/ModelLoad.h"

#include "model/tree/CBranchGroup.h"
#include "model/tree/CModel.h"
#include "model/visitors/CMakeRreRulerVisitor.h"
#include "model/visitors/CScanBoundVisitor.h"

void finishLoadedModel(CModel& model) {
    makeValueSetRulers(model);
    model.makeComponentTable();
    scanModelBounds(model);
}

void finishAppendedModel(CModel& model) {
    makeValueSetRulers(model);
    scanModelBounds(model);
}

void makeValueSetRulers(CModel& model) {
    if (model.root == nullptr)
        return;
    CMakeRreRulerVisitor visitor(&model.rulers);
    model.root->accept(visitor);
}

bool scanModelBounds(CModel& model) {
    CFloatBox box;
    Point3<float> centroid;
    return CScanBoundVisitor::scanModel(&model, box, centroid);
}
