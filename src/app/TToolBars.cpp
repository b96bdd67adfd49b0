/*
 * Creates the main window's four tool bars in a fixed order: file, view, contour, and a hidden
 * one. Each button is a `QAction` made by the local `button` helper, with a hint as its tool tip
 * and an optional caption as its text. Two `QActionGroup`s tie together the cursor buttons and the
 * contour-mode buttons. Most buttons are kept in `TToolBars` fields for the window to connect; the
 * hidden bar's buttons are not.
 */
#include "app/TToolBars.h"

#include "app/AppIcons.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QMainWindow>
#include <QStyle>
#include <QToolBar>

namespace {

// The object name lets QMainWindow tell the bars apart when its state is saved or restored.
QToolBar* bar(QMainWindow* window, const char* name) {
    QToolBar* toolBar = window->addToolBar(QString::fromLatin1(name));
    toolBar->setObjectName(QString::fromLatin1(name));
    toolBar->setMovable(true);
    toolBar->setIconSize(QSize(20, 20));
    return toolBar;
}

// A button: its picture, its hint as the tool tip and, where it has one, its caption as the
// action's text (shown only when the bar shows captions).
QAction* button(QToolBar* toolBar, const QIcon& icon, const QString& hint,
                const QString& caption = QString(), bool check = false, bool down = false) {
    // Without a caption the hint becomes the text, so no action text is empty; for example, the
    // reload button's text is its hint "開き直す".
    QAction* action = toolBar->addAction(icon, caption.isEmpty() ? hint : caption);
    action->setToolTip(hint);
    action->setCheckable(check);
    // `down` sets the starting state, and only has an effect when `check` is true.
    action->setChecked(down);
    return action;
}

QIcon standard(QStyle::StandardPixmap pixmap) {
    // Taken from the application's style because this helper has no widget of its own.
    return QApplication::style()->standardIcon(pixmap);
}

} // namespace

void TToolBars::build(QMainWindow* window) {
    buildFileBar(window);
    buildViewBar(window);
    buildContourBar(window);
    buildHiddenBar(window);
}

void TToolBars::buildFileBar(QMainWindow* window) {
    ToolBar2 = bar(window, "ToolBar2");
    TBOpen = button(ToolBar2, standard(QStyle::SP_DialogOpenButton),
                    QStringLiteral("ファイルを開く"), QStringLiteral("開く(&O)"));
    TBReload = button(ToolBar2, standard(QStyle::SP_BrowserReload), QStringLiteral("開き直す"));
    ToolBar2->addSeparator();
    TBCopy = button(ToolBar2, glyphIcon(QStringLiteral("◫")), QStringLiteral("画面をコピー"),
                    QStringLiteral("画面コピー(&C)"));
}

void TToolBars::buildViewBar(QMainWindow* window) {
    ToolBar4 = bar(window, "ToolBar4");
    // Starts down, matching the lighting item, which also starts checked in the menu.
    TBLight = button(ToolBar4, glyphIcon(QStringLiteral("☀")), QStringLiteral("照明"), QString(),
                     true, true);
    ToolBar4->addSeparator();
    TBElemEdge = button(ToolBar4, glyphIcon(QStringLiteral("□")),
                        QStringLiteral("要素のエッジを表示"), QStringLiteral("エッジ"), true, true);
    TBElemFace = button(ToolBar4, glyphIcon(QStringLiteral("■")), QStringLiteral("要素の面を表示"),
                        QStringLiteral("面"), true, false);
    ToolBar4->addSeparator();
    TBArrow = button(ToolBar4, glyphIcon(QStringLiteral("↖")), QStringLiteral("通常カーソル"),
                     QString(), true, true);
    TBZoomFlame = button(ToolBar4, glyphIcon(QStringLiteral("⬚")), QStringLiteral("選択枠で拡大"),
                         QString(), true, false);
    // A `QActionGroup` is exclusive by default, so checking the zoom-frame button unchecks the
    // arrow and the reverse; the arrow starts down.
    auto* cursorGroup = new QActionGroup(ToolBar4);
    cursorGroup->addAction(TBArrow);
    cursorGroup->addAction(TBZoomFlame);
    TFitScreen = button(ToolBar4, glyphIcon(QStringLiteral("⊞")), QStringLiteral("画面にヒット"),
                        QStringLiteral("画面にフィット"));
    TBFrontView = button(ToolBar4, glyphIcon(QStringLiteral("前")), QStringLiteral("正面から見る"),
                         QStringLiteral("前"));
    TB = button(ToolBar4, glyphIcon(QStringLiteral("↗")), QStringLiteral("斜め右上から見る"),
                QStringLiteral("右斜め上"));
    TBScale = button(ToolBar4, glyphIcon(QStringLiteral("⇔")), QStringLiteral("スケール"),
                     QStringLiteral("スケール"));
}

void TToolBars::buildContourBar(QMainWindow* window) {
    ToolBar3 = bar(window, "ToolBar3");
    // Owned by the contour bar; a fixed 175 by 21 size keeps the bar from stretching it.
    cbContourSubject = new QComboBox(ToolBar3);
    cbContourSubject->setObjectName(QStringLiteral("cbContourSubject"));
    cbContourSubject->setEditable(false);
    cbContourSubject->setFixedSize(175, 21);
    cbContourSubject->setToolTip(QStringLiteral("コンターの値選択"));
    ToolBar3->addWidget(cbContourSubject);
    ToolButton13 = button(ToolBar3, glyphIcon(QStringLiteral("▥")),
                          QStringLiteral("カラーバーの設定"), QStringLiteral("カラーバー..."));
    TBPickAndInspect = button(ToolBar3, glyphIcon(QStringLiteral("✚")),
                              QStringLiteral("ピックして情報表示"), QString(), true, false);
    ToolBar3->addSeparator();
    TBContourSmooth =
        button(ToolBar3, glyphIcon(QStringLiteral("≈")), QStringLiteral("スムーズコンター"),
               QStringLiteral("スムーズ"), true, true);
    TBContourSeparate =
        button(ToolBar3, glyphIcon(QStringLiteral("≡")), QStringLiteral("セパレートコンター"),
               QStringLiteral("セパレート"), true, false);
    // Exclusive like the cursor group; the tool bar has only two contour modes, where the menu has
    // three.
    auto* contourGroup = new QActionGroup(ToolBar3);
    contourGroup->addAction(TBContourSmooth);
    contourGroup->addAction(TBContourSeparate);
    ToolBar3->addSeparator();
    ToolButton2 = button(ToolBar3, glyphIcon(QStringLiteral("+")), QStringLiteral("コンター作成"),
                         QStringLiteral("作成..."));
}

void TToolBars::buildHiddenBar(QMainWindow* window) {
    ToolBar1 = bar(window, "ToolBar1");
    // The buttons are not stored, so nothing outside can connect them.
    for (const char* hint : {"create visual vector", "pick", "fitting", "make DB", "smoothing"})
        button(ToolBar1, glyphIcon(QStringLiteral("·")), QString::fromLatin1(hint));
    // Hidden right after it is filled.
    ToolBar1->setVisible(false);
}
