/*
 * Runs the OpenGL view control on QOpenGLWidget: initializeGL, resizeGL and paintGL, each wrapped
 * in guardEvent, feed GLInit, Resize and the paint cycle. GLInit sets contextReady and GLDone
 * clears it; contextCurrent follows GLEnableCurrent and GLDisableCurrent; every drawing helper
 * goes through beginGL, which rebinds the context or gives up. When Qt destroys the context,
 * contextGone marks the camera saved, so the next GLInit reloads viewMatrix and projectionMatrix_
 * instead of resetting them. Paint() draws straight into the framebuffer and sets framePending,
 * which tells the next paintGL to show that picture rather than draw again.
 */
#include "view/qt/TGLPaintBox.h"

#include "view/GLMatrix4.h"
#include "view/GLProjection.h"
#include "view/qt/EventGuard.h"
#include "view/qt/TSelectionOverlay.h"

#include <GL/gl.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QImage>
#include <QOpenGLContext>
#include <QPainter>
#include <QSurfaceFormat>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
// The base size of the perspective frustum, shared by every view control.
double baseWidth = 0.0;
double baseHeight = 0.0;
} // namespace

TGLPaintBox::TGLPaintBox(QWidget* parent) : QOpenGLWidget(parent) {
    // Paint() leaves its picture in the framebuffer for Qt to show; it must not be discarded.
    setUpdateBehavior(QOpenGLWidget::PartialUpdate);
    setMouseTracking(true);
    // resizeEvent uses overlay without a null check, so it exists from construction on.
    overlay = new TSelectionOverlay(this);
    resize(105, 105);
    defaultSetting();
    nearPlane = 1.0;
    farPlane = 1000.0;
    enabledRotate = true;
    selectType = stFrame;
    // Set before any context exists, so the first context Qt makes gets the view's bits.
    setFormat(surfaceFormat());
}

TGLPaintBox::~TGLPaintBox() {
    // The base destroys the context after this object is gone: its signal must not reach us.
    if (QOpenGLContext* c = context())
        disconnect(c, nullptr, this, nullptr);
    // guardEvent keeps an exception from OnGLDone inside, since one escaping a destructor would
    // terminate the program.
    guardEvent([this] { GLDone(); });
}

void TGLPaintBox::setDefaultSurfaceFormat() {
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setVersion(2, 1);
    format.setDepthBufferSize(24);
    format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    QSurfaceFormat::setDefaultFormat(format);
}

QSurfaceFormat TGLPaintBox::surfaceFormat() const {
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    // Integer division splits the total: the default 24 gives 8 bits per channel, and 32 would
    // give 10.
    const int channel = GLColorBits / 3;
    format.setRedBufferSize(channel);
    format.setGreenBufferSize(channel);
    format.setBlueBufferSize(channel);
    format.setDepthBufferSize(GLDepthBits);
    format.setStencilBufferSize(GLStencilBits);
    format.setSwapBehavior(GLDoubleBuffer ? QSurfaceFormat::DoubleBuffer
                                          : QSurfaceFormat::SingleBuffer);
    return format;
}

void TGLPaintBox::initializeGL() {
    guardEvent([this] {
        // Qt calls initializeGL for each new context, so each context gets one connection; the
        // lambda runs later, outside this guard, hence its own guard.
        connect(context(), &QOpenGLContext::aboutToBeDestroyed, this,
                [this] { guardEvent([this] { contextGone(); }); });
        GLInit();
    });
}

// Marking the camera saved before GLDone makes the GLInit on the next context take restoreCamera
// rather than init; viewMatrix and projectionMatrix_ keep their values meanwhile.
void TGLPaintBox::contextGone() {
    makeCurrent();
    cameraSaved = true;
    GLDone();
    doneCurrent();
}

// Any earlier setup is torn down first, raising OnGLDone, so each OnGLInit follows the OnGLDone of
// the setup before it.
void TGLPaintBox::GLInit() {
    if (!GLEnabled)
        return;
    if (contextCurrent)
        GLDisableCurrent();
    if (contextReady)
        GLDone();
    if (context() == nullptr) // Qt makes the context when the widget is first shown
        return;
    makeCurrent();
    if (QOpenGLContext::currentContext() != context())
        throw EGLPixelFormatDescriptor("Cannot wglMakeCurrent.");
    contextReady = true;
    if (cameraSaved)
        restoreCamera();
    else
        init();
    raise(OnGLInit);
}

// A context that Qt made anew carries on with the camera of the one it replaces.
void TGLPaintBox::restoreCamera() {
    cameraSaved = false;
    glClearColor(clearColor[0], clearColor[1], clearColor[2], clearColor[3]);
    glEnable(GL_DEPTH_TEST);
    loadProjectionMatrix(projectionMatrix_);
    loadViewMatrix(viewMatrix);
    getMatrix();
}

// Without a ready context nothing happens, so OnGLDone comes once per setup; binding first lets
// handlers free their GL objects in this context.
void TGLPaintBox::GLDone() {
    if (!contextReady)
        return;
    if (context() != nullptr)
        makeCurrent();
    raise(OnGLDone);
    contextReady = false;
}

// The first call binds the context, runs GLInit if the view is not set up yet and sets
// contextCurrent; later calls only rebind.
void TGLPaintBox::GLEnableCurrent() {
    if (!GLEnabled)
        return;
    // Qt makes its own context current whenever it composes the window, so an enabled context is
    // bound again on every call.
    if (contextCurrent) {
        if (contextReady)
            makeCurrent();
        return;
    }
    if (context() != nullptr) {
        makeCurrent();
        if (!contextReady)
            GLInit();
    }
    contextCurrent = true;
    // This also throws when no context exists yet, with contextCurrent already set.
    if (context() == nullptr || QOpenGLContext::currentContext() != context())
        throw EGLPixelFormatDescriptor("Cannot wglMakeCurrent.");
}

void TGLPaintBox::GLDisableCurrent() {
    if (!contextReady || !contextCurrent)
        return;
    contextCurrent = false;
    doneCurrent();
}

void TGLPaintBox::GLSwapBuffer() {
    if (contextReady && GLDoubleBuffer)
        Swap();
}

void TGLPaintBox::Swap() {
    // Qt shows the widget's framebuffer when it composes the window; inside Qt's own paint
    // that happens anyway.
    if (!inPaintGL)
        update();
    raise(OnGLSwap);
}

// The settings reach the next context Qt makes: before the view is first shown, or when it
// makes one anew (the view moved to another window). Qt keeps the format of a context it has.
void TGLPaintBox::WGLChange() {
    // GLDone clears readiness, so beginGL refuses and the drawing helpers do nothing until GLInit
    // runs again.
    if (contextReady)
        GLDone();
    if (context() == nullptr)
        setFormat(surfaceFormat());
}

void TGLPaintBox::SetGLEnabled(bool v) {
    if (v == GLEnabled)
        return;
    // Disabling tears the setup down; enabling sets nothing up, as GLInit and GLEnableCurrent
    // return at once while disabled.
    if (!v && contextReady)
        GLDone();
    GLEnabled = v;
}

void TGLPaintBox::SetGLEnabledCurrent(bool v) {
    if (v == contextCurrent)
        return;
    if (v)
        GLEnableCurrent();
    else
        GLDisableCurrent();
}

namespace {
template <class T> void changeAndDrop(TGLPaintBox& box, T& field, T v) {
    if (v == field)
        return;
    field = v;
    box.WGLChange();
}
} // namespace

void TGLPaintBox::SetGLDoubleBuffer(bool v) {
    changeAndDrop(*this, GLDoubleBuffer, v);
}
void TGLPaintBox::SetGLColorBits(std::uint8_t v) {
    changeAndDrop(*this, GLColorBits, v);
}
void TGLPaintBox::SetGLDepthBits(std::uint8_t v) {
    changeAndDrop(*this, GLDepthBits, v);
}
void TGLPaintBox::SetGLStencilBits(std::uint8_t v) {
    changeAndDrop(*this, GLStencilBits, v);
}
void TGLPaintBox::SetGLAccumBits(std::uint8_t v) {
    changeAndDrop(*this, GLAccumBits, v);
}

// Qt may bind another context while composing, so every GL helper rebinds here; false before
// GLInit or after GLDone.
bool TGLPaintBox::beginGL() {
    if (!contextReady || context() == nullptr)
        return false;
    makeCurrent();
    return true;
}

void TGLPaintBox::raise(const TNotifyEvent& event) {
    if (event)
        event(this);
}

void TGLPaintBox::debug(const std::string& mes) {
    if (OnDebug)
        OnDebug(this, mes);
}

// GL state is reset only with a ready context, the camera fields either way; baseSizePending makes
// the next setViewMode retake the base size.
void TGLPaintBox::init() {
    if (beginGL()) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        double identity[16];
        setIdentity4(identity);
        loadProjectionMatrix(identity);
        loadViewMatrix(identity);
        getMatrix();
    }
    baseSizePending = true;
    perspectiveCoef = perspectiveCoefficient(Fovy);
    MovingDistance = 1.0;
    ScreenScale = 1.0;
    dragMode = DragMode::none;
    ViewDistance = 0.0;
}

void TGLPaintBox::defaultSetting() {
    nearPlane = 1.0;
    farPlane = 1000.0;
    Fovy = 30.0;
    mouseX = mouseY = 0;
    panLastX = panLastY = 0.0;
    trackballSize = 0.6;
    rotateCenter = Point3<float>();
    renderingMode = glRender;
    visibleOrigin = true;
    ScreenScale = 1.0;
}

void TGLPaintBox::setViewMode() {
    const double w = width();
    const double h = height();
    // The base is the smaller side: 800 by 600 gives 600 for both. The base is shared by all
    // views, so the last one to retake it sets it for every view.
    if (baseSizePending) {
        baseWidth = baseHeight = std::min(w, h);
        baseSizePending = false;
    }
    const ClipDistances clip = clipDistances(ViewDistance, ZbufDistance);
    nearPlane = clip.nearPlane;
    farPlane = clip.farPlane;
    const ProjectionBox box =
        projectionBox({ProjectionMode, w, h, baseWidth, baseHeight, ScreenScale, Fovy}, clip);
    // Only perspective keeps its base; other modes retake it next time. A perspective view resized
    // from 800x600 to 1000x700 still uses 600.
    if (ProjectionMode != pmPerspective)
        baseSizePending = true;
    // A box GL would reject (no client area yet, a zero scale) keeps the projection it had.
    if (!box.isValid() || !beginGL())
        return;
    viewport_[0] = viewport_[1] = 0;
    viewport_[2] = static_cast<int>(w);
    viewport_[3] = static_cast<int>(h);
    glViewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
    double projection[16];
    projectionMatrix(box, projection);
    loadProjectionMatrix(projection);
    glMatrixMode(GL_MODELVIEW);
    glFlush();
}

void TGLPaintBox::setScreenScale(double s) {
    ScreenScale = s;
    setViewMode();
}

void TGLPaintBox::setProjectionMode(GL_PROJECTION_MODE mode) {
    ProjectionMode = mode;
    setViewMode();
}

void TGLPaintBox::setViewDistance(double d) {
    ViewDistance = d;
    if (!beginGL())
        return;
    double m[16];
    std::copy(viewMatrix, viewMatrix + 16, m);
    // Element 14 is the z translation of GL's column-major matrix; the rest of the camera is kept.
    m[14] = d;
    loadViewMatrix(m);
}

void TGLPaintBox::setFovy(double f) {
    Fovy = f;
    perspectiveCoef = perspectiveCoefficient(f);
}

// Rounded through float like the view matrix. Unlike loadViewMatrix it calls GL without a
// readiness check; its callers here reach it only with the context set up and bound.
void TGLPaintBox::loadProjectionMatrix(const double m[16]) {
    for (int i = 0; i < 16; ++i)
        projectionMatrix_[i] = static_cast<float>(m[i]);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixd(projectionMatrix_);
}

void TGLPaintBox::loadViewMatrix(const double m[16]) {
    for (int i = 0; i < 16; ++i)
        viewMatrix[i] = static_cast<float>(m[i]);
    if (!contextReady)
        return;
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixd(viewMatrix);
}

void TGLPaintBox::resizeEvent(QResizeEvent* event) {
    QOpenGLWidget::resizeEvent(event);
    overlay->setGeometry(rect());
}

void TGLPaintBox::resizeGL(int, int) {
    guardEvent([this] { Resize(); });
}

void TGLPaintBox::Resize() {
    framePending = false; // Qt made a new, empty framebuffer
    setViewMode();
    raise(OnResize);
}

void TGLPaintBox::paintGL() {
    guardEvent([this] {
        inPaintGL = true;
        // Reset clears inPaintGL on every exit, an exception included, so a later Swap outside
        // paintGL schedules an update again.
        struct Reset {
            bool& flag;
            ~Reset() { flag = false; }
        } reset{inPaintGL};
        // Paint() set framePending and its Swap scheduled this call: the flag is cleared and the
        // picture is left as it is. Without a context the frame is only cleared.
        if (framePending)
            framePending = false; // Paint() already drew this picture
        else if (contextReady)
            paintCycle();
        else
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    });
}

void TGLPaintBox::Paint() {
    if (!beginGL())
        return;
    paintCycle();
    glFlush();
    framePending = true;
}

void TGLPaintBox::paintCycle() {
    // Each OnPaint starts on an empty frame; OnPaintB runs after the axes are drawn and after the
    // camera push is popped.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    enterPaint();
    try {
        raise(OnPaint);
    } catch (...) {
        exitPaint(); // a drawing error must not leave the camera pushed for every later paint
        throw;
    }
    origin();
    exitPaint();
    raise(OnPaintB);
    if (contextReady && GLDoubleBuffer && GLAutoSwap)
        Swap();
}

void TGLPaintBox::enterPaint() {
    if (!beginGL())
        return;
    glPushMatrix();
    // Puts the rotate centre at the origin of the frame OnPaint draws in; exitPaint pops it.
    glTranslatef(-rotateCenter.x, -rotateCenter.y, -rotateCenter.z);
    clipPlanes.apply();
}

void TGLPaintBox::exitPaint() {
    if (!beginGL())
        return;
    glPopMatrix();
}

// Draws axes of length 2 from the origin: dark red x, green y, blue z. Lighting is enabled
// afterwards whatever it was before, and the colour is left white.
void TGLPaintBox::origin() {
    if (!visibleOrigin || !beginGL())
        return;
    glDisable(GL_LIGHTING);
    glBegin(GL_LINES);
    glColor3d(0.5, 0.0, 0.0);
    glVertex3d(0.0, 0.0, 0.0);
    glVertex3d(2.0, 0.0, 0.0);
    glColor3d(0.0, 0.5, 0.0);
    glVertex3d(0.0, 0.0, 0.0);
    glVertex3d(0.0, 2.0, 0.0);
    glColor3d(0.0, 0.0, 0.7);
    glVertex3d(0.0, 0.0, 0.0);
    glVertex3d(0.0, 0.0, 2.0);
    glEnd();
    glColor3d(1.0, 1.0, 1.0);
    glEnable(GL_LIGHTING);
}

void TGLPaintBox::clearScreen() {
    if (!beginGL())
        return;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    framePending = true;
    if (contextReady && GLDoubleBuffer && GLAutoSwap)
        Swap();
}

void TGLPaintBox::drawLine(double x1, double y1, double z1, double x2, double y2, double z2) {
    if (!beginGL())
        return;
    glDisable(GL_LIGHTING);
    glBegin(GL_LINES);
    glVertex3f(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(z1));
    glVertex3f(static_cast<float>(x2), static_cast<float>(y2), static_cast<float>(z2));
    glEnd();
    glEnable(GL_LIGHTING);
}

// The text is drawn by Qt into an image in the current colour and put at the raster position.
void TGLPaintBox::drawBitmapStr(float x, float y, float z, const char* text) {
    if (text == nullptr || !beginGL())
        return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    // Saves the current colour and the blend state changed below; depth test and lighting are
    // re-enabled by hand.
    glPushAttrib(GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT);
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    glRasterPos3f(x, y, z);
    const QString label = QString::fromUtf8(text);
    const QFontMetrics metrics(font());
    QImage image(std::max(1, metrics.horizontalAdvance(label)), std::max(1, metrics.height()),
                 QImage::Format_RGBA8888);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setFont(font());
        painter.setPen(QColor::fromRgbF(colour[0], colour[1], colour[2]));
        painter.drawText(0, metrics.ascent(), label);
    }
    // QImage rows run top down while glDrawPixels fills upwards from the raster position, hence
    // the flip.
    image = image.mirrored();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDrawPixels(image.width(), image.height(), GL_RGBA, GL_UNSIGNED_BYTE, image.constBits());
    glPopAttrib();
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
}

void TGLPaintBox::setBackgroundColor(COLORREF c) {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
    // regulateColor splits the packed colour at component indexes 0, 1 and 2; the clear colour is
    // stored even without a context, for restoreCamera to apply later.
    regulateColor(static_cast<int>(c), r, g, b);
    clearColor[0] = static_cast<float>(r);
    clearColor[1] = static_cast<float>(g);
    clearColor[2] = static_cast<float>(b);
    clearColor[3] = 0.0F;
    if (beginGL())
        glClearColor(clearColor[0], clearColor[1], clearColor[2], clearColor[3]);
}

void TGLPaintBox::regulateColor(int c, double& r, double& g, double& b) {
    const auto packed = static_cast<COLORREF>(c);
    r = colorFraction<double>(packed, 0);
    g = colorFraction<double>(packed, 1);
    b = colorFraction<double>(packed, 2);
}

void TGLPaintBox::getBitmap(QImage* image) {
    if (image == nullptr || !contextReady)
        return;
    // Paint() draws the scene into the framebuffer first, so the grab reads a fresh picture.
    Paint();
    *image = grabFramebuffer();
}

double TGLPaintBox::vlen(double x, double y, double z) {
    return std::sqrt(x * x + y * y + z * z);
}

// Maps a point from the given viewport onto the widget's area in parent coordinates: with viewport
// {0, 0, 800, 600}, a 400-wide widget and x = 400, px is 200 plus the widget's left edge; pz is
// the near plane.
void TGLPaintBox::pos(double* px, double* py, double* pz, int x, int y, const int* viewport) const {
    *px = static_cast<double>(x - viewport[0]) / viewport[2] * width() + this->x();
    *py = static_cast<double>(y - viewport[1]) / viewport[3] * height() + this->y();
    *pz = nearPlane;
}

bool TGLPaintBox::waitForContext(int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    // Each pass handles events for at most 50 ms; a ready context or a zero time returns at once
    // without handling any.
    while (!contextReady && clock.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return contextReady;
}
