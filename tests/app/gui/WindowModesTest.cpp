/*
 * Drives the main form through its menu actions, toolbar buttons and synthetic mouse, wheel and
 * key events on the paint box. It then checks the interaction mode, the rendering mode, which menu
 * items and toolbar buttons are checked, the message pane text and the clipboard. Each test builds
 * its own WithPlate, which opens a generated plate file by the same route as the open dialog and
 * keeps the message pane and paint box at hand. A static object at the end registers the class
 * with the GUI test runner.
 */
#include "../PlateFile.h"
#include "StartedWindow.h"
#include "ViewMouse.h"
#include "app/CBody.h"
#include "app/CMessagePane.h"
#include "app/TVelmoraForm.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CModel.h"
#include "model/tree/ModelLoad.h"
#include "model/values/CAutoFloatValueSet.h"
#include "model/values/CRuler.h"
#include "model/values/CValueSetCollection.h"
#include "support/ScratchFile.h"
#include "support/gui/GuiTest.h"
#include "view/qt/TGLPaintBox.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

namespace {

// Every test starts from a form that already holds a loaded model, so there is something to zoom,
// pick, contour and copy.
struct WithPlate : Started {
    WithPlate() {
        // plate is a member, so it is built before this body runs and its file already exists when
        // it is opened here.
        openFromDialog(QString::fromStdWString(plate.path()));
        // pane and view are fetched only after the open, from the form the base provides.
        pane = form.getMessagePane();
        view = form.getPaintBox();
    }
    ScratchFile plate{plateNastran(4, 2), L"plate.nas"};
    CMessagePane* pane = nullptr;
    TGLPaintBox* view = nullptr;
};

} // namespace

class WindowModesTest : public QObject {
    Q_OBJECT
private slots:
    // Zoom frame is one-shot: the first drag zooms and returns to the arrow, navigation and normal
    // rendering, so a second identical drag must leave the scale unchanged.
    void aZoomFrameDragZoomsOnceAndGoesBackToTheArrow() {
        WithPlate app;
        QVERIFY(app.exposed);
        const TToolBars& b = app.form.toolBars();
        // Entering the mode checks the zoom-frame button, unchecks the arrow and switches the view
        // to selection rendering.
        app.form.menu().MIZoomFrame->trigger();
        QVERIFY(b.TBZoomFlame->isChecked() && !b.TBArrow->isChecked());
        QCOMPARE(app.view->getRenderingMode(), TGLPaintBox::glSelect);
        QCOMPARE(app.form.interaction().interactionMode, InteractionMode::zoomFrame);
        const double before = app.view->getScreenScale();
        drag(app.view, QPoint(100, 80), QPoint(180, 140));
        // The dragged frame is 80 by 60 pixels, smaller than the view, so the scale must grow.
        QVERIFY(app.view->getScreenScale() > before);
        QVERIFY(b.TBArrow->isChecked() && !b.TBZoomFlame->isChecked());
        QCOMPARE(app.view->getRenderingMode(), TGLPaintBox::glRender);
        QCOMPARE(app.form.interaction().interactionMode, InteractionMode::navigation);
        const double zoomed = app.view->getScreenScale();
        // The same drag in navigation mode must not zoom again.
        drag(app.view, QPoint(100, 80), QPoint(180, 140));
        QCOMPARE(app.view->getScreenScale(), zoomed);

        // Opening from the dialog ends zoom-frame mode.
        app.form.menu().MIZoomFrame->trigger();
        // The mode is entered again first so that the reopen has a zoom frame to end.
        app.openFromDialog(QString::fromStdWString(app.plate.path()));
        QVERIFY(b.TBArrow->isChecked());
        QCOMPARE(app.view->getRenderingMode(), TGLPaintBox::glRender);
        QCOMPARE(app.form.interaction().interactionMode, InteractionMode::navigation);
    }

    void pickAndInspectPicksOnReleaseAndWaitsOutAZoomFrame() {
        WithPlate app;
        QVERIFY(app.exposed);
        const TMainMenu& m = app.form.menu();
        const TToolBars& b = app.form.toolBars();
        app.pane->clear();
        // The pane is cleared first so that any text afterwards comes from this click; in
        // navigation a left click posts nothing.
        QTest::mouseClick(app.view, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(app.pane->toPlainText().isEmpty());
        m.MIPickAndInspect->trigger();
        QVERIFY(m.MIPickAndInspect->isChecked() && b.TBPickAndInspect->isChecked());
        // Once pick-and-inspect is on, a right click at the same point posts a Mouse Cursor(
        // report.
        QTest::mouseClick(app.view, Qt::RightButton, {}, QPoint(5, 5));
        QVERIFY(app.pane->toPlainText().contains("Mouse Cursor("));

        // While the zoom-frame button is down the pick command only lets its button up.
        m.MIZoomFrame->trigger();
        // Triggered while zoom frame is active, the menu item becomes checked but its toolbar
        // button is left up.
        m.MIPickAndInspect->trigger();
        QVERIFY(m.MIPickAndInspect->isChecked() && !b.TBPickAndInspect->isChecked());
        app.pane->clear();
        // The drag ends the zoom frame, and its release is also taken as a pick, which leaves the
        // form in pick mode.
        drag(app.view, QPoint(100, 80), QPoint(180, 140));
        QVERIFY2(app.pane->toPlainText().contains("Mouse Cursor("), "the release picks too");
        QCOMPARE(app.form.interaction().interactionMode, InteractionMode::pick);

        // The arrow goes back to navigation; the pick item stays checked.
        QTest::mouseClick(app.button(b.TBArrow), Qt::LeftButton);
        app.pane->clear();
        // After the arrow, a left click again posts nothing, so navigation is back even though the
        // pick item stays checked.
        QTest::mouseClick(app.view, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(app.pane->toPlainText().isEmpty());
        QVERIFY(m.MIPickAndInspect->isChecked());
    }

    void aLineSelectionEndsWithItsReleaseInTheModeBefore() {
        WithPlate app;
        QVERIFY(app.exposed);
        // TBGraphClick starts a line selection in selection rendering; one drag is the whole line,
        // and its release returns to navigation and normal rendering.
        app.form.TBGraphClick();
        QCOMPARE(app.view->getRenderingMode(), TGLPaintBox::glSelect);
        QCOMPARE(app.form.interaction().pickSubState, ViewInteraction::PickSubState::line);
        drag(app.view, QPoint(50, 50), QPoint(120, 90));
        QCOMPARE(app.view->getRenderingMode(), TGLPaintBox::glRender);
        QCOMPARE(app.form.interaction().interactionMode, InteractionMode::navigation);
    }

    // A wheel delta of 4 is far below one 120-unit notch; the view must still accept the event yet
    // leave the scale unchanged.
    void aWheelDeltaOfFourIsHandledAndMovesNothing() {
        WithPlate app;
        QVERIFY(app.exposed);
        const double before = app.view->getScreenScale();
        const QPointF centre(app.view->width() / 2.0, app.view->height() / 2.0);
        QWheelEvent wheel(centre, app.view->mapToGlobal(centre), QPoint(), QPoint(0, 4),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // The event is marked ignored before sending, so isAccepted afterwards can only be true if
        // the view accepted it.
        wheel.ignore();
        QApplication::sendEvent(app.view, &wheel);
        QVERIFY(wheel.isAccepted());
        QCOMPARE(app.view->getScreenScale(), before);
    }

    void copyScreenPutsTheViewsPictureOnTheClipboard() {
        WithPlate app;
        QVERIFY(app.exposed);
        // The clipboard is cleared first so that any image found afterwards came from the copy.
        QApplication::clipboard()->clear();
        app.form.menu().MICopy->trigger();
        const QImage copied = QApplication::clipboard()->image();
        QCOMPARE(copied.size(), app.view->size());
        // Both images are converted to RGB32 so that pixels are compared, not storage formats.
        QCOMPARE(copied.convertToFormat(QImage::Format_RGB32),
                 app.view->grabFramebuffer().convertToFormat(QImage::Format_RGB32));
        // Ctrl+C over the view is the same command.
        QApplication::clipboard()->clear();
        // Ctrl+C reaches the view only once the form is the active window and the view has focus;
        // the wait makes sure activation has finished before the key is sent.
        app.form.activateWindow();
        app.view->setFocus();
        QVERIFY(QTest::qWaitForWindowActive(&app.form));
        QTest::keyClick(app.view, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->image().size(), app.view->size());
    }

    void theSubjectBoxAndTheContourItemsSwitchTheContours() {
        WithPlate app;
        QVERIFY(app.exposed);
        CBody* body = app.form.getBody();
        CModel* model = body->currentModel();
        // Two node value sets are built for ids 1 to 15: w holds -1 to -15 and z holds 1 to 15.
        // Each gets a ruler and z is contoured, so the subject box lists two entries.
        for (const wchar_t* name : {L"w", L"z"}) {
            auto* values = new CAutoFloatValueSet(name);
            for (unsigned id = 1; id <= 15; ++id)
                values->setValue(id, name[0] == L'w' ? -1.0 * id : id);
            model->getValueSetCollection()->add(values);
        }
        makeValueSetRulers(*model);
        std::vector<CComponentEntity*> components;
        body->collectComponents(&components);
        body->makeContour(components, L"z");
        app.form.updateContourSubjects();
        QComboBox* subjects = app.form.toolBars().cbContourSubject;
        QCOMPARE(subjects->count(), 2);
        subjects->setCurrentIndex(0);
        // setCurrentIndex does not emit activated, so the test emits it itself; index 0 selects w,
        // which must then become the active ruler.
        emit subjects->activated(0);
        QCOMPARE(model->getActiveRuler(), model->findRuler(L"w"));

        const TMainMenu& m = app.form.menu();
        const TToolBars& b = app.form.toolBars();
        // Separate contours are set on both rulers, and the menu items and toolbar buttons show
        // the same checks.
        m.MIContourSeparate->trigger();
        QVERIFY(model->findRuler(L"w")->separate && model->findRuler(L"z")->separate);
        QVERIFY(m.MIContourSeparate->isChecked() && !m.MIContourSmooth->isChecked());
        QVERIFY(b.TBContourSeparate->isChecked() && !b.TBContourSmooth->isChecked());
        // Clicking the smooth button clears separate again and moves both checks to smooth.
        QTest::mouseClick(app.button(b.TBContourSmooth), Qt::LeftButton);
        QVERIFY(!model->findRuler(L"w")->separate);
        QVERIFY(m.MIContourSmooth->isChecked() && b.TBContourSmooth->isChecked());
        // Values per node cannot be drawn per element: the items show the smooth contour drawn.
        m.MIContourElement->trigger();
        QVERIFY(m.MIContourSmooth->isChecked() && b.TBContourSmooth->isChecked());
        QVERIFY(!m.MIContourElement->isChecked());
    }

    void handlersWithoutAControl() {
        WithPlate app;
        QVERIFY(app.exposed);
        app.pane->clear();
        // The handlers are called directly, and the test checks what each one posts or changes;
        // the pane must hold exactly this text, leading newline included.
        app.form.ToolButton8Click();
        QCOMPARE(app.pane->toPlainText(), QStringLiteral("\nbuilt DataBase."));
        app.pane->clear();
        app.form.ToolButton3Click();
        QVERIFY(app.pane->toPlainText().startsWith("\nViewPoint = "));
        QVERIFY(app.pane->toPlainText().contains("Debug Event"));
        const unsigned children = app.form.getBody()->currentModel()->root->childCount();
        // Two edge toggles add two children to the model root.
        app.form.TBShowEdgeClick();
        app.form.TBShowEdgeClick();
        QCOMPARE(app.form.getBody()->currentModel()->root->childCount(), children + 2);
        // N5Click leaves a current model named New Model.
        app.form.N5Click();
        QCOMPARE(app.form.getBody()->currentModel()->name, std::wstring(L"New Model"));
    }
};

// Construction of this static object at program start adds the class to the GUI test runner.
static RegisterGuiTest<WindowModesTest> registerWindowModesTest;

#include "WindowModesTest.moc"
