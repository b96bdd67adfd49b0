/*
 * Qt GUI tests drive the main window through its menus, tool buttons, tree browser, drops, message
 * pane, wheel and about box, and check that each action reaches the model, the view and the
 * caption. Each slot builds its own Started fixture and requires it to be exposed. It then acts
 * through QAction::trigger, QTest mouse and key events or events sent straight to widgets, and
 * reads state back from the form, body, model view and paint box. The helpers in the anonymous
 * namespace turn menus and the tree into string lists, so one comparison covers a whole menu or
 * tree, and they count drawn pixels in a framebuffer grab. Most tests open the bracket sample;
 * sampleBytes copies it into scratch files so that import and drop get distinct paths with the
 * same content.
 */
#include "StartedWindow.h"
#include "app/CBody.h"
#include "app/CMessagePane.h"
#include "app/CMessageWindow.h"
#include "app/DialogHooks.h"
#include "app/TAboutBox.h"
#include "app/TVelmoraForm.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CModel.h"
#include "platform/ErrorBox.h"
#include "support/ScratchFile.h"
#include "support/gui/GuiTest.h"
#include "view/CModelView.h"
#include "view/qt/TGLPaintBox.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QUrl>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

// The path is joined to the VELMORA_TEST_DATA macro by literal concatenation and climbs two
// folders to the samples. The tests expect this model to give six tree labels: a root, Component,
// two components, Contour and Vector.
const QString samplePath = QStringLiteral(VELMORA_TEST_DATA "/../../samples/bracket.nas");

// Reads the whole file in binary so the bytes reach the scratch copies unchanged; a file that
// cannot be opened yields an empty string.
std::string sampleBytes() {
    std::ifstream in(samplePath.toStdString(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Produces one string per action so that a whole menu compares in one QCOMPARE. A separator
// becomes "-", and " [hidden]" then " [checked]" are added in that order, so an invisible, checked
// item "X" reads "X [hidden] [checked]".
QStringList captions(const QList<QAction*>& actions) {
    QStringList list;
    for (QAction* action : actions) {
        QString caption = action->isSeparator() ? QStringLiteral("-") : action->text();
        if (!action->isVisible())
            caption += QStringLiteral(" [hidden]");
        if (action->isChecked())
            caption += QStringLiteral(" [checked]");
        list << caption;
    }
    return list;
}

// QTreeWidgetItemIterator visits every item depth-first in display order, collapsed children
// included, so each parent precedes its children. Index 0 is the top node, which the tests drop
// with mid(1).
QStringList treeLabels(QTreeWidget* tree) {
    QStringList labels;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        labels << (*it)->text(0);
    return labels;
}

// Returns the first item, in that same order, whose column-0 text matches, or nullptr if none
// does; with duplicate labels the earliest item wins.
QTreeWidgetItem* nodeLabelled(QTreeWidget* tree, const QString& label) {
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if ((*it)->text(0) == label)
            return *it;
    }
    return nullptr;
}

// The mask drops the alpha byte, so only a pixel with some red, green or blue counts; opaque black
// 0xFF000000 counts as background. The tests treat more than 1000 such pixels as a drawn model.
int drawnPixels(const QImage& picture) {
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if ((picture.pixel(x, y) & 0xFFFFFF) != 0)
                ++count;
    return count;
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void menusCarryTheirCaptionsChecksAndHiddenItems() {
        Started app;
        QVERIFY(app.exposed);
        const TMainMenu& m = app.form.menu();
        QCOMPARE(captions(app.form.menuBar()->actions()),
                 QStringList({"ファイル(&F)", "編集(&E)", "表示(&V)", "調査(&I)", "ヘルプ(&H)"}));
        QCOMPARE(
            captions(m.File1->actions()),
            QStringList({"新規作成 [hidden]", "開く(&O)", "開き直す(&R)", "保存(&S) [hidden]",
                         "名前を付けて保存(&A) [hidden]", "-", "インポート(&i)", "-", "終了(&X)"}));
        QCOMPARE(captions(m.N11->actions()), QStringList({"画面コピー(&C)"}));
        QCOMPARE(m.MICopy->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
        QCOMPARE(
            captions(m.V1->actions()),
            QStringList({"画面にフィット", "拡大-選択枠", "スケール", "透視投影", "照明 [checked]",
                         "モデル方向", "モデル回転", "-", "要素", "面の表示方法"}));
        QCOMPARE(captions(m.N7->actions()),
                 QStringList({"前", "左", "底", "右", "上", "後", "右斜め上"}));
        QCOMPARE(captions(m.N9->actions()),
                 QStringList({QStringLiteral("Z軸\u3000時計"), QStringLiteral("Z軸\u3000反時計")}));
        QCOMPARE(captions(m.MIElem->actions()), QStringList({"エッジ [checked]", "面"}));
        QCOMPARE(captions(m.N3->actions()), QStringList({"表面裏面の両方を表示 [checked]",
                                                         "表面のみを表示", "裏面のみを表示"}));
        QCOMPARE(captions(m.N6->actions()),
                 QStringList({"カラーバー...", "コンター...", "ピックして情報表示"}));
        QCOMPARE(captions(m.N8->actions()),
                 QStringList({"スムーズ [checked]", "セパレート", "エレメント", "-", "作成..."}));
        QCOMPARE(captions(m.H1->actions()), QStringList({"バージョン情報(&A)"}));
        QCOMPARE(captions(app.form.getTreeNodeMenu()->actions()),
                 QStringList({"Visible [checked]", "コンター作成"}));
        QCOMPARE(app.form.windowTitle(), QStringLiteral("Tolvi"));
        QCOMPARE(app.form.toolBars().TFitScreen->toolTip(), QStringLiteral("画面にヒット"));
        // The first toolbar is expected to be hidden when the window starts.
        QVERIFY(!app.form.toolBars().ToolBar1->isVisible());

        // Each radio item ticks through its handler and clears its partners; pick toggles.
        m.MIElemFront->trigger();
        m.MIContourElement->trigger();
        m.MIPickAndInspect->trigger();
        // Triggering the front-only item took the tick from both-sides, and the element contour
        // item took it from smooth; pick also ticks its toolbar twin.
        QVERIFY(m.MIElemFront->isChecked() && !m.MIElemFrontBack->isChecked());
        QVERIFY(m.MIContourElement->isChecked() && !m.MIContourSmooth->isChecked());
        QVERIFY(m.MIPickAndInspect->isChecked() &&
                app.form.toolBars().TBPickAndInspect->isChecked());
        // A second radio item in the same group then takes the tick from the first.
        m.MIElemBack->trigger();
        QVERIFY(m.MIElemBack->isChecked() && !m.MIElemFront->isChecked());
    }

    void edgeAndFaceItemsAndButtonsStayInStepWithTheView() {
        Started app;
        QVERIFY(app.exposed);
        const TMainMenu& m = app.form.menu();
        const TToolBars& b = app.form.toolBars();
        CModelView* view = app.form.getBody()->getModelView();
        // Edges start shown and faces hidden, so the first toggle in the loop below turns edges
        // off.
        QVERIFY(view->showEdges && !view->showFaces);
        QWidget* edgeButton = app.button(b.TBElemEdge);
        QVERIFY(edgeButton != nullptr);
        // Menu item and tool button alternately: both always show what the view draws.
        const bool expected[] = {false, true, false, true};
        for (int i = 0; i < 4; ++i) {
            // Even steps trigger the menu action and odd steps click the tool button's widget. The
            // expected values therefore alternate from false, and both controls must agree with
            // the view after every step.
            if (i % 2 == 0)
                m.MIElemEdge->trigger();
            else
                QTest::mouseClick(edgeButton, Qt::LeftButton);
            QCOMPARE(m.MIElemEdge->isChecked(), expected[i]);
            QCOMPARE(b.TBElemEdge->isChecked(), expected[i]);
            QCOMPARE(view->showEdges, expected[i]);
        }
        QTest::mouseClick(app.button(b.TBElemFace), Qt::LeftButton);
        QVERIFY(m.MIElemFace->isChecked() && b.TBElemFace->isChecked() && view->showFaces);
        // Lighting starts checked, so one trigger clears both the menu item and its toolbar twin.
        m.MILight->trigger();
        QVERIFY(!m.MILight->isChecked() && !b.TBLight->isChecked());
    }

    void openFromTheDialogNamesTheFileInTheCaption() {
        Started app;
        QVERIFY(app.exposed);
        app.openFromDialog(samplePath);
        QCOMPARE(app.form.windowTitle(), QStringLiteral("Tolvi - bracket.nas"));
        QVERIFY(app.errors.empty());
        QVERIFY(drawnPixels(app.form.getPaintBox()->grabFramebuffer()) > 1000);
        // A plain mesh file brings no contour subjects, so the subject box stays empty.
        QCOMPARE(app.form.toolBars().cbContourSubject->count(), 0);

        // A file that makes no model takes the old one away: the caption names none; an
        // unknown type is shown in the error box.
        app.openFromDialog(QStringLiteral("/nonexistent/gone.nas"));
        QCOMPARE(app.form.windowTitle(), QStringLiteral("Tolvi"));
        // The sample is reopened so that the unknown-type file has a model to remove; that file
        // must both clear the caption and record an error.
        app.openFromDialog(samplePath);
        ScratchFile unknown("", L"model.unknownext");
        app.openFromDialog(QString::fromStdWString(unknown.path()));
        QCOMPARE(app.form.windowTitle(), QStringLiteral("Tolvi"));
        QVERIFY(!app.errors.empty());
    }

    void viewCommandsReachTheView() {
        Started app;
        QVERIFY(app.exposed);
        app.openFromDialog(samplePath);
        const TMainMenu& m = app.form.menu();
        TGLPaintBox* view = app.form.getPaintBox();
        // Copies the view's 16 modelview doubles so that a snapshot can be compared after later
        // commands change the matrix.
        auto modelview = [view] {
            const double* m = view->getModelview();
            return std::vector<double>(m, m + 16);
        };
        m.MIPerspective->trigger();
        QVERIFY(m.MIPerspective->isChecked());
        QCOMPARE(view->getProjectionMode(), pmPerspective);
        m.MIPerspective->trigger();
        QVERIFY(!m.MIPerspective->isChecked());
        QCOMPARE(view->getProjectionMode(), pmOrtho);

        QTest::mouseClick(app.button(app.form.toolBars().TBFrontView), Qt::LeftButton);
        view->getMatrix();
        const std::vector<double> front = modelview();
        // A view preset moves the matrix away from the front view, and the model-front item must
        // restore it exactly.
        m.MI_F_R_T->trigger();
        view->getMatrix();
        QVERIFY(modelview() != front);
        m.MIModelFront->trigger();
        view->getMatrix();
        QCOMPARE(modelview(), front);
        m.MITurnZcw->trigger();
        view->getMatrix();
        QVERIFY(modelview() != front);
        // A clockwise turn about Z followed by a counter-clockwise one returns only close to the
        // front matrix, so each element is allowed an error of 1e-5 instead of exact equality.
        m.MITurnZccw->trigger();
        view->getMatrix();
        for (int i = 0; i < 16; ++i)
            QVERIFY(std::abs(modelview()[i] - front[i]) < 1e-5);

        m.MIElemFrontBack->trigger();
        QVERIFY(m.MIElemFrontBack->isChecked());
        QVERIFY(app.errors.empty());
    }

    void importAddsToTheModelAndReloadReadsTheFileAgain() {
        Started app;
        QVERIFY(app.exposed);
        app.openFromDialog(samplePath);
        ScratchFile extra(sampleBytes(), L"extra.nas");
        // The hook stands in for the file dialog, so the import item reads the scratch copy
        // without user input.
        dialogs::setOpenFileHook([&extra](QWidget*, const QStringList&) {
            return std::optional<std::wstring>(extra.path());
        });
        app.form.menu().i1->trigger();
        // Importing adds to the open model; the caption still names only the opened file.
        QCOMPARE(app.form.windowTitle(), QStringLiteral("Tolvi - bracket.nas"));
        QVERIFY(app.errors.empty());
        // The import's tree label is its file name without the four-character ".nas" suffix, so
        // "extra.nas" becomes "extra".
        const QString extraTitle =
            QString::fromStdWString(extra.path()).section('/', -1).chopped(4);
        // The first six labels are the sample's own tree, so mid(6) holds the imported branch: its
        // title and its two components.
        QCOMPARE(treeLabels(app.form.getTreeView()).mid(6),
                 QStringList({extraTitle, "1: plate", "2: rib"}));

        // Reload reads the opened file again: the imported part is gone.
        app.form.menu().MIReload->trigger();
        // Back to the sample's six labels, with the caption unchanged.
        QCOMPARE(treeLabels(app.form.getTreeView()).size(), 6);
        QCOMPARE(app.form.windowTitle(), QStringLiteral("Tolvi - bracket.nas"));
    }

    void aDropOfThreeFilesOpensTheFirst() {
        Started app;
        QVERIFY(app.exposed);
        ScratchFile first(sampleBytes(), L"first.nas");
        ScratchFile second(sampleBytes(), L"second.nas");
        ScratchFile third(sampleBytes(), L"third.nas");
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QString::fromStdWString(first.path())),
                      QUrl::fromLocalFile(QString::fromStdWString(second.path())),
                      QUrl::fromLocalFile(QString::fromStdWString(third.path()))});
        // The window must accept a drag that carries file URLs before the drop is sent.
        QDragEnterEvent enter(QPoint(400, 300), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(&app.form, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(400, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&app.form, &drop);
        // The caption names the first file alone, and the model's path is the first file's path.
        QCOMPARE(app.form.windowTitle(),
                 QStringLiteral("Tolvi - ") +
                     QString::fromStdWString(first.path()).section('/', -1));
        QCOMPARE(app.form.getBody()->currentModel()->path, first.path());
        messageWindow->finishPosts(); // as the event loop does
        // A single "Loading" message shows that only one of the three dropped files was read.
        QVERIFY(app.form.getMessagePane()->toPlainText().count(QStringLiteral("Loading")) == 1);
    }

    void theBrowserListsTheComponentsAndHidesAndShowsFromItsMenu() {
        // Passing the sample as a command-line argument opens it at start.
        Started app(QStringList{samplePath});
        QVERIFY(app.exposed);
        // The command-line road leaves the caption alone.
        QCOMPARE(app.form.windowTitle(), QStringLiteral("Tolvi"));
        QTreeWidget* tree = app.form.getTreeView();
        const QStringList labels = treeLabels(tree);
        QCOMPARE(labels.mid(1),
                 QStringList({"Component", "1: plate", "2: rib", "Contour", "Vector"}));
        QTreeWidgetItem* rib = nodeLabelled(tree, QStringLiteral("2: rib"));
        // childAt is zero-based, so index 1 is the second component, labelled "2: rib".
        CEntityNode* ribEntity = app.form.getBody()->currentModel()->componentGroup->childAt(1);

        const QRect place = tree->visualItemRect(rib);
        // The right press selects the row. The context-menu event is sent separately because QTest
        // mouse clicks do not generate one.
        QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, place.center());
        QContextMenuEvent rightClick(QContextMenuEvent::Mouse, place.center(),
                                     tree->viewport()->mapToGlobal(place.center()));
        QApplication::sendEvent(tree->viewport(), &rightClick);
        QMenu* popup = app.form.getTreeNodeMenu();
        QVERIFY(rib->isSelected());
        // QTRY_VERIFY polls, since the popup may appear only after the event has returned.
        QTRY_VERIFY(popup->isVisible());
        // Visible is the popup's first action, as the caption test expects.
        QAction* visible = popup->actions().front();
        QVERIFY(visible->isChecked());
        visible->trigger();
        popup->close();
        QVERIFY(!ribEntity->isVisible());

        // Reopening with the same event shows Visible unticked, which mirrors the hidden rib.
        QApplication::sendEvent(tree->viewport(), &rightClick);
        QTRY_VERIFY(popup->isVisible());
        QVERIFY(!visible->isChecked());
        visible->trigger();
        popup->close();
        QVERIFY(ribEntity->isVisible());

        // A double click hides the selection when any of it is visible, then shows it again.
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, place.center());
        QVERIFY(!ribEntity->isVisible());
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, place.center());
        QVERIFY(ribEntity->isVisible());

        // Right-clicking empty space with nothing selected opens nothing.
        tree->clearSelection();
        // This point lies 3 pixels above the viewport's bottom edge, which is taken to be below
        // the last row.
        const QPoint below(5, tree->viewport()->height() - 3);
        QContextMenuEvent emptyClick(QContextMenuEvent::Mouse, below,
                                     tree->viewport()->mapToGlobal(below));
        QApplication::sendEvent(tree->viewport(), &emptyClick);
        // The 50 ms wait gives a popup that opens later time to appear before the check.
        QTest::qWait(50);
        QVERIFY(!popup->isVisible());
    }

    void aConditionFileShowsItsPartsInTheBrowser() {
        Started app;
        QVERIFY(app.exposed);
        app.openFromDialog(QStringLiteral(VELMORA_TEST_DATA "/conditions/thermal.cond"));
        QVERIFY(app.errors.empty());
        const QStringList labels = treeLabels(app.form.getTreeView());
        QCOMPARE(labels.mid(1), QStringList({"Component", "0: FIELD", "1: left", "2: right",
                                             "3: edge", "Contour", "Vector"}));
        QCOMPARE(app.form.windowTitle(), QStringLiteral("Tolvi - thermal.cond"));
        // A condition file supplies components but no results.
        QVERIFY(!app.form.getBody()->currentModel()->hasResults);
    }

    void aboutBoxShowsTheVersionsAndOpensFromTheHelpMenu() {
        Started app;
        QVERIFY(app.exposed);
        QCOMPARE(app.about->windowTitle(), QStringLiteral("Tolvi"));
        QCOMPARE(app.about->nameLabel()->text(), QStringLiteral(" Tolvi"));
        const QStringList lines = app.about->memo()->toPlainText().split('\n');
        // The memo holds three lines: the version, a blank line and an OpenGL line. "OpenGL ver."
        // is 11 characters, so a length above 12 requires at least two characters of version after
        // it.
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0], QStringLiteral("Tolvi ver.0.865"));
        QCOMPARE(lines[1], QString());
        QVERIFY2(lines[2].startsWith("OpenGL ver.") && lines[2].size() > 12, qPrintable(lines[2]));
        app.form.menu().A2->trigger();
        // shownModally records the dialog that the help item showed, and it must be this same
        // about box.
        QCOMPARE(app.shownModally, static_cast<QDialog*>(app.about.get()));
    }

    void ctrlCInTheMessagePaneCopiesItsSelection() {
        Started app;
        QVERIFY(app.exposed);
        CMessagePane* pane = app.form.getMessagePane();
        pane->clear();
        pane->append(QStringLiteral("x width: 60.000"));
        pane->selectAll();
        QApplication::clipboard()->clear();
        // Only a key release is sent, so the pane must copy its selection on the release of
        // Ctrl+C.
        QTest::keyRelease(pane, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("x width: 60.000"));
    }

    void wheelOverTheViewZoomsAndElsewhereIsLeftAlone() {
        Started app;
        QVERIFY(app.exposed);
        TGLPaintBox* view = app.form.getPaintBox();
        const double before = view->getScreenScale();
        const QPointF centre(view->width() / 2.0, view->height() / 2.0);
        // An angleDelta of 120 is one standard wheel notch away from the user, and the screen
        // scale must grow.
        QWheelEvent wheel(centre, view->mapToGlobal(centre), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &wheel);
        QVERIFY(view->getScreenScale() > before);
        const double zoomed = view->getScreenScale();
        QTreeWidget* tree = app.form.getTreeView();
        const QPointF inTree(10, 10);
        QWheelEvent treeWheel(inTree, tree->viewport()->mapToGlobal(inTree), QPoint(),
                              QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                              false);
        // A wheel over the tree's viewport must leave the scale exactly as it was.
        QApplication::sendEvent(tree->viewport(), &treeWheel);
        QCOMPARE(view->getScreenScale(), zoomed);
    }

    // The picture is kept beside the test executable, in artifacts/, to be looked at.
    void screenshotOfTheWindowWithAModel() {
        Started app;
        QVERIFY(app.exposed);
        // The 100 ms waits let the event loop handle the resize and the view command before the
        // grab.
        app.form.resize(1000, 700);
        QTest::qWait(100);
        app.openFromDialog(samplePath);
        QTest::mouseClick(app.button(app.form.toolBars().TBElemFace), Qt::LeftButton);
        app.form.menu().MI_F_R_T->trigger();
        QTest::qWait(100);
        // A grab of the window takes the view's picture with its alpha; the screen shows it
        // opaque, so the view's own picture is laid over the grab as it is seen.
        QImage shot = app.form.grab().toImage().convertToFormat(QImage::Format_RGB32);
        TGLPaintBox* view = app.form.getPaintBox();
        QPainter painter(&shot);
        // mapTo gives the view's top-left corner in window coordinates, so the opaque framebuffer
        // covers exactly the view's area of the grab.
        painter.drawImage(view->mapTo(&app.form, QPoint(0, 0)),
                          view->grabFramebuffer().convertToFormat(QImage::Format_RGB32));
        painter.end();
        QVERIFY(QDir().mkpath(QCoreApplication::applicationDirPath() + "/artifacts"));
        const QString file = QCoreApplication::applicationDirPath() + "/artifacts/main-window.png";
        // QImage::save picks the PNG format from the file suffix.
        QVERIFY(shot.save(file));
        QVERIFY(drawnPixels(app.form.getPaintBox()->grabFramebuffer()) > 1000);
    }
};

// A static instance at namespace scope is constructed before main runs, which registers the class
// through RegisterGuiTest.
static RegisterGuiTest<MainWindowTest> registerMainWindowTest;

#include "MainWindowTest.moc"
