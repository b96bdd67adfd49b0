/*
 * Connects every menu item, tool button and tree signal of the main window to a handler, and holds
 * the handlers for files, views, display toggles, face sides, the about box and the model
 * browser's pop-up menu. Menu items and tool buttons that share a command call the same handler.
 * Almost every handler works on the loaded body and does nothing while there is none. Toggle
 * handlers flip the menu item's check mark themselves, copy it to the matching tool button, and
 * then pass the new state to the body. The check marks therefore stay the one record of each
 * display setting.
 */
#include "app/TVelmoraForm.h"

#include "app/CBody.h"
#include "app/CModelBrowser.h"
#include "app/DialogHooks.h"
#include "app/MenuItemBinding.h"
#include "view/CModelView.h"
#include "view/qt/EventGuard.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QTreeWidget>

// The group binders run first; the about item and the two pop-up items follow, and the tree's
// context-menu and double-click signals are connected last.
void TVelmoraForm::bindCommands() {
    bindFileCommands();
    bindViewCommands();
    bindElementCommands();
    bindModeCommands();
    bindContourCommands();
    bindMenuItem(mainMenu.A2, [this] { A2Click(); });
    bindMenuItem(MIVisible, [this] { MIVisibleClick(); });
    bindMenuItem(MIContour, [this] { MIContourClick(); });
    connect(treeView, &QTreeWidget::customContextMenuRequested, this,
            [this](const QPoint& position) { guardEvent([&] { treeViewMouseDown(position); }); });
    connect(treeView, &QTreeWidget::itemDoubleClicked, this,
            [this] { guardEvent([this] { treeViewDblClick(); }); });
}

// Open, reload, save-as, add-file and exit; open and reload each have both a menu item and a tool
// button.
void TVelmoraForm::bindFileCommands() {
    bindMenuItem(mainMenu.MIOpen, [this] { MIOpenClick(); });
    bindToolButton(bars.TBOpen, [this] { MIOpenClick(); });
    bindMenuItem(mainMenu.MIReload, [this] { MIReloadClick(); });
    bindToolButton(bars.TBReload, [this] { MIReloadClick(); });
    bindMenuItem(mainMenu.A1, [this] { A1Click(); });
    bindMenuItem(mainMenu.i1, [this] { i1Click(); });
    // Exit only closes the window; the close event decides what follows.
    bindMenuItem(mainMenu.MIExit, [this] { close(); });
}

void TVelmoraForm::bindViewCommands() {
    bindMenuItem(mainMenu.MIFitScreen, [this] { MIFitScreenClick(); });
    bindToolButton(bars.TFitScreen, [this] { MIFitScreenClick(); });
    bindMenuItem(mainMenu.MIScale, [this] { MIScaleClick(); });
    bindToolButton(bars.TBScale, [this] { MIScaleClick(); });
    bindMenuItem(mainMenu.MIPerspective, [this] { MIPerspectiveClick(); });
    bindMenuItem(mainMenu.MILight, [this] { MILightClick(); });
    bindToolButton(bars.TBLight, [this] { MILightClick(); });
    // The table pairs each view menu item with its view so that one loop binds all seven.
    const std::pair<QAction*, StandardView> views[] = {
        {mainMenu.MIModelFront, StandardView::front},  {mainMenu.MILeftView, StandardView::left},
        {mainMenu.MIBottomView, StandardView::bottom}, {mainMenu.MIRightView, StandardView::right},
        {mainMenu.MITopView, StandardView::top},       {mainMenu.MIBackVeiw, StandardView::back},
        {mainMenu.MI_F_R_T, StandardView::oblique}};
    for (const auto& [item, view] : views)
        bindMenuItem(item, [this, view = view] { standardView(view); });
    bindToolButton(bars.TBFrontView, [this] { standardView(StandardView::front); });
    // This button gives the same oblique view as the MI_F_R_T menu item.
    bindToolButton(bars.TB, [this] { standardView(StandardView::oblique); });
    bindMenuItem(mainMenu.MITurnZcw, [this] { turnAboutZ(QuarterTurn::clockwise); });
    bindMenuItem(mainMenu.MITurnZccw, [this] { turnAboutZ(QuarterTurn::counterClockwise); });
}

void TVelmoraForm::bindElementCommands() {
    bindMenuItem(mainMenu.MIElemEdge, [this] { MIElemEdgeClick(); });
    bindToolButton(bars.TBElemEdge, [this] { MIElemEdgeClick(); });
    bindMenuItem(mainMenu.MIElemFace, [this] { MIElemFaceClick(); });
    bindToolButton(bars.TBElemFace, [this] { MIElemFaceClick(); });
    bindMenuItem(mainMenu.MIElemFrontBack, [this] { MIElemFrontBackClick(); });
    bindMenuItem(mainMenu.MIElemFront, [this] { MIElemFrontClick(); });
    bindMenuItem(mainMenu.MIElemBack, [this] { MIElemBackClick(); });
}

void TVelmoraForm::MIOpenClick() {
    if (const std::optional<std::wstring> path = dialogs::askOpenFileName(this, openFilter)) {
        // The window repaints where the dialog was before the load starts.
        QApplication::processEvents();
        // An active zoom frame is ended before the load, so both the body and the buttons are back
        // in normal mode when the new model arrives.
        setZoomFrameMode(false);
        openFile(*path);
    }
    // Runs even when the dialog is cancelled, so the face and edge check marks always show the
    // current body's view.
    readDisplayFlags();
}

void TVelmoraForm::readDisplayFlags() {
    if (body == nullptr)
        return;
    mainMenu.MIElemFace->setChecked(body->getModelView()->showFaces);
    mainMenu.MIElemEdge->setChecked(body->getModelView()->showEdges);
}

void TVelmoraForm::MIReloadClick() {
    if (body == nullptr)
        return;
    try {
        // Whether the reload succeeds or throws, showLoadedModel(nullptr) runs. On failure the
        // exception is then rethrown to the caller.
        body->reload();
    } catch (...) {
        showLoadedModel(nullptr);
        throw;
    }
    showLoadedModel(nullptr);
}

void TVelmoraForm::A1Click() {
    if (body == nullptr)
        return;
    // A cancelled dialog gives no path, so nothing is saved.
    if (const std::optional<std::wstring> path = dialogs::askSaveFileName(this, saveFilter))
        body->saveAs(*path);
}

void TVelmoraForm::i1Click() {
    if (body == nullptr)
        return;
    if (const std::optional<std::wstring> path = dialogs::askOpenFileName(this, openFilter)) {
        // The file is added to the body already loaded, and the contour subject list is refreshed
        // afterwards.
        body->addFile(*path);
        updateContourSubjects();
    }
}

void TVelmoraForm::MIFitScreenClick() {
    if (body != nullptr)
        body->fitScreen();
}

void TVelmoraForm::MIScaleClick() {
    // The scale dialog is modeless: it is shown and brought to the front, not run modally. It
    // stays null until setDialogs supplies it.
    if (ResizeDialog != nullptr) {
        ResizeDialog->show();
        ResizeDialog->raise();
    }
}

void TVelmoraForm::MIPerspectiveClick() {
    QAction* item = mainMenu.MIPerspective;
    // The check mark is flipped here, and the new mark is what the body receives.
    item->setChecked(!item->isChecked());
    if (body != nullptr)
        body->setPerspective(item->isChecked());
}

void TVelmoraForm::MILightClick() {
    QAction* item = mainMenu.MILight;
    item->setChecked(!item->isChecked());
    // The light tool button mirrors the menu item, so the two never disagree.
    bars.TBLight->setChecked(item->isChecked());
    if (body != nullptr)
        body->getModelView()->setLighting(item->isChecked());
}

void TVelmoraForm::standardView(StandardView view) {
    if (body != nullptr)
        body->setStandardView(view);
}

void TVelmoraForm::turnAboutZ(QuarterTurn direction) {
    if (body != nullptr)
        body->turnAboutZ(direction);
}

void TVelmoraForm::MIElemEdgeClick() {
    QAction* item = mainMenu.MIElemEdge;
    item->setChecked(!item->isChecked());
    bars.TBElemEdge->setChecked(item->isChecked());
    if (body != nullptr)
        body->setShowEdges(item->isChecked());
}

void TVelmoraForm::MIElemFaceClick() {
    QAction* item = mainMenu.MIElemFace;
    item->setChecked(!item->isChecked());
    bars.TBElemFace->setChecked(item->isChecked());
    if (body != nullptr)
        body->setShowFaces(item->isChecked());
}

void TVelmoraForm::MIElemFrontBackClick() {
    // The two flags are front then back; this item shows both sides.
    if (body != nullptr)
        body->setFaceSides(true, true);
    // The radio mark moves even without a body, so the menu always names the last choice.
    checkRadioItem(mainMenu.MIElemFrontBack, mainMenu.faceSideItems());
}

void TVelmoraForm::MIElemFrontClick() {
    if (body != nullptr)
        body->setFaceSides(true, false);
    checkRadioItem(mainMenu.MIElemFront, mainMenu.faceSideItems());
}

void TVelmoraForm::MIElemBackClick() {
    if (body != nullptr)
        body->setFaceSides(false, true);
    checkRadioItem(mainMenu.MIElemBack, mainMenu.faceSideItems());
}

void TVelmoraForm::A2Click() {
    if (aboutBox != nullptr)
        dialogs::showModal(*aboutBox);
}

// A right click selects the node under the mouse, then offers the pop-up menu for the
// selection; with nothing selected nothing opens.
void TVelmoraForm::treeViewMouseDown(const QPoint& position) {
    if (body == nullptr || modelBrowser == nullptr)
        return;
    // A right click on an already selected node keeps the current, possibly multiple, selection; a
    // click on an unselected node makes that node current first.
    if (QTreeWidgetItem* node = treeView->itemAt(position); node != nullptr && !node->isSelected())
        treeView->setCurrentItem(node);
    if (treeView->selectedItems().isEmpty())
        return;
    // The Visible check is set from the selection each time the menu opens. MIVisibleClick reads
    // the check mark back from here.
    MIVisible->setChecked(modelBrowser->isSelectedVisible());
    // The signal gives the position in viewport coordinates, so the popup maps it from the
    // viewport, not from the tree.
    PMTreeNodeMenu->popup(treeView->viewport()->mapToGlobal(position));
}

void TVelmoraForm::treeViewDblClick() {
    // A double click flips the visibility of the whole selection.
    if (modelBrowser != nullptr)
        modelBrowser->setSelectedVisible(!modelBrowser->isSelectedVisible());
}

void TVelmoraForm::MIVisibleClick() {
    // The visibility set is the opposite of the check mark as this handler reads it. The mark was
    // set from the selection when the menu opened.
    if (modelBrowser != nullptr)
        modelBrowser->setSelectedVisible(!MIVisible->isChecked());
}

void TVelmoraForm::MIContourClick() {
    if (modelBrowser != nullptr)
        modelBrowser->makeContourForSelected();
}
