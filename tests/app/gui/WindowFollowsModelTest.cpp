#include "../PlateFile.h"
#include "StartedWindow.h"
#include "app/CBody.h"
#include "app/CMessagePane.h"
#include "app/CMessageWindow.h"
#include "foundation/MessageException.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/tree/CModel.h"
#include "model/tree/ModelLoad.h"
#include "model/values/CAutoFloatValueSet.h"
#include "model/values/CRuler.h"
#include "model/values/CValueSetCollection.h"
#include "support/ScratchFile.h"
#include "support/gui/GuiTest.h"
#include "view/qt/TGLPaintBox.h"

#include <GL/gl.h>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSplitter>
#include <QSplitterHandle>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// A Tecplot plate of two quads, 2 x 1 units, with two values per node: T from 0 on the left to
// 2 on the right, P the other way round (quoted, the names stand without the line's break).
const std::string twoValuePlate = "TITLE = \"plate\"\n"
                                  "VARIABLES = X, Y, Z, \"T\", \"P\"\n"
                                  "ZONE T=\"z\", N=6, E=2, ET=QUADRILATERAL, F=FEBLOCK\n"
                                  "DT=(SINGLE SINGLE SINGLE SINGLE SINGLE)\n"
                                  "0 1 2 0 1 2\n\n"
                                  "0 0 0 1 1 1\n\n"
                                  "0 0 0 0 0 0\n\n"
                                  "0 1 2 0 1 2\n\n"
                                  "2 1 0 2 1 0\n"
                                  "1 2 5 4\n"
                                  "2 3 6 5\n";

// The pixels that the view's framebuffer holds now and that are not the black background. A
// grab would paint the view first; this reads what the last paint left.
int heldPixels(TGLPaintBox* view) {
    view->makeCurrent();
    std::vector<unsigned char> rgba(static_cast<std::size_t>(view->width()) * view->height() * 4);
    glReadPixels(0, 0, view->width(), view->height(), GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    int count = 0;
    for (std::size_t i = 0; i < rgba.size(); i += 4)
        if (rgba[i] != 0 || rgba[i + 1] != 0 || rgba[i + 2] != 0)
            ++count;
    return count;
}

QString fileName(const ScratchFile& file) {
    return QString::fromStdWString(file.path()).section('/', -1);
}

QString shownSubject(const Started& app) {
    return app.form.toolBars().cbContourSubject->currentText();
}

// What the message pane says from the last load on.
QString lastLoadText(Started& app) {
    messageWindow->finishPosts(); // as the event loop does
    const QString pane = app.form.getMessagePane()->toPlainText();
    return pane.mid(pane.lastIndexOf("Loading \""));
}

} // namespace

class WindowFollowsModelTest : public QObject {
    Q_OBJECT
private slots:
    // A failed open takes the model away; the picture and the colour bar go with it at once,
    // before an error box shows, and the caption stops naming the old file. The same after a
    // reload that fails. A results file of which nothing could be read leaves a model with no
    // value: it shows no contour, no colour bar and no statistics.
    void aFailedOpenClearsTheViewAndTheCaptionAtOnce() {
        Started app;
        QVERIFY(app.exposed);
        TGLPaintBox* view = app.form.getPaintBox();
        view->setVisibleOrigin(false); // an empty view is then black
        ScratchFile plate(twoValuePlate, L"plate.tec");
        app.openFromDialog(QString::fromStdWString(plate.path()));
        QCOMPARE(app.form.windowTitle(), "Tolvi - " + fileName(plate));
        QVERIFY(heldPixels(view) > 1000);

        // The reader refuses a binary STL in the message pane.
        ScratchFile binary(std::string(84, '\0'), L"part.stl");
        app.openFromDialog(QString::fromStdWString(binary.path()));
        QVERIFY(app.form.getBody()->currentModel() == nullptr);
        QCOMPARE(heldPixels(view), 0);
        QCOMPARE(app.form.windowTitle(), QStringLiteral("Tolvi"));
        QCOMPARE(app.form.toolBars().cbContourSubject->count(), 0);
        app.form.menu().MIReload->trigger();
        QVERIFY(app.form.getBody()->currentModel() == nullptr);
        QVERIFY(app.errors.empty());

        for (const wchar_t* name : {L"empty.asf", L"empty.cnc"}) {
            app.openFromDialog(QString::fromStdWString(plate.path()));
            QVERIFY(app.form.getBody()->colorBar != nullptr);
            ScratchFile empty("", name);
            app.openFromDialog(QString::fromStdWString(empty.path()));
            const CModel* model = app.form.getBody()->currentModel();
            QVERIFY(model != nullptr);
            QCOMPARE(model->contourGroup->childCount(), 0u);
            QVERIFY(app.form.getBody()->colorBar == nullptr);
            QCOMPARE(heldPixels(view), 0);
            const QString said = lastLoadText(app);
            QVERIFY2(said.contains("could be read as this format") && !said.contains("Ave:"),
                     qPrintable(said));
        }
        QVERIFY(app.errors.empty());

        int heldAtTheBox = -1;
        platform::setErrorBoxHook([&](const std::wstring& text, const std::wstring&) {
            app.errors.push_back(text);
            heldAtTheBox = heldPixels(view);
        });
        app.openFromDialog(QString::fromStdWString(plate.path()));
        ScratchFile unknown("", L"model.unknownext");
        app.openFromDialog(QString::fromStdWString(unknown.path()));
        QCOMPARE(app.errors.size(), std::size_t{1});
        QCOMPARE(heldAtTheBox, 0);
        QCOMPARE(app.form.windowTitle(), QStringLiteral("Tolvi"));

        app.openFromDialog(QString::fromStdWString(plate.path()));
        ScratchFile broken("T\nVARIABLES = X\nZONE a, b, c, ET=QUAD\n", L"broken.tec");
        std::filesystem::copy_file(broken.utf8Path(), plate.utf8Path(),
                                   std::filesystem::copy_options::overwrite_existing);
        heldAtTheBox = -1;
        app.form.menu().MIReload->trigger();
        QCOMPARE(app.errors.size(), std::size_t{2});
        QCOMPARE(heldAtTheBox, 0);
        QCOMPARE(app.form.windowTitle(), QStringLiteral("Tolvi"));
    }

    // A step after the model was made fails (here the first contour): the model stays on
    // screen, so the caption names its file, not the one before.
    void aLoadWhoseLastStepsFailNamesTheModelItShows() {
        Started app;
        QVERIFY(app.exposed);
        ScratchFile first(plateNastran(2, 2), L"first.nas");
        app.openFromDialog(QString::fromStdWString(first.path()));
        CBody* body = app.form.getBody();
        body->OnContourChanged = [] { throw MessageException(L"cannot show the contour"); };
        ScratchFile plate(twoValuePlate, L"plate.tec");
        app.openFromDialog(QString::fromStdWString(plate.path()));
        QCOMPARE(QString::fromStdWString(app.errors.back()),
                 QStringLiteral("cannot show the contour"));
        QVERIFY(body->currentModel() != nullptr);
        QCOMPARE(QString::fromStdWString(body->currentModel()->path),
                 QString::fromStdWString(plate.path()));
        QCOMPARE(app.form.windowTitle(), "Tolvi - " + fileName(plate));
        QVERIFY(heldPixels(app.form.getPaintBox()) > 1000);
    }

    // The subject box names the subject the picture shows and the contour items and buttons its
    // kind, whoever changed it: a reload, the mode items, the subject box, a contour made
    // outside the window.
    void theContourControlsShowWhatThePictureShows() {
        Started app;
        QVERIFY(app.exposed);
        const TMainMenu& m = app.form.menu();
        const TToolBars& b = app.form.toolBars();
        ScratchFile plate(twoValuePlate, L"plate.tec");
        app.openFromDialog(QString::fromStdWString(plate.path()));
        CBody* body = app.form.getBody();
        QCOMPARE(shownSubject(app), QStringLiteral("T"));
        QComboBox* subjects = b.cbContourSubject;
        subjects->setCurrentIndex(1);
        emit subjects->activated(1);
        QCOMPARE(body->getCurrentRuler()->title, std::wstring(L"P"));

        m.MIReload->trigger();
        QCOMPARE(body->getCurrentRuler()->title, std::wstring(L"T"));
        QCOMPARE(shownSubject(app), QStringLiteral("T"));

        struct Step {
            QAction* control;
            QAction* ticked;
            bool smoothDown;
            bool bandedDown;
        };
        // Values per node drawn per element would be smooth: the per-element item shows smooth.
        const Step steps[] = {{m.MIContourSeparate, m.MIContourSeparate, false, true},
                              {m.MIContourElement, m.MIContourSmooth, true, false},
                              {b.TBContourSeparate, m.MIContourSeparate, false, true},
                              {b.TBContourSmooth, m.MIContourSmooth, true, false}};
        for (const Step& step : steps) {
            if (step.control == b.TBContourSeparate || step.control == b.TBContourSmooth)
                QTest::mouseClick(app.button(step.control), Qt::LeftButton);
            else
                step.control->trigger();
            for (QAction* item : m.contourModeItems())
                QCOMPARE(item->isChecked(), item == step.ticked);
            QCOMPARE(b.TBContourSmooth->isChecked(), step.smoothDown);
            QCOMPARE(b.TBContourSeparate->isChecked(), step.bandedDown);
        }

        // Values per element are drawn per element whatever the mode: no button is down.
        CModel* model = body->currentModel();
        auto* perElement = new CAutoFloatValueSet(L"E");
        perElement->location = CValueSet::perElement;
        perElement->setValue(1, 1.0);
        perElement->setValue(2, 2.0);
        model->getValueSetCollection()->add(perElement);
        makeValueSetRulers(*model);
        app.form.updateContourSubjects();
        QCOMPARE(shownSubject(app), QStringLiteral("T"));
        m.MIContourSeparate->trigger();
        subjects->setCurrentIndex(2);
        emit subjects->activated(2);
        QVERIFY(m.MIContourElement->isChecked() && !m.MIContourSeparate->isChecked());
        QVERIFY(!b.TBContourSmooth->isChecked() && !b.TBContourSeparate->isChecked());

        // A contour made by the browser or the make-contour window moves the box too.
        auto part = std::make_unique<CComponentEntity>(7, L"left");
        part->elementIds->assign({1});
        CComponentEntity* left = model->componentGroup->addChild(std::move(part));
        body->makeContour({left}, L"P");
        QCOMPARE(shownSubject(app), QStringLiteral("P"));
        QVERIFY(m.MIContourSeparate->isChecked() && b.TBContourSeparate->isChecked());
    }

    // Qt's file dialog itself, as the open and the import commands show it: the four groups,
    // "All file" chosen.
    void theFileDialogShowsTheFourGroupsOfTheOpenFilter() {
        Started app;
        QVERIFY(app.exposed);
        const QStringList groups{
            QStringLiteral("All file(*.nas *.stl *.obj *.zyg *.xyz *.csv *.fvw *.tec *.case *.pout "
                           "*.bout)"),
            QStringLiteral("Geometry file(*.nas *.stl *.obj *.zyg *.xyz)"),
            QStringLiteral("Solution file(*.csv *.fvw *.tec *.case *.pout *.bout)"),
            QStringLiteral("Any file(*)")};
        for (QAction* command : {app.form.menu().MIOpen, app.form.menu().i1}) {
            QStringList shown;
            QString chosen;
            QTimer poll;
            QObject::connect(&poll, &QTimer::timeout, [&poll, &shown, &chosen] {
                if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                    shown = dialog->nameFilters();
                    chosen = dialog->selectedNameFilter();
                    poll.stop();
                    dialog->reject();
                }
            });
            poll.start(10);
            command->trigger();
            QCOMPARE(shown, groups);
            QCOMPARE(chosen, groups[0]);
        }
    }

    // The CSV reader marks the model as one of results before it reads: an import it cannot
    // read must not leave a mesh marked, which hid every component of it.
    void anImportThatCannotBeReadLeavesTheMeshShown() {
        Started app;
        QVERIFY(app.exposed);
        ScratchFile mesh(plateNastran(2, 2), L"mesh.nas");
        app.openFromDialog(QString::fromStdWString(mesh.path()));
        dialogs::setOpenFileHook([](QWidget*, const QStringList&) {
            return std::optional<std::wstring>(L"/nonexistent/grid.csv");
        });
        app.form.menu().i1->trigger();
        CModel* model = app.form.getBody()->currentModel();
        QVERIFY(!model->hasResults);
        QVERIFY(model->componentGroup->childAt(0)->isVisible());
        QCOMPARE(QString::fromStdWString(model->path), QString::fromStdWString(mesh.path()));
        QVERIFY(heldPixels(app.form.getPaintBox()) > 1000);
        QCOMPARE(app.form.windowTitle(), "Tolvi - " + fileName(mesh));
    }

    // However small the window, the view keeps room for the model and the colour bar, and the
    // splitters do not fold it away.
    void theViewKeepsAMinimumSize() {
        Started app;
        QVERIFY(app.exposed);
        TGLPaintBox* view = app.form.getPaintBox();
        app.form.resize(300, 200);
        QTest::qWait(50);
        QVERIFY2(view->height() >= 160 && view->width() >= 200,
                 qPrintable(QStringLiteral("%1 x %2").arg(view->width()).arg(view->height())));
        // Each splitter's handle dragged all the way over the view's side.
        app.form.resize(900, 700);
        QTest::qWait(50);
        for (QSplitter* splitter : app.form.findChildren<QSplitter*>()) {
            QSplitterHandle* handle = splitter->handle(1);
            const QPoint grip = handle->rect().center();
            const QPoint far = splitter->orientation() == Qt::Vertical ? QPoint(grip.x(), -2000)
                                                                       : QPoint(2000, grip.y());
            QTest::mousePress(handle, Qt::LeftButton, {}, grip);
            QMouseEvent move(QEvent::MouseMove, QPointF(far), handle->mapToGlobal(QPointF(far)),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(handle, &move);
            QTest::mouseRelease(handle, Qt::LeftButton, {}, far);
            QTest::qWait(20);
            // A folded view keeps its size but shows none of it.
            const QSize shown = view->visibleRegion().boundingRect().size();
            QVERIFY2(
                shown.height() >= 160 && shown.width() >= 200,
                qPrintable(splitter->objectName() +
                           QStringLiteral(": %1 x %2").arg(shown.width()).arg(shown.height())));
        }
    }

    // The about box opens on its first line, the program's name and version.
    void theAboutBoxOpensOnItsFirstLine() {
        Started app;
        QVERIFY(app.exposed);
        app.about->show();
        QVERIFY(QTest::qWaitForWindowExposed(app.about.get()));
        QPlainTextEdit* memo = app.about->memo();
        QCOMPARE(memo->verticalScrollBar()->value(), 0);
        QCOMPARE(memo->cursorForPosition(QPoint(4, 4)).block().text(),
                 QStringLiteral("Tolvi ver.0.865"));
        app.about->hide();
    }
};

static RegisterGuiTest<WindowFollowsModelTest> registerWindowFollowsModelTest;

#include "WindowFollowsModelTest.moc"
