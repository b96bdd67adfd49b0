/*
 * Builds the main window's menu bar, left to right: file, edit, view, inspect and help. Every
 * action and submenu is kept in a `TMainMenu` field so that the window can connect its handlers
 * and read the check marks later. The local `item` helper gives each entry its caption, whether it
 * can be checked, and its starting check mark. The two list getters hand out the face-side and
 * contour-mode items as groups.
 */
#include "app/TMainMenu.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace {

// `checked` matters only with `checkable`, because Qt checks only checkable actions.
QAction* item(QMenu* menu, const QString& caption, bool checkable = false, bool checked = false) {
    // The action is created by and belongs to the menu.
    QAction* action = menu->addAction(caption);
    action->setCheckable(checkable);
    action->setChecked(checked);
    return action;
}

} // namespace

void TMainMenu::build(QMenuBar* bar) {
    buildFile(bar);
    buildView(bar);
    buildInspect(bar);
    // Built last so that help is the right-most menu; "&" in the captions marks the Alt-key
    // letter.
    H1 = bar->addMenu(QStringLiteral("ヘルプ(&H)"));
    A2 = item(H1, QStringLiteral("バージョン情報(&A)"));
}

void TMainMenu::buildFile(QMenuBar* bar) {
    File1 = bar->addMenu(QStringLiteral("ファイル(&F)"));
    N5 = item(File1, QStringLiteral("新規作成"));
    // Created so that the field is never null, then hidden.
    N5->setVisible(false);
    MIOpen = item(File1, QStringLiteral("開く(&O)"));
    MIReload = item(File1, QStringLiteral("開き直す(&R)"));
    S1 = item(File1, QStringLiteral("保存(&S)"));
    S1->setVisible(false);
    A1 = item(File1, QStringLiteral("名前を付けて保存(&A)"));
    A1->setVisible(false);
    File1->addSeparator();
    i1 = item(File1, QStringLiteral("インポート(&i)"));
    File1->addSeparator();
    MIExit = item(File1, QStringLiteral("終了(&X)"));

    N11 = bar->addMenu(QStringLiteral("編集(&E)"));
    MICopy = item(N11, QStringLiteral("画面コピー(&C)"));
    // This shortcut acts on the key press; the main window's event filter copies the message
    // pane's text on the release of the same keys.
    MICopy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
}

void TMainMenu::buildView(QMenuBar* bar) {
    V1 = bar->addMenu(QStringLiteral("表示(&V)"));
    MIFitScreen = item(V1, QStringLiteral("画面にフィット"));
    MIZoomFrame = item(V1, QStringLiteral("拡大-選択枠"));
    MIScale = item(V1, QStringLiteral("スケール"));
    // Perspective starts off and lighting on; the light button on the tool bar also starts down,
    // and the two must agree.
    MIPerspective = item(V1, QStringLiteral("透視投影"), true, false);
    MILight = item(V1, QStringLiteral("照明"), true, true);
    N7 = V1->addMenu(QStringLiteral("モデル方向"));
    MIModelFront = item(N7, QStringLiteral("前"));
    MILeftView = item(N7, QStringLiteral("左"));
    MIBottomView = item(N7, QStringLiteral("底"));
    MIRightView = item(N7, QStringLiteral("右"));
    MITopView = item(N7, QStringLiteral("上"));
    MIBackVeiw = item(N7, QStringLiteral("後"));
    MI_F_R_T = item(N7, QStringLiteral("右斜め上"));
    N9 = V1->addMenu(QStringLiteral("モデル回転"));
    // The blank in both captions is the ideographic space U+3000.
    MITurnZcw = item(N9, QStringLiteral("Z軸\u3000時計"));
    MITurnZccw = item(N9, QStringLiteral("Z軸\u3000反時計"));
    V1->addSeparator();
    MIElem = V1->addMenu(QStringLiteral("要素"));
    // `createBody` passes these starting marks to the application object: edges shown, faces not.
    MIElemEdge = item(MIElem, QStringLiteral("エッジ"), true, true);
    MIElemFace = item(MIElem, QStringLiteral("面"), true, false);
    N3 = V1->addMenu(QStringLiteral("面の表示方法"));
    // Only the first face-side item starts checked; the three are not grouped here, and
    // `faceSideItems` hands them out together.
    MIElemFrontBack = item(N3, QStringLiteral("表面裏面の両方を表示"), true, true);
    MIElemFront = item(N3, QStringLiteral("表面のみを表示"), true, false);
    MIElemBack = item(N3, QStringLiteral("裏面のみを表示"), true, false);
}

void TMainMenu::buildInspect(QMenuBar* bar) {
    N6 = bar->addMenu(QStringLiteral("調査(&I)"));
    MIColorBar = item(N6, QStringLiteral("カラーバー..."));
    N8 = N6->addMenu(QStringLiteral("コンター..."));
    // The contour modes start on smooth, like the tool bar's smooth button.
    MIContourSmooth = item(N8, QStringLiteral("スムーズ"), true, true);
    MIContourSeparate = item(N8, QStringLiteral("セパレート"), true, false);
    MIContourElement = item(N8, QStringLiteral("エレメント"), true, false);
    N8->addSeparator();
    MIMakeContour = item(N8, QStringLiteral("作成..."));
    MIPickAndInspect = item(N6, QStringLiteral("ピックして情報表示"), true, false);
}

QList<QAction*> TMainMenu::faceSideItems() const {
    // The same order as the items appear in the submenu.
    return {MIElemFrontBack, MIElemFront, MIElemBack};
}

QList<QAction*> TMainMenu::contourModeItems() const {
    return {MIContourSmooth, MIContourSeparate, MIContourElement};
}
