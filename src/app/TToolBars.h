#pragma once

class QAction;
class QComboBox;
class QMainWindow;
class QToolBar;

// The four tool bars of the main window, left to right. Each button is an action of its own,
// apart from the menu item it shares a handler with.
struct TToolBars {
    // Adds the bars to the window's top area; the bars belong to the window.
    void build(QMainWindow* window);

    QToolBar* ToolBar2 = nullptr;
    QAction* TBOpen = nullptr;
    QAction* TBReload = nullptr;
    QAction* TBCopy = nullptr;

    QToolBar* ToolBar4 = nullptr;
    QAction* TBLight = nullptr;
    QAction* TBElemEdge = nullptr;
    QAction* TBElemFace = nullptr;
    QAction* TBArrow = nullptr;
    QAction* TBZoomFlame = nullptr;
    QAction* TFitScreen = nullptr;
    QAction* TBFrontView = nullptr;
    QAction* TB = nullptr;
    QAction* TBScale = nullptr;

    QToolBar* ToolBar3 = nullptr;
    QComboBox* cbContourSubject = nullptr;
    QAction* ToolButton13 = nullptr;
    QAction* TBPickAndInspect = nullptr;
    QAction* TBContourSmooth = nullptr;
    QAction* TBContourSeparate = nullptr;
    QAction* ToolButton2 = nullptr;

    // Hidden; its buttons carry hints only.
    QToolBar* ToolBar1 = nullptr;

private:
    void buildFileBar(QMainWindow* window);
    void buildViewBar(QMainWindow* window);
    void buildContourBar(QMainWindow* window);
    void buildHiddenBar(QMainWindow* window);
};
