#include "../PlateFile.h"
#include "DrawnRect.h"
#include "StartedWindow.h"
#include "ViewMouse.h"
#include "support/ScratchFile.h"
#include "support/gui/GuiTest.h"

#include <QTest>
#include <algorithm>
#include <cstdio>
#include <functional>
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

// Nine short rods along x by the origin and one out to x = 10, as Nastran rods.
std::string lopsidedRods() {
    std::string text;
    char line[96];
    for (int i = 1; i <= 10; ++i) {
        std::snprintf(line, sizeof line, "GRID    %8d        %8.3f%8.3f%8.3f\n", i,
                      i == 10 ? 10.0 : 0.1 * i, 0.0, 0.0);
        text += line;
    }
    for (int i = 2; i <= 10; ++i) {
        std::snprintf(line, sizeof line, "CROD    %8d       1%8d%8d\n", i, i - 1, i);
        text += line;
    }
    return text;
}

const std::string oneTriangle = "GRID           1            0.00    0.00    0.00\n"
                                "GRID           2            4.00    0.00    1.00\n"
                                "GRID           3            1.00    3.00    2.00\n"
                                "CTRIA3         1       1       1       2       3\n";

const std::string oneNode = "GRID           1            1.00    2.00    3.00\n"
                            "CPOINT         1       1       1\n";

const QString samplePath = QStringLiteral(VELMORA_TEST_DATA "/../../samples/bracket.nas");

// How full the picture's drawn rectangle makes the view, in the direction that limits it.
double fillOf(const QRect& drawn, const TGLPaintBox& view) {
    return std::max(double(drawn.width()) / view.width(), double(drawn.height()) / view.height());
}

// Where the rectangle lies and how full it makes the view, for a failure's text.
QString fitText(const QRect& drawn, const TGLPaintBox& view) {
    const QPoint offCentre = drawn.center() - view.rect().center();
    return QString("%1 x %2 px at (%3, %4): %5 %, %6 and %7 off centre")
        .arg(drawn.width())
        .arg(drawn.height())
        .arg(drawn.x())
        .arg(drawn.y())
        .arg(100 * fillOf(drawn, view))
        .arg(offCentre.x())
        .arg(offCentre.y());
}

// 80 % of the view in the direction that limits it, in the middle of the view.
bool fitsTheView(const QRect& drawn, const TGLPaintBox& view) {
    return std::abs(fillOf(drawn, view) - 0.8) < 0.01 &&
           (drawn.center() - view.rect().center()).manhattanLength() <= 2;
}

// No side of the one rectangle lies more than a pixel from the same side of the other.
bool sameWithinAPixel(const QRect& a, const QRect& b) {
    return std::abs(a.left() - b.left()) <= 1 && std::abs(a.top() - b.top()) <= 1 &&
           std::abs(a.right() - b.right()) <= 1 && std::abs(a.bottom() - b.bottom()) <= 1;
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
            QVERIFY2(fitsTheView(drawn, *view),
                     qPrintable(standardView->text() + ": " + fitText(drawn, *view)));
        }

        // A single node has no size to place the eye by; it is drawn all the same, in every
        // view.
        ScratchFile node(oneNode, L"node.nas");
        app.openFromDialog(QString::fromStdWString(node.path()));
        QVERIFY(app.errors.empty());
        for (QAction* standardView : {menu.MIModelFront, menu.MITopView, menu.MI_F_R_T}) {
            standardView->trigger();
            menu.MIFitScreen->trigger();
            const QRect drawn = drawnRect(view->grabFramebuffer());
            QVERIFY2(!drawn.isEmpty() &&
                         (drawn.center() - view->rect().center()).manhattanLength() <= 2,
                     qPrintable(standardView->text() + ": " + fitText(drawn, *view)));
        }
    }

    // In perspective, too, the first Fit gives the picture and a second leaves it where it
    // is, whatever view, pan or projection came before.
    void aFitInPerspectiveIsFinalAtTheFirstPress() {
        Started app;
        QVERIFY(app.exposed);
        TGLPaintBox* view = app.form.getPaintBox();
        view->setVisibleOrigin(false);
        const TMainMenu& menu = app.form.menu();
        ScratchFile rods(lopsidedRods(), L"rods.nas");
        ScratchFile triangle(oneTriangle, L"triangle.nas");
        ScratchFile plate(plateNastran(4, 2), L"plate.nas");
        const auto perspective = [&](bool on) {
            if (menu.MIPerspective->isChecked() != on)
                menu.MIPerspective->trigger();
        };
        struct Case {
            const char* what;
            QString path;
            std::function<void()> before;
        };
        const Case cases[] = {
            {"lopsided rods, oblique", QString::fromStdWString(rods.path()),
             [&] {
                 perspective(true);
                 menu.MI_F_R_T->trigger();
             }},
            {"a single triangle, oblique", QString::fromStdWString(triangle.path()),
             [&] { menu.MI_F_R_T->trigger(); }},
            {"the bracket after a pan", samplePath,
             [&] { drag(view, QPoint(300, 200), QPoint(420, 140), Qt::RightButton); }},
            {"a flat plate, perspective turned on in the oblique view, then the front view",
             QString::fromStdWString(plate.path()),
             [&] {
                 perspective(false);
                 menu.MI_F_R_T->trigger();
                 perspective(true);
                 menu.MIModelFront->trigger();
             }},
        };
        for (const Case& c : cases) {
            app.openFromDialog(c.path);
            QVERIFY(app.errors.empty());
            c.before();
            QCOMPARE(view->getProjectionMode(), pmPerspective);
            menu.MIFitScreen->trigger();
            const QRect first = drawnRect(view->grabFramebuffer());
            QVERIFY2(fitsTheView(first, *view),
                     qPrintable(c.what + (": " + fitText(first, *view))));
            menu.MIFitScreen->trigger();
            const QRect second = drawnRect(view->grabFramebuffer());
            QVERIFY2(sameWithinAPixel(first, second),
                     qPrintable(c.what + (": the second Fit " + fitText(second, *view))));
        }
    }
};

static RegisterGuiTest<WindowFitTest> registered;
#include "WindowFitTest.moc"
