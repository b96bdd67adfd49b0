/*
 * Drives the GL camera, lights and drawing of a model through a TGLPaintBox. Every step that
 * touches GL first calls current(), which makes the box's context current and fails without a box
 * or a ready context. Camera steps read the model-view matrix with glGetDoublev, change it and
 * load it back, or set distances, scales and the rotate centre on the box. Drawing runs the
 * compile visitor over the model's root, and while drawEntityToFront runs a paint it draws the
 * chosen component a second time over the rest.
 */
#include "view/qt/CModelView.h"

#include "model/CBranchGroup.h"
#include "model/CComponentEntity.h"
#include "model/CModel.h"
#include "model/ModelLoad.h"
#include "view/CProjectBoundVisitor.h"
#include "view/GLViewState.h"
#include "view/qt/TGLPaintBox.h"

#include <GL/gl.h>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Columns of the rotation block (images of the model axes in eye space) of views 0 to 6.
constexpr float standardViews[7][9] = {
    {1, 0, 0, 0, 1, 0, 0, 0, 1},
    {1, 0, 0, 0, -1, 0, 0, 0, -1},
    {1, 0, 0, 0, 0, 1, 0, -1, 0},
    {1, 0, 0, 0, 0, -1, 0, 1, 0},
    {0, 0, -1, 0, 1, 0, 1, 0, 0},
    {0, 0, 1, 0, 1, 0, -1, 0, 0},
    {0.707106781F, -0.353553391F, 0.612372436F, 0.707106781F, 0.353553391F, -0.612372436F, 0.0F,
     0.866025404F, 0.5F},
};

// An extent that cannot divide the view size counts as one pixel.
double usableExtent(double d) {
    const double a = std::abs(d);
    return a < 1e-300 || a > 1e300 ? 1.0 : d;
}

} // namespace

CModelView::CModelView(TGLPaintBox* box) : paintBox(box) {
    // The cube's corners run from -b to b, so its diagonal is 2b times the square root of 3,
    // exactly one model unit.
    const float b = static_cast<float>(1.0 / (2.0 * std::sqrt(3.0)));
    const float corners[8][3] = {{-b, -b, -b}, {b, -b, -b}, {b, b, -b}, {-b, b, -b},
                                 {-b, -b, b},  {b, -b, b},  {b, b, b},  {-b, b, b}};
    for (int i = 0; i < 8; ++i)
        referencePoints[i] = Point3<float>(corners[i][0], corners[i][1], corners[i][2]);
    // Without a ready context the GL state is not set up here.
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
    // Two-sided lighting with three identical lights: no specular highlight, half-grey diffuse,
    // 0.2 ambient.
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
    for (GLenum light : {GL_LIGHT0, GL_LIGHT1, GL_LIGHT2}) {
        glEnable(light);
        glLightfv(light, GL_SPECULAR, specular);
        glLightfv(light, GL_DIFFUSE, diffuse);
        glLightfv(light, GL_AMBIENT, ambient);
    }
    setLightPositions(lightSize);
}

void CModelView::initView() {
    if (paintBox != nullptr)
        paintBox->init();
}

double CModelView::fitView(CModel* m) {
    // fitView scans the bounds first; fitViewToBounds trusts the bounds the model already holds
    // and needs its centroid.
    if (!current() || m == nullptr || !scanModelBounds(*m))
        return 0.0;
    return fitTo(m->getBounds(), m->centroid);
}

double CModelView::fitViewToBounds(const CModel& m) {
    if (!current() || !m.hasCentroid)
        return 0.0;
    return fitTo(m.getBounds(), m.centroid);
}

void CModelView::widenDepthFor(const CModel& m) {
    if (!current() || !m.hasCentroid)
        return;
    const CFloatBox box = m.getBounds();
    const Point3<float> c = paintBox->getRotateCenter();
    double reach = 0.0;
    // The reach is the largest distance from the rotate centre to any box corner.
    for (double x : {box.xmin, box.xmax})
        for (double y : {box.ymin, box.ymax})
            for (double z : {box.zmin, box.zmax})
                reach = std::max(reach, std::hypot(x - c.x, y - c.y, z - c.z));
    // Twice the reach either way, the margin a fit gives.
    if (!std::isfinite(reach) || 4.0 * reach <= paintBox->getZbufDistance())
        return;
    // The depth range only grows: with a reach of 10 and a depth of 30 it becomes 40, and with a
    // depth of 50 it is left alone.
    paintBox->setZbufDist(4.0 * reach);
    paintBox->setViewMode();
}

double CModelView::fitTo(const CFloatBox& box, const Point3<float>& centroid) {
    double matrix[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, matrix);
    // The depth translation is dropped and the turn and x, y shift kept; the eye's distance is set
    // below through setViewDistance.
    matrix[14] = 0.0;
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixd(matrix);
    paintBox->setRotateCenter(centroid);
    paintBox->setViewPoint(centroid);
    const double size = box.diagonal();
    // fovy degrees times pi over 360 is half the angle in radians. With a diagonal of 2 and a fovy
    // of 90 degrees the tangent is 1 and d is 1 plus zmin less the centroid's z.
    const double d = size / 2.0 / std::tan(paintBox->getFovy() * std::numbers::pi / 360.0) +
                     (box.zmin - centroid.z);
    paintBox->setViewDistance(-d);
    paintBox->setMovingDist(size);
    paintBox->setZbufDist(2.0 * size);
    paintBox->setProjectionMode(paintBox->getProjectionMode());
    paintBox->setViewMode();
    return size;
}

void CModelView::setLightPositions(double s) {
    // A size of 0 is ignored and the previous size kept.
    if (s == 0.0 || !current())
        return;
    lightSize = s;
    const float f = static_cast<float>(s);
    // A w of 0 makes each a directional light, and GL turns the position by the model-view matrix
    // current at the glLightfv call.
    const float positions[3][4] = {{f, f, f, 0.0F}, {-f, f, f, 0.0F}, {0.0F, -f, f, 0.0F}};
    glMatrixMode(GL_MODELVIEW);
    glLightfv(GL_LIGHT0, GL_POSITION, positions[0]);
    glLightfv(GL_LIGHT1, GL_POSITION, positions[1]);
    glLightfv(GL_LIGHT2, GL_POSITION, positions[2]);
}

// The view stays centred on the rotate centre (the centroid), so the side of the model
// farther from it is what must fit: scaling by the whole extent let a lopsided model run
// off the view.
void CModelView::fitScreen(CModel* m) {
    double rect[4] = {0.0, 0.0, 0.0, 0.0};
    double centre[2] = {0.0, 0.0};
    if (m == nullptr || !current() ||
        !CProjectBoundVisitor::projectModel(m, paintBox->getRotateCenter(), rect, centre))
        return;
    const double base = paintBox->getScreenScale();
    // Each half extent is the farther side from the centre. Centre 100 with x from 40 to 130 gives
    // 60, an extent of 120; a width of 600 gives sx 5, and the scale becomes base times 4.
    const double halfX = std::max(centre[0] - rect[0], rect[2] - centre[0]);
    const double halfY = std::max(centre[1] - rect[1], rect[3] - centre[1]);
    const double sx = paintBox->width() / usableExtent(2.0 * halfX);
    const double sy = paintBox->height() / usableExtent(2.0 * halfY);
    paintBox->setScreenScale(base * 0.8 * std::min(sx, sy));
    paintBox->translateInitView();
}

void CModelView::draw(CModel* m) {
    if (m == nullptr || paintBox == nullptr || m->root == nullptr)
        return;
    // The whole model is drawn first, so the highlight lands on surfaces already in the depth
    // buffer.
    m->root->accept(compileVisitor);
    if (highlightEntity != nullptr) {
        // Drawn again over itself: the same surfaces must pass the depth test.
        glDepthFunc(GL_LEQUAL);
        struct Restore {
            ~Restore() { glDepthFunc(GL_LESS); }
        } restore;
        compileVisitor.drawComponent(*highlightEntity, highlightElement);
        // The flush comes before Restore's destructor, so the queued highlight is drawn while
        // GL_LEQUAL still holds.
        compileVisitor.drawAgent.flush();
    }
}

void CModelView::updateMode() {
    // Edges and faces together, either one alone, or nothing when both are off.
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
    // Front culling alone gives 2, back alone 1; both or neither give 0.
    if (current())
        compileVisitor.drawAgent.setCullMode(front && !back ? 2 : back && !front ? 1 : 0);
    if (paintBox != nullptr)
        paintBox->Paint();
}

void CModelView::setClipPlanePosition(CModel* m, unsigned type, double position) {
    if (paintBox == nullptr || m == nullptr)
        return;
    const CFloatBox box = m->getBounds();
    Point3<float> p;
    // Types 0 and 2 scale by 1.1 and shift by -0.05, so position 0 to 1 runs from 5.5 % before the
    // box's low end to 4.5 % past its high end. Types 1 and 3 run from 10 % to 110 % of the span,
    // types 4 and 5 from -10 % to 90 %.
    const auto at = [position](double low, double high, double scale, double shift) {
        return static_cast<float>(low + (high - low) * scale * (position + shift));
    };
    switch (type) {
    case 0:
        p.x = at(box.xmin, box.xmax, 1.1, -0.05);
        break;
    case 1:
        p.x = at(box.xmin, box.xmax, 1.0, 0.1);
        break;
    case 2:
        p.y = at(box.ymin, box.ymax, 1.1, -0.05);
        break;
    case 3:
        p.y = at(box.ymin, box.ymax, 1.0, 0.1);
        break;
    case 4:
    case 5:
        p.z = at(box.zmin, box.zmax, 1.0, -0.1);
        break;
    default:
        break;
    }
    paintBox->getClipPlanes().setPoint(type, p);
    // The plane is enabled at its new point and the picture repainted.
    paintBox->getClipPlanes().setEnabled(type, true);
    paintBox->Paint();
}

void CModelView::setStandardView(int view) {
    if (!current())
        return;
    double m[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    // A view outside 0 to 6 leaves the matrix as read, though it is still loaded back.
    if (view >= 0 && view <= 6) {
        const float* c = standardViews[view];
        for (int col = 0; col < 3; ++col)
            for (int row = 0; row < 3; ++row)
                m[col * 4 + row] = c[col * 3 + row];
    }
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixd(m);
}

void CModelView::turnAboutZ(int axis, int direction) {
    if (!current())
        return;
    double m[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    double r[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // Only axis 2 turns; for other axes r stays the identity and the matrix comes back unchanged
    // before the repaint. Direction 0 gives s = -1, turning the eye-space x axis onto -y.
    if (axis == 2) {
        const double s = direction == 0 ? -1.0 : 1.0;
        r[0] = 0.0;
        r[1] = s;
        r[4] = -s;
        r[5] = 0.0;
    }
    double n[16];
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k)
                sum += r[k * 4 + row] * m[col * 4 + k];
            n[col * 4 + row] = sum;
        }
    // The shift and the last row are copied back so the picture turns about the view's axis
    // without its shift turning with it.
    for (int i : {3, 7, 11, 12, 13, 14, 15})
        n[i] = m[i];
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixd(n);
    paintBox->Paint();
}

double CModelView::computePixelScale() {
    // Without a context the last computed value is returned.
    if (!current())
        return pixelScale;
    GLViewState state(paintBox->getRotateCenter());
    state.push();
    state.pop();
    double minX = 0.0;
    double maxX = 0.0;
    double minY = 0.0;
    double maxY = 0.0;
    for (int i = 0; i < referenceCount; ++i) {
        const Point3<float>& p = referencePoints[i];
        double wx = 0.0;
        double wy = 0.0;
        double wz = 0.0;
        state.project(Point3<double>(p.x, p.y, p.z), &wx, &wy, &wz);
        minX = i == 0 ? wx : std::min(minX, wx);
        maxX = i == 0 ? wx : std::max(maxX, wx);
        minY = i == 0 ? wy : std::min(minY, wy);
        maxY = i == 0 ? wy : std::max(maxY, wy);
    }
    // If the corners span at most 250 pixels in x or y, the result is 0.004.
    pixelScale = 1.0 / std::max(maxX - minX, maxY - minY);
    return pixelScale;
}

void CModelView::screenToWorld(int x, int y, double* wx, double* wy) {
    if (!current())
        return;
    GLViewState state(paintBox->getRotateCenter());
    state.push();
    state.pop();
    Point3<float> p;
    // Screen y counts down from the top while GL's window y counts up, hence the viewport height
    // less y; depth 0 is the near end of the depth range.
    state.unProject(&p, x, state.viewport[3] - y, 0.0);
    *wx = p.x;
    *wy = p.y;
}

void CModelView::drawEntityToFront(CComponentEntity* entity, CElement* element) {
    if (entity == nullptr || paintBox == nullptr)
        return;
    highlightEntity = entity;
    highlightElement = element;
    // Forget clears the highlight when the function leaves, also when Paint throws, so only this
    // paint draws it.
    struct Forget {
        CModelView& view;
        ~Forget() {
            view.highlightEntity = nullptr;
            view.highlightElement = nullptr;
        }
    } forget{*this};
    paintBox->Paint();
}
