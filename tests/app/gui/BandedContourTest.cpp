#include "ModelWindow.h"
#include "app/TColorBarDialog.h"
#include "formats/results/BoutBytes.h"
#include "model/values/CRuler.h"
#include "support/ScratchFile.h"
#include "support/gui/GuiTest.h"

#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <vector>

// Banded contours of a bout grid in the real window, with the scale set through the colour-bar
// dialog: the bands cover the whole plate, and showing one side of the faces shows every piece
// or none, as the smooth contour shows its faces.

namespace {

// 5 x 4 nodes over 40 x 30 whose values grow by 0.5 a column and 0.25 a row, 0 to 2.75. Seven
// grades of the range 0 to 2.8 are 0.4 wide, so that the nodes holding 2.0 lie on a boundary.
std::string boutGrid() {
    std::vector<double> values;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 5; ++column)
            values.push_back(0.5 * column + 0.25 * row);
    return bout_test::recordBytes({.name = u"Height",
                                   .values = values,
                                   .grid = 3,
                                   .nodesY = 4,
                                   .nodesX = 5,
                                   .extentY = 30.0,
                                   .extentX = 40.0});
}

// Which pixels inside the plate, a few pixels in from its outline, show anything but the black
// background.
std::vector<bool> covered(ModelWindow& app) {
    const QImage picture = app.form.getPaintBox()->grabFramebuffer();
    const QRect plate = QRect(app.at(0, 0), app.at(40, 30)).normalized().adjusted(3, 3, -3, -3);
    std::vector<bool> drawn;
    for (int y = plate.top(); y <= plate.bottom(); ++y)
        for (int x = plate.left(); x <= plate.right(); ++x)
            drawn.push_back((picture.pixel(x, y) & 0xFFFFFF) != 0);
    return drawn;
}

std::size_t countOf(const std::vector<bool>& drawn, bool which) {
    return static_cast<std::size_t>(std::count(drawn.begin(), drawn.end(), which));
}

} // namespace

class BandedContourTest : public QObject {
    Q_OBJECT
private slots:
    void sevenGradesCoverThePlateAndEachSideShowsAllPiecesOrNone() {
        ModelWindow app;
        QVERIFY(app.exposed);
        const ScratchFile file(boutGrid(), L"grid.bout");
        app.openFromDialog(QString::fromStdWString(file.path()));
        QVERIFY(app.errors.empty());
        app.form.menu().MIContourSeparate->trigger();
        app.form.menu().MIColorBar->trigger();
        auto* dialog = static_cast<TColorBarDialog*>(app.form.colorBarDialog());
        QCOMPARE(app.shownModally, dialog);
        dialog->show();
        dialog->EDNumGrade->setText(QStringLiteral("7"));
        QTest::mouseClick(dialog->BTOk, Qt::LeftButton);
        QVERIFY(app.errors.empty());
        const CRuler& ruler = *app.form.getBody()->getCurrentRuler();
        QCOMPARE(ruler.levelCount, 7U);
        QCOMPARE(ruler.min, 0.0);
        QCOMPARE(ruler.max, 2.8);

        const struct {
            QAction* action;
            const char* sides;
        } sides[] = {{app.form.menu().MIElemFrontBack, "both sides"},
                     {app.form.menu().MIElemFront, "front sides"},
                     {app.form.menu().MIElemBack, "back sides"}};
        std::vector<std::vector<bool>> banded;
        for (const auto& side : sides) {
            side.action->trigger();
            banded.push_back(covered(app));
        }
        app.form.menu().MIContourSmooth->trigger();
        std::vector<std::vector<bool>> smooth;
        for (const auto& side : sides) {
            side.action->trigger();
            smooth.push_back(covered(app));
        }
        // The plate faces the viewer: the smooth contour covers it with both sides and with the
        // front sides, and shows nothing of it but the outline's edges with the back sides.
        QVERIFY(!banded[0].empty());
        QCOMPARE(countOf(smooth[0], false), std::size_t{0});
        QCOMPARE(countOf(smooth[1], false), std::size_t{0});
        QVERIFY(countOf(smooth[2], true) < smooth[2].size() / 10);
        for (std::size_t i = 0; i < std::size(sides); ++i)
            QVERIFY2(banded[i] == smooth[i],
                     qPrintable(QString("%1: %2 pixels of the plate drawn banded, %3 smooth")
                                    .arg(sides[i].sides)
                                    .arg(countOf(banded[i], true))
                                    .arg(countOf(smooth[i], true))));
    }
};

namespace {
RegisterGuiTest<BandedContourTest> registerBandedContourTest;
}

#include "BandedContourTest.moc"
