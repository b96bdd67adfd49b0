#include "app/CBody.h"

#include "app/CMessageWindow.h"
#include "app/CModelMirror.h"
#include "app/CModelOperator.h"
#include "app/CProject.h"
#include "foundation/CPostConsole.h"
#include "foundation/ErrorMessage.h"
#include "foundation/Information.h"
#include "foundation/MessageException.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/tree/CModel.h"
#include "model/tree/ModelLoad.h"
#include "model/values/CValueSetCollection.h"
#include "model/visitors/CResizeModelVisitor.h"
#include "view/CColorBar.h"
#include "view/CContour.h"
#include "view/CContourFactory.h"
#include "view/CModelView.h"
#include "view/qt/TGLPaintBox.h"

#include <optional>

CBody::CBody(CMessagePane* messagePane, TGLPaintBox* paintBox) : paintBox(paintBox) {
    messages = std::make_unique<CMessageWindow>(messagePane);
    messageWindow = messages.get();
    messageSink = messages.get();
    displayInterface = &canvas;
    project = std::make_unique<CProject>(messages.get());
    modelView = std::make_unique<CModelView>(paintBox);
    if (paintBox != nullptr) {
        paintBox->OnPaint = [this](TGLPaintBox*) { draw(); };
        paintBox->OnGLInit = [this](TGLPaintBox*) { modelView->initGL(); };
        paintBox->OnResize = [this](TGLPaintBox*) { resizeOverlay(); };
    }
}

CBody::~CBody() {
    if (paintBox != nullptr) {
        paintBox->OnPaint = nullptr;
        paintBox->OnGLInit = nullptr;
        paintBox->OnResize = nullptr;
    }
    modelBrowser.reset();
    messageSink = &postConsole;
    messageWindow = nullptr;
    displayInterface = nullptr;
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

int CBody::viewWidth() const {
    return paintBox != nullptr ? paintBox->width() : 0;
}

int CBody::viewHeight() const {
    return paintBox != nullptr ? paintBox->height() : 0;
}

void CBody::draw() {
    modelView->draw(currentModel());
    if (paintBox != nullptr)
        documentOperator.draw(viewWidth(), viewHeight());
}

void CBody::resizeOverlay() {
    canvas.setSize(viewWidth(), viewHeight());
    canvas.toRGBA();
    if (colorBar != nullptr)
        colorBar->setBarHeight(viewHeight() - 2 * colorBarMargin);
}

void CBody::repaint() {
    if (paintBox != nullptr)
        paintBox->Paint();
}

void CBody::makeContour(const std::vector<CComponentEntity*>& components,
                        const std::wstring& valueName) {
    CModel* model = currentModel();
    if (components.empty() || model == nullptr)
        return;
    CRuler* ruler = contourRuler(*model, components, valueName);
    if (ruler == nullptr)
        return;
    if (CRuler* active = model->getActiveRuler())
        active->active = false;
    if (madeContour(*model, components) != nullptr) {
        ruler->active = true;
    } else {
        ruler->clamp = true;
        CModelOperator(model).makeContour(components, model->contourGroup, ruler, false);
    }
    colorBar = documentOperator.findOrCreateColorBar(ruler, 10, colorBarMargin, 25,
                                                     viewHeight() - 2 * colorBarMargin);
    documentOperator.attachRuler(ruler);
    repaint();
    if (modelBrowser != nullptr)
        modelBrowser->rebuild();
    contourChanged();
}

CRuler* CBody::contourRuler(const CModel& model, const std::vector<CComponentEntity*>& components,
                            const std::wstring& valueName) {
    std::wstring name = valueName;
    if (name.empty()) {
        const CValueSet* first = model.firstValueSet();
        if (first == nullptr)
            return nullptr;
        name = first->name;
    }
    CRuler* ruler =
        components.front() != nullptr ? model.findRuler(components.front()->name) : nullptr;
    if (ruler == nullptr)
        ruler = model.findRuler(name);
    // A contour of these components stays as it is, and so does the scale it shows: the colour
    // bar and the subject box must name that one, not the scale of this call.
    const CContour* made = ruler != nullptr ? madeContour(model, components) : nullptr;
    return made != nullptr && made->getRuler() != nullptr ? made->getRuler() : ruler;
}

const CContour* CBody::madeContour(const CModel& model,
                                   const std::vector<CComponentEntity*>& components) {
    if (model.contourGroup == nullptr)
        return nullptr;
    return dynamic_cast<const CContour*>(
        model.contourGroup->findChildByName(CContourFactory::makeName(components)));
}

void CBody::contourChanged() {
    if (OnContourChanged)
        OnContourChanged();
}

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

// A model that was made counts as opened even when a later step fails: it is on screen, and
// the window names its file. Whatever the load left is painted before an error is shown, so
// that the old picture does not stand behind the box.
bool CBody::load(const std::wstring& path, bool refit) {
    CModel* model = nullptr;
    std::optional<std::wstring> error;
    try {
        saveFixedRulers(currentModel());
        forgetModel();
        model = project->load(path);
        applyResize(sizeFactorX, sizeFactorY, sizeFactorZ, true);
        afterLoad(model, ContourTarget(), refit);
        if (model != nullptr)
            return true;
    } catch (const MessageException& e) {
        error = e.message;
    }
    repaint();
    if (error)
        showErrorMessage(*error, displayName);
    return model != nullptr;
}

bool CBody::reload() {
    if (currentModel() == nullptr)
        return false;
    const std::wstring path = currentModel()->path;
    return load(path, false);
}

void CBody::addFile(const std::wstring& path) {
    CModelFactory importer;
    addFileWith(importer, path);
}

void CBody::addFileWith(CModelFactory& importer, const std::wstring& path) {
    try {
        if (!project->addFileWith(importer, path))
            return;
    } catch (const MessageException& e) {
        afterFailedImport();
        showErrorMessage(e.message, displayName);
        return;
    } catch (...) {
        afterFailedImport();
        throw;
    }
    ContourTarget target;
    if (project->addedComponents.empty())
        target.wanted = false;
    else
        target.component = project->addedComponents.front();
    try {
        afterLoad(currentModel(), target, false);
    } catch (const MessageException& e) {
        showErrorMessage(e.message, displayName);
    }
}

// The project took back what the read added: the bounds, the tree and the picture follow.
void CBody::afterFailedImport() {
    CModel* model = currentModel();
    if (model == nullptr)
        return;
    scanModelBounds(*model);
    if (modelBrowser != nullptr)
        modelBrowser->setModel(model);
    repaint();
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
    // import keeps the camera's turn, centre and scale, so that the picture stays on what the
    // user was looking at, and moves only as far as what was read needs to be seen.
    if (refit) {
        modelView->initView();
        modelView->setLightPositions(modelView->fitViewToBounds(*model));
        modelView->fitScreen(model);
        resizeOverlay();
    } else {
        modelView->holdInView(*model);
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
    // A results reader that read nothing leaves value sets without a value: a contour and a
    // colour bar of them would show numbers that no file gave.
    if (!target.wanted || !model->holdsValues())
        return;
    if (target.component != nullptr) {
        // The bar is about to show the import's values: the contours made before take its
        // scale first, as a choice in the subject box would, so that none keeps colours that
        // the bar no longer explains. Where a source has no such values it is drawn plainly.
        if (CRuler* ruler = contourRuler(*model, {target.component}, L""))
            showOnEveryContour(*model, *ruler);
        makeContour({target.component}, L"");
    } else if (!components.empty())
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
        if (CRuler* ruler = model->findRuler(kept.title)) {
            // Whether a scale is the shown one belongs to the picture, not to the settings
            // kept: copied, a model could have two scales marked shown, and the colour bar
            // and the subject box would follow the wrong one.
            const bool shown = ruler->active;
            *ruler = kept;
            ruler->active = shown;
            ruler->rebuildLevels();
        }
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
