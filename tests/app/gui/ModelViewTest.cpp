/*
 * Tests, on a shown GL paint box, how the model view fits the camera to a model, sets standard
 * views and quarter turns, draws a highlight, keeps its recorded drawing and places clip planes
 * from model bounds, and how the message window posts text. shownBox gives each GL test a window
 * with a ready context or null, and the tests stop at once on null. unitCube builds one hexa over
 * eight nodes, and modelview reads the current GL modelview matrix. Fitting tests call fitView
 * before fitScreen. The message tests call finishPosts to flush posted text into the pane before
 * reading it.
 */
#include "app/CMessagePane.h"
#include "app/CMessageWindow.h"
#include "model/mesh/CBasicElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/tree/CModel.h"
#include "support/LopsidedRods.h"
#include "support/Own.h"
#include "support/gui/GuiTest.h"
#include "view/CModelView.h"
#include "view/CProjectBoundVisitor.h"
#include "view/GLMatrix4.h"
#include "view/qt/TGLPaintBox.h"

#include <GL/gl.h>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <cmath>
#include <memory>

namespace {

// Returns nullptr when the window is not exposed or its GL context is not ready, so a test stops
// at its QVERIFY instead of drawing without a context.
std::unique_ptr<TGLPaintBox> shownBox(int w, int h) {
    auto box = std::make_unique<TGLPaintBox>();
    box->resize(w, h);
    box->setVisibleOrigin(false);
    box->show();
    if (!QTest::qWaitForWindowExposed(box.get()) || !box->isContextReady())
        return nullptr;
    return box;
}

// The unit cube from (0, 0, 0) to (1, 1, 1) as one hexa with its eight corner nodes.
std::unique_ptr<CModel> unitCube() {
    auto model = std::make_unique<CModel>(L"cube");
    auto* nodes = new CNodeSet;
    // Node i + 1 has x 1 for i in 1, 2, 5, 6, y 1 for i in 2, 3, 6, 7 and z 1 for i >= 4: i = 2
    // gives node 3 at (1, 1, 0), i = 6 gives node 7 at (1, 1, 1), so nodes 1 to 4 ring the bottom
    // face and 5 to 8 lie above them.
    for (unsigned i = 0; i < 8; ++i)
        nodes->add(i + 1, CNode(i + 1, (i == 1 || i == 2 || i == 5 || i == 6) ? 1 : 0,
                                (i == 2 || i == 3 || i == 6 || i == 7) ? 1 : 0, i >= 4 ? 1 : 0));
    model->root->setNodeSet(own(nodes));
    auto* elements = new CBasicElementSet;
    elements->addHexa(1, CHexa(1, 1, 2, 3, 4, 5, 6, 7, 8));
    model->root->setElementSet(own(elements));
    auto* part = new CComponentEntity(1, L"cube");
    part->elementIds->push_back(1);
    // The component names element 1, so visibility and fitting reach the hexa through it.
    model->componentGroup->addChild(own(part));
    return model;
}

bool near(double actual, double expected, double tolerance) {
    return std::abs(actual - expected) <= tolerance;
}

// On failure prints the actual value to ten significant digits next to the expected one.
#define QVERIFY_NEAR(actual, expected, tolerance)                                                  \
    QVERIFY2(near(actual, expected, tolerance),                                                    \
             qPrintable(QString::number(actual, 'g', 10) + " != " + QString::number(expected)))

// glGetDoublev reads the current context, hence makeCurrent first; m gets sixteen doubles in
// column-major order, so m[12] to m[14] hold the translation.
void modelview(TGLPaintBox& box, double m[16]) {
    box.makeCurrent();
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
}

} // namespace

class ModelViewTest : public QObject {
    Q_OBJECT
private slots:
    void fitOfTheUnitCubeGivesTheCentreDistanceAndDepthRange() {
        const auto box = shownBox(650, 318);
        QVERIFY(box);
        CModelView view(box.get());
        const auto cube = unitCube();
        // The returned size is the cube's diagonal, sqrt(3) for the unit cube.
        const double size = view.fitView(cube.get());
        QVERIFY_NEAR(size, std::sqrt(3.0), 1e-12);
        QVERIFY_NEAR(box->getRotateCenter().x, 0.5, 1e-7);
        QVERIFY_NEAR(box->getRotateCenter().z, 0.5, 1e-7);
        // The asserted numbers agree: far minus near is the z-buffer range 4.464 - 1 = 3.464 = 2
        // sqrt(3), and the centre's distance 2.732 is near plus half that range.
        QVERIFY_NEAR(box->getViewDistance(), -2.7320508, 1e-6);
        QVERIFY_NEAR(box->getZbufDistance(), 2.0 * std::sqrt(3.0), 1e-12);
        QVERIFY_NEAR(box->getNearPlane(), 1.0, 1e-3);
        QVERIFY_NEAR(box->getFarPlane(), 4.464, 1e-3);
        double m[16];
        modelview(*box, m);
        // The modelview translation z equals the view distance, so the fit reaches GL.
        QVERIFY_NEAR(m[14], -2.7320508, 1e-6);
    }

    void emptyOrHiddenModelLeavesTheCameraAsItWas() {
        const auto box = shownBox(300, 300);
        QVERIFY(box);
        CModelView view(box.get());
        const auto cube = unitCube();
        view.fitView(cube.get());
        box->setScreenScale(3.0);
        const double distance = box->getViewDistance();
        cube->componentGroup->setVisible(false);
        // With every component hidden the model counts as empty: fitView returns 0 and, like
        // fitScreen, must leave the camera untouched.
        QCOMPARE(view.fitView(cube.get()), 0.0);
        view.fitScreen(cube.get());
        CModel empty(L"empty");
        QCOMPARE(view.fitView(&empty), 0.0);
        view.fitScreen(&empty);
        QCOMPARE(box->getViewDistance(), distance);
        QCOMPARE(box->getScreenScale(), 3.0);
        QVERIFY(!std::isnan(box->getRotateCenter().x));
        // Compared with 0.5F because the centre's coordinates compare as float; the value is the
        // first fit's cube centre.
        QCOMPARE(box->getRotateCenter().x, 0.5F);
    }

    void fitScreenFillsEightyPercentOfTheLimitingSide() {
        const auto box = shownBox(400, 300);
        QVERIFY(box);
        CModelView view(box.get());
        const auto cube = unitCube();
        // fitView first centres the camera on the cube; fitScreen then scales to the 300-pixel
        // height, since the 400-pixel width leaves more room.
        view.fitView(cube.get());
        view.fitScreen(cube.get());
        // Seen along z the cube is a unit square, 80 % of the 300-pixel height: 240 pixels a
        // unit. The reference cube, of edge 1 / sqrt(3), then spans 240 / sqrt(3) pixels.
        QVERIFY_NEAR(1.0 / view.computePixelScale(), 240.0 / std::sqrt(3.0), 0.5);
    }

    void standardViewsKeepTheTranslationAndQuarterTurnsCompose() {
        const auto box = shownBox(200, 200);
        QVERIFY(box);
        CModelView view(box.get());
        box->makeCurrent();
        // The camera's matrix is the view control's: GL only receives it.
        double shifted[16];
        setIdentity4(shifted);
        pretranslate4(shifted, 1.0, 2.0, -10.0);
        box->loadViewMatrix(shifted);
        view.setStandardView(StandardView::oblique);
        double m[16];
        modelview(*box, m);
        // The translation loaded above survives the standard view unchanged.
        QCOMPARE(m[12], 1.0);
        QCOMPARE(m[13], 2.0);
        QCOMPARE(m[14], -10.0);
        QVERIFY_NEAR(m[9], 0.866025404, 1e-7);
        view.setStandardView(StandardView::front);
        // Each call with 2 adds one quarter turn: after the first, model x maps to screen -y and y
        // to x; after the second, both axes are reversed, a half turn in all.
        view.turnAboutZ(2, QuarterTurn::clockwise);
        modelview(*box, m);
        QVERIFY_NEAR(m[1], -1.0, 1e-12); // model x shows as screen -y: clockwise
        QVERIFY_NEAR(m[4], 1.0, 1e-12);
        view.turnAboutZ(2, QuarterTurn::clockwise);
        modelview(*box, m);
        QVERIFY_NEAR(m[0], -1.0, 1e-12);
        QVERIFY_NEAR(m[5], -1.0, 1e-12);
        QCOMPARE(m[14], -10.0);
        // A call with 0 must leave the matrix exactly as it was.
        view.turnAboutZ(0, QuarterTurn::clockwise);
        double same[16];
        modelview(*box, same);
        QVERIFY(std::equal(m, m + 16, same));
    }

    void aVerticalLineIsFittedByItsHeight() {
        const auto box = shownBox(400, 300);
        QVERIFY(box);
        CModelView view(box.get());
        CModel model(L"rod");
        auto* nodes = new CNodeSet;
        nodes->add(1, CNode(1, 0, 0, 0));
        nodes->add(2, CNode(2, 0, 2, 0));
        model.root->setNodeSet(own(nodes));
        auto* elements = new CBasicElementSet;
        elements->addRod(1, CRod(1, 1, 2));
        model.root->setElementSet(own(elements));
        auto* part = new CComponentEntity(1, L"rod");
        part->elementIds->push_back(1);
        model.componentGroup->addChild(own(part));
        view.fitView(&model);
        view.fitScreen(&model);
        double rect[4] = {};
        box->makeCurrent();
        // projectModel fills rect as x min, y min, x max, y max in pixels; the rod from y 0 to 2
        // spans 80 % of the 300-pixel height, 240 pixels, and has no width.
        QVERIFY(CProjectBoundVisitor::projectModel(&model, box->viewState(), rect));
        QVERIFY_NEAR(rect[3] - rect[1], 240.0, 0.5);
        QVERIFY_NEAR(rect[2] - rect[0], 0.0, 1e-6);
    }

    // Nine nodes at the origin end and one ten units away: the centroid, the rotate centre,
    // sits near one end; the whole extent fills 80 % of the width, in the middle of the view.
    void aLopsidedModelFillsEightyPercentInTheMiddleOfTheView() {
        const auto box = shownBox(400, 300);
        QVERIFY(box);
        CModelView view(box.get());
        const std::unique_ptr<CModel> model = lopsidedRods();
        view.fitView(model.get());
        view.fitScreen(model.get());
        double rect[4] = {};
        box->makeCurrent();
        QVERIFY(CProjectBoundVisitor::projectModel(model.get(), box->viewState(), rect));
        // 80 % of the 400-pixel width is 320 pixels, centred: from 40 to 360.
        QVERIFY_NEAR(rect[0], 40.0, 0.5);
        QVERIFY_NEAR(rect[2], 360.0, 0.5);
    }

    void highlightShowsInItsOwnPaintOnly() {
        const auto box = shownBox(200, 200);
        QVERIFY(box);
        CModelView view(box.get());
        const auto cube = unitCube();
        view.setShowFaces(true);
        view.fitView(cube.get());
        view.fitScreen(cube.get());
        box->OnPaint = [&](TGLPaintBox*) { view.draw(cube.get()); };
        auto* part = static_cast<CComponentEntity*>(cube->componentGroup->childAt(0));
        // A copy of the cube's hexa over the same nodes, flagged as highlighted so
        // drawEntityToFront draws it in the highlight colour.
        CHexa marked(1, 1, 2, 3, 4, 5, 6, 7, 8);
        marked.flags |= CElement::highlighted;
        const auto centre = [&] { return box->grabFramebuffer().pixelColor(100, 100); };
        // Lit red over the lit white cube, then the white cube alone again.
        view.drawEntityToFront(part, &marked);
        QColor c = centre();
        QVERIFY2(c.red() > 200 && c.green() < 100, qPrintable(c.name()));
        // Paint redraws through OnPaint without the highlight, so the centre turns grey-white
        // again, with equal red and green.
        box->Paint();
        c = centre();
        QVERIFY2(c.red() > 0 && c.green() == c.red(), qPrintable(c.name()));
    }

    // What a paint recorded goes with the model: a new one takes its place, none empties it.
    void recordedDrawingGoesWithItsModel() {
        const auto box = shownBox(200, 200);
        QVERIFY(box);
        CModelView view(box.get());
        auto cube = unitCube();
        view.setShowFaces(true);
        CModel* shown = cube.get();
        box->OnPaint = [&](TGLPaintBox*) { view.draw(shown); };
        // A reference, so the asserts see the cache as later paints change it.
        const CGLDrawCache& recorded = view.compileVisitor.recorded();
        box->Paint();
        box->Paint();
        // Two paints of one model leave a single recording.
        QCOMPARE(recorded.size(), std::size_t(1));
        const unsigned first = recorded.recordings();
        auto other = unitCube();
        shown = other.get();
        // The first model is destroyed while its recording is held; the next paints must replace
        // it, adding only one recording for the two paints.
        cube.reset();
        box->Paint();
        box->Paint();
        QCOMPARE(recorded.size(), std::size_t(1));
        QCOMPARE(recorded.recordings(), first + 1);
        shown = nullptr;
        box->Paint();
        // With no model to draw, the next paint empties the cache.
        QCOMPARE(recorded.size(), std::size_t(0));
    }

    void clipPlanesArePlacedFromTheModelBounds() {
        const auto box = shownBox(200, 200);
        QVERIFY(box);
        CModelView view(box.get());
        CModel model(L"m");
        model.bounds.set(0, 0, 0, 10, 20, 40);
        CClipPlane& planes = box->getClipPlanes();
        view.setClipPlanePosition(&model, ClipPlane::xMin, 0.5);
        // The x range runs from -0.55 at 0 to 10.45 at 1, 11 wide, so 0.5 gives -0.55 + 5.5 =
        // 4.95.
        QCOMPARE(planes.points[0].x, 4.95F); // 5.5 % below xmin at 0, 4.5 % beyond at 1
        QVERIFY(planes.enabled[0]);
        view.setClipPlanePosition(&model, ClipPlane::yMax, 0.5);
        QCOMPARE(planes.points[3].y, 12.0F);
        view.setClipPlanePosition(&model, ClipPlane::zMax, 0.6);
        QCOMPARE(planes.points[5].z, 20.0F);
        view.setClipPlanePosition(&model, static_cast<ClipPlane>(6), 0.5);
        // Planes 1, 2 and 4 were never positioned, and the out-of-range value 6 must not switch
        // any of them on.
        for (unsigned i : {1U, 2U, 4U})
            QVERIFY(!planes.enabled[i]);
    }

    void messageWindowAppendsLinesAndKeepsTheFocusOnPrint() {
        QWidget window;
        auto* pane = new CMessagePane(&window);
        auto* other = new QLineEdit(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        CMessageWindow messages(pane);
        messages.println(L"a");
        messages.println(L"b");
        messages.finishPosts();                           // as the event loop does
        // Each println puts its break before the text, so the pane starts with an empty line.
        QCOMPARE(pane->toPlainText(), QString("\na\nb")); // every line brings its own break
        pane->clear();
        other->setFocus();
        messages.print(L"a");
        messages.print(L"b");
        messages.finishPosts();
        QCOMPARE(window.focusWidget(), other);
        messages.println(L"c");
        messages.error(L"e");
        messages.warning(L"w");
        // Eight characters with a NUL after the d: the pane shows only "d", and the error and
        // warning add no text.
        messages.println(std::wstring(L"d\0hidden", 8));
        messages.finishPosts();
        QCOMPARE(pane->toPlainText(), QString("ab\nc\nd"));
        // print leaves the focus on the line edit; after the later posts the pane has it and is
        // scrolled to its end.
        QCOMPARE(window.focusWidget(), pane);
        QCOMPARE(pane->verticalScrollBar()->value(), pane->verticalScrollBar()->maximum());
    }

    void messageWindowPrintsTheMatricesColumnByColumn() {
        const auto box = shownBox(100, 100);
        QVERIFY(box);
        CMessagePane pane;
        CMessageWindow messages(&pane);
        box->makeCurrent();
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslated(250.0, -0.5, 0.0);
        box->doneCurrent(); // as after Qt composed the window
        // The context was released above, yet the printed matrices carry the translation set
        // before.
        messages.printMatrices(L"T", *box);
        messages.finishPosts();
        const QStringList lines = pane.toPlainText().split('\n');
        // Six lines: the empty one before the header, the header, then four rows.
        QCOMPARE(lines.size(), 6);
        QCOMPARE(lines[1], QString("T  Projection                                  Modeling"));
        QCOMPARE(lines[2], QString("1.000E+00\t0.000E+00\t0.000E+00\t0.000E+00\t\t"
                                   "1.000E+00\t0.000E+00\t0.000E+00\t0.000E+00"));
        // The last line holds 250, -0.5, 0, 1, the modeling matrix's translation column, so each
        // printed line is one column.
        QCOMPARE(lines[5], QString("0.000E+00\t0.000E+00\t0.000E+00\t1.000E+00\t\t"
                                   "2.500E+02\t-5.000E-01\t0.000E+00\t1.000E+00"));
    }
};

namespace {
// Registers the test class with the GUI test runner.
RegisterGuiTest<ModelViewTest> registerModelViewTest;
}

#include "ModelViewTest.moc"
