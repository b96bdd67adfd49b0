#include "ModelWindow.h"
#include "app/CBody.h"
#include "model/tree/CModel.h"
#include "model/values/CRuler.h"
#include "model/values/CValueSetCollection.h"
#include "support/ScratchFile.h"
#include "support/gui/GuiTest.h"

#include <QTest>
#include <cmath>

namespace {

// A Tecplot plate of two quads from x = 3 to 5, y = 0 to 1, whose P runs from 0 on the left to
// 2 on the right; its nodes are 1 to 6.
const char* const plateText = "TITLE = \"plate\"\n"
                              "VARIABLES = X, Y, Z, \"P\"\n"
                              "ZONE T=\"z\", N=6, E=2, ET=QUADRILATERAL, F=FEBLOCK\n"
                              "DT=(SINGLE SINGLE SINGLE SINGLE)\n"
                              "3 4 5 3 4 5\n\n"
                              "0 0 0 1 1 1\n\n"
                              "0 0 0 0 0 0\n\n"
                              "0 1 2 0 1 2\n"
                              "1 2 5 4\n"
                              "2 3 6 5\n";

// A 3 x 2 grid from x = 0 to 2, y = 0 to 1, 9 on the left and 1 on the right. Its own nodes are
// numbered 1 to 6 as well, so the plate's P at node 1 (0) is not the grid's value there (9).
const char* const gridText = "2.0, 1.0\n3, 2\n9,5,1\n9,5,1\n";

// A Tecplot plate of one quad, 1 x 1 in z = 0, and a CSV grid of 0.5 x 0.5 whose heights run
// from 5 to 13: the grid lies above the plate, beyond the eye that the plate's fit placed. Its
// first row (5 to 7) lies along the top edge, 5 at the left.
const char* const unitPlateText = "TITLE = \"plate\"\n"
                                  "VARIABLES = X, Y, Z, \"P\"\n"
                                  "ZONE T=\"z\", N=4, E=1, ET=QUADRILATERAL, F=FEBLOCK\n"
                                  "DT=(SINGLE SINGLE SINGLE SINGLE)\n"
                                  "0 1 0 1\n0 0 1 1\n0 0 0 0\n0 1 0 1\n"
                                  "1 2 4 3\n";
const char* const highGridText = "0.5, 0.5\n3, 3\n5, 6, 7\n8, 9, 10\n11, 12, 13\n";

bool blue(const QColor& c) {
    return c.blue() > 200 && c.red() < 60;
}
bool red(const QColor& c) {
    return c.red() > 200 && c.blue() < 60;
}
// Lit in the component's own white: a grey without a hue.
bool plain(const QColor& c) {
    return c.value() > 40 && std::abs(c.red() - c.green()) < 8 &&
           std::abs(c.green() - c.blue()) < 8;
}

} // namespace

// A result plate with a grid imported beside it: each shows only its own values, whichever
// subject the box names; the other is drawn in its own colours and a pick on it prints no value.
// The import shows the grid's subject at once, on every contour, as the box does.
class ImportedGridTest : public QObject {
    Q_OBJECT
private slots:
    void eachPartShowsOnlyItsOwnValues() {
        ModelWindow app;
        QVERIFY(app.exposed);
        ScratchFile plate(plateText, L"plate.tec");
        ScratchFile grid(gridText, L"grid.csv");
        app.openFromDialog(QString::fromStdWString(plate.path()));
        app.importFromDialog(grid.path());
        app.form.menu().MIFitScreen->trigger();
        QVERIFY(app.errors.empty());
        CBody& body = *app.form.getBody();
        const QString gridValues =
            QString::fromStdWString(body.currentModel()->getValueSetCollection()->get(1)->name);
        QCOMPARE(app.form.toolBars().cbContourSubject->count(), 2);
        app.form.menu().MIPickAndInspect->trigger();

        const auto showsGrid = [&] {
            QCOMPARE(app.form.toolBars().cbContourSubject->currentText(), gridValues);
            QCOMPARE(QString::fromStdWString(body.getCurrentRuler()->title), gridValues);
            QVERIFY(red(app.colourAt(0.1, 0.5)) && blue(app.colourAt(1.9, 0.5)));
            QVERIFY2(plain(app.colourAt(3.1, 0.5)), qPrintable(app.colourAt(3.1, 0.5).name()));
            QVERIFY2(plain(app.colourAt(4.9, 0.5)), qPrintable(app.colourAt(4.9, 0.5).name()));
            QString printed = app.pick(4.5, 0.5);
            QVERIFY2(printed.contains("node[3](5.0000, 0.0000, 0.0000)\n"), qPrintable(printed));
            QVERIFY2(!printed.contains(" : "), qPrintable(printed));
            // The grid's element numbers repeat the plate's: the pick names the grid's own
            // component and nodes, with the grid's values.
            printed = app.pick(0.5, 0.5);
            QVERIFY2(
                printed.contains("Component[1]\"" + gridValues + "\"\n") &&
                    printed.contains("(0.0000, 0.0000, 9.0000)  " + gridValues + " : 9.0000\n") &&
                    printed.contains("(1.0000, 1.0000, 5.0000)  " + gridValues + " : 5.0000\n"),
                qPrintable(printed));
        };
        showsGrid();
        if (QTest::currentTestFailed())
            return;

        QVERIFY(app.chooseSubject("P"));
        QVERIFY(blue(app.colourAt(3.1, 0.5)) && red(app.colourAt(4.9, 0.5)));
        QVERIFY2(plain(app.colourAt(0.1, 0.5)), qPrintable(app.colourAt(0.1, 0.5).name()));
        QVERIFY(plain(app.colourAt(1.9, 0.5)));
        QString printed = app.pick(3.5, 0.5);
        QVERIFY2(printed.contains("node[1](3.0000, 0.0000, 0.0000)  P : 0.0000\n") &&
                     printed.contains("node[5](4.0000, 1.0000, 0.0000)  P : 1.0000\n"),
                 qPrintable(printed));
        printed = app.pick(0.5, 0.5);
        QVERIFY2(printed.startsWith("\n\nElement[") && !printed.contains(" : "),
                 qPrintable(printed));

        QVERIFY(app.chooseSubject(gridValues));
        showsGrid();
    }

    // What was read is drawn where the camera stands, no Fit pressed: right after the import,
    // and after the reload, which reads the grid alone as the import made it the model's file.
    void aGridReadInBeyondTheEyeIsDrawnInTheBarsColours() {
        ModelWindow app;
        QVERIFY(app.exposed);
        ScratchFile plate(unitPlateText, L"plate.tec");
        ScratchFile grid(highGridText, L"grid.csv");
        app.openFromDialog(QString::fromStdWString(plate.path()));
        app.importFromDialog(grid.path());
        QVERIFY(app.errors.empty());
        const auto drawsGrid = [&](const char* when) {
            const QColor low = app.colourAt(0.02, 0.48);
            const QColor high = app.colourAt(0.48, 0.02);
            QVERIFY2(blue(low) && red(high), qPrintable(QString(when) + ": " + low.name() +
                                                        " at 5, " + high.name() + " at 13"));
        };
        drawsGrid("imported");
        if (QTest::currentTestFailed())
            return;
        app.form.menu().MIReload->trigger();
        QVERIFY(app.errors.empty());
        drawsGrid("reloaded");
    }
};

namespace {
RegisterGuiTest<ImportedGridTest> registerImportedGridTest;
}

#include "ImportedGridTest.moc"
