/*
 * Exercises TGLPaintBox, the OpenGL view, in real shown windows: how its context is made and
 * dropped, how the projection follows screen scale, view distance and depth range, the paint cycle
 * and its callbacks, and the mouse drags for pan, zoom, rotate and selection. The helpers in the
 * anonymous namespace show and expose a box, set a known camera, draw flat squares, and read back
 * pixels, the projection or a model point's window position from the live GL state. Each slot
 * builds its own view. cleanup restores the mouse scheme, which is static and shared by every
 * view. GL queries go to the current context, so each read makes the box current first.
 */
#include "platform/ErrorBox.h"
#include "support/gui/GuiTest.h"
#include "view/GLMatrix4.h"
#include "view/qt/TGLPaintBox.h"
#include "view/qt/TSelectionOverlay.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <QOpenGLContext>
#include <QSurfaceFormat>
#include <QTest>
#include <QWheelEvent>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Returns null when the window is not exposed in time, so every caller must QVERIFY the pointer
// before using it. The resize comes before show so the first exposure already has the requested
// size.
std::unique_ptr<TGLPaintBox> shownBox(int w, int h) {
    auto box = std::make_unique<TGLPaintBox>();
    box->resize(w, h);
    box->show();
    if (!QTest::qWaitForWindowExposed(box.get()))
        return nullptr;
    return box;
}

// Depth range 0.01 to 10 around model z = 0: the camera 5 units away.
void placeCamera(TGLPaintBox& box, double screenScale) {
    box.setZbufDist(10.0);
    box.setViewDistance(-5.0);
    // The orthographic half-extents are the client size divided by the screen scale, so one model
    // unit spans scale/2 pixels. Scale 40 gives 20 pixels per unit; scale 1 gives half a pixel per
    // unit.
    box.setScreenScale(screenScale);
}

// Lighting is off so each pixel shows exactly the given colour. The square lies in the z = 0
// plane, which placeCamera puts inside the depth range.
void drawSquare(double half, double r, double g, double b) {
    glDisable(GL_LIGHTING);
    glColor3d(r, g, b);
    glBegin(GL_QUADS);
    glVertex3d(-half, -half, 0.0);
    glVertex3d(half, -half, 0.0);
    glVertex3d(half, half, 0.0);
    glVertex3d(-half, half, 0.0);
    glEnd();
}

// Grabbing returns the picture the last Paint produced; the paint-cycle test shows that a grab
// fires no callbacks.
QColor pixel(TGLPaintBox& box, int x, int y) {
    return box.grabFramebuffer().pixelColor(x, y);
}

// GL keeps its matrices in single precision.
bool near(double actual, double expected, double tolerance = 1e-6) {
    // The tolerance is relative once the expected value exceeds 1. For example, expected 5.477
    // allows a difference of 5.477e-6, while expected 0.005 still allows 1e-6.
    return std::abs(actual - expected) <= tolerance * std::max(1.0, std::abs(expected));
}

// Where a model point shows in the window (origin top left), through the paint's transform.
QPointF windowPoint(TGLPaintBox& box, double x, double y, double z) {
    // glGet reads from whichever context is current, so the box's context must be made current
    // first.
    box.makeCurrent();
    double mv[16];
    double proj[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, mv);
    glGetDoublev(GL_PROJECTION_MATRIX, proj);
    glGetIntegerv(GL_VIEWPORT, viewport);
    const Point3<float> c = box.getRotateCenter();
    double wx = 0.0;
    double wy = 0.0;
    double wz = 0.0;
    // The point is shifted by the rotate centre before gluProject applies the saved modelview,
    // projection and viewport.
    gluProject(x - c.x, y - c.y, z - c.z, mv, proj, viewport, &wx, &wy, &wz);
    // gluProject counts window y from the bottom, so subtracting it from the viewport height gives
    // a top-left origin, as in Qt.
    return {wx, viewport[3] - wy};
}

void readProjection(TGLPaintBox& box, double m[16]) {
    box.makeCurrent();
    glGetDoublev(GL_PROJECTION_MATRIX, m);
}

} // namespace

class GLPaintBoxTest : public QObject {
    Q_OBJECT
private slots:
    // Runs after each slot. The middle-drag test switches the scheme through one view, and that
    // setting would otherwise carry into later tests.
    void cleanup() { TGLPaintBox::setMouseBehaviorType(mbtDefault); }

    void windowCreationMakesTheContextWithTheDefaults() {
        TGLPaintBox box;
        int inits = 0;
        box.OnGLInit = [&](TGLPaintBox*) { ++inits; };
        // Before any resize, a new box has 105 by 105 pixels. Near and far read 1 and 1000 until
        // the first context is made.
        QCOMPARE(box.size(), QSize(105, 105));
        QVERIFY(!box.isContextReady());
        QVERIFY(!box.waitForContext(100)); // a hidden widget gets no context
        QCOMPARE(box.getNearPlane(), 1.0);
        QCOMPARE(box.getFarPlane(), 1000.0);
        box.resize(200, 100);
        box.show();
        QVERIFY(box.waitForContext(5000));
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        // OnGLInit fires exactly once, for the context made when the box is first shown.
        QCOMPARE(inits, 1);
        QCOMPARE(box.getGLColorBits(), 24);
        QCOMPARE(box.getGLDepthBits(), 32);
        QCOMPARE(box.getGLStencilBits(), 0);
        QVERIFY(box.getGLDoubleBuffer() && box.getGLAutoSwap() && box.getGLEnabled());
        QCOMPARE(box.getMovingDistance(), 1.0);
        QCOMPARE(box.getProjectionMode(), pmOrtho);
        // View distance 0, depth range 0: far 0 becomes 1, near is raised to 10^-3.
        QCOMPARE(box.getFarPlane(), 1.0);
        QCOMPARE(box.getNearPlane(), 0.001);
        double proj[16];
        readProjection(box, proj);
        QVERIFY(near(proj[0], 1.0 / 200)); // half-extents equal to the client size
        QVERIFY(near(proj[5], 1.0 / 100));
    }

    // 650 by 318 pixels, so the centre is at (325, 159).
    void projectionFollowsTheCameraFields() {
        const auto box = shownBox(650, 318);
        QVERIFY(box);
        double proj[16];
        box->setScreenScale(2.0);
        readProjection(*box, proj);
        // Scale 2 halves the half-extents: 650/2 = 325 and 318/2 = 159.
        QVERIFY(near(proj[0], 1.0 / 325));
        QVERIFY(near(proj[5], 1.0 / 159));
        box->setScreenScale(1.0);
        box->setZbufDist(20.0);
        box->setViewDistance(-20.0); // near 10, far 30
        box->setProjectionMode(pmPerspective);
        QCOMPARE(box->getNearPlane(), 10.0);
        readProjection(*box, proj);
        // The half-angle is π/12, that is 15°, so the y half-extent at the near plane is 10·tan
        // 15° ≈ 2.679.
        const double yr = 10.0 * std::tan(std::numbers::pi / 12); // 2.679
        QVERIFY(near(10.0 / proj[0], yr * 650 / 318));            // 5.477; proj[0] = near / xr
        QVERIFY(near(10.0 / proj[5], yr));
        // -1 in this slot makes GL divide by the eye-space -z, which is what sets a perspective
        // matrix apart from the orthographic ones above.
        QCOMPARE(proj[11], -1.0);
        // Perspective keeps the base size of the last orthographic set-up through resizes.
        box->resize(650, 636);
        // The resize reaches the widget through the event loop, so QTRY_COMPARE waits for it.
        QTRY_COMPARE(box->height(), 636);
        readProjection(*box, proj);
        // Doubling the height from 318 to 636 doubles the y half-extent to 2·2.679 ≈ 5.359.
        QVERIFY(near(10.0 / proj[5], 2 * yr));
    }

    void drawingErrorLeavesTheCameraForTheNextPaint() {
        const auto box = shownBox(100, 100);
        QVERIFY(box);
        box->setRotateCenter(Point3<float>(1.0F, 2.0F, 3.0F));
        box->makeCurrent();
        GLint depth = 0;
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
        box->OnPaint = [](TGLPaintBox*) { throw MessageException(L"bad model"); };
        // Paint lets the exception from OnPaint reach its caller. The stack depth must
        // nevertheless come back to what it was before, so the next paint starts from the same
        // camera.
        QVERIFY_THROWS_EXCEPTION(MessageException, box->Paint());
        GLint after = 0;
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &after);
        QCOMPARE(after, depth);
    }

    void paintRunsTheCycleInOrderAndFinishesThePicture() {
        const auto box = shownBox(100, 100);
        QVERIFY(box);
        std::vector<std::string> events;
        box->OnPaint = [&](TGLPaintBox*) {
            events.push_back("paint");
            drawSquare(1000.0, 0.0, 0.0, 1.0);
        };
        box->OnPaintB = [&](TGLPaintBox*) { events.push_back("paintB"); };
        box->OnGLSwap = [&](TGLPaintBox*) { events.push_back("swap"); };
        placeCamera(*box, 1.0);
        box->setBackgroundColor(0x0000FF); // red, packed 0x00BBGGRR
        box->Paint();
        // The order is OnPaint, then OnPaintB, then OnGLSwap, the last only while auto-swap is on.
        QCOMPARE(events, (std::vector<std::string>{"paint", "paintB", "swap"}));
        events.clear();
        QImage picture = box->grabFramebuffer();
        QVERIFY(events.empty()); // Qt shows the picture Paint() made without drawing again
        // At scale 1, the 100-pixel window spans 200 units, so a square with half-size 1000 covers
        // every pixel and hides the red background.
        QCOMPARE(picture.pixelColor(10, 10), QColor(0, 0, 255));
        // With OnPaint cleared and auto-swap off, only the red background and OnPaintB remain, and
        // no swap event is recorded.
        box->OnPaint = {};
        box->SetGLAutoSwap(false);
        box->Paint();
        QCOMPARE(events, (std::vector<std::string>{"paintB"}));
        QCOMPARE(pixel(*box, 10, 10), QColor(255, 0, 0));
    }

    void axesShowOnlyWithVisibleOrigin() {
        // With an odd width, the window centre falls inside a pixel rather than between two.
        const auto box = shownBox(201, 201); // the origin in the middle of pixel (100, 100)
        QVERIFY(box);
        placeCamera(*box, 40.0); // 2 units, the axes' length, cover 40 pixels
        box->Paint();
        // 20 pixels right of the centre is 1 unit along the x axis. It must be reddish with no
        // green or blue. The y axis is checked 20 pixels up, since window y grows downward.
        QColor x = pixel(*box, 100 + 20, 100);
        QVERIFY2(x.red() > 120 && x.green() == 0 && x.blue() == 0, qPrintable(x.name()));
        QColor y = pixel(*box, 100, 100 - 20);
        QVERIFY2(y.green() > 120 && y.red() == 0, qPrintable(y.name()));
        box->setVisibleOrigin(false);
        box->Paint();
        // With the origin hidden, both pixels show the default black background.
        QCOMPARE(pixel(*box, 100 + 20, 100), QColor(Qt::black));
        QCOMPARE(pixel(*box, 100, 100 - 20), QColor(Qt::black));
    }

    void bitmapTextIsDrawnInTheCurrentColour() {
        const auto box = shownBox(200, 100);
        QVERIFY(box);
        box->setVisibleOrigin(false);
        placeCamera(*box, 1.0);
        box->OnPaintB = [](TGLPaintBox* sender) {
            glColor3d(0.0, 1.0, 0.0);
            // At scale 1 each unit is half a pixel, so x = -150 starts the text about 75 pixels
            // left of the centre, near column 25. y = -20 puts it about 10 pixels below the middle
            // row.
            sender->drawBitmapStr(-150.0F, -20.0F, -5.0F, "Velmora");
        };
        box->Paint();
        const QImage picture = box->grabFramebuffer();
        int green = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                green += picture.pixelColor(x, y).green() > 128 ? 1 : 0;
        // More than 20 bright-green pixels show the text took the colour set just before it. The
        // top-right corner must stay clear of it.
        QVERIFY2(green > 20, qPrintable(QString::number(green)));
        QCOMPARE(picture.pixelColor(190, 5), QColor(Qt::black));
    }

    void clipPlaneRemovesTheHalfBehindIt() {
        const auto box = shownBox(200, 200);
        QVERIFY(box);
        box->setVisibleOrigin(false);
        box->OnPaint = [](TGLPaintBox*) { drawSquare(1000.0, 1.0, 0.0, 0.0); };
        placeCamera(*box, 1.0); // one model unit is half a pixel
        CClipPlane& planes = box->getClipPlanes();
        // Both calls return true for a valid plane index.
        QVERIFY(planes.setPoint(0, Point3<float>(0, 0, 0)));
        QVERIFY(planes.setEnabled(0, true)); // keeps x >= 0: the right half
        box->Paint();
        // Column 50 lies left of the centre column 100, so plane 0 cuts it.
        QCOMPARE(pixel(*box, 50, 100), QColor(Qt::black));
        QCOMPARE(pixel(*box, 150, 100), QColor(Qt::red));
        planes.setEnabled(0, false);
        planes.setPoint(1, Point3<float>(0, 0, 0));
        planes.setEnabled(1, true); // keeps x <= 0
        box->Paint();
        QCOMPARE(pixel(*box, 50, 100), QColor(Qt::red));
        QCOMPARE(pixel(*box, 150, 100), QColor(Qt::black));
        // The planes are fixed in model coordinates: a plane through the rotate centre cuts
        // the picture at the window's centre.
        box->setRotateCenter(Point3<float>(60, 0, 0));
        planes.setPoint(1, Point3<float>(60, 0, 0));
        planes.setEnabled(1, false);
        planes.setPoint(2, Point3<float>(0, 40, 0));
        planes.setEnabled(2, true); // keeps y >= 40, the upper part
        box->Paint();
        // Row 10 is near the top and row 100 is the centre, which shows model y = 0.
        QCOMPARE(pixel(*box, 100, 10), QColor(Qt::red));
        QCOMPARE(pixel(*box, 100, 100), QColor(Qt::black));
        // At half a pixel per unit, y = 40 lands on row 100 − 20 = 80. Row 75 is above the cut and
        // row 85 below it.
        QCOMPARE(pixel(*box, 100, 75), QColor(Qt::red)); // y = 40 shows 20 pixels up
        QCOMPARE(pixel(*box, 100, 85), QColor(Qt::black));
    }

    // The view's colour, depth and stencil bits and its double buffering make the format it
    // asks Qt for, in the compatibility profile that the fixed pipeline needs; the first case
    // is what a new view asks for. What the platform then gives, and the depth buffer of the
    // framebuffer Qt paints the widget into, are not the view's to choose.
    void theGLSettingsMakeTheFormatTheViewAsksFor() {
        struct Case {
            std::uint8_t color, depth, stencil;
            bool doubleBuffer;
        };
        // The first case is the view's default format, which the context test also sees after
        // showing.
        for (const Case c :
             {Case{24, 32, 0, true}, Case{24, 24, 8, true}, Case{15, 16, 0, false}}) {
            TGLPaintBox box;
            box.SetGLColorBits(c.color);
            box.SetGLDepthBits(c.depth);
            box.SetGLStencilBits(c.stencil);
            box.SetGLDoubleBuffer(c.doubleBuffer);
            // The box is never shown here, so the format is only what it asks for.
            const QSurfaceFormat asked = box.format();
            // Colour bits are split evenly over three channels: 24 gives 8 each, 15 gives 5.
            QCOMPARE(asked.redBufferSize(), c.color / 3);
            QCOMPARE(asked.greenBufferSize(), c.color / 3);
            QCOMPARE(asked.blueBufferSize(), c.color / 3);
            QCOMPARE(asked.depthBufferSize(), c.depth);
            QCOMPARE(asked.stencilBufferSize(), c.stencil);
            QCOMPARE(asked.swapBehavior() == QSurfaceFormat::DoubleBuffer, c.doubleBuffer);
            QCOMPARE(asked.profile(), QSurfaceFormat::CompatibilityProfile);
        }
    }

    void glPropertyChangeDropsTheContext() {
        const auto box = shownBox(100, 100);
        QVERIFY(box);
        int done = 0;
        int inits = 0;
        box->OnGLDone = [&](TGLPaintBox*) { ++done; };
        box->OnGLInit = [&](TGLPaintBox*) { ++inits; };
        // 24 is already the value in use, so nothing is dropped and OnGLDone does not fire.
        box->SetGLColorBits(24);
        QCOMPARE(done, 0);
        QVERIFY(box->isContextReady());
        // A real change fires OnGLDone once and leaves the box without a context until something
        // recreates it.
        box->SetGLColorBits(16);
        QCOMPARE(done, 1);
        QVERIFY(!box->isContextReady());
        // Makes a fresh context and makes it current. inits counts from the handler installed
        // above, so it sees only this one.
        box->GLEnableCurrent();
        QVERIFY(box->isContextReady() && box->isContextCurrent());
        QCOMPARE(inits, 1);
        box->doneCurrent(); // as when Qt composes the window
        // The context still exists, so this only makes it current again.
        box->GLEnableCurrent();
        QCOMPARE(QOpenGLContext::currentContext(), box->context());
        box->GLDisableCurrent();
        QVERIFY(!box->isContextCurrent());
        // Disabling GL drops the context a second time.
        box->SetGLEnabled(false);
        QCOMPARE(done, 2);
        box->SetGLEnabled(true);
        QVERIFY(!box->isContextReady()); // enabling makes no context by itself
    }

    void reparentingKeepsTheCamera() {
        const auto box = shownBox(300, 200);
        QVERIFY(box);
        placeCamera(*box, 3.0);
        // Each getModelview read here follows a getMatrix call, so the copied values are taken
        // after the rotation.
        box->getMatrix();
        box->mouseRotate(200, 120, 50, 20);
        box->getMatrix();
        double before[16];
        std::copy(box->getModelview(), box->getModelview() + 16, before);
        int inits = 0;
        box->OnGLInit = [&](TGLPaintBox*) { ++inits; };
        QWidget window;
        window.resize(400, 300);
        // Moving the box into another top-level window makes it need a new context.
        // grabFramebuffer forces one, and OnGLInit must fire exactly once for it.
        box->setParent(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        box->show();
        box->grabFramebuffer();
        QCOMPARE(inits, 1);
        QVERIFY(box->isContextReady());
        box->getMatrix();
        // The camera survives element by element, and so does the screen scale.
        for (int i = 0; i < 16; ++i)
            QCOMPARE(box->getModelview()[i], before[i]);
        QCOMPARE(box->getScreenScale(), 3.0);
        // Detaching before window is destroyed stops Qt's parent from deleting a widget that the
        // unique_ptr still owns.
        box->setParent(nullptr);
    }

    void rightDragPansPixelForPixel() {
        const auto box = shownBox(650, 318);
        QVERIFY(box);
        // Scale 2 gives one pixel per model unit.
        placeCamera(*box, 2.0);
        const QPointF before = windowPoint(*box, 10, 10, 0);
        QTest::mousePress(box.get(), Qt::RightButton, {}, QPoint(100, 100));
        QCOMPARE(box->getDragMode(), DragMode::pan);
        QTest::mouseMove(box.get(), QPoint(115, 90));
        QTest::mouseMove(box.get(), QPoint(130, 80));
        QTest::mouseRelease(box.get(), Qt::RightButton, {}, QPoint(130, 80));
        QCOMPARE(box->getDragMode(), DragMode::none);
        const QPointF after = windowPoint(*box, 10, 10, 0);
        // The drag moved 30 right and 20 up in total, and the model point follows the mouse
        // exactly. The intermediate move does not change the sum.
        QVERIFY(near(after.x() - before.x(), 30, 1e-4));
        QVERIFY(near(after.y() - before.y(), -20, 1e-4));
        // The view point holds half the pixel travel, with y pointing up: 30 and −20 become 15 and
        // 10.
        QCOMPARE(box->getViewPoint().x, 15.0F);
        QCOMPARE(box->getViewPoint().y, 10.0F);
    }

    void middleDragZoomsAndTheCatiaSchemeReversesIt() {
        const auto box = shownBox(650, 318);
        QVERIFY(box);
        QTest::mousePress(box.get(), Qt::MiddleButton, {}, QPoint(100, 100));
        QTest::mouseMove(box.get(), QPoint(100, 200));
        QTest::mouseRelease(box.get(), Qt::MiddleButton, {}, QPoint(100, 200));
        // A 100-pixel downward drag on a 318-pixel-high view multiplies the scale by 2^(200/318),
        // about 1.546.
        QVERIFY(std::abs(box->getScreenScale() - std::pow(2.0, 200.0 / 318)) < 1e-12);

        const auto other = shownBox(100, 100);
        QVERIFY(other);
        other->setMouseBehaviorType(mbtCatia); // the scheme is shared by every view
        box->setScreenScale(1.0);
        // In the other scheme, the right button alone starts no drag. Pressing middle while right
        // is held, then releasing middle, enters zoom.
        box->MouseDown(Qt::RightButton, {}, 100, 100);
        box->MouseDown(Qt::MiddleButton, {}, 100, 100);
        QCOMPARE(box->getDragMode(), DragMode::none);
        box->MouseUp(Qt::MiddleButton, {}, 100, 100);
        QCOMPARE(box->getDragMode(), DragMode::zoom);
        box->MouseMove({}, 100, 200);
        // The same 100-pixel drag now zooms the other way, by 2^(−200/318).
        QVERIFY(std::abs(box->getScreenScale() - std::pow(2.0, -200.0 / 318)) < 1e-12);
        box->MouseUp(Qt::RightButton, {}, 100, 200);
        QCOMPARE(box->getDragMode(), DragMode::none);
        // A locked left button starts no drag. The lock is static and is not reset by cleanup, so
        // it is released before the slot ends.
        TGLPaintBox::lockMouseButton(true, false, false);
        box->MouseDown(Qt::LeftButton, {}, 10, 10);
        QCOMPARE(box->getDragMode(), DragMode::none);
        box->MouseUp(Qt::LeftButton, {}, 10, 10);
        TGLPaintBox::lockMouseButton(false, false, false);
    }

    void wheelOverTheViewLeavesTheZoomToTheWindow() {
        const auto box = shownBox(650, 318);
        QVERIFY(box);
        QWheelEvent wheel(QPointF(100, 100), box->mapToGlobal(QPointF(100, 100)), QPoint(),
                          QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(box.get(), &wheel);
        // The wheel event leaves the scale untouched.
        QCOMPARE(box->getScreenScale(), 1.0);
        box->translateViewZ(24); // one notch, as the main window zooms
        // Moving the view by 24 gives a scale of about 1.110.
        QVERIFY(std::abs(box->getScreenScale() - 1.110) < 5e-4);
    }

    void rotationDragTurnsByTheMouseTravel() {
        const auto box = shownBox(649, 318);
        QVERIFY(box);
        placeCamera(*box, 1.0);
        box->MouseDown(Qt::LeftButton, {}, 270, 159);
        QCOMPARE(box->getDragMode(), DragMode::rotate);
        box->MouseMove({}, 370, 159);
        box->MouseUp(Qt::LeftButton, {}, 370, 159);
        box->getMatrix();
        const double* m = box->getModelview();
        // The 100-pixel drag is converted as 360·100/650 degrees, about 55.4°, here in radians.
        const double turn = 360.0 * 100 / 650 * std::numbers::pi / 180;
        // A drag to the right turns about the vertical axis so that the front moves right and
        // model x swings away from the viewer.
        QVERIFY(near(m[0], std::cos(turn)));
        QVERIFY(near(m[2], -std::sin(turn)));
        QVERIFY(near(m[5], 1.0));
        QCOMPARE(m[14], -5.0); // the turn is about the rotate centre
        // With rotation disabled, the same drag must leave the first modelview element unchanged.
        box->setEnabledRotate(false);
        box->MouseDown(Qt::LeftButton, {}, 270, 159);
        box->MouseMove({}, 370, 159);
        box->MouseUp(Qt::LeftButton, {}, 370, 159);
        box->getMatrix();
        QCOMPARE(box->getModelview()[0], m[0]);
    }

    void shiftDragMovesTheRotateCentre() {
        const auto box = shownBox(650, 318);
        QVERIFY(box);
        placeCamera(*box, 2.0);
        std::vector<std::string> debug;
        box->OnDebug = [&](TGLPaintBox*, const std::string& mes) { debug.push_back(mes); };
        // The same 30-right, 20-up travel as the pan test moves the rotate centre to (−30, −20)
        // instead of panning.
        box->MouseDown(Qt::RightButton, Qt::ShiftModifier, 100, 100);
        box->MouseMove(Qt::ShiftModifier, 130, 80);
        box->MouseUp(Qt::RightButton, Qt::ShiftModifier, 130, 80);
        QCOMPARE(box->getRotateCenter().x, -30.0F);
        QCOMPARE(box->getRotateCenter().y, -20.0F);
        // Shift with the middle button moves the rotate centre in z: 20 pixels down gives −10.
        // This is the only move that writes a debug message.
        box->MouseDown(Qt::MiddleButton, Qt::ShiftModifier, 100, 100);
        box->MouseMove(Qt::ShiftModifier, 100, 120);
        box->MouseUp(Qt::MiddleButton, Qt::ShiftModifier, 100, 120);
        QCOMPARE(box->getRotateCenter().z, -10.0F);
        QCOMPARE(box->getViewDistance(), 5.0);
        QCOMPARE(debug, (std::vector<std::string>{"dz : 10.000  projCoef : 1.000E+00 "}));
    }

    void frameZoomCentresAndFillsTheFrame() {
        const auto box = shownBox(650, 318);
        QVERIFY(box);
        placeCamera(*box, 1.0);
        std::vector<std::string> debug;
        box->OnDebug = [&](TGLPaintBox*, const std::string& mes) { debug.push_back(mes); };
        const double scale = 1.0;
        // The model point under the frame's centre (200, 100).
        const double mx = (200 - 325) * 2 / scale;
        const double my = (159 - 100) * 2 / scale;
        // The frame is 200 by 100 pixels. 650/200 = 3.25 and 318/100 = 3.18, and the smaller ratio
        // is taken, so the whole frame fits and its height fills the view.
        box->zoom({100, 50, 300, 150});
        const QPointF centre = windowPoint(*box, mx, my, 0);
        QVERIFY(std::abs(centre.x() - 325) < 1e-6);
        QVERIFY(std::abs(centre.y() - 159) < 1e-6);
        QVERIFY(std::abs(box->getScreenScale() - 3.18) < 1e-6);
        // The message carries the pixel offset from the frame centre to the window centre: 325 −
        // 200 = 125 and 100 − 159 = −59.
        QCOMPARE(debug, (std::vector<std::string>{"ViewPoint(Zoom) = 1.250e+02, -5.900e+01"}));
        // A frame with no width leaves the scale as it was.
        box->zoom({100, 50, 100, 150});
        QVERIFY(std::abs(box->getScreenScale() - 3.18) < 1e-6);
        // Clears the view point and the pan translation, leaving only the view distance of −5 in
        // the modelview.
        box->translateInitView();
        QCOMPARE(box->getViewPoint().x, 0.0F);
        box->getMatrix();
        QCOMPARE(box->getModelview()[12], 0.0);
        QCOMPARE(box->getModelview()[13], 0.0);
        QCOMPARE(box->getModelview()[14], -5.0);
    }

    void selectionLineSnapsAndTheFrameIsErasedOnRelease() {
        const auto box = shownBox(650, 318);
        QVERIFY(box);
        TSelectionOverlay* overlay = box->selectionOverlay();
        box->setRenderingMode(TGLPaintBox::glSelect);
        box->setSelectType(stLine);
        int paints = 0;
        box->OnPaint = [&](TGLPaintBox*) { ++paints; };
        QTest::mousePress(box.get(), Qt::LeftButton, {}, QPoint(100, 100));
        QCOMPARE(box->getDragMode(), DragMode::select);
        QTest::mouseMove(box.get(), QPoint(150, 110));
        QTest::mouseMove(box.get(), QPoint(200, 130));
        box->MouseMove(Qt::ShiftModifier, 200, 130);
        // With Shift held, the end point (200, 130) is snapped to (200, 157).
        QCOMPARE(box->getSelectFrame(), (TRect{100, 100, 200, 157}));
        QCOMPARE(overlay->shapes().size(), size_t(1));
        QVERIFY(overlay->shapes()[0].line);
        QCOMPARE(overlay->shapes()[0].pen, Qt::SolidLine);
        // An end at (130, 300) snaps to (100, 300), straight below the anchor.
        box->MouseMove(Qt::ShiftModifier, 130, 300);
        QCOMPARE(box->getSelectFrame(), (TRect{100, 100, 100, 300}));
        // Releasing the button erases the overlay shape but keeps the last frame.
        QTest::mouseRelease(box.get(), Qt::LeftButton, {}, QPoint(130, 300));
        QVERIFY(overlay->shapes().empty());
        QCOMPARE(box->getSelectFrame(), (TRect{100, 100, 100, 300}));
        QCOMPARE(paints, 0); // the picture is not repainted while selecting

        box->setSelectType(stFrame);
        box->MouseDown(Qt::LeftButton, {}, 20, 20);
        box->MouseMove({}, 60, 50);
        QCOMPARE(overlay->shapes().size(), size_t(1));
        QVERIFY(!overlay->shapes()[0].line);
        // Frame selection draws a rectangle in a dotted pen, where line selection uses a solid
        // one.
        QCOMPARE(overlay->shapes()[0].pen, Qt::DotLine);
        const QImage shown = overlay->grab().toImage();
        int white = 0;
        for (int x = 20; x < 60; ++x)
            white += shown.pixelColor(x, 20) == QColor(Qt::white) ? 1 : 0;
        // On the top edge from x = 20 to 59, between 10 and 39 white pixels means the outline is
        // broken into dots, not solid.
        QVERIFY2(white >= 10 && white < 40, qPrintable(QString::number(white))); // dotted
        // Inside the frame the overlay stays fully transparent; only the outline is drawn.
        QCOMPARE(shown.pixelColor(40, 35).alpha(), 0);
        box->MouseMove({}, 20, 20); // back on the anchor: nothing changes
        QCOMPARE(box->getSelectFrame(), (TRect{20, 20, 60, 50}));
        box->MouseUp(Qt::LeftButton, {}, 20, 20);
        QVERIFY(overlay->shapes().empty());
        box->setRenderingMode(TGLPaintBox::glRender);
    }

    void handlerExceptionIsShownAndTheViewGoesOn() {
        const auto box = shownBox(100, 100);
        QVERIFY(box);
        std::vector<std::wstring> shown;
        // Captures each error box as caption and text, instead of showing a dialog.
        platform::setErrorBoxHook([&](const std::wstring& text, const std::wstring& caption) {
            shown.push_back(caption + L": " + text);
        });
        box->OnMouseDown = [](TGLPaintBox*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
            throw MessageException(L"bad click");
        };
        box->OnMouseUp = [](TGLPaintBox*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
            throw std::runtime_error("bad release");
        };
        // Both a MessageException and a std::runtime_error thrown from mouse handlers are caught
        // and reported through the error box, rather than reaching the caller.
        QTest::mousePress(box.get(), Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseRelease(box.get(), Qt::LeftButton, {}, QPoint(10, 10));
        // The hook captures shown by reference, so it is cleared before shown goes out of scope.
        platform::setErrorBoxHook({});
        QCOMPARE(shown, (std::vector<std::wstring>{L"Tolvi: bad click", L"Tolvi: bad release"}));
        // A failing handler still leaves no drag in progress.
        QCOMPARE(box->getDragMode(), DragMode::none);
    }
};

namespace {
const RegisterGuiTest<GLPaintBoxTest> registration;
}

#include "GLPaintBoxTest.moc"
