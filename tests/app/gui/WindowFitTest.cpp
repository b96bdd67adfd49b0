#include "DrawnRect.h"
#include "StartedWindow.h"
#include "support/ScratchFile.h"
#include "support/gui/GuiTest.h"

#include <QTest>
#include <algorithm>
#include <string>

namespace {

// Two triangles of a square 0.04 wide in the plane y = 0, as a model in metres comes: the
// window opens looking along z, so it sees the square edge-on, as a line.
const std::string smallSquare = "solid plate\n"
                                "facet normal 0 -1 0\nouter loop\n"
                                "vertex 0 0 0\nvertex 0.04 0 0\nvertex 0.04 0 0.04\n"
                                "endloop\nendfacet\n"
                                "facet normal 0 -1 0\nouter loop\n"
                                "vertex 0 0 0\nvertex 0.04 0 0.04\nvertex 0 0 0.04\n"
                                "endloop\nendfacet\n"
                                "endsolid plate\n";

// Eight small triangles by the origin and one reaching out to (6, 8, 10): the node centroid,
// about which the view turns, lies near one corner of the model in every view.
std::string lopsidedModel() {
    std::string text = "v 6 8 10\n";
    for (int i = 0; i < 8; ++i) {
        const std::string x = std::to_string(0.1 * i);
        const std::string next = std::to_string(0.1 * i + 0.1);
        text += "v " + x + " 0 0\nv " + next + " 0.5 0\nv " + x + " 0.2 0.5\n";
    }
    for (int i = 0; i < 8; ++i) {
        const std::string a = std::to_string(2 + 3 * i);
        text += "f " + a + " " + std::to_string(3 + 3 * i) + " " + std::to_string(4 + 3 * i) + "\n";
    }
    return text + "f 2 1 3\n";
}

} // namespace

// The fit as a user meets it, in one window: after opening a file and after Fit in a standard
// view, the model fills 80 % of the view in the direction that limits it, in the middle of the
// view.
class WindowFitTest : public QObject {
    Q_OBJECT
private slots:
    void aFitFillsEightyPercentOfTheViewInItsMiddle() {
        Started app;
        QVERIFY(app.exposed);
        TGLPaintBox* view = app.form.getPaintBox();
        view->setVisibleOrigin(false); // the x axis would run along the square's line
        const TMainMenu& menu = app.form.menu();

        ScratchFile square(smallSquare, L"plate.stl");
        app.openFromDialog(QString::fromStdWString(square.path()));
        QVERIFY(app.errors.empty());
        const QRect line = drawnRect(view->grabFramebuffer());
        QVERIFY2(std::abs(line.width() - 0.8 * view->width()) <= 2 && line.height() <= 2,
                 qPrintable(QString("the square shows %1 x %2 pixels of %3")
                                .arg(line.width())
                                .arg(line.height())
                                .arg(view->width())));
        menu.MIFitScreen->trigger();
        QCOMPARE(drawnRect(view->grabFramebuffer()), line);

        ScratchFile lopsided(lopsidedModel(), L"lopsided.obj");
        app.openFromDialog(QString::fromStdWString(lopsided.path()));
        QVERIFY(app.errors.empty());
        for (QAction* standardView : {menu.MILeftView, menu.MI_F_R_T}) {
            standardView->trigger();
            menu.MIFitScreen->trigger();
            const QRect drawn = drawnRect(view->grabFramebuffer());
            const double fill = std::max(double(drawn.width()) / view->width(),
                                         double(drawn.height()) / view->height());
            const QPoint offCentre = drawn.center() - view->rect().center();
            QVERIFY2(std::abs(fill - 0.8) < 0.01 && offCentre.manhattanLength() <= 2,
                     qPrintable(standardView->text() + QString(": %1 %, %2 and %3 off centre")
                                                           .arg(100 * fill)
                                                           .arg(offCentre.x())
                                                           .arg(offCentre.y())));
        }
    }
};

static RegisterGuiTest<WindowFitTest> registered;
#include "WindowFitTest.moc"
