// Mouse navigation and the selection frame of the view control.
#include "view/qt/TGLPaintBox.h"

#include "view/GLMatrix4.h"
#include "view/GLProjection.h"
#include "view/GLSelectSnap.h"
#include "view/GLTrackball.h"
#include "view/qt/EventGuard.h"
#include "view/qt/TSelectionOverlay.h"

#include <GL/gl.h>
#include <QMouseEvent>
#include <cstdio>

namespace {
// The mouse-button scheme is shared by every view control.
CDefaultMouseBehavior defaultBehavior;
CCatiaMouseBehavior catiaBehavior;
// Starts on the default scheme. The pointer is file-scope, so a scheme chosen through any control
// holds for every control, and so do the button locks stored in the scheme objects.
CMouseBehavior* current = &defaultBehavior;

// Formats one number into a 64-character buffer; snprintf cuts longer output short and still ends
// it with a terminator.
std::string formatted(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}
} // namespace

// Any type other than mbtCatia falls back to the default scheme.
void TGLPaintBox::setMouseBehaviorType(MOUSE_BEHAVIOR_TYPE t) {
    current = (t == mbtCatia) ? static_cast<CMouseBehavior*>(&catiaBehavior) : &defaultBehavior;
}

// The locks go into whichever scheme is current at the call. A scheme chosen later keeps its own
// earlier lock settings.
void TGLPaintBox::lockMouseButton(bool left, bool right, bool middle) {
    current->lockLeft = left;
    current->lockRight = right;
    current->lockMiddle = middle;
}

CMouseBehavior& TGLPaintBox::currentMouseBehavior() {
    return *current;
}

// Narrows the double-precision view point to float; setViewPoint widens it back.
Point3<float> TGLPaintBox::getViewPoint() const {
    return {static_cast<float>(viewPoint.x), static_cast<float>(viewPoint.y),
            static_cast<float>(viewPoint.z)};
}

void TGLPaintBox::setViewPoint(const Point3<float>& p) {
    viewPoint = {p.x, p.y, p.z};
}

// Snapshots the loaded view matrix and its inverse for the pan, centre and rotate steps that
// follow. If beginGL fails, both snapshots keep their earlier values, which is why render and zoom
// call this first.
void TGLPaintBox::getMatrix() {
    if (!beginGL())
        return;
    std::copy(viewMatrix, viewMatrix + 16, modelview);
    invertMatrix(modelview, inverseModelview);
}

void TGLPaintBox::translateViewXY(double dx, double dy) {
    // k turns screen units into eye units for the current projection, distance and widget size.
    // Example: dx = 10 and k = 0.01 give tx = 0.2, so the matrix moves by 0.2 and viewPoint.x
    // moves by 0.1.
    const double k = panFactor(ProjectionMode, ViewDistance, perspectiveCoef, width(), height());
    const double tx = 2.0 * dx * k;
    const double ty = 2.0 * dy * k;
    // The pan happens in eye space, on top of the matrix taken by the last getMatrix().
    double m[16];
    std::copy(modelview, modelview + 16, m);
    pretranslate4(m, tx, ty, 0.0);
    if (beginGL())
        loadViewMatrix(m);
    // viewPoint follows half of each eye-space step. It is moved even when beginGL failed and no
    // matrix was loaded.
    viewPoint.x += tx / 2.0;
    viewPoint.y += ty / 2.0;
}

void TGLPaintBox::translateViewXYmouse(int x, int y) {
    // Turns the pixel step since the last pan position into screen-scaled units, with y reversed
    // because screen y grows downward. Example: moving from (100, 100) to (110, 90) at ScreenScale
    // 2 gives dx = 5 and dy = 5. The new position is then stored, so the next move is measured
    // from it.
    translateViewXY((x - panLastX) / ScreenScale, (panLastY - y) / ScreenScale);
    panLastX = x;
    panLastY = y;
}

namespace {
// centre -= the eye-space displacement d turned into model directions.
void moveCentre(Point3<float>& centre, const double inverse[16], const double d[3]) {
    double model[3];
    applyRotation3(inverse, d, model);
    centre.x = static_cast<float>(centre.x - model[0]);
    centre.y = static_cast<float>(centre.y - model[1]);
    centre.z = static_cast<float>(centre.z - model[2]);
}
} // namespace

// Moves the rotation centre, not the view, and measures from mouseX/mouseY, which render updates
// after each move. The step is doubled as in the view pan and taken against the drag, in model
// directions found through the inverse snapshot.
void TGLPaintBox::translateCenterXY(int x, int y) {
    const double k = panFactor(ProjectionMode, ViewDistance, perspectiveCoef, width(), height());
    const double d[3] = {(x - mouseX) * 2.0 * k / ScreenScale, (mouseY - y) * 2.0 * k / ScreenScale,
                         0.0};
    moveCentre(rotateCenter, inverseModelview, d);
}

// Pushes the rotation centre along the eye's z axis and grows ViewDistance by the same dz, both
// before setViewMode is called. Unlike the XY pan there is no factor of 2. Dragging down (y above
// mouseY) gives a positive dz.
void TGLPaintBox::translateCenterZ(int y) {
    const double k = panFactor(ProjectionMode, ViewDistance, perspectiveCoef, width(), height());
    const double dz = (y - mouseY) * k / ScreenScale;
    const double d[3] = {0.0, 0.0, dz};
    moveCentre(rotateCenter, inverseModelview, d);
    ViewDistance += dz;
    debug("dz : " + formatted("%.3f", dz) + "  projCoef : " + formatted("%.3E ", k));
    setViewMode();
}

void TGLPaintBox::translateViewZ(double d) {
    // Zoom changes only ScreenScale, by a factor taken from d and the widget height; the matrices
    // stay as they are.
    ScreenScale *= zoomScaleFactor(d, height());
    setViewMode();
}

void TGLPaintBox::translateViewZmouse(int y) {
    // The scheme's zoomSign decides which vertical drag direction zooms in. Example: y moving from
    // 200 to 210 passes plus or minus 10. Only panLastY is kept, since zoom uses vertical motion
    // only.
    translateViewZ(current->zoomSign() * (y - panLastY));
    panLastY = y;
}

// Clears the x and y translation (elements 12 and 13 of the column-major matrix) in both the
// loaded matrix and the modelview snapshot, and resets viewPoint. Rotation and the z translation
// in element 14 stay.
void TGLPaintBox::translateInitView() {
    if (beginGL()) {
        double m[16];
        std::copy(viewMatrix, viewMatrix + 16, m);
        m[12] = m[13] = 0.0;
        loadViewMatrix(m);
    }
    modelview[12] = modelview[13] = 0.0;
    viewPoint = Point3<double>();
}

void TGLPaintBox::zoom(const TRect& r) {
    // frameZoom returns nothing for a frame it cannot use, and the view is then left untouched.
    // Otherwise the view is panned by the frame's offsets from a fresh snapshot, and only then
    // scaled.
    const std::optional<FrameZoom> frame = frameZoom(r, width(), height(), ScreenScale);
    if (!frame)
        return;
    getMatrix();
    translateViewXY(frame->panX, frame->panY);
    debug("ViewPoint(Zoom) = " + formatted("%.3e", viewPoint.x) + ", " +
          formatted("%.3e", viewPoint.y));
    setScreenScale(ScreenScale * frame->scale);
}

void TGLPaintBox::mouseRotate(int x, int y, int dx, int dy) {
    if (!enabledRotate || !beginGL())
        return;
    const double w = width();
    const double h = height();
    double q[4];
    // Each mouse position is mapped to -1..1 across the widget with y pointing up: x = 0 gives -1,
    // x = w gives 1, and y = 0 gives 1.
    trackball(q, (2.0 * mouseX - w) / w, (h - 2.0 * mouseY) / h, (2.0 * x - w) / w,
              (h - 2.0 * y) / h, trackballSize);
    double axis[3];
    // The trackball result is turned into model directions with the inverse snapshot. The angle
    // comes from dx, dy and the width, not from the trackball.
    applyRotation3(inverseModelview, q, axis);
    double m[16];
    std::copy(viewMatrix, viewMatrix + 16, m);
    rotate4(m, static_cast<float>(rotationAngle(dx, dy, width())), static_cast<float>(axis[0]),
            static_cast<float>(axis[1]), static_cast<float>(axis[2]));
    loadViewMatrix(m);
}

void TGLPaintBox::render(Qt::KeyboardModifiers shift, int x, int y) {
    // Drags move the view only in glRender mode; in select mode the frame is handled by select
    // instead.
    if (renderingMode != glRender)
        return;
    const int dx = x - mouseX;
    const int dy = y - mouseY;
    // The snapshot is refreshed on every move, so each step builds on the view left by the one
    // before.
    getMatrix();
    const bool withShift = shift.testFlag(Qt::ShiftModifier);
    bool acted = true;
    switch (dragMode) {
    case DragMode::rotate:
        mouseRotate(x, y, dx, dy);
        break;
    case DragMode::pan:
        // Holding Shift moves the rotation centre instead of the view.
        withShift ? translateCenterXY(x, y) : translateViewXYmouse(x, y);
        break;
    case DragMode::zoom:
        withShift ? translateCenterZ(y) : translateViewZmouse(y);
        break;
    default:
        acted = false;
        break;
    }
    // The position is stored even when the drag mode does nothing, so the next delta never starts
    // from a stale point. Only a mode that acted repaints.
    mouseX = x;
    mouseY = y;
    if (acted)
        Paint();
}

// The handler runs before the drag mode is chosen. In glSelect mode the left button always starts
// a selection frame, whatever the scheme says; every other case asks the current scheme.
void TGLPaintBox::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
    mouseX = x;
    mouseY = y;
    if (OnMouseDown)
        OnMouseDown(this, button, shift, x, y);
    const bool s = shift.testFlag(Qt::ShiftModifier);
    const bool c = shift.testFlag(Qt::ControlModifier);
    const bool a = shift.testFlag(Qt::AltModifier);
    if (button == Qt::LeftButton) {
        if (renderingMode == glSelect) {
            dragMode = DragMode::select;
            selectBegin(x, y);
        } else {
            dragMode = current->leftButtonDown(s, c, a);
        }
    } else if (button == Qt::MiddleButton) {
        dragMode = current->middleButtonDown(s, c, a);
    } else if (button == Qt::RightButton) {
        dragMode = current->rightButtonDown(s, c, a);
    }
    // panLast is set here so the first move's pan is measured from the press point.
    panLastX = x;
    panLastY = y;
}

// render and select each return at once unless the rendering mode and drag mode are theirs. Shift
// picks the centre move in render and snapping in select.
void TGLPaintBox::MouseMove(Qt::KeyboardModifiers shift, int x, int y) {
    if (OnMouseMove)
        OnMouseMove(this, shift, x, y);
    render(shift, x, y);
    select(x, y, shift.testFlag(Qt::ShiftModifier));
}

void TGLPaintBox::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
    mouseX = x;
    mouseY = y;
    const bool s = shift.testFlag(Qt::ShiftModifier);
    const bool c = shift.testFlag(Qt::ControlModifier);
    const bool a = shift.testFlag(Qt::AltModifier);
    // The scheme's up handler gives the drag mode that holds after the release.
    if (button == Qt::RightButton)
        dragMode = current->rightButtonUp(s, c, a);
    else if (button == Qt::LeftButton)
        dragMode = current->leftButtonUp(s, c, a);
    else if (button == Qt::MiddleButton)
        dragMode = current->middleButtonUp(s, c, a);
    // selectFinish runs on every left release, whether or not a selection drag was under way.
    if (button == Qt::LeftButton)
        selectFinish(x, y);
    if (OnMouseUp)
        OnMouseUp(this, button, shift, x, y);
}

void TGLPaintBox::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    // The position is rounded to whole pixels, and the handler runs inside guardEvent.
    guardEvent([&] { MouseDown(event->button(), event->modifiers(), p.x(), p.y()); });
}

void TGLPaintBox::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    guardEvent([&] { MouseMove(event->modifiers(), p.x(), p.y()); });
}

void TGLPaintBox::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    guardEvent([&] { MouseUp(event->button(), event->modifiers(), p.x(), p.y()); });
}

void TGLPaintBox::setRenderingMode(unsigned mode) {
    renderingMode = mode;
}

void TGLPaintBox::setSelectStyle(int left, int top, int right, int bottom, Qt::PenStyle pen,
                                 Qt::BrushStyle brush) {
    selectFrame = {left, top, right, bottom};
    selectPen = pen;
    selectBrush = brush;
}

void TGLPaintBox::selectBegin(int x, int y) {
    if (renderingMode != glSelect)
        return;
    // A new frame starts with no size at the press point, so the overlay shows nothing until the
    // mouse moves. A line selection is drawn solid and a frame dotted.
    setSelectStyle(x, y, x, y, selectType == stLine ? Qt::SolidLine : Qt::DotLine, Qt::NoBrush);
}

void TGLPaintBox::drawSelectShape() {
    overlay->drawXor({selectFrame, selectType == stLine, selectPen, selectBrush});
}

void TGLPaintBox::select(int x, int y, bool snap) {
    if (renderingMode != glSelect || dragMode != DragMode::select)
        return;
    SelectPoint end;
    // selectEnd gives the end point, snapped when Shift is held. When it returns false, the frame
    // on screen stays as it was.
    if (!selectEnd(selectFrame.left, selectFrame.top, x, y, snap, end))
        return;
    // The old shape is drawn again to take it off the overlay, then the corner moves and the new
    // shape is drawn. In any other order the old frame would stay on screen.
    drawSelectShape();
    selectFrame.right = end.x;
    selectFrame.bottom = end.y;
    drawSelectShape();
}

void TGLPaintBox::selectFinish(int, int) {
    // Drawing the shown frame once more takes it off the overlay.
    if (renderingMode == glSelect || dragMode == DragMode::select)
        drawSelectShape();
}
