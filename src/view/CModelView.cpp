/*
 * Carries out the view operations on one CViewControl. Many calls first make its GL context
 * current and do nothing when it has none. The turning and fitting calls copy its 16-value view
 * matrix, change the copy and load it back. A fit runs through fitTo, which places the camera from
 * fitCamera and then lets holdInView move the eye back where the box reaches behind it. Drawing
 * goes through compileVisitor, whose mode follows showEdges and showFaces; the highlight that draw
 * adds is set only while drawEntityToFront's Paint call runs.
 */
#include "view/CModelView.h"

#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/tree/CModel.h"
#include "model/tree/ModelLoad.h"
#include "view/CClipPlane.h"
#include "view/CProjectBoundVisitor.h"
#include "view/CViewControl.h"
#include "view/ViewCamera.h"

#include <GL/gl.h>
#include <algorithm>
#include <cmath>

CModelView::CModelView(CViewControl* box) : paintBox(box) {
    // b is 1/(2*sqrt(3)), about 0.2887, so each corner lies b*sqrt(3) = 0.5 from the origin and
    // the cube's diagonal is one unit long.
    const float b = static_cast<float>(1.0 / (2.0 * std::sqrt(3.0)));
    const float corners[8][3] = {{-b, -b, -b}, {b, -b, -b}, {b, b, -b}, {-b, b, -b},
                                 {-b, -b, b},  {b, -b, b},  {b, b, b},  {-b, b, b}};
    for (int i = 0; i < 8; ++i)
        referencePoints[i] = Point3<float>(corners[i][0], corners[i][1], corners[i][2]);
    // Without a ready context, the lights and drawing state wait for a later initGL call.
    if (current())
        initGL();
}

bool CModelView::current() {
    if (paintBox == nullptr || !paintBox->isContextReady())
        return false;
    paintBox->GLEnableCurrent();
    return true;
}

void CModelView::initGL() {
    compileVisitor.init();
    const float specular[4] = {0.0F, 0.0F, 0.0F, 1.0F};
    const float diffuse[4] = {0.5F, 0.5F, 0.5F, 1.0F};
    const float ambient[4] = {0.2F, 0.2F, 0.2F, 1.0F};
    // Back faces are lit with reversed normals instead of being left dark.
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
    for (GLenum light : {GL_LIGHT0, GL_LIGHT1, GL_LIGHT2}) {
        glEnable(light);
        glLightfv(light, GL_SPECULAR, specular);
        glLightfv(light, GL_DIFFUSE, diffuse);
        glLightfv(light, GL_AMBIENT, ambient);
    }
    // On the first call lightSize is 0, so setLightPositions returns at once and GL's default
    // light positions stay. On a new context the last size is applied again.
    setLightPositions(lightSize);
}

void CModelView::initView() {
    if (paintBox != nullptr)
        paintBox->init();
}

double CModelView::fitView(CModel* m) {
    // The bound scan runs only when there is a context and a model. A scan that returns false
    // leaves the camera untouched and gives 0.
    if (!current() || m == nullptr || !scanModelBounds(*m))
        return 0.0;
    return fitTo(m->getBounds(), m->centroid);
}

double CModelView::fitViewToBounds(const CModel& m) {
    // Without hasCentroid there is no centroid to fit to, so the camera stays and 0 is returned.
    if (!current() || !m.hasCentroid)
        return 0.0;
    return fitTo(m.getBounds(), m.centroid);
}

void CModelView::holdInView(const CModel& m) {
    if (!current() || !m.hasCentroid)
        return;
    // The projection is rebuilt only when the eye or the depth range actually moved.
    if (holdInView(m.getBounds()))
        paintBox->setViewMode();
}

bool CModelView::holdInView(const CFloatBox& box) {
    // The current distances are kept so that only the values ::holdInView changed are written
    // back; the comparison is exact.
    const EyeDepth kept{paintBox->getViewDistance(), paintBox->getZbufDistance()};
    const EyeDepth eye =
        ::holdInView(paintBox->getViewMatrix(), kept, box, paintBox->getRotateCenter());
    if (eye.viewDistance != kept.viewDistance)
        paintBox->setViewDistance(eye.viewDistance);
    if (eye.zbufDistance != kept.zbufDistance)
        paintBox->setZbufDist(eye.zbufDistance);
    return eye.viewDistance != kept.viewDistance || eye.zbufDistance != kept.zbufDistance;
}

double CModelView::fitTo(const CFloatBox& box, const Point3<float>& centroid) {
    double matrix[16];
    // The matrix goes through dropViewDepth before the camera is placed, so the fit starts from
    // the changed matrix.
    std::copy(paintBox->getViewMatrix(), paintBox->getViewMatrix() + 16, matrix);
    dropViewDepth(matrix);
    paintBox->loadViewMatrix(matrix);
    const CameraFit fit = fitCamera(box, centroid, paintBox->getFovy());
    // The rotate centre and the view point both move to the fitted centre.
    paintBox->setRotateCenter(fit.centre);
    paintBox->setViewPoint(fit.centre);
    paintBox->setViewDistance(fit.viewDistance);
    paintBox->setMovingDist(fit.movingDistance);
    paintBox->setZbufDist(fit.zbufDistance);
    // A model lopsided along the line of sight can reach past the eye from its centroid.
    holdInView(box);
    paintBox->setProjectionMode(paintBox->getProjectionMode());
    paintBox->setViewMode();
    return fit.size;
}

void CModelView::setLightPositions(double s) {
    // lightSize is stored only after the context check, so a call without a context keeps the old
    // size.
    if (s == 0.0 || !current())
        return;
    lightSize = s;
    const float f = static_cast<float>(s);
    // A w of 0 makes each light directional. GL transforms the position by the modelview matrix
    // that is current at this call.
    const float positions[3][4] = {{f, f, f, 0.0F}, {-f, f, f, 0.0F}, {0.0F, -f, f, 0.0F}};
    glMatrixMode(GL_MODELVIEW);
    glLightfv(GL_LIGHT0, GL_POSITION, positions[0]);
    glLightfv(GL_LIGHT1, GL_POSITION, positions[1]);
    glLightfv(GL_LIGHT2, GL_POSITION, positions[2]);
}

void CModelView::fitScreen(CModel* m) {
    if (m == nullptr || !current())
        return;
    double matrix[16];
    std::copy(paintBox->getViewMatrix(), paintBox->getViewMatrix() + 16, matrix);
    // Each probe writes a trial pan into slots 12 and 13 of the shared copy and projects the whole
    // model with it. False from projectModel means no node was drawn.
    const ExtentAtShift project = [&](double shiftX, double shiftY, ProjectedExtent& extent) {
        matrix[12] = shiftX;
        matrix[13] = shiftY;
        const GLViewState state({matrix, paintBox->getProjectionMatrix(), paintBox->getViewport()},
                                paintBox->getRotateCenter());
        return CProjectBoundVisitor::projectModel(m, state, extent);
    };
    const std::optional<ScreenFit> fit =
        ::fitScreen(project, viewState(), paintBox->getScreenScale(), matrix[12], matrix[13]);
    // Without a fit, the scale and pan stay as they were.
    if (!fit)
        return;
    paintBox->setScreenScale(fit->screenScale);
    paintBox->translateInitView();
    // The matrix is read again because translateInitView runs after the scale change; only its pan
    // is then replaced by the fit's.
    std::copy(paintBox->getViewMatrix(), paintBox->getViewMatrix() + 16, matrix);
    matrix[12] = fit->shiftX;
    matrix[13] = fit->shiftY;
    paintBox->loadViewMatrix(matrix);
}

void CModelView::draw(CModel* m) {
    if (m == nullptr || paintBox == nullptr || m->root == nullptr) {
        // What was recorded goes with its model.
        compileVisitor.dropRecorded();
        return;
    }
    compileVisitor.drawTree(*m->root);
    if (highlightEntity != nullptr) {
        // Drawn again over itself: the same surfaces must pass the depth test.
        glDepthFunc(GL_LEQUAL);
        // Restores the default depth test when the block ends, even if drawing the component
        // throws.
        struct Restore {
            ~Restore() { glDepthFunc(GL_LESS); }
        } restore;
        compileVisitor.drawComponent(*highlightEntity, highlightElement);
        compileVisitor.drawAgent.flush();
    }
}

void CModelView::updateMode() {
    // For example, showEdges true and showFaces false give drawEdges.
    compileVisitor.mode = showEdges && showFaces ? CGLCompileVisitor::drawFacesAndEdges
                          : showEdges            ? CGLCompileVisitor::drawEdges
                          : showFaces            ? CGLCompileVisitor::drawFaces
                                                 : CGLCompileVisitor::drawNothing;
}

void CModelView::setShowEdges(bool on) {
    showEdges = on;
    updateMode();
}

void CModelView::setShowFaces(bool on) {
    showFaces = on;
    updateMode();
}

void CModelView::setLighting(bool on) {
    compileVisitor.lighting = on;
    if (paintBox != nullptr)
        paintBox->Paint();
}

void CModelView::setFaceCulling(bool front, bool back) {
    // Front alone gives CullMode::back, back alone gives CullMode::front, and both or neither give
    // CullMode::none. Without a context the mode stays, but the view still repaints.
    if (current())
        compileVisitor.drawAgent.setCullMode(front && !back   ? CullMode::back
                                             : back && !front ? CullMode::front
                                                              : CullMode::none);
    if (paintBox != nullptr)
        paintBox->Paint();
}

void CModelView::setClipPlanePosition(CModel* m, ClipPlane plane, double position) {
    if (paintBox == nullptr || m == nullptr)
        return;
    const CFloatBox box = m->getBounds();
    Point3<float> p;
    // With x bounds 0 to 10 and position 0.5, xMin gives 10 * 1.1 * 0.45 = 4.95, xMax gives 10 *
    // 0.6 = 6, and either z plane gives 10 * 0.4 = 4.
    const auto at = [position](double low, double high, double scale, double shift) {
        return static_cast<float>(low + (high - low) * scale * (position + shift));
    };
    switch (plane) {
    case ClipPlane::xMin:
        p.x = at(box.xmin, box.xmax, 1.1, -0.05);
        break;
    case ClipPlane::xMax:
        p.x = at(box.xmin, box.xmax, 1.0, 0.1);
        break;
    case ClipPlane::yMin:
        p.y = at(box.ymin, box.ymax, 1.1, -0.05);
        break;
    case ClipPlane::yMax:
        p.y = at(box.ymin, box.ymax, 1.0, 0.1);
        break;
    case ClipPlane::zMin:
    case ClipPlane::zMax:
        p.z = at(box.zmin, box.zmax, 1.0, -0.1);
        break;
    }
    // The plane's enum value is its index among the view's clip planes, and placing a plane also
    // turns it on.
    const auto index = static_cast<unsigned>(plane);
    paintBox->getClipPlanes().setPoint(index, p);
    paintBox->getClipPlanes().setEnabled(index, true);
    paintBox->Paint();
}

void CModelView::setStandardView(StandardView view) {
    if (!current())
        return;
    double m[16];
    std::copy(paintBox->getViewMatrix(), paintBox->getViewMatrix() + 16, m);
    ::setStandardView(m, view);
    paintBox->loadViewMatrix(m);
}

void CModelView::turnAboutZ(int axis, QuarterTurn direction) {
    if (!current())
        return;
    double m[16];
    std::copy(paintBox->getViewMatrix(), paintBox->getViewMatrix() + 16, m);
    // Any other axis reloads the unchanged matrix and still repaints.
    if (axis == 2)
        turnQuarter(m, direction);
    paintBox->loadViewMatrix(m);
    paintBox->Paint();
}

double CModelView::computePixelScale() {
    // Without a context the last measured scale is returned, which is 0 before the first
    // measurement.
    if (!current())
        return pixelScale;
    pixelScale = ::pixelScale(paintBox->viewState(), referencePoints, referenceCount);
    return pixelScale;
}

GLViewState CModelView::viewState() const {
    return paintBox != nullptr ? paintBox->viewState() : GLViewState();
}

void CModelView::screenToWorld(int x, int y, double* wx, double* wy) {
    const GLViewState state = viewState();
    // wx and wy are left untouched when the viewport has no size.
    if (state.viewport[2] <= 0 || state.viewport[3] <= 0)
        return; // the view was never laid out
    Point3<float> p;
    // GL counts window y from the bottom, so with a viewport 600 high, y = 100 becomes 500. Window
    // depth 0 is the near plane.
    state.unProject(&p, x, state.viewport[3] - y, 0.0);
    *wx = p.x;
    *wy = p.y;
}

void CModelView::drawEntityToFront(CComponentEntity* entity, CElement* element) {
    if (entity == nullptr || paintBox == nullptr)
        return;
    // The pointers live only through the Paint below; Forget clears them when this method leaves,
    // even by an exception.
    highlightEntity = entity;
    highlightElement = element;
    struct Forget {
        CModelView& view;
        ~Forget() {
            view.highlightEntity = nullptr;
            view.highlightElement = nullptr;
        }
    } forget{*this};
    paintBox->Paint();
}
