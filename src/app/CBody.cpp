#include "app/CBody.h"

#include "app/CMessageWindow.h"
#include "app/CModelMirror.h"
#include "app/CModelOperator.h"
#include "app/CProject.h"
#include "foundation/CPostConsole.h"
#include "foundation/ErrorMessage.h"
#include "foundation/Information.h"
#include "foundation/MessageException.h"
#include "model/CBranchGroup.h"
#include "model/CComponentEntity.h"
#include "model/CModel.h"
#include "model/CResizeModelVisitor.h"
#include "model/CValueSetCollection.h"
#include "model/ModelLoad.h"
#include "view/CModelView.h"
#include "view/qt/TGLPaintBox.h"

CBody::CBody(QPlainTextEdit* messagePane, TGLPaintBox* paintBox) : paintBox(paintBox) {
    messages = std::make_unique<CMessageWindow>(messagePane);
    messageWindow = messages.get();
    messageSink = messages.get();
    project = std::make_unique<CProject>(messages.get());
    modelView = std::make_unique<CModelView>(paintBox);
    if (paintBox != nullptr) {
        paintBox->OnPaint = [this](TGLPaintBox*) { draw(); };
        paintBox->OnGLInit = [this](TGLPaintBox*) { modelView->initGL(); };
    }
}

CBody::~CBody() {
    if (paintBox != nullptr) {
        paintBox->OnPaint = nullptr;
        paintBox->OnGLInit = nullptr;
    }
    modelBrowser.reset();
    messageSink = &postConsole;
    messageWindow = nullptr;
    messages.reset();
    modelView.reset();
    project.reset();
}

void CBody::setModelBrowser(std::unique_ptr<CModelMirror> browser) {
    modelBrowser = std::move(browser);
    if (modelBrowser != nullptr)
        modelBrowser->setModel(currentModel());
}

CModel* CBody::currentModel() const {
    return project->model.get();
}

void CBody::draw() {
    modelView->draw(currentModel());
}

void CBody::repaint() {
    if (paintBox != nullptr)
        paintBox->Paint();
}

// Contours are the colour scales' drawing; until the view can draw them no contour is made.
void CBody::makeContour(const std::vector<CComponentEntity*>&, const std::wstring&) {}

bool CBody::open(const std::wstring& path) {
    return load(path, true);
}

void CBody::forgetModel() {
    if (modelBrowser != nullptr) {
        modelBrowser->clear();
        modelBrowser->setModel(nullptr);
    }
    documentOperator.setDocument(nullptr);
    colorBar = nullptr;
}

bool CBody::load(const std::wstring& path, bool refit) {
    bool made = false;
    try {
        saveFixedRulers(currentModel());
        forgetModel();
        CModel* model = project->load(path);
        made = model != nullptr;
        applyResize(sizeFactorX, sizeFactorY, sizeFactorZ, true);
        afterLoad(model, ContourTarget(), refit);
    } catch (const MessageException& e) {
        showErrorMessage(e.message, displayName);
    }
    return made;
}

bool CBody::reload() {
    if (currentModel() == nullptr)
        return false;
    const std::wstring path = currentModel()->path;
    return load(path, false);
}

void CBody::addFile(const std::wstring& path) {
    try {
        if (!project->addFile(path))
            return;
        ContourTarget target;
        if (project->addedComponents.empty())
            target.wanted = false;
        else
            target.component = project->addedComponents.front();
        afterLoad(currentModel(), target, false);
    } catch (const MessageException& e) {
        showErrorMessage(e.message, displayName);
    }
}

void CBody::afterLoad(CModel* model, ContourTarget target, bool refit) {
    if (model == nullptr)
        return;
    updateBrowser(model);
    updateView(model, refit);
    setupAfterLoad(model, target);
    repaint();
}

void CBody::updateBrowser(CModel* model) {
    if (model == nullptr)
        return;
    if (modelBrowser != nullptr)
        modelBrowser->clear();
    colorBar = nullptr;
    if (modelBrowser != nullptr)
        modelBrowser->setModel(model);
    restoreFixedRulers(model);
}

void CBody::updateView(CModel* model, bool refit) {
    if (model == nullptr)
        return;
    // The bounds of this load or import, scanned when the model was finished. A reload or an
    // import keeps the camera: moving the view to the new centroid shifted the picture away
    // from what the user was looking at.
    if (refit) {
        modelView->initView();
        modelView->setLightPositions(modelView->fitViewToBounds(*model));
        modelView->fitScreen(model);
    } else {
        modelView->widenDepthFor(*model);
    }
    documentOperator.setDocument(project->document.get());
}

void CBody::setupAfterLoad(CModel* model, ContourTarget target) {
    if (model == nullptr || !model->hasResults)
        return;
    std::vector<CComponentEntity*> components;
    CModelOperator(model).collectComponents(&components);
    for (CComponentEntity* component : components) {
        if (component->name != L"Square")
            component->setVisible(false);
    }
    if (!target.wanted)
        return;
    if (target.component != nullptr)
        makeContour({target.component}, L"");
    else if (!components.empty())
        makeContour({components.front()}, L"");
}

void CBody::saveFixedRulers(CModel* oldModel) {
    if (oldModel == nullptr)
        return;
    fixedRulers.clear();
    for (const auto& [name, ruler] : oldModel->rulers) {
        if (ruler != nullptr && ruler->fixedRange)
            fixedRulers.push_back(*ruler);
    }
}

void CBody::restoreFixedRulers(CModel* model) {
    if (model == nullptr)
        return;
    for (const CRuler& kept : fixedRulers) {
        if (CRuler* ruler = model->findRuler(kept.title))
            *ruler = kept;
    }
}

void CBody::resize(double x, double y, double z) {
    applyResize(x, y, z, false);
}

void CBody::applyResize(double x, double y, double z, bool absolute) {
    CModel* model = currentModel();
    if (model == nullptr || model->root == nullptr || x == 0.0 || y == 0.0 || z == 0.0)
        return;
    CResizeModelVisitor visitor(absolute ? x : x / sizeFactorX, absolute ? y : y / sizeFactorY,
                                absolute ? z : z / sizeFactorZ);
    model->root->accept(visitor);
    // Scaled nodes move the bounds that the load scanned and the fit reads.
    if (visitor.scaleX != 1.0 || visitor.scaleY != 1.0 || visitor.scaleZ != 1.0)
        scanModelBounds(*model);
    sizeFactorX = x;
    sizeFactorY = y;
    sizeFactorZ = z;
}
