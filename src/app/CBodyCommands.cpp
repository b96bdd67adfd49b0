/*
 * Carries out the main window's view, display and contour commands on the current model, through
 * the model view, the paint box and the model operator. Commands that move the camera recompute
 * the model view's pixel scale after the move. The contour commands run in a fixed order: the
 * named scale becomes the active one, it is attached to the display document operator, every
 * contour is switched to it, the browser is rebuilt, the view is repainted, and OnContourChanged
 * is raised last.
 */
#include "app/CBody.h"
#include "app/CModelMirror.h"
#include "app/CModelOperator.h"
#include "app/CProject.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CModel.h"
#include "model/values/CValueSetCollection.h"
#include "model/visitors/CCollectComponentVisitor.h"
#include "view/CContour.h"
#include "view/CContourFactory.h"
#include "view/CModelView.h"
#include "view/qt/TGLPaintBox.h"

// The view and display commands: each checks what it needs, calls the model view or the view
// control and repaints at once.

double CBody::fitView(CModel* model) {
    return modelView->fitView(model);
}

void CBody::fitScreen() {
    CModel* model = currentModel();
    if (model == nullptr)
        return;
    // The model is fitted before the model view's screen fit, and the pixel scale is computed from
    // the camera that results, before the repaint.
    fitView(model);
    modelView->fitScreen(model);
    modelView->computePixelScale();
    repaint();
}

// The projection and the pixel scale change even without a model; the browser and the fit are
// refreshed only when a model is loaded.
void CBody::setPerspective(bool on) {
    if (paintBox != nullptr)
        paintBox->setProjectionMode(on ? pmPerspective : pmOrtho);
    modelView->computePixelScale();
    CModel* model = currentModel();
    if (model == nullptr)
        return;
    if (getModelBrowser() != nullptr)
        getModelBrowser()->setModel(model);
    fitView(model);
    modelView->fitScreen(model);
    repaint();
}

// Frame zoom and line selection share the paint box's select rendering mode. Turning either one
// off goes back to normal rendering, whichever select type was set before.
void CBody::setZoomFrameMode(bool on) {
    if (paintBox == nullptr)
        return;
    paintBox->setRenderingMode(on ? TGLPaintBox::glSelect : TGLPaintBox::glRender);
    if (on)
        paintBox->setSelectType(stFrame);
}

void CBody::setLineSelectMode(bool on) {
    if (paintBox == nullptr)
        return;
    paintBox->setRenderingMode(on ? TGLPaintBox::glSelect : TGLPaintBox::glRender);
    if (on)
        paintBox->setSelectType(stLine);
}

void CBody::zoomToFrame(const TRect& frame) {
    if (paintBox == nullptr)
        return;
    paintBox->zoom(frame);
    // The pixel scale is recomputed after the zoom, so visual vectors made later by
    // makeVisualVector are sized for the new frame.
    modelView->computePixelScale();
    repaint();
}

void CBody::onMouseMove() {
    modelView->computePixelScale();
}

void CBody::setStandardView(StandardView view) {
    modelView->setStandardView(view);
    repaint();
}

void CBody::turnAboutZ(QuarterTurn direction) {
    modelView->turnAboutZ(2, direction);
}

void CBody::setShowEdges(bool on) {
    modelView->setShowEdges(on);
    repaint();
}

void CBody::setShowFaces(bool on) {
    modelView->setShowFaces(on);
    repaint();
}

void CBody::setFaceSides(bool front, bool back) {
    modelView->setFaceCulling(front, back);
}

void CBody::setClipPlanePosition(ClipPlane plane, double position) {
    if (currentModel() != nullptr)
        modelView->setClipPlanePosition(currentModel(), plane, position);
}

void CBody::setClipPlaneEnabled(ClipPlane plane, bool on) {
    if (paintBox == nullptr)
        return;
    // The ClipPlane value serves directly as the paint box's clip-plane index.
    paintBox->getClipPlanes().setEnabled(static_cast<unsigned>(plane), on);
    repaint();
}

void CBody::getValueSetNames(std::vector<std::wstring>* out) {
    CModel* model = currentModel();
    // Nothing is added without an out vector, a model or a value-set collection; names arrive in
    // the collection's order.
    if (out == nullptr || model == nullptr || model->getValueSetCollection() == nullptr)
        return;
    const CValueSetCollection& sets = *model->getValueSetCollection();
    for (unsigned i = 0; i < sets.count(); ++i)
        out->push_back(sets.get(i)->name);
}

CRuler* CBody::getCurrentRuler() {
    return currentModel() != nullptr ? currentModel()->getActiveRuler() : nullptr;
}

std::optional<ContourMode> CBody::getShownContourMode() {
    const CRuler* ruler = getCurrentRuler();
    if (ruler == nullptr)
        return std::nullopt;
    // The order matters: the first kind that CContourFactory::fits accepts for the scale wins.
    // Smooth is checked before banded and banded before elemental, so a scale that fits several
    // kinds reports the earliest.
    const std::pair<int, ContourMode> kinds[] = {{CContour::smooth, ContourMode::smooth},
                                                 {CContour::banded, ContourMode::banded},
                                                 {CContour::elemental, ContourMode::element}};
    for (const auto& [kind, mode] : kinds) {
        if (CContourFactory::fits(kind, *ruler))
            return mode;
    }
    return std::nullopt;
}

void CBody::collectComponents(std::vector<CComponentEntity*>* out) {
    CModel* model = currentModel();
    if (model == nullptr || model->componentGroup == nullptr || out == nullptr)
        return;
    CCollectComponentVisitor visitor(out);
    model->componentGroup->accept(visitor);
}

void CBody::saveAs(const std::wstring& path) {
    project->write(path);
}

void CBody::setContourSubject(const std::wstring& valueName) {
    CModel* model = currentModel();
    CRuler* ruler = model != nullptr ? model->findRuler(valueName) : nullptr;
    // An unknown name, or no model, changes nothing and raises no change event.
    if (ruler == nullptr)
        return;
    documentOperator.attachRuler(ruler);
    showOnEveryContour(*model, *ruler);
    if (modelBrowser != nullptr)
        modelBrowser->rebuild();
    repaint();
    contourChanged();
}

void CBody::showOnEveryContour(CModel& model, CRuler& ruler) {
    // The old active scale is cleared before the new one is set, so the old one stops being
    // active. The model operator then rebuilds the model's contours on the new scale.
    if (CRuler* active = model.getActiveRuler())
        active->active = false;
    ruler.active = true;
    CModelOperator(&model).manageContours(&ruler);
}

void CBody::setContourMode(ContourMode mode) {
    CModel* model = currentModel();
    if (model == nullptr)
        return;
    // The flag is true only for banded, so element and smooth both clear it. The mode takes effect
    // when the contours are rebuilt on the active scale below.
    model->setRulersFlag(mode == ContourMode::banded);
    // Without an active scale only the flag changes: nothing is rebuilt, repainted or reported.
    if (const CRuler* active = model->getActiveRuler()) {
        const std::wstring title = active->title;
        setContourSubject(title);
    }
}
