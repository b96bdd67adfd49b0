/*
 * Binds the view's interaction modes and the contour commands, and holds their handlers along with
 * copy screen and the handlers that no control triggers. The ViewInteraction state in modes
 * records the mode. Each handler updates that state, tells the body, and then calls
 * showInteraction so the arrow, zoom-frame and pick controls match the state. Mouse releases over
 * the view go through modes.release, which returns the steps this window carries out in order.
 * Contour handlers set the mode on the body, and then showContourState sets the controls from what
 * the body reports.
 */
#include "app/TVelmoraForm.h"

#include "app/CBody.h"
#include "app/CMessageWindow.h"
#include "app/DialogHooks.h"
#include "app/MenuItemBinding.h"
#include "foundation/CFormatFloat.h"
#include "foundation/CPostMessage.h"
#include "model/values/CRuler.h"
#include "view/qt/EventGuard.h"
#include "view/qt/TGLPaintBox.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>

// The view's interaction modes, the contour modes and subject, copy screen, and the handlers
// that no control triggers.

void TVelmoraForm::bindModeCommands() {
    bindToolButton(bars.TBArrow, [this] { TBArrowClick(); });
    bindMenuItem(mainMenu.MIZoomFrame, [this] { MIZoomFrameClick(); });
    bindToolButton(bars.TBZoomFlame, [this] { MIZoomFrameClick(); });
    bindMenuItem(mainMenu.MIPickAndInspect, [this] { TBPickAndInspectClick(); });
    bindToolButton(bars.TBPickAndInspect, [this] { TBPickAndInspectClick(); });
    bindMenuItem(mainMenu.MICopy, [this] { MICopyClick(); });
    bindToolButton(bars.TBCopy, [this] { MICopyClick(); });
    // The view's mouse-up callback is a plain member assignment, not a Qt signal; only the button
    // and the position are passed on.
    GLPaintBox1->OnMouseUp = [this](TGLPaintBox*, Qt::MouseButton button, Qt::KeyboardModifiers,
                                    int x, int y) {
        guardEvent([&] { GLPaintBox1MouseUp(button, x, y); });
    };
}

void TVelmoraForm::bindContourCommands() {
    bindMenuItem(mainMenu.MIColorBar, [this] { MIColorBarClick(); });
    bindToolButton(bars.ToolButton13, [this] { MIColorBarClick(); });
    bindMenuItem(mainMenu.MIMakeContour, [this] { MIMakeContourClick(); });
    bindToolButton(bars.ToolButton2, [this] { MIMakeContourClick(); });
    bindMenuItem(mainMenu.MIContourSmooth, [this] { contourMode(ContourMode::smooth); });
    bindToolButton(bars.TBContourSmooth, [this] { contourMode(ContourMode::smooth); });
    bindMenuItem(mainMenu.MIContourSeparate, [this] { contourMode(ContourMode::banded); });
    bindToolButton(bars.TBContourSeparate, [this] { contourMode(ContourMode::banded); });
    bindMenuItem(mainMenu.MIContourElement, [this] { contourMode(ContourMode::element); });
    connect(bars.cbContourSubject, &QComboBox::activated, this,
            [this] { guardEvent([this] { cbContourSubjectChange(); }); });
}

void TVelmoraForm::showInteraction() {
    (modes.zoomFrameButtonDown ? bars.TBZoomFlame : bars.TBArrow)->setChecked(true);
    bars.TBPickAndInspect->setChecked(modes.pickButtonDown);
    mainMenu.MIPickAndInspect->setChecked(modes.pickChecked);
}

void TVelmoraForm::setZoomFrameMode(bool on) {
    // The body is told first; the mode state and the buttons follow.
    if (body != nullptr)
        body->setZoomFrameMode(on);
    if (on)
        modes.startZoomFrame();
    else
        modes.endZoomFrame();
    showInteraction();
}

void TVelmoraForm::TBArrowClick() {
    // Only the zoom frame ends; the pick check mark and the pick button keep their state.
    modes.arrow();
    showInteraction();
    if (body != nullptr)
        body->setZoomFrameMode(false);
}

void TVelmoraForm::MIZoomFrameClick() {
    setZoomFrameMode(true);
}

// Picking works in the view's normal rendering: dragging still turns and moves the model.
void TVelmoraForm::TBPickAndInspectClick() {
    // The result is ignored. showInteraction still runs, so a refused toggle releases the pick
    // button on screen.
    modes.togglePick();
    showInteraction();
}

void TVelmoraForm::TBGraphClick() {
    if (body == nullptr)
        return;
    body->setLineSelectMode(true);
    // The mode before the line selection is saved, and the next release restores it.
    modes.startLineSelection();
}

void TVelmoraForm::GLPaintBox1MouseUp(Qt::MouseButton button, int x, int y) {
    if (body == nullptr)
        return;
    // Only a left-button release ends a zoom frame; any release can pick or end a line selection.
    const ViewInteraction::Release release = modes.release(button == Qt::LeftButton);
    if (release.zoomToFrame)
        body->zoomToFrame(GLPaintBox1->getSelectFrame());
    if (release.endFrameSelection) {
        showInteraction();
        body->setZoomFrameMode(false);
    }
    if (release.pickAtPoint)
        body->pickAndInspect(x, y);
    if (release.endLineSelection)
        body->setLineSelectMode(false);
}

// The picture the view shows: the model, the colour bar and the axes.
void TVelmoraForm::MICopyClick() {
    QGuiApplication::clipboard()->setImage(GLPaintBox1->grabFramebuffer());
}

// Any of the three may be null; each handler skips a dialog that is missing.
void TVelmoraForm::setDialogs(QDialog* colorBar, QDialog* resize, QDialog* makeContour) {
    ColorBarDialog = colorBar;
    ResizeDialog = resize;
    FMMakeContour = makeContour;
}

void TVelmoraForm::MIColorBarClick() {
    if (ColorBarDialog != nullptr)
        dialogs::showModal(*ColorBarDialog);
}

void TVelmoraForm::MIMakeContourClick() {
    if (FMMakeContour != nullptr) {
        FMMakeContour->show();
        FMMakeContour->raise();
    }
}

// Without a contour the controls keep the chosen mode for the next one; with one they show the
// kind it is drawn as, which for values per element is always per element.
void TVelmoraForm::contourMode(ContourMode mode) {
    if (body == nullptr)
        return;
    body->setContourMode(mode);
    showContourMode(mode);
    // The contour state is read back last, so a drawn contour's own kind overrides the mode just
    // chosen.
    showContourState();
}

void TVelmoraForm::showContourMode(ContourMode mode) {
    // Any mode other than banded or element checks the smooth item.
    QAction* item = mode == ContourMode::banded    ? mainMenu.MIContourSeparate
                    : mode == ContourMode::element ? mainMenu.MIContourElement
                                                   : mainMenu.MIContourSmooth;
    checkRadioItem(item, mainMenu.contourModeItems());
    // Both go up for the per-element kind, which has no button.
    bars.TBContourSmooth->setChecked(mode == ContourMode::smooth);
    bars.TBContourSeparate->setChecked(mode == ContourMode::banded);
}

// The subject box names the shown scale, and the contour items and buttons show its kind.
void TVelmoraForm::showContourState() {
    if (body == nullptr)
        return;
    QComboBox* subjects = bars.cbContourSubject;
    const CRuler* ruler = body->getCurrentRuler();
    // While the index is set here, the box emits no signals, so cbContourSubjectChange does not
    // fire.
    const QSignalBlocker blocker(subjects);
    subjects->setCurrentIndex(
        ruler != nullptr ? subjects->findText(QString::fromStdWString(ruler->title)) : -1);
    // With no contour shown, the body gives no mode and the controls stay as they were.
    if (const std::optional<ContourMode> mode = body->getShownContourMode())
        showContourMode(*mode);
}

void TVelmoraForm::cbContourSubjectChange() {
    if (body != nullptr)
        body->setContourSubject(bars.cbContourSubject->currentText().toStdWString());
}

void TVelmoraForm::ToolButton3Click() {
    if (messageWindow == nullptr)
        return;
    // The view point's x and y are printed, followed by the view's matrices under the title Debug
    // Event.
    const Point3<float> viewPoint = GLPaintBox1->getViewPoint();
    const CFormatFloat format(3, true);
    messageSink->println(L"ViewPoint = " + format.format(viewPoint.x) + L", " +
                         format.format(viewPoint.y));
    messageWindow->printMatrices(L"Debug Event", *GLPaintBox1);
}

void TVelmoraForm::ToolButton4Click() {
    // An index of -1 means no subject is chosen, so no vector is made.
    if (body != nullptr && bars.cbContourSubject->currentIndex() >= 0)
        body->makeVisualVector(bars.cbContourSubject->currentText().toStdWString());
}

void TVelmoraForm::ToolButton7Click() {
    if (body != nullptr)
        body->reportStatus();
}

void TVelmoraForm::ToolButton8Click() {
    if (body != nullptr)
        body->buildDatabase();
}

void TVelmoraForm::ToolButton9Click() {
    if (body != nullptr)
        body->debugExportVoxelMesh();
}

void TVelmoraForm::ToolButton10Click() {
    if (body != nullptr)
        body->smoothing();
}

void TVelmoraForm::ToolButton14Click() {
    if (body != nullptr)
        body->fitting();
}

void TVelmoraForm::TBShowEdgeClick() {
    if (body != nullptr)
        body->extractEdges();
}

void TVelmoraForm::N5Click() {
    if (body != nullptr)
        body->newModel();
}
