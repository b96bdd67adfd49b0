#pragma once

#include "foundation/ColorRef.h"
#include "foundation/MessageException.h"
#include "numerics/Tuple3.h"
#include "view/CClipPlane.h"
#include "view/CMouseBehavior.h"
#include "view/CViewControl.h"
#include "view/GLViewTypes.h"

#include <QOpenGLWidget>
#include <cstdint>
#include <functional>
#include <string>

class TSelectionOverlay;

class EOpenGLError : public MessageException {
public:
    explicit EOpenGLError(const std::string& text)
        : MessageException(std::wstring(text.begin(), text.end())) {}
};

class EGLPixelFormatDescriptor : public EOpenGLError {
public:
    using EOpenGLError::EOpenGLError;
};

// The OpenGL view control: it owns the view's rendering context, holds the camera (projection
// mode, screen scale, view distance, field of view, rotate centre, pan offset) and the six clip
// planes, navigates with the mouse, and runs the paint cycle: clear, camera transform and clip
// planes, OnPaint, axes, OnPaintB, swap. It knows nothing of models; its owner draws through the
// callbacks.
//
// The camera's model-view matrix is kept here as plain numbers and handed to GL; the projection
// lives in the context. Qt switches contexts when it composes the window: code that issues GL
// calls of its own outside OnPaint, OnPaintB and OnGLInit calls GLEnableCurrent() first (the
// control's own operations do that themselves). A copy is taken when Qt destroys the context
// (re-parenting to another window), and the re-created context gets it back; OnGLInit is raised
// again then, for the owner to set up its own GL state once more.
//
// Paint() renders into the widget's framebuffer before it returns and then schedules the widget
// for the screen; grabFramebuffer() reads that picture back. The context, and with it OnGLInit
// and the first OnResize, comes when the widget is first shown.
class TGLPaintBox : public QOpenGLWidget, public CViewControl {
    Q_OBJECT
public:
    using TNotifyEvent = std::function<void(TGLPaintBox* sender)>;
    using TMouseEvent = std::function<void(TGLPaintBox* sender, Qt::MouseButton button,
                                           Qt::KeyboardModifiers shift, int x, int y)>;
    using TMouseMoveEvent =
        std::function<void(TGLPaintBox* sender, Qt::KeyboardModifiers shift, int x, int y)>;
    using TDebugEvent = std::function<void(TGLPaintBox* sender, const std::string& mes)>;

    static constexpr unsigned glRender = 0x1C00; // GL_RENDER: navigation
    static constexpr unsigned glSelect = 0x1C02; // GL_SELECT: selection frame or line

    explicit TGLPaintBox(QWidget* parent = nullptr);
    ~TGLPaintBox() override;

    // The compatibility-profile, double-buffered format with a depth buffer that the view needs;
    // call before the QApplication exists.
    static void setDefaultSurfaceFormat();
    // The format the view's context is made with: the program's default with the view's colour,
    // depth and stencil bits and its double buffering. There is no accumulation buffer to ask
    // for. Qt renders the widget into a framebuffer of its own, whose depth and stencil it
    // chooses itself (24 and 8 bits).
    QSurfaceFormat surfaceFormat() const;

    // Published events; an unset one is skipped.
    TNotifyEvent OnPaint;  // inside the camera transform
    TNotifyEvent OnPaintB; // after it
    TNotifyEvent OnResize; // after the viewport and projection were set up again
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TNotifyEvent OnGLInit;
    TNotifyEvent OnGLDone;
    TNotifyEvent OnGLSwap;
    TDebugEvent OnDebug;
    TMouseEvent OnGLPickup; // nothing raises it

    // Context.
    virtual void GLInit();
    virtual void GLDone();
    void GLEnableCurrent() override;
    virtual void GLDisableCurrent();
    virtual void GLSwapBuffer();
    void Swap();
    void WGLChange();
    void SetGLEnabled(bool v);
    void SetGLEnabledCurrent(bool v);
    void SetGLDoubleBuffer(bool v);
    void SetGLColorBits(std::uint8_t v);
    void SetGLDepthBits(std::uint8_t v);
    void SetGLStencilBits(std::uint8_t v);
    void SetGLAccumBits(std::uint8_t v);
    void SetGLAutoSwap(bool v) { GLAutoSwap = v; }
    bool isContextReady() const override { return contextReady; }
    // Qt makes the context while it shows the widget, in the event loop: runs the loop until
    // the context exists or the time is up. True when the context is ready.
    bool waitForContext(int milliseconds);
    bool isContextCurrent() const { return contextCurrent; }
    bool getGLEnabled() const { return GLEnabled; }
    bool getGLDoubleBuffer() const { return GLDoubleBuffer; }
    bool getGLAutoSwap() const { return GLAutoSwap; }
    std::uint8_t getGLColorBits() const { return GLColorBits; }
    std::uint8_t getGLDepthBits() const { return GLDepthBits; }
    std::uint8_t getGLStencilBits() const { return GLStencilBits; }
    std::uint8_t getGLAccumBits() const { return GLAccumBits; }

    // Camera and projection.
    void init() override;
    void defaultSetting();
    void setViewMode() override;
    void setScreenScale(double s) override;
    void setProjectionMode(GL_PROJECTION_MODE mode) override;
    void setViewDistance(double d) override;
    void setZbufDist(double d) override { ZbufDistance = d; }
    void setMovingDist(double d) override { MovingDistance = d; }
    void setFovy(double f);
    void setVisibleOrigin(bool v) { visibleOrigin = v; }
    double getScreenScale() const override { return ScreenScale; }
    GL_PROJECTION_MODE getProjectionMode() const override { return ProjectionMode; }
    double getViewDistance() const override { return ViewDistance; }
    double getZbufDistance() const override { return ZbufDistance; }
    double getMovingDistance() const { return MovingDistance; }
    double getFovy() const override { return Fovy; }
    double getPerspectiveCoef() const { return perspectiveCoef; }
    double getNearPlane() const { return nearPlane; }
    double getFarPlane() const { return farPlane; }
    bool getVisibleOrigin() const { return visibleOrigin; }
    CClipPlane& getClipPlanes() override { return clipPlanes; }

    // Painting.
    void Paint() override;
    void enterPaint();
    void exitPaint();
    void origin();
    void clearScreen();
    void drawLine(double x1, double y1, double z1, double x2, double y2, double z2);
    void drawBitmapStr(float x, float y, float z, const char* text);
    void setBackgroundColor(COLORREF c);
    static void regulateColor(int c, double& r, double& g, double& b);
    // The current picture; nothing when image is null or there is no context.
    void getBitmap(QImage* image);
    static double vlen(double x, double y, double z);
    void pos(double* px, double* py, double* pz, int x, int y, const int* viewport) const;

    // Navigation.
    static void setMouseBehaviorType(MOUSE_BEHAVIOR_TYPE t);
    static void lockMouseButton(bool left, bool right, bool middle);
    static CMouseBehavior& currentMouseBehavior();
    void setEnabledRotate(bool v) { enabledRotate = v; }
    Point3<float> getRotateCenter() const override { return rotateCenter; }
    void setRotateCenter(const Point3<float>& p) override { rotateCenter = p; }
    Point3<float> getViewPoint() const;
    void setViewPoint(const Point3<float>& p) override;
    void getMatrix();
    const double* getModelview() const { return modelview; }
    // The camera's model-view matrix: every camera step edits this copy and hands it to GL,
    // which only receives it.
    const double* getViewMatrix() const override { return viewMatrix; }
    // Takes the matrix as GL keeps it (single precision) and gives it to GL when the view has
    // its context.
    void loadViewMatrix(const double m[16]) override;
    void loadProjectionMatrix(const double m[16]);
    const double* getProjectionMatrix() const override { return projectionMatrix_; }
    const int* getViewport() const override { return viewport_; }
    int viewWidth() const override { return width(); }
    int viewHeight() const override { return height(); }
    const double* getInverseModelview() const { return inverseModelview; }
    DragMode getDragMode() const { return dragMode; }
    void translateViewXY(double dx, double dy);
    void translateViewXYmouse(int x, int y);
    void translateCenterXY(int x, int y);
    void translateCenterZ(int y);
    void translateViewZ(double d);
    void translateViewZmouse(int y);
    void translateInitView() override;
    void zoom(const TRect& r);
    void mouseRotate(int x, int y, int dx, int dy);
    void render(Qt::KeyboardModifiers shift, int x, int y);
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void MouseMove(Qt::KeyboardModifiers shift, int x, int y);
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);

    // Selection frame or line.
    void setRenderingMode(unsigned mode);
    unsigned getRenderingMode() const { return renderingMode; }
    void setSelectType(SELECT_TYPE t) { selectType = t; }
    void setSelectStyle(int left, int top, int right, int bottom, Qt::PenStyle pen,
                        Qt::BrushStyle brush);
    void selectBegin(int x, int y);
    void select(int x, int y, bool snap);
    void selectFinish(int x, int y);
    TRect getSelectFrame() const { return selectFrame; }
    TSelectionOverlay* selectionOverlay() const { return overlay; }

protected:
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;
    void resizeEvent(QResizeEvent* event) override;
    void Resize();
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool beginGL();
    void paintCycle();
    void contextGone();
    void restoreCamera();
    void drawSelectShape();
    void debug(const std::string& mes);
    void raise(const TNotifyEvent& event);

    bool contextReady = false;
    bool GLEnabled = true;
    bool contextCurrent = false;
    bool GLAutoSwap = true;
    bool GLDoubleBuffer = true;
    std::uint8_t GLColorBits = 24;
    std::uint8_t GLDepthBits = 32;
    std::uint8_t GLAccumBits = 0;
    std::uint8_t GLStencilBits = 0;
    Point3<float> rotateCenter;
    double ScreenScale = 1.0;
    bool visibleOrigin = true;
    double ViewDistance = 0.0;
    double perspectiveCoef = 0.0;
    double MovingDistance = 0.0;
    double ZbufDistance = 0.0;
    double nearPlane = 1.0;
    double farPlane = 1000.0;
    bool baseSizePending = false;
    Point3<double> viewPoint;
    TRect selectFrame;
    double Fovy = 30.0;
    int mouseX = 0;
    int mouseY = 0;
    DragMode dragMode = DragMode::none;
    double panLastX = 0.0;
    double panLastY = 0.0;
    double inverseModelview[16] = {};
    double trackballSize = 0.6;
    unsigned renderingMode = glRender;
    GL_PROJECTION_MODE ProjectionMode = pmOrtho;
    bool enabledRotate = true;
    SELECT_TYPE selectType = stFrame;
    double modelview[16] = {};
    double viewMatrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // The projection and the viewport the last setViewMode gave GL.
    double projectionMatrix_[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    int viewport_[4] = {0, 0, 0, 0};
    CClipPlane clipPlanes;

    // Qt's side of the context: the widget's framebuffer holds the last picture Paint() made
    // until Qt shows it, and the camera copied when the context went away.
    TSelectionOverlay* overlay = nullptr;
    Qt::PenStyle selectPen = Qt::SolidLine;
    Qt::BrushStyle selectBrush = Qt::NoBrush;
    float clearColor[4] = {0.0F, 0.0F, 0.0F, 0.0F};
    bool framePending = false;
    bool inPaintGL = false;
    bool cameraSaved = false;
};
