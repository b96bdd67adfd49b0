#pragma once

#include <QList>

class QAction;
class QMenu;
class QMenuBar;

// The main window's menu bar, item by item, with the captions and check marks the window starts
// with. The hidden items (new and save) are kept as the menu defines them; nothing shows them.
struct TMainMenu {
    // Fills the bar; the menus and their items belong to it.
    void build(QMenuBar* bar);

    QMenu* File1 = nullptr;
    QAction* N5 = nullptr;
    QAction* MIOpen = nullptr;
    QAction* MIReload = nullptr;
    QAction* S1 = nullptr;
    QAction* A1 = nullptr;
    QAction* i1 = nullptr;
    QAction* MIExit = nullptr;

    QMenu* N11 = nullptr;
    QAction* MICopy = nullptr;

    QMenu* V1 = nullptr;
    QAction* MIFitScreen = nullptr;
    QAction* MIZoomFrame = nullptr;
    QAction* MIScale = nullptr;
    QAction* MIPerspective = nullptr;
    QAction* MILight = nullptr;
    QMenu* N7 = nullptr;
    QAction* MIModelFront = nullptr;
    QAction* MILeftView = nullptr;
    QAction* MIBottomView = nullptr;
    QAction* MIRightView = nullptr;
    QAction* MITopView = nullptr;
    QAction* MIBackVeiw = nullptr;
    QAction* MI_F_R_T = nullptr;
    QMenu* N9 = nullptr;
    QAction* MITurnZcw = nullptr;
    QAction* MITurnZccw = nullptr;
    QMenu* MIElem = nullptr;
    QAction* MIElemEdge = nullptr;
    QAction* MIElemFace = nullptr;
    QMenu* N3 = nullptr;
    QAction* MIElemFrontBack = nullptr;
    QAction* MIElemFront = nullptr;
    QAction* MIElemBack = nullptr;

    QMenu* N6 = nullptr;
    QAction* MIColorBar = nullptr;
    QMenu* N8 = nullptr;
    QAction* MIContourSmooth = nullptr;
    QAction* MIContourSeparate = nullptr;
    QAction* MIContourElement = nullptr;
    QAction* MIMakeContour = nullptr;
    QAction* MIPickAndInspect = nullptr;

    QMenu* H1 = nullptr;
    QAction* A2 = nullptr;

    // Radio groups: the face sides, and the contour modes.
    QList<QAction*> faceSideItems() const;
    QList<QAction*> contourModeItems() const;

private:
    void buildFile(QMenuBar* bar);
    void buildView(QMenuBar* bar);
    void buildInspect(QMenuBar* bar);
};
