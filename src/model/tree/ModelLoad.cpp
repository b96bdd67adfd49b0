/*
 * Every load runs the same steps in a fixed order: value-set names are made distinct first,
 * because scales are keyed by name, then the tree is walked for scales, and the bounds are scanned
 * last.
 */
#include "model/tree/ModelLoad.h"

#include "model/tree/CBranchGroup.h"
#include "model/tree/CModel.h"
#include "model/values/CValueSetCollection.h"
#include "model/visitors/CMakeRreRulerVisitor.h"
#include "model/visitors/CScanBoundVisitor.h"

void finishLoadedModel(CModel& model) {
    if (CValueSetCollection* sets = model.getValueSetCollection())
        sets->keepNamesApart(0, L"");
    makeValueSetRulers(model);
    model.makeComponentTable();
    scanModelBounds(model);
}

void finishAppendedModel(CModel& model, unsigned firstNewSet, const std::wstring& path) {
    if (CValueSetCollection* sets = model.getValueSetCollection())
        sets->keepNamesApart(firstNewSet, path);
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
