/*
 * Runs the operations that have no control in the window. Each works on the current model through
 * a CModelOperator made for that one call, and does nothing when there is no model. Operations
 * that add entities to the model repaint and then rebuild the browser, so the new entities are
 * listed.
 */
#include "app/CBody.h"
#include "app/CMessageWindow.h"
#include "app/CModelMirror.h"
#include "app/CModelOperator.h"
#include "app/CProject.h"
#include "formats/mesh/CNastranFileWriter.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CModel.h"
#include "model/visitors/CFindEntityVisitor.h"
#include "view/CModelView.h"

// The operations that no control reaches; the window's handlers and the tests call them.

// The kept scales are not saved from the old model first, unlike a load.
void CBody::newModel() {
    // Borrowed views of the old model are dropped before the project makes the new one; the new
    // model gets no first contour and is fitted to the view.
    forgetModel();
    afterLoad(project->newModel(), ContourTarget{false, nullptr}, true);
}

void CBody::extractEdges() {
    CModel* model = currentModel();
    if (model == nullptr)
        return;
    CModelOperator(model).extractEdges();
    repaint();
    if (modelBrowser != nullptr)
        modelBrowser->rebuild();
}

void CBody::reportStatus() {
    if (CModel* model = currentModel())
        CModelOperator(model).reportStatus();
}

void CBody::makeVisualVector(const std::wstring& valueName) {
    CModel* model = currentModel();
    if (model == nullptr)
        return;
    // The vectors are sized with the model view's current pixel scale, so the zoom at the time of
    // the call decides their length.
    CModelOperator(model).makeVisualVector(valueName, modelView->pixelScale);
    repaint();
    if (modelBrowser != nullptr)
        modelBrowser->rebuild();
}

void CBody::buildDatabase() {
    CModel* model = currentModel();
    // A node set is needed; without one no octree is built and nothing is printed.
    if (model == nullptr || model->getNodeSet() == nullptr)
        return;
    CModelOperator(model).buildOctTree();
    messages->println(L"built DataBase.");
}

void CBody::debugExportVoxelMesh() {
    CModel* model = currentModel();
    if (model == nullptr || model->root == nullptr)
        return;
    CFindEntityVisitor finder(L"Voxel Mesh");
    model->root->accept(finder);
    if (finder.found != nullptr)
        CNastranFileWriter().writeEntity(finder.found, L"test.nas");
}
